/*
 * Runs a list window over one table: it fills a table view from a full or a search statement, and
 * adds, edits or deletes rows as the operator's rights allow. IsiLV1 and LakukanPencarian both end
 * in fill, which replaces the rows shown once a read has succeeded. Edit and delete find their
 * record by the key text of the selected row, not by its position. AturKetersediaanTombol shows or
 * hides the entry buttons, and their visibility also decides whether their keys work. load follows
 * construction, since it puts the event filter on the child widgets that exist by then.
 */
#include "frames/ListWindow.h"

#include "data/OperatorStore.h"
#include "frames/ConnectionLost.h"
#include "frames/ProgramState.h"
#include "base/Seams.h"
#include "base/TextValues.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/ListRead.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Rights.h"
#include "data/SqlDialect.h"
#include "data/SqlFailure.h"
#include "frames/ListRowReader.h"
#include "frames/ListStore.h"
#include "ui/AaaaTheme.h"
#include "ui/BubbleButton.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

#include <utility>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Put into the search box as real text, not as a placeholder: eventFilter tells it from typed
// words by comparing with this constant.
const QString kSearchHint = QStringLiteral("Cari...");

// Takes its rectangle in twips and converts it to pixels here.
BubbleButton *makeButton(QWidget *parent, const QString &name, const QString &caption,
                         const QString &fontName, double points, QRect twipsRect)
{
    auto *button = new BubbleButton(parent);
    button->setObjectName(name);
    button->setCaption(caption);
    QFont font(fontName);
    font.setPointSizeF(points);
    button->setFont(font);
    button->setGeometry(twips(twipsRect.x()), twips(twipsRect.y()), twips(twipsRect.width()),
                        twips(twipsRect.height()));
    return button;
}

} // namespace

// One cell to a line: the cells "A1" and "Pena" stand on two lines, a blank line below the heading
// and two blank lines above the closing sentence.
QString firstDeleteQuestion(const QStringList &cells)
{
    QString text = QStringLiteral("Apakah anda yakin akan menghapus data berikut:") + kCrLf
                   + kCrLf;
    for (const QString &cell : cells)
        text += cell + kCrLf;
    return text + kCrLf + kCrLf + QStringLiteral("Jika yakin HAPUS silakan klik YES") + kCrLf
           + kCrLf;
}

QString secondDeleteQuestion()
{
    return QStringLiteral("Jika anda betul-betul yakin hapus, silakan klik Yes");
}

