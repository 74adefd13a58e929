/*
 * Builds a report window from a configuration: a title, filters, a list or a chart, and buttons.
 * The constructor only lays out the controls; load() then opens the database, sets the start
 * values and connects the filters near its end. Filter changes, refill buttons and activation lead
 * to refill(), which runs IsiLV1() or drawChart(). A failed list read keeps the rows shown and
 * sets m_fillFailed, which printing and the combo handlers consult so that the filters shown keep
 * matching the rows.
 */
#include "frames/ReportWindow.h"

#include "data/OperatorStore.h"
#include "frames/ConnectionLost.h"
#include "frames/ProgramState.h"
#include "frames/SharedText.h"
#include "base/Seams.h"
#include "base/TextValues.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/ListRead.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"
#include "ui/AaaaTheme.h"
#include "ui/BubbleButton.h"
#include "ui/DateMirror.h"
#include "ui/FilterCombo.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <QValueAxis>

#include <algorithm>

namespace {

// The entry that stands for no filter. The combos offer it and meansAll() recognises it, so both
// must use this one constant.
const QString kAll = QStringLiteral("SEMUA");


BubbleButton *makeButton(QWidget *parent, const QString &name, const QString &caption,
                         double points, const QRect &place)
{
    auto *button = new BubbleButton(parent);
    button->setObjectName(name);
    button->setCaption(caption);
    button->setFont(sizedFont(QStringLiteral("Tahoma"), points));
    button->setGeometry(twips(place.x(), place.y(), place.width(), place.height()));
    return button;
}

QString startTextOf(const ReportCombo &combo)
{
    // The operator is looked up at each call, so a later TampilkanUserName() works with the name
    // current at that time.
    return combo.startsAtOperator ? programState().CurrentOperatorName : combo.startText;
}

} // namespace

