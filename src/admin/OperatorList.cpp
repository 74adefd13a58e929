/*
 * Fills a table view with the operators read through the main connection and runs adding, editing
 * and deleting from three buttons. Edit and delete take the name from the chosen row but read that
 * operator again before acting, so they work on what is stored now, not on what the list shows.
 * The editor's save callback and a successful delete both end in IsiLV1, which reloads the rows
 * and selects the first. The constructor leaves the list empty, so IsiLV1 has to be called once
 * before it shows anything.
 */
#include "admin/OperatorList.h"

#include "admin/FrmOperator.h"
#include "data/OperatorStore.h"
#include "frames/ConnectionLost.h"
#include "frames/Windows.h"
#include "base/Seams.h"
#include "data/Connection.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/ListRows.h"
#include "ui/Twips.h"

#include <QItemSelectionModel>
#include <QPointer>
#include <QTableView>

namespace {

// Widths in twips of the list's 30 columns; the zero ones are hidden.
QVector<int> columnWidths()
{
    // Six widths are given and 24 more of 1440 appended. Columns 3 to 5 are the hidden ones, while
    // "No", "Nama" and "Psw" take the first three.
    QVector<int> widths{800, 1440, 1440, 0, 0, 0};
    while (widths.size() < 30)
        widths.append(1440);
    return widths;
}

BubbleButton *button(QWidget *frame, const QString &name, const QString &caption, int left,
                     int width)
{
    auto *b = new BubbleButton(frame);
    b->setObjectName(name);
    b->setCaption(caption);
    b->setFont(sizedFont(QStringLiteral("Microsoft Sans Serif"), 8.25));
    b->setGeometry(twips(left), twips(1800), twips(width), twips(255));
    return b;
}

} // namespace

// The frame is also the QObject parent, so this object is destroyed along with the frame and
// m_frame does not outlive it.
OperatorList::OperatorList(QWidget *frame)
    : QObject(frame)
    , m_frame(frame)
{
    m_model = new ListRowsModel(this);
    // Padded with empty headings to 30, the same count as columnWidths; the two have to change
    // together.
    QStringList headings{QStringLiteral("No"), QStringLiteral("Nama"), QStringLiteral("Psw")};
    while (headings.size() < 30)
        headings << QString();
    m_model->setHeadings(headings);
    m_list = makeListView(frame, m_model);
    m_list->setGeometry(twips(120, 360, 12015, 1335));
    const QVector<int> widths = columnWidths();
    for (int i = 0; i < widths.size(); ++i)
        m_list->setColumnWidth(i, twips(widths.at(i)));
    // Left edge and width in twips: this button ends at 2175, Edit runs from 2280 to 3135 and
    // Hapus starts at 3240, which leaves gaps of 105.
    auto *baru = button(frame, QStringLiteral("CmdBaru"), QStringLiteral("Tambah Operator Baru"),
                        120, 2055);
    auto *edit = button(frame, QStringLiteral("CmdEdit"), QStringLiteral("Edit"), 2280, 855);
    auto *hapus = button(frame, QStringLiteral("CmdHapus"), QStringLiteral("Hapus"), 3240, 855);
    connect(baru, &BubbleButton::Click, this, &OperatorList::CmdBaruClick);
    connect(edit, &BubbleButton::Click, this, &OperatorList::CmdEditClick);
    connect(hapus, &BubbleButton::Click, this, &OperatorList::CmdHapusClick);
    // A double click runs the same slot as Edit; the clicked index is dropped and the selection
    // decides which operator opens.
    connect(m_list, &QTableView::doubleClicked, this, &OperatorList::CmdEditClick);
}

void OperatorList::IsiLV1()
{
    const auto connection = mainConnection();
    const auto rows = connection ? operatorListRows(*connection) : std::nullopt;
    // The operators shown stay while the connection is gone.
    if (!rows && connection && !connection->isOpen())
        return;
    // A read that fails on an open connection also ends here and empties the list.
    m_model->setRows(rows ? *rows : QVector<QStringList>());
    // While the list has rows, one of them is the chosen one.
    if (m_model->rowCount() > 0)
        m_list->selectRow(0);
}