ListWindow::ListWindow(ListWindowConfig config, QWidget *parent)
    : WorkingWindow(parent), m_config(std::move(config))
{
    // The loop does not stop at a match, so of several columns with the key's field the last one
    // counts. This column gives the key that editing, deleting and reselecting go by.
    for (int i = 0; i < m_config.columns.size(); ++i)
        if (m_config.columns.at(i).field == m_config.keyField)
            m_keyColumn = i;
    m_title = new QLabel(m_config.titleText, this);
    m_title->setObjectName(m_config.titleName);
    QFont titleFont(QStringLiteral("Arial Black"));
    titleFont.setPointSizeF(m_config.titlePoints);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setStyleSheet(QStringLiteral("color: rgb(0,0,192); background: transparent;"));
    m_title->move(twips(m_config.titleLeftTwips), 0);
    m_title->adjustSize();
    m_title->setVisible(m_config.hasTitle);

    m_model = new ListRowsModel(this);
    m_list = makeListView(this, m_model);
    m_list->move(twips(m_config.listTwips.x()), twips(m_config.listTwips.y()));

    // The top of 0 given to these four buttons is provisional: resizeEvent moves them to the
    // bottom edge. The left positions of the first three stay, 840 twips apart.
    const QString sans = QStringLiteral("Microsoft Sans Serif");
    const int left = m_config.buttonsLeftTwips;
    m_tambah = makeButton(this, QStringLiteral("CmdTambah"), QStringLiteral("&Tambah"), sans,
                          8.25, {left, 0, 735, 375});
    m_rubah = makeButton(this, QStringLiteral("CmdRubah"), QStringLiteral("&Edit"), sans, 8.25,
                         {left + 840, 0, 735, 375});
    m_hapus = makeButton(this, QStringLiteral("CmdHapus"), QStringLiteral("&Hapus"), sans, 8.25,
                         {left + 1680, 0, 735, 375});
    m_keluar = makeButton(this, QStringLiteral("CmdKeluar"), QStringLiteral("Keluar"),
                          QStringLiteral("Tahoma"), 9, {0, 0, 1095, 375});
    // Without hasRefresh no such button is made, so the code that uses m_refresh tests the pointer
    // first.
    if (m_config.hasRefresh)
        m_refresh = makeButton(this, QStringLiteral("CmdRefresh"), QStringLiteral("Refresh"),
                               QStringLiteral("Tahoma"), 9, {0, 240, 975, 375});

    m_cari = new QLineEdit(kSearchHint, this);
    m_cari->setObjectName(QStringLiteral("TxtCari"));
    QFont searchFont(QStringLiteral("MS Sans Serif"));
    searchFont.setPointSizeF(9.75);
    m_cari->setFont(searchFont);
    m_cari->setStyleSheet(QStringLiteral("background: white;"));
    m_cari->resize(twips(2415), twips(360));
    m_cari->setToolTip(
        QStringLiteral("Pencarian, ketikkan kata yang dicari lalu ENTER di kotak ini"));

    connect(m_tambah, &BubbleButton::Click, this, &ListWindow::Tambah);
    connect(m_rubah, &BubbleButton::Click, this, &ListWindow::Rubah);
    connect(m_hapus, &BubbleButton::Click, this, &ListWindow::Hapus);
    connect(m_keluar, &BubbleButton::Click, this, &ListWindow::Keluar);
    if (m_refresh)
        connect(m_refresh, &BubbleButton::Click, this, &ListWindow::IsiLV1);
    connect(m_cari, &QLineEdit::returnPressed, this, &ListWindow::LakukanPencarian);
    connect(m_list, &QAbstractItemView::doubleClicked, this, &ListWindow::rowDoubleClicked);
}

void ListWindow::rowDoubleClicked()
{
    // A double click edits under the same right as the button: where Edit is hidden, it does
    // nothing.
    if (m_model->rowCount() > 0 && m_rubah->isVisibleTo(this))
        Rubah();
}

// The filter reaches nested children too, but not a widget made after this call: such a widget
// would handle Ctrl or Alt keys before the window sees them.
void ListWindow::load()
{
    // Every control's keys pass the window first.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    Header();
    applyBackground();
    OpenDatabaseConnection();
}

void ListWindow::Header()
{
    showColumns(m_config.columns, m_model, m_list);
}

// Rights are read again at each activation, so a change to the operator's row shows without
// opening the window anew.
void ListWindow::Activate()
{
    if (m_config.searchHintAtActivation)
        m_cari->setText(kSearchHint);
    AturKetersediaanTombol();
}

// Binds nothing, so the parameters stay empty. The order is by Col::Kode, while editing and
// deleting find a row by m_config.keyField.
QString ListWindow::listStatement(QVariantList &) const
{
    return allRowsStatement(m_config.table, QLatin1String(Col::Kode));
}

// The typed text travels as a bound parameter, not inside the SQL. The local variable holds the
// connection while its dialect builds the condition.
Statement ListWindow::searchQuery(const QString &typed) const
{
    const auto connection = mainConnection();
    return searchStatement(dialectOf(connection.get()), m_config.table, m_config.searchFields,
                           typed, QLatin1String(Col::Kode));
}

void ListWindow::IsiLV1()
{
    QVariantList parameters;
    const QString sql = listStatement(parameters);
    fill(sql, parameters, false);
}

void ListWindow::LakukanPencarian()
{
    const Statement search = searchQuery(m_cari->text());
    fill(search.sql, search.parameters, true);
}