QLabel *makeReportLabel(QWidget *parent, const QString &name, const QString &text,
                        double points, bool bold, const QPoint &twipsAt,
                        Qt::Alignment alignment)
{
    auto *label = new QLabel(text, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    label->setFont(sizedFont(QStringLiteral("MS Sans Serif"), points, bold));
    label->setStyleSheet(QStringLiteral("color: rgb(0,0,255); background: transparent;"));
    label->setAlignment(alignment);
    label->move(twips(twipsAt.x()), twips(twipsAt.y()));
    // Measured last, because the size depends on the font and style set above.
    label->adjustSize();
    return label;
}

QVector<ReportPicker> referencePeriod(int startDaysBeforeToday)
{
    ReportPicker start;
    start.label = QStringLiteral("MULAI TANGGAL");
    start.labelName = QStringLiteral("Label1");
    start.labelTwips = QPoint(120, 240);
    start.twips = QRect(1920, 240, 2415, 375);
    start.boxWidthTwips = 2055;
    start.startDaysBeforeToday = startDaysBeforeToday;
    // The end starts as a copy of the start, so whatever is not set again below stays the same for
    // both, such as the box width. With 7 days on 15 March the period runs from 8 March to 15
    // March.
    ReportPicker end = start;
    end.pickerName = QStringLiteral("TxtTanggal2");
    end.boxName = QStringLiteral("TxtTgl2");
    end.label = QStringLiteral("S/D TANGGAL");
    end.labelName = QStringLiteral("Label2");
    end.labelTwips = QPoint(120, 720);
    end.twips = QRect(1920, 720, 2415, 375);
    end.startDaysBeforeToday = 0;
    return {start, end};
}

// The parameter is moved from in the initialiser list, so the body must read m_config and not
// config. m_pickers and m_combos are filled in the order of the configured lists; load(),
// connectFilters() and TampilkanUserName() match a control to its configuration by index alone, so
// no entry may be skipped here.
ReportWindow::ReportWindow(ReportWindowConfig config, QWidget *parent)
    : WorkingWindow(parent), m_config(std::move(config))
{
    m_title = new QLabel(m_config.titleText, this);
    m_title->setObjectName(m_config.titleName);
    m_title->setFont(sizedFont(QStringLiteral("Arial Black"), m_config.titlePoints, true));
    m_title->setStyleSheet(QStringLiteral("color: rgb(0,0,192); background: transparent;"));
    m_title->move(twips(m_config.titleTwips.x()), twips(m_config.titleTwips.y()));
    m_title->adjustSize();

    if (m_config.frame != ReportWindowConfig::Frame::None) {
        m_frame = new QFrame(this);
        m_frame->setObjectName(QStringLiteral("Frame1"));
        m_frame->setFrameShape(QFrame::NoFrame);
        const QRect &f = m_config.frameTwips;
        m_frame->setGeometry(twips(f.x(), f.y(), f.width(), f.height()));
        m_frame->setVisible(m_config.frame != ReportWindowConfig::Frame::Hidden);
    }
    // Without a frame the pickers sit on the window itself, and their places count from the
    // window's corner instead of the frame's.
    QWidget *pickerParent = m_frame ? static_cast<QWidget *>(m_frame) : this;
    for (const ReportPicker &p : m_config.pickers) {
        if (!p.label.isEmpty())
            makeReportLabel(pickerParent, p.labelName, p.label, 9.75, false, p.labelTwips);
        m_pickers << new DateMirror(pickerParent, p.pickerName, p.boxName, p.twips,
                                    p.boxWidthTwips);
        m_pickers.last()->box()->setReadOnly(p.boxLocked);
    }
    for (const ReportCombo &c : m_config.combos) {
        if (!c.label.isEmpty())
            makeReportLabel(this, c.labelName, c.label, 9.75, false, c.labelTwips);
        auto *combo = new QComboBox(this);
        combo->setObjectName(c.name);
        // The user may type a text that is no entry. NoInsert keeps Enter from adding it to the
        // list, and without a completer the typed text is not completed. The completer can only be
        // removed once the combo is editable, as it belongs to the line edit.
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
        combo->setGeometry(twips(c.twips.x(), c.twips.y(), c.twips.width(), c.twips.height()));
        if (c.hasAll)
            combo->addItem(kAll);
        combo->addItems(c.entries);
        // Set after the entries: the first entry added to an empty combo becomes the current one
        // and would overwrite the text.
        combo->setEditText(startTextOf(c));
        m_combos << combo;
    }

    // The model is made for a chart window too, as Header() and the totals use it in either case.
    // Exactly one of m_list and m_chart is set below; the other stays null.
    m_model = new ListRowsModel(this);
    const QPoint &at = m_config.listTwips;
    if (m_config.content == ReportWindowConfig::Content::List) {
        m_list = makeListView(this, m_model);
        m_list->setObjectName(QStringLiteral("LV1"));
        m_list->move(twips(at.x()), twips(at.y()));
    } else {
        m_chart = new QChartView(new QChart, this);
        m_chart->setObjectName(QStringLiteral("MSChart1"));
        m_chart->move(twips(at.x()), twips(at.y()));
    }

    for (const ReportButton &b : m_config.refillButtons) {
        BubbleButton *button = makeButton(this, b.name, b.caption, b.points, b.twips);
        connect(button, &BubbleButton::Click, this, &ReportWindow::refill);
    }
    if (m_config.hasPrint) {
        m_cetak = makeButton(this, m_config.printName, m_config.printCaption,
                             m_config.printPoints, m_config.printTwips);
        connect(m_cetak, &BubbleButton::Click, this, [this] {
            // Rows kept from before a failed fill may not match the filters shown: they are
            // read again first, and nothing is printed while they cannot be.
            if (m_config.printRefillsFirst || m_fillFailed)
                refill();
            // A flag set before the click has led to the refill above, so a flag still set here
            // means that this very attempt failed.
            if (m_fillFailed)
                return;
            // Asked after the rereading, so the answer concerns the rows that will be printed. An
            // empty question prints at once.
            if (!m_config.printQuestion.isEmpty()
                && askQuestion(m_config.printQuestion, QStringLiteral("Konfirmasi"),
                               MsgButtons::YesNo, MsgAnswer::Yes, MsgIcon::Question, this)
                       != MsgAnswer::Yes)
                return;
            CetakLAPORAN();
        });
    }
    m_keluar = makeButton(this, QStringLiteral("CmdKeluar"), QStringLiteral("Keluar"), 9,
                          m_config.exitTwips);
    connect(m_keluar, &BubbleButton::Click, this, &ReportWindow::Keluar);

    // With an interval of 0 there is no Timer1, and m_timer stays null for load() to check.
    if (m_config.mirrorIntervalMs > 0) {
        m_timer = new QTimer(this);
        m_timer->setObjectName(QStringLiteral("Timer1"));
        m_timer->setInterval(m_config.mirrorIntervalMs);
        for (DateMirror *mirror : m_pickers)
            mirror->follow(m_timer);
    }
    if (m_config.hasClock) {
        m_clock = new QLabel(this);
        m_clock->setObjectName(QStringLiteral("LblLihatSekarang"));
        m_clock->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 13.5));
        m_clock->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        m_clock->setGeometry(twips(6480, 240, 3615, 375));
        // Hidden until the first tick, half a second after load() starts the timer, gives it a
        // text.
        m_clock->hide();
        m_clockTimer = new QTimer(this);
        m_clockTimer->setObjectName(QStringLiteral("TimerJam"));
        m_clockTimer->setInterval(500);
        connect(m_clockTimer, &QTimer::timeout, this, &ReportWindow::AturPenampilanJam);
    }
}

