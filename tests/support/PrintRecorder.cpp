/*
 * Registers a backend factory while the recorder lives, so that each backend made writes what it
 * receives into the recorder's public lists. The query methods then turn a recorded sheet into
 * lines that tests can compare. The destructor clears the factory instead of restoring an earlier
 * one, so recorders must not overlap, and a backend must not be used after its recorder is gone.
 */
#include "PrintRecorder.h"

#include <algorithm>

namespace {

class RecordingBackend : public PrintBackend
{
public:
    explicit RecordingBackend(PrintRecorder &recorder)
        : m_recorder(recorder)
    {}

    // An empty string means success. A refused printout is not listed in documents.
    QString begin(const PrintJob &job) override
    {
        if (!m_recorder.failAtOpen.isEmpty())
            return m_recorder.failAtOpen;
        m_recorder.documents.append(job.name);
        return {};
    }

    QString addPage(const PrintedPage &page) override
    {
        // Compares the sheet's number within its printout, from 1, while pieces() takes an index
        // from 0 into all recorded sheets. The failing sheet is not recorded.
        if (m_recorder.failAtPage != 0 && page.number == m_recorder.failAtPage)
            return m_recorder.failReason;
        m_recorder.pages.append(page);
        return {};
    }

    QString finish() override
    {
        ++m_recorder.finished;
        return {};
    }

    void abort() override { ++m_recorder.aborted; }

private:
    PrintRecorder &m_recorder;
};

} // namespace

PrintRecorder::PrintRecorder()
{
    Printing::setBackendFactory([this] { return std::make_unique<RecordingBackend>(*this); });
}

PrintRecorder::~PrintRecorder()
{
    Printing::setBackendFactory({});
}

QList<QList<PrintRecorder::Piece>> PrintRecorder::pieces(int page) const
{
    QList<QList<Piece>> result;
    if (page < 0 || page >= pages.size())
        return result;
    QList<PrintedText> texts = pages.at(page).texts;
    // Orders by line, then from left to right; the stable sort keeps texts at the same position in
    // the order printed.
    std::stable_sort(texts.begin(), texts.end(), [](const PrintedText &a, const PrintedText &b) {
        return a.line != b.line ? a.line < b.line : a.position.x() < b.position.x();
    });
    for (const PrintedText &text : texts) {
        while (result.size() <= text.line)
            result.append(QList<Piece>());
        result[text.line].append({text.column, text.text, text.italic});
    }
    return result;
}

QStringList PrintRecorder::columnLayout(int page, int ruleLength) const
{
    const QString rule(ruleLength, QLatin1Char('_'));
    QStringList out;
    for (const QList<Piece> &line : pieces(page)) {
        QStringList parts;
        for (const Piece &piece : line)
            parts << QStringLiteral("%1:%2").arg(piece.column).arg(
                piece.text == rule ? QStringLiteral("RULE") : piece.text);
        out << parts.join(QLatin1Char('|'));
    }
    return out;
}

// Keeps the pieces of a line in the order printed, without the sorting by position that pieces()
// does.
QStringList PrintRecorder::boldLayout(int page) const
{
    QList<QStringList> lines;
    for (const PrintedText &t : pages.value(page).texts) {
        while (lines.size() <= t.line)
            lines.append(QStringList());
        lines[t.line] << QStringLiteral("%1:%2%3")
                             .arg(t.column)
                             .arg(t.bold ? QStringLiteral("*") : QString(), t.text);
    }
    QStringList result;
    for (const QStringList &line : lines)
        result << line.join(QLatin1Char('|'));
    return result;
}

QStringList PrintRecorder::lines(int page) const
{
    QStringList result;
    for (const QList<Piece> &line : pieces(page)) {
        QString joined;
        for (const Piece &piece : line)
            joined += piece.text;
        result.append(joined);
    }
    return result;
}

QStringList PrintRecorder::texts(int page) const
{
    QStringList result;
    if (page >= 0 && page < pages.size())
        for (const PrintedText &text : pages.at(page).texts)
            result.append(text.text);
    return result;
}