// The search flag goes into the rules because cells are formed differently for a search, and
// readListRows then adds up no columns.
CompactRows ListWindow::readRows(RecordSet &result, bool search)
{
    RowRules rules;
    rules.search = search;
    return readListRows(result, m_config.columns, rules).rows;
}

void ListWindow::afterFill(bool) {}

void ListWindow::fill(const QString &sql, const QVariantList &parameters, bool search)
{
    ListRead read = readList(mainConnection(), {sql, parameters}, [this, search](RecordSet &r) {
        return readRows(r, search);
    });
    if (read.failed()) {
        // An empty list would claim the shop has nothing, and the rows read before a break
        // that they are all: the rows shown stay, and why is told as it is. Not twice for
        // one activation whose rights read has just said the connection is gone.
        if (!std::exchange(m_lostJustSaid, false))
            sayReadFailed(read.failure, read.connectionLost, this);
        return;
    }
    // Read before setRows, which replaces the rows this key is looked up in. Without
    // keepSelectedKey it is empty, and rowOfKey then gives the first row.
    const QString kept = m_config.keepSelectedKey ? selectedCode() : QString();
    m_model->setRows(std::move(*read.rows));
    if (m_model->rowCount() > 0)
        m_list->setCurrentIndex(m_model->index(rowOfKey(kept), 0));
    afterFill(search);
    // Rights that could not be read are read with the first list that could.
    if (!m_rightsRead)
        AturKetersediaanTombol();
}

// Settles all three entry buttons together. An empty operator name grants everything; a name whose
// lookup succeeds but finds no row grants nothing.
void ListWindow::AturKetersediaanTombol()
{
    const QString name = programState().CurrentOperatorName;
    // Hidden buttons also turn their keys off.
    if (!m_config.entryButtons) {
        for (BubbleButton *button : {m_tambah, m_rubah, m_hapus})
            button->hide();
        return;
    }
    bool add = name.isEmpty(), edit = name.isEmpty(), remove = name.isEmpty();
    bool read = true;
    if (!name.isEmpty()) {
        const auto connection = mainConnection();
        const Lookup<OperatorValues> row =
            connection ? operatorRow(*connection, name) : Lookup<OperatorValues>();
        // Three outcomes: a row found sets the rights, a failed read leaves them all off and marks
        // them unread, and no row without a failure leaves them off but counts as read.
        if (const auto &values = row.found) {
            // The row is keyed by lower-case column names.
            add = isGranted(values->value(m_config.addRight.toLower()));
            edit = isGranted(values->value(m_config.editRight.toLower()));
            remove = isGranted(values->value(m_config.deleteRight.toLower()));
        } else if (row.failed()) {
            // Rights unknown are no rights refused: the buttons wait for the next reading.
            // Said once, not at every activation while they stay unread.
            if (m_rightsRead) {
                sayReadFailed(row.failure, row.connectionLost, this);
                m_lostJustSaid = true;
                // Cleared on the next pass of the event loop, so the flag silences a fill that
                // fails within this same activation and not a later one. With this window as
                // context, the timer does nothing once the window is destroyed.
                QTimer::singleShot(0, this, [this] { m_lostJustSaid = false; });
            }
            read = false;
        }
    }
    // While this is false, the next successful fill calls this method again, so the buttons come
    // back without a new activation.
    m_rightsRead = read;
    m_tambah->setVisible(add);
    m_rubah->setVisible(edit);
    m_hapus->setVisible(remove);
}

// Gives -1 only for an empty list. With rows but no current one it gives 0, so edit and delete
// then act on the first row.
int ListWindow::selectedRow() const
{
    if (m_model->rowCount() == 0)
        return -1;
    const int row = m_list->currentIndex().row();
    return row >= 0 ? row : 0;
}

// Compares the key exactly, letter case included, and falls back to row 0 when the key is empty or
// gone. An empty list gives 0 as well, so the caller checks the row count first.
int ListWindow::rowOfKey(const QString &key) const
{
    if (!key.isEmpty()) {
        for (int row = 0; row < m_model->rowCount(); ++row) {
            if (m_model->cell(row, m_keyColumn) == key)
                return row;
        }
    }
    return 0;
}