// The child controls are destroyed by the base class, after m_combos, m_readWith and the other
// members are gone. A signal arriving then would run a handler on members that no longer exist.
ReportWindow::~ReportWindow()
{
    // The combos and pickers report their last changes while the window goes.
    for (QComboBox *combo : m_combos)
        disconnect(combo, nullptr, this, nullptr);
    for (DateMirror *mirror : m_pickers)
        disconnect(mirror->picker(), nullptr, this, nullptr);
}

// The order matters: the connection is opened before TampilkanUserName() reads the entries, and
// the start values are set before the filters are connected. The rows are not read here; that
// takes a refill() of its own.
void ReportWindow::load()
{
    Header();
    applyBackground();
    // Every case that paints m_frame is one for which the constructor made it; with Frame::None it
    // is null.
    switch (m_config.frame) {
    case ReportWindowConfig::Frame::WindowColour:
    case ReportWindowConfig::Frame::Hidden:
        fillBackground(m_frame, palette().color(QPalette::Window));
        break;
    case ReportWindowConfig::Frame::PaletteColour:
        fillBackground(m_frame, aaaaTheme().PictureTransaksi());
        break;
    case ReportWindowConfig::Frame::None:
        break;
    }
    OpenDatabaseConnection();
    const QDate today = Seams::clock().now().date();
    for (int i = 0; i < m_pickers.size(); ++i) {
        m_pickers.at(i)->setDate(today.addDays(-m_config.pickers.at(i).startDaysBeforeToday));
        // The box shows the day from the start, not its design text until the first tick.
        m_pickers.at(i)->mirror();
    }
    TampilkanUserName();
    // The start texts serve as the last good ones, so that a choice whose very first read fails
    // has something to go back to.
    m_readWith = comboTexts();
    // Connected only now: setting the start values is no filter change of the user.
    connectFilters();
    if (m_timer)
        m_timer->start();
    if (m_clockTimer)
        m_clockTimer->start();
}

// Connections add up: a second run would make each change refill twice.
void ReportWindow::connectFilters()
{
    for (int i = 0; i < m_pickers.size(); ++i) {
        if (m_config.pickers.at(i).refillOnChange)
            connect(m_pickers.at(i)->picker(), &QDateEdit::dateChanged, this,
                    &ReportWindow::refill);
        if (m_config.pickers.at(i).refillOnMirrorChange)
            connect(m_pickers.at(i)->box(), &QLineEdit::textChanged, this,
                    &ReportWindow::refill);
    }
    for (int i = 0; i < m_combos.size(); ++i) {
        const ReportCombo &c = m_config.combos.at(i);
        QComboBox *combo = m_combos.at(i);
        // Choosing an entry changes the text before activated is sent, so this connection runs
        // ahead of the one below. The handler below relies on that order to learn from
        // m_failedThisMoment whether the read has already failed.
        if (c.refillOnTyping)
            connect(combo, &QComboBox::editTextChanged, this, &ReportWindow::refill);
        connect(combo, &QComboBox::activated, this, [this, c, i] {
            // The text change of this choice has already tried to read and said why not:
            // once is enough.
            bool unread = m_failedThisMoment;
            if (c.refillOnChoice && !unread) {
                refill();
                unread = m_fillFailed;
            }
            // A choice whose rows could not be read would show over the rows of another.
            if (unread)
                showChoiceReadWith(i);
            if (c.choiceFocusesExit)
                m_keluar->setFocus();
        });
    }
}

void ReportWindow::Header()
{
    showColumns(m_config.columns, m_model, m_list);
}

