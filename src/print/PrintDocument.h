#pragma once

#include "print/PrintedPage.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <QVariantList>

#include <memory>
#include <optional>

class PrintBackend;
struct FontAdvances;

// The text model every printout is written on: a print position on the current sheet,
// fonts, text at columns measured in the font's average character width, line ends and
// new sheets. Sheets go to the backend one by one as they are finished; the backend is
// opened with the first sheet that holds something, so an empty printout opens nothing.
class PrintDocument
{
public:
    // The header is the settings' "Header" row as the caller read it for this printout;
    // one that prints no header lines goes without.
    explicit PrintDocument(const QString &name, std::optional<QVariantList> header = {});
    ~PrintDocument();
    PrintDocument(const PrintDocument &) = delete;
    PrintDocument &operator=(const PrintDocument &) = delete;

    QString name() const { return m_name; }

    // A Windows face name (Verdana, Arial, Courier New...), mapped to an installed face.
    void setFont(const QString &face);
    // A size outside 1 to 144 points, or not finite, keeps the last size (at first 8).
    void setFontSize(double points);
    void setBold(bool bold);
    void setItalic(bool italic);
    double fontSize() const { return m_size; }
    // Asks the printer for A4 paper; the layout is the same either way.
    void setA4(bool a4);

    // Column c starts c - 1 average character widths from the left edge; column 0 counts
    // as 1. Right of that start, the position goes to it on the next line.
    void tab(int column);
    // Draws at the position and moves right by the text's width. Nothing wraps; what
    // passes the right edge is lost.
    void print(const QString &text);
    // A tab to the column, then the text: how every text of a printout is placed.
    void printAt(int column, const QString &text);
    // A blank, or "-" when negative, the plain number, and a blank.
    void printNumber(double value);
    // To the left edge, one line height of the current font lower.
    void endLine();
    // Finishes the sheet; the position is the top-left of a new one.
    void newPage();
    // A picture at a place and size in points from the printable area's top-left.
    void drawPicture(const QRectF &placeInPoints, const QImage &image);
    // Finishes the printout and hands its last sheet over. False when it failed, which
    // the user has then been told.
    bool end();

    // The "Header" row it was given, Nilai01 to Nilai20 (index 0 is Nilai01), a NULL as a
    // null value; nothing without the row.
    const std::optional<QVariantList> &headerRow() const { return m_header; }
    // Its first three values as text, a NULL giving the empty text; empty without the row.
    QStringList headerLines() const;

    // The position in points from the printable area's top-left.
    QPointF position() const { return {m_x, m_y}; }
    double lineHeight() const { return m_lineHeight; }
    double columnWidth() const { return m_columnWidth; }
    // The width in points that text takes in the current font.
    double widthOf(const QString &text) const;

private:
    void updateFont();
    void emitPage();
    void fail(const QString &reason);

    QString m_name;
    QString m_face = QStringLiteral("Arial");
    double m_size = 8;
    bool m_bold = false;
    bool m_italic = false;
    bool m_a4 = false;

    QFont m_font;
    // Measured once per font change, not once per printed text.
    std::optional<QFontMetricsF> m_metrics;
    const FontAdvances *m_advances = nullptr;
    QString m_faceUsed;
    double m_ascent = 0;
    double m_lineHeight = 0;
    double m_columnWidth = 0;

    double m_x = 0;
    double m_y = 0;
    int m_line = 0;
    int m_column = 0;
    PrintedPage m_page;
    int m_pagesSent = 0;

    std::unique_ptr<PrintBackend> m_backend;
    bool m_failed = false;
    bool m_ended = false;

    std::optional<QVariantList> m_header;
};