QString ListWindow::selectedCode() const
{
    const int row = selectedRow();
    return row < 0 ? QString() : m_model->cell(row, m_keyColumn);
}

void ListWindow::Tambah()
{
    // A new record's dialog reads nothing, but could save nothing either: while the
    // database cannot be reached it does not open, and why is said, as for a change.
    const auto connection = mainConnection();
    if (connection && !connection->probe() && saidConnectionLost(connection.get(), this))
        return;
    openEntry(true, nullptr);
}

void ListWindow::Rubah()
{
    const int row = selectedRow();
    if (row >= 0)
        editRow(row);
}

// Reads the record afresh by the selected key rather than from the cells shown, so the form gets
// every stored column and its current values. The row number passed is not used here.
void ListWindow::editRow(int)
{
    const auto record = std::make_unique<RecordSet>();
    // An edit form without its record would save blanks over the row's other columns.
    if (!record->open(rowByKeyStatement(m_config.table, m_config.keyField), {selectedCode()})) {
        const auto connection = record->connection();
        const bool lost = !connection || isConnectionFailure(record->lastError(), *connection);
        const QString why =
            connection ? plainFailureReason(record->lastError(), *connection, Did::Read)
                       : connectionLostText(statementFailureReason(*record));
        sayReadFailed(QStringLiteral("Data tidak bisa dibuka untuk diedit, ") + why, lost, this);
        return;
    }
    // Another user may have deleted the row since the list was read. The call also moves onto the
    // record, so openEntry receives it already positioned.
    if (!record->next()) {
        showMessage(QStringLiteral("Data dengan kode ") + selectedCode()
                        + QStringLiteral(" sudah tidak ada di database. Klik Refresh untuk "
                                         "melihat daftar terbaru."),
                    QStringLiteral("Edit"), MsgIcon::Warning, this);
        return;
    }
    // The record is owned here and freed when this method returns, so the pointer is good only for
    // the duration of the call.
    openEntry(false, record.get());
}

// An empty text means the delete may go on; any other text is shown by mayDelete as the reason it
// may not.
QString ListWindow::deleteRefusal(const QString &) const
{
    return {};
}

bool ListWindow::mayDelete(const QString &code)
{
    const QString refusal = deleteRefusal(code);
    if (refusal.isEmpty())
        return true;
    showMessage(refusal, QStringLiteral("Hapus"), MsgIcon::Warning, this);
    return false;
}

void ListWindow::afterDelete(const QStringList &) {}

// The order matters: refusal first, then two questions with No as the default answer, then the
// database, and the list last. Any step that fails or is declined leaves the row shown.
void ListWindow::Hapus()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // A row may carry a hidden cell after its columns, as readListRows adds when values are kept;
    // cutting at the column count drops it.
    const QStringList cells = m_model->cells(row).mid(0, m_config.columns.size());
    const QString code = cells.value(m_keyColumn);
    if (!mayDelete(code))
        return;
    const QString title = QStringLiteral("Hapus");
    // Cell 0 is the running number and is skipped: with deleteQuestionCells at 3, the question
    // shows cells 1, 2 and 3.
    if (askQuestion(firstDeleteQuestion(cells.mid(1, m_config.deleteQuestionCells)), title,
                    MsgButtons::YesNo, MsgAnswer::No, MsgIcon::Question, this)
        != MsgAnswer::Yes)
        return;
    if (askQuestion(secondDeleteQuestion(), title, MsgButtons::YesNo, MsgAnswer::No,
                    MsgIcon::Question, this)
        != MsgAnswer::Yes)
        return;
    if (!deleteListRow(row, code))
        return;
    afterDelete(cells);
    // Removed even when a refill follows: a refill that fails keeps the rows shown, and the
    // deleted one would still be among them.
    m_model->removeListRow(row);
    if (m_config.refillAfterDelete)
        IsiLV1();
}