// Refills the combos whose entries come from the database; fixed ones keep the entries given at
// construction. Without a connection a combo is left with at most "SEMUA". The same happens when a
// read fails while the connection is still open, whereas a read that fails with the connection
// closed leaves the combo untouched.
void ReportWindow::TampilkanUserName()
{
    const auto connection = mainConnection();
    for (int i = 0; i < m_combos.size(); ++i) {
        const ReportCombo &c = m_config.combos.at(i);
        if (c.fill == ReportCombo::Fill::Fixed)
            continue;
        QStringList entries;
        if (c.hasAll)
            entries << kAll;
        if (connection) {
            const std::optional<QStringList> rows = c.fill == ReportCombo::Fill::Operators
                                                        ? operatorNames(*connection)
                                                        : c.readRows(*connection);
            // A list that cannot be read leaves the filter as it is.
            if (!rows && !connection->isOpen())
                continue;
            entries << rows.value_or(QStringList());
        }
        refillFilterCombo(m_combos.at(i), entries, startTextOf(c));
    }
}

// m_readWith changes only after a successful fill, so it holds the filter texts that belong to the
// rows shown. After a failure it keeps the older texts, which showChoiceReadWith() puts back.
void ReportWindow::refill()
{
    if (m_config.content == ReportWindowConfig::Content::Chart)
        drawChart();
    else
        IsiLV1();
    if (!m_fillFailed) {
        m_readWith = comboTexts();
        return;
    }
    // Until the events of this moment are done, as a choice changes the text first.
    if (!m_failedThisMoment) {
        m_failedThisMoment = true;
        // A zero timer fires only when control is back in the event loop, after both signals of
        // one choice have been handled. Having the window as its context, it is dropped if the
        // window goes first.
        QTimer::singleShot(0, this, [this] { m_failedThisMoment = false; });
    }
}

QStringList ReportWindow::comboTexts() const
{
    // One text for each combo, in the order of m_combos, so that an index means the same combo in
    // both lists.
    QStringList texts;
    for (const QComboBox *combo : m_combos)
        texts << combo->currentText();
    return texts;
}

void ReportWindow::showChoiceReadWith(int index)
{
    // An index out of range gives null here. Before load() has run, m_readWith is empty and the
    // combo stays as it is.
    QComboBox *combo = m_combos.value(index);
    if (!combo || index >= m_readWith.size())
        return;
    const QString text = m_readWith.at(index);
    // Set back, not chosen: nothing is read again.
    const QSignalBlocker quiet(combo);
    // The index goes first, since setting it writes the entry's own text into the edit field. A
    // typed text that matches no entry leaves the index alone and is only written back.
    const int entry = combo->findText(text, Qt::MatchExactly);
    if (entry >= 0)
        combo->setCurrentIndex(entry);
    combo->setEditText(text);
}

// Reads the rows and swaps them in as a whole. An empty statement or a refused read gives an empty
// list; any other failure is reported and leaves early. So beforeFill() runs on every attempt, but
// afterFill() only once new rows are in the model, and neither may count on the other having run.
void ReportWindow::IsiLV1()
{
    beforeFill();
    // At least one column, even when the configuration names none.
    CompactRows rows(qMax(1, int(m_config.columns.size())));
    const auto connection = mainConnection();
    const Statement statement = listStatement(dialectOf(connection.get()));
    if (!statement.sql.isEmpty()) {
        ListRead read = readList(connection, statement,
                                 [this](RecordSet &result) { return readRows(result); });
        if (read.rows) {
            rows = std::move(*read.rows);
        } else if (!read.refused()) {
            // An outage shown as an empty list or "Rp. 0" would be a wrong result, and so
            // would the rows read before a break: the rows and totals shown stay.
            sayReadFailed(read.failure, read.connectionLost, this);
            m_fillFailed = true;
            return;
        }
        // Any other failure (a table this database lacks) shows as an empty list.
    }
    // Cleared before afterFill(), so that code run from there sees the fill as successful.
    m_fillFailed = false;
    m_model->setRows(std::move(rows));
    afterFill();
}

Statement ReportWindow::listStatement(const SqlDialect &) const
{
    // The empty statement makes IsiLV1() skip the database and show an empty list.
    return {};
}

CompactRows ReportWindow::readRows(RecordSet &result)
{
    return readListRows(result, m_config.columns).rows;
}

void ReportWindow::Keluar()
{
    closeToHomeScreen();
}

DateMirror *ReportWindow::picker(int index) const
{
    // An index without a picker gives null instead of failing an assertion.
    return m_pickers.value(index, nullptr);
}

QComboBox *ReportWindow::combo(const QString &name) const
{
    // The object name is the name given in the configuration. The first match wins, and an unknown
    // name gives null, which the caller has to expect.
    for (QComboBox *combo : m_combos)
        if (combo->objectName() == name)
            return combo;
    return nullptr;
}

bool ReportWindow::meansAll(const QString &text)
{
    // " Semua " counts as all, an empty text does not.
    return TrimBlanks(text).compare(kAll, Qt::CaseInsensitive) == 0;
}

