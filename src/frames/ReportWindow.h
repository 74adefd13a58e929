#pragma once

#include "frames/WorkingWindow.h"
#include "base/ExactSum.h"
#include "data/Statements.h"
#include "frames/ListRowReader.h"
#include "ui/ListRows.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

class Connection;

class BubbleButton;
class DateMirror;
class QChartView;
class QComboBox;
class QFrame;
class QLabel;
class QTableView;
class QTimer;
class RecordSet;
class SqlDialect;

// A period picker of a report, with the box that mirrors its day over it.
struct ReportPicker
{
    QString pickerName = QStringLiteral("TxtTanggal1");
    QString boxName = QStringLiteral("TxtTgl1");
    QString label;            // "MULAI TANGGAL"; empty for none
    QString labelName;
    QPoint labelTwips;
    QRect twips;              // the picker, in the window (or in Frame1 when it has one)
    int boxWidthTwips = 0;    // the mirror box: the picker's place, this wide
    int startDaysBeforeToday = 0; // the day set at load
    bool refillOnChange = true;   // a new date refills the list
    bool refillOnMirrorChange = false; // a change of the box's text refills the list
    bool boxLocked = false;       // the box shows the date and takes no typing
};

// A filter combo of a report: "SEMUA" first, then fixed entries or rows of a table.
struct ReportCombo
{
    enum class Fill { Fixed, Operators, Rows };
    // Rows: reads the entries after "SEMUA"; nothing when they cannot be read.
    using ReadRows = std::function<std::optional<QStringList>(Connection &)>;
    QString name = QStringLiteral("TxtOperator");
    QString label;            // "OPERATOR"; empty for none
    QString labelName;
    QPoint labelTwips;
    QRect twips;
    QStringList entries;      // Fixed: after "SEMUA"
    Fill fill = Fill::Fixed;  // Operators: MASTERUSER.Nama
    ReadRows readRows;        // for Rows: the subsystem's own reading, as MASTERPELANGGAN.Kode
    QString startText = QStringLiteral("SEMUA"); // the text after each fill of its entries
    bool startsAtOperator = false; // the start text is the signed-in operator's name
    bool hasAll = true;            // "SEMUA" is its first entry
    bool refillOnTyping = true; // a change of the typed text refills the list
    bool refillOnChoice = true; // a choice from its list refills the list
    bool choiceFocusesExit = true; // after a choice the focus goes to CmdKeluar
};

// A button that refills the list (or redraws the chart): "Proses", "Refresh".
struct ReportButton
{
    QString name = QStringLiteral("CmdProses");
    QString caption = QStringLiteral("Proses");
    QRect twips;
    double points = 9;
};