// Deletes by key; the row number is unused here. True lets Hapus take the row off the list, false
// means the user has been told why not.
bool ListWindow::deleteListRow(int, const QString &code)
{
    const auto connection = mainConnection();
    const WriteResult deleted = connection
                                    ? deleteRow(*connection, m_config.table,
                                                m_config.keyField, code)
                                    : WriteResult::notConnected();
    if (!deleted.ok) {
        // The row stays, so that the list does not claim a delete that did not happen.
        showMessage(QStringLiteral("Data gagal dihapus: ") + deleted.errorText,
                    QStringLiteral("Gagal"), MsgIcon::Warning, this);
        return false;
    }
    return true;
}

void ListWindow::Keluar()
{
    closeToHomeScreen();
}

bool ListWindow::handleKey(QKeyEvent *event)
{
    // Qt adds the keypad flag to keys of the numeric pad, so it is masked out. What remains must
    // be exactly Ctrl or exactly Alt: Ctrl+Shift+T and Ctrl+Alt+T match neither.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::ControlModifier && mods != Qt::AltModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_K:
        Keluar();
        return true;
    case Qt::Key_T:
        // A hidden button's key is reported as not handled, so it passes on to the focused widget
        // instead of being swallowed.
        if (!m_tambah->isVisibleTo(this))
            return false;
        Tambah();
        return true;
    case Qt::Key_E:
        if (!m_rubah->isVisibleTo(this))
            return false;
        Rubah();
        return true;
    case Qt::Key_H:
        if (!m_hapus->isVisibleTo(this))
            return false;
        Hapus();
        return true;
    default:
        return false;
    }
}

// Returning true keeps a handled key from the child, so Ctrl+K closes the window even while the
// search box has the focus.
bool ListWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent *>(event)))
        return true;
    // Clears the hint alone: words typed earlier stay when the box gets the focus again.
    if (watched == m_cari && event->type() == QEvent::FocusIn && m_cari->text() == kSearchHint)
        m_cari->clear();
    if (watched == m_cari && event->type() == QEvent::FocusOut && m_config.searchHintOnFocusOut
        && TrimBlanks(m_cari->text()).isEmpty())
        m_cari->setText(kSearchHint);
    return QWidget::eventFilter(watched, event);
}

// Serves keys that arrive at the window itself, as when no child has the focus.
void ListWindow::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(event))
        QWidget::keyPressEvent(event);
}

void ListWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Works in twips, 15 to a pixel, and cuts fractions off on the way back. A window of 800 by
    // 600 pixels is 12000 by 9000 twips, so the buttons sit at (9000 - 1000) / 15 = 533.
    const float w = float(width()) * 15.0f;
    const float h = float(height()) * 15.0f;
    const int top = int((h - 1000.0f) / 15.0f);
    for (BubbleButton *button : {m_tambah, m_rubah, m_hapus})
        button->move(button->x(), top);
    m_keluar->move(int((w - 1600.0f) / 15.0f), top);
    // A third of the width less 1000 twips: 800 pixels give 12000 / 3 - 1000 = 3000 twips, or 200
    // pixels. Below 200 pixels of window width this turns negative and the box keeps its size.
    const float searchWidth = w / 3.0f - 1000.0f;
    if (searchWidth >= 0)
        m_cari->resize(int(searchWidth / 15.0f), m_cari->height());
    // Centred by the width just set, so it must follow the resize: (800 - 200) / 2 = 300.
    m_cari->move((width() - m_cari->width()) / 2, top);
    const float listHeight = h - float(m_config.listHeightMarginTwips);
    const float listWidth = w - 500.0f;
    // A negative size is refused; the list keeps its previous one.
    m_list->resize(listWidth >= 0 ? int(listWidth / 15.0f) : m_list->width(),
                   listHeight >= 0 ? int(listHeight / 15.0f) : m_list->height());
    // Comes after the list's resize because it lines up the button's right edge with the list's
    // new one.
    if (m_refresh && m_config.refreshAtListEdge)
        m_refresh->move(m_list->x() + m_list->width() - m_refresh->width(), m_refresh->y());
}

#include "moc_ListWindow.cpp"