// A frame of 12415 twips gives the list 12015, the width set in the constructor. A frame of 300
// would give -100, so the list keeps its old size. The height never changes here.
void OperatorList::layOut(int frameWidthTwips)
{
    const int width = frameWidthTwips - 400;
    if (width < 0)
        return;
    m_list->resize(twips(width), m_list->height());
}

// With rows but no selection the first row counts as chosen. Column 1 is "Nama", the name the edit
// and delete lookups use.
QString OperatorList::chosenName() const
{
    if (m_model->rowCount() == 0)
        return {};
    const QModelIndexList chosen = m_list->selectionModel()->selectedRows();
    const int row = chosen.isEmpty() ? 0 : chosen.first().row();
    return m_model->cell(row, 1);
}

FrmOperator *OperatorList::freshEditor()
{
    // Every opening starts from a fresh editor: nothing typed or ticked carries over.
    if (QWidget *old = Windows::find<FrmOperator>()) {
        // The remembered editor is cleared before the old one closes, so that the instance call
        // below does not hand the closing window back.
        Windows::remember(QLatin1String(FrmOperator::staticMetaObject.className()), nullptr);
        old->close();
    }
    FrmOperator *editor = Windows::instance<FrmOperator>();
    // The editor is a window of its own and may outlive this list; the guarded pointer turns null
    // when the list is destroyed, and a later save then skips the refill.
    QPointer<OperatorList> list(this);
    editor->setSaved([list] {
        if (list)
            list->IsiLV1();
    });
    return editor;
}

void OperatorList::CmdBaruClick()
{
    FrmOperator *editor = freshEditor();
    // The mode is set before the editor opens, as in CmdEditClick.
    editor->setNewMode();
    editor->open();
}

void OperatorList::CmdEditClick()
{
    if (m_model->rowCount() == 0)
        return;
    const QString chosen = chosenName();
    const auto connection = mainConnection();
    const Lookup<OperatorValues> read =
        connection ? operatorRow(*connection, chosen) : Lookup<OperatorValues>();
    // An editor without the operator's row would save its rights as all refused.
    if (read.failed()) {
        // Returns before freshEditor, so an editor already open is left untouched when the read
        // fails.
        sayReadFailed(read.failure, read.connectionLost, m_frame);
        return;
    }
    const std::optional<OperatorValues> &row = read.found;
    // A row gone meanwhile opens an empty edit, whose save then finds no row to rewrite.
    FrmOperator *editor = freshEditor();
    // The stored spelling of the name is preferred to the list's text, which serves only when the
    // row is gone.
    editor->setEditMode(row ? row->value(QStringLiteral("nama")).toString() : chosen);
    if (row) {
        editor->setNama(row->value(QStringLiteral("nama")).toString());
        editor->tickGranted(*row);
    }
    editor->open();
}

void OperatorList::CmdHapusClick()
{
    if (m_model->rowCount() == 0)
        return;
    const QString chosen = chosenName();
    const auto connection = mainConnection();
    const Lookup<OperatorValues> read =
        connection ? operatorRow(*connection, chosen) : Lookup<OperatorValues>();
    const QString failed = QStringLiteral("Eksekusi tidak dapat dijalankan..");
    if (read.failed()) {
        sayReadFailed(read.failure, read.connectionLost, m_frame);
        return;
    }
    const std::optional<OperatorValues> &row = read.found;
    // Past this check the row came from a real lookup, so the connection is not null where
    // deleteOperator dereferences it.
    if (!row) {
        showMessage(failed, QString(), MsgIcon::None, m_frame);
        return;
    }
    // The question and the delete both use the name as stored, so the operator confirmed is the
    // one removed.
    const QString stored = row->value(QStringLiteral("nama")).toString();
    const MsgAnswer answer =
        askQuestion(QStringLiteral("Yakin hapus:    ") + stored + QStringLiteral("   ??"),
                    QString(), MsgButtons::YesNo, MsgAnswer::Yes, MsgIcon::None, m_frame);
    if (answer != MsgAnswer::Yes)
        return;
    // The logged-in and the last operator go like any other.
    if (!deleteOperator(*connection, stored)) {
        showMessage(failed, QString(), MsgIcon::None, m_frame);
        return;
    }
    // Reached only after a successful delete; a failed one leaves the list and its selection as
    // they were.
    IsiLV1();
}

#include "moc_OperatorList.cpp"