// A blue label of a report in "MS Sans Serif", at its place in twips, sized to its text.
QLabel *makeReportLabel(QWidget *parent, const QString &name, const QString &text,
                        double points, bool bold, const QPoint &twipsAt,
                        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// The reference period of the reports: "MULAI TANGGAL" and "S/D TANGGAL" in Frame1, the
// first picker starting the given days before today, the second today.
QVector<ReportPicker> referencePeriod(int startDaysBeforeToday);

// How one report window differs from the frame's reference values.
struct ReportWindowConfig
{
    QString titleName = QStringLiteral("TxtHeader");
    QString titleText;
    QPoint titleTwips = QPoint(120, 0);
    double titlePoints = 15.75;

    // Frame1 groups the pickers; Hidden keeps it but unseen, None makes none.
    enum class Frame { WindowColour, PaletteColour, Hidden, None };
    Frame frame = Frame::WindowColour;
    QRect frameTwips;

    QVector<ReportPicker> pickers; // none, one or two
    int mirrorIntervalMs = 100;    // Timer1; 0 for no timer
    QVector<ReportCombo> combos;

    enum class Content { List, Chart };
    Content content = Content::List;
    ListColumns columns; // the list's columns; the first holds the running number
    QPoint listTwips = QPoint(120, 1920);
    int listHeightMarginTwips = 3100; // the list (or chart) is the window's height less this

    bool refillAtActivation = true; // Activate refills the list (or redraws the chart)
    bool mirrorAtActivation = false; // Activate mirrors the dates at once
    bool combosAtActivation = false; // Activate fills the table combos afresh

    QVector<ReportButton> refillButtons;
    // LblLihatSekarang at the top right, its text the day and time every 500 ms (TimerJam).
    bool hasClock = false;

    bool hasPrint = true;
    QString printName = QStringLiteral("CmdCetak");
    QString printCaption = QStringLiteral("Cetak");
    QRect printTwips = QRect(5160, 1920, 1215, 375);
    double printPoints = 9;
    bool printMovesToBottom = true; // CmdCetak's top follows the bottom row
    QString printQuestion;          // asked first (Yes/No, "Konfirmasi") when not empty
    bool printRefillsFirst = false; // the print button refills the list before anything
    QRect exitTwips = QRect(6960, 1920, 1095, 375);
};

// The report window frame: one instance inside the main window, its colours and picture
// from the theme and the ribbon, its pickers mirrored in words, its filter combos, a list
// (or a chart) refilled at activation and at every filter change by one bound statement,
// totals from the list's cells, a print button and Keluar back to the home screen. A
// report is a configuration of it with its statement, cells and printout.
class ReportWindow : public WorkingWindow
{
    Q_OBJECT
public:
    explicit ReportWindow(ReportWindowConfig config, QWidget *parent = nullptr);
    ~ReportWindow() override;

    // Sets the list's column headings and widths.
    void Header();
    // Fills every combo of the Operators or Rows kind from its table.
    void TampilkanUserName();
    // Refills the list (or the chart) from the filters as they stand.
    void IsiLV1();
    // Prints the report; each report with a printout overrides it.
    virtual void CetakLAPORAN() {}
    // Exit: closes the window back to the home screen.
    void Keluar();
    // Places the exit and print buttons and the content by the window's size.
    void ukuranDanTataLetak();
    // The clock's text: the day and time now, shown.
    void AturPenampilanJam();

    ListRowsModel *rows() const { return m_model; }
    DateMirror *picker(int index) const;
    QComboBox *combo(const QString &name) const;
    // The combo's text means no filter: "SEMUA" between blanks, in any case.
    static bool meansAll(const QString &text);
    // The sum of a column's cells, each read by its leading number.
    ExactSum columnTotal(int column) const;
    // The same, brought to the nearest whole number (halves to even) after each row.
    ExactSum totalRoundedAtEachRow(int column) const;

protected:
    // Loading steps shared by every report: Header, colours, Frame1, the connection, the
    // pickers' days, TampilkanUserName. The subclass calls it at the end of its own
    // constructor, once its extra controls exist.
    void load();
    void Activate() override;
    void resizeEvent(QResizeEvent *event) override;

    // The list's statement from the filters; values are parameters.
    virtual Statement listStatement(const SqlDialect &dialect) const;
    // The list's cells: the running number first, one cell per configured column; by
    // default as the columns show them.
    virtual CompactRows readRows(RecordSet &result);
    // Before a fill reads the database (a panel that shows the chosen customer).
    virtual void beforeFill() {}
    // After a fill replaced the rows, also with none when the database refused its
    // statement (a table it lacks): the totals.
    virtual void afterFill() {}
    // Chart content: draws the chart from the filters, at activation and filter changes.
    virtual void drawChart() {}
    // Shows one bar per label in the chart.
    void showChart(const QString &title, const QStringList &labels,
                   const QVector<double> &values);

    const ReportWindowConfig &config() const { return m_config; }
    // Set when the last fill or drawing could not read (the connection gone, the file
    // locked or damaged, a break part way): what is shown is from before it, and the print
    // button reads again before printing.
    bool m_fillFailed = false;
    QLabel *m_title = nullptr;
    QFrame *m_frame = nullptr;
    QTableView *m_list = nullptr;  // List content
    QChartView *m_chart = nullptr; // Chart content
    ListRowsModel *m_model = nullptr;
    BubbleButton *m_cetak = nullptr;
    BubbleButton *m_keluar = nullptr;
    QTimer *m_timer = nullptr;
    QLabel *m_clock = nullptr;     // LblLihatSekarang
    QTimer *m_clockTimer = nullptr; // TimerJam

private:
    // The list fill or the chart, as the content is.
    void refill();
    void connectFilters();
    QStringList comboTexts() const;
    // Puts the combo back to the text that the rows shown were read with.
    void showChoiceReadWith(int index);

    ReportWindowConfig m_config;
    QVector<DateMirror *> m_pickers;
    QVector<QComboBox *> m_combos;
    QStringList m_readWith; // the combos' texts that the rows shown were read with
    bool m_failedThisMoment = false; // a fill of the events being handled could not read
};