// The cells are added as kept, UTF-8, without a text made for each.
ExactSum ReportWindow::columnTotal(int column) const
{
    ExactSum total;
    for (int row = 0; row < m_model->rowCount(); ++row)
        total.addUtf8(m_model->cellUtf8(row, column));
    return total;
}

namespace {

// Digits alone after an optional "-", and at most a line break after them.
bool isWholeCell(QByteArrayView cell)
{
    // "-12\n" loses its line break and its sign, and "12" passes. "1.5" and "+3" fail on their
    // first character that is no digit, and of two line breaks only the last is removed.
    if (cell.endsWith('\n'))
        cell.chop(1);
    if (cell.startsWith('-'))
        cell = cell.sliced(1);
    // Reached by an empty cell and by a lone "-", neither of which is a number in plain digits.
    if (cell.isEmpty())
        return false;
    for (const char c : cell)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

ExactSum ReportWindow::totalRoundedAtEachRow(int column) const
{
    // A whole total plus plain digits stays whole: only other cells need the rounding.
    ExactSum total;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QByteArrayView cell = m_model->cellUtf8(row, column);
        total.addUtf8(cell);
        if (isWholeCell(cell))
            continue;
        ExactSum whole;
        whole.add(total.rounded());
        total = whole;
    }
    return total;
}

void ReportWindow::AturPenampilanJam()
{
    // Null unless the configuration asks for a clock.
    if (!m_clock)
        return;
    m_clock->setText(FormatDayDateText(Seams::clock().now()));
    m_clock->show();
}

void ReportWindow::Activate()
{
    // The label has a fixed width, so this puts its right edge on the window's right edge.
    if (m_clock)
        m_clock->move(width() - m_clock->width(), twips(240));
    // Mirroring and the rereading of the combos come before the refill, so that the rows are read
    // with the filters as they then stand.
    if (m_config.mirrorAtActivation)
        for (DateMirror *mirror : m_pickers)
            mirror->mirror();
    if (m_config.combosAtActivation)
        TampilkanUserName();
    if (m_config.refillAtActivation)
        refill();
}

void ReportWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ukuranDanTataLetak();
}

void ReportWindow::ukuranDanTataLetak()
{
    // The layout is reckoned in twips and turned into pixels only when a control is placed. In a
    // window 10600 twips wide and 6000 high the exit button goes to 9000, 5000 and the content
    // becomes 10100 wide.
    const int w = width() * kTwipsPerPixel;
    const int h = height() * kTwipsPerPixel;
    const int top = twips(h - 1000);
    m_keluar->move(twips(w - 1600), top);
    if (m_cetak && m_config.printMovesToBottom)
        m_cetak->move(m_cetak->x(), top);
    // The constructor made either the list or the chart, so this is never null.
    QWidget *content = m_list ? static_cast<QWidget *>(m_list) : m_chart;
    const int contentWidth = w - 500;
    const int contentHeight = h - m_config.listHeightMarginTwips;
    // A negative size is refused; the content keeps its previous one.
    content->resize(contentWidth >= 0 ? twips(contentWidth) : content->width(),
                    contentHeight >= 0 ? twips(contentHeight) : content->height());
}

// Replaces the whole content of the chart at each call. Values and labels are matched by position,
// the first value over the first label, so both lists need the same order.
void ReportWindow::showChart(const QString &title, const QStringList &labels,
                             const QVector<double> &values)
{
    if (!m_chart)
        return;
    QChart *chart = m_chart->chart();
    chart->removeAllSeries();
    for (QAbstractAxis *axis : chart->axes())
        chart->removeAxis(axis);
    auto *set = new QBarSet(QString());
    for (double value : values)
        set->append(value);
    auto *series = new QBarSeries;
    series->append(set);
    chart->addSeries(series);
    auto *categories = new QBarCategoryAxis;
    categories->append(labels);
    // Upright, so that the days of a month stay readable side by side.
    if (labels.size() > 12)
        categories->setLabelsAngle(-90);
    // An axis must be in the chart before a series can attach to it, and so must the series
    // itself, which was added above.
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    auto *amounts = new QValueAxis;
    chart->addAxis(amounts, Qt::AlignLeft);
    series->attachAxis(amounts);
    // A month of zeros still shows its scale from 0.
    if (std::all_of(values.cbegin(), values.cend(), [](double v) { return v == 0; }))
        amounts->setRange(0, 1);
    chart->legend()->hide();
    chart->setTitle(title);
}

#include "moc_ReportWindow.cpp"
