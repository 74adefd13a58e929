/*
 * Shows the values of a one-column database table in a small window, adds the typed value and
 * deletes the selected one. The constructor lays out the controls and ends in Header, which has
 * the table made before anything reads it; the rows come later, when the window becomes active.
 * Tambah and Hapus write first and then call IsiLV1, so the list shows what is stored, not what
 * was typed. Closing tells the owner through the callback it passed in.
 */
#include "frames/LookupListDialog.h"

#include "base/Seams.h"
#include "base/TextValues.h"
#include "frames/ConnectionLost.h"
#include "frames/Windows.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"
#include "frames/ListStore.h"
#include "frames/ListWindow.h"
#include "ui/AaaaTheme.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"
#include "ui/WindowFrame.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>


LookupListDialog::LookupListDialog(LookupListConfig config, QWidget *owner,
                                   std::function<void()> closed)
    : QWidget(owner, fixedDialogFlags(TitleBoxes::Close)),
      m_config(std::move(config)),
      m_owner(owner),
      m_closed(std::move(closed))
{
    setWindowTitle(QString());
    // Qt deletes the dialog once a close is accepted, so a plain pointer kept elsewhere is stale
    // after closeEvent.
    setAttribute(Qt::WA_DeleteOnClose);
    // Input to the item dialog behind waits until this one closes; code goes on.
    setWindowModality(Qt::WindowModal);
    new FixedOuterSize(this, twips(0, 0, m_config.size.width(), m_config.size.height()).size(),
                       FixedOuterSize::Centred);

    m_model = new ListRowsModel(this);
    m_list = makeListView(this, m_model);
    m_list->horizontalHeader()->setMinimumSectionSize(0);
    m_list->setGeometry(twips(m_config.list.x(), m_config.list.y(), m_config.list.width(),
                              m_config.list.height()));

    m_entry = new QLineEdit(this);
    m_entry->setObjectName(m_config.entryName);
    m_entry->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 9.75));
    m_entry->setGeometry(twips(m_config.entry.x(), m_config.entry.y(), 3015, 360));

    const auto button = [this](const QString &name, const QString &caption, QPoint at) {
        auto *b = new BubbleButton(this);
        b->setObjectName(name);
        b->setCaption(caption);
        b->setFont(sizedFont(QStringLiteral("Verdana"), 8.25));
        b->setGeometry(twips(at.x(), at.y(), 375, 375));
        return b;
    };
    m_tambah = button(QStringLiteral("CmdTambah1"), QStringLiteral("+"), m_config.add);
    m_hapus = button(QStringLiteral("CmdHapus1"), QStringLiteral("-"), m_config.remove);
    connect(m_tambah, &BubbleButton::Click, this, &LookupListDialog::Tambah);
    connect(m_hapus, &BubbleButton::Click, this, &LookupListDialog::Hapus);

    // Works on both the model and the list, so it has to follow their creation.
    Header();
    fillBackground(this, aaaaTheme().PictureInput());
}

void LookupListDialog::BuatTabel()
{
    OpenDatabaseConnection();
    const auto connection = mainConnection();
    // Without an open connection the table is left unmade and nothing is said here; IsiLV1 reports
    // a failed read itself.
    if (!connection || !connection->isOpen())
        return;
    makeLookupTable(*connection, m_config.table, m_config.column);
}

void LookupListDialog::Header()
{
    BuatTabel();
    m_model->setHeadings({QStringLiteral("NO"), m_config.heading});
    // Column 0 stays in the model at zero width; the value stands in column 1, where Hapus reads
    // it.
    m_list->setColumnWidth(0, 0);
    m_list->setColumnWidth(1, twips(4000));
}

void LookupListDialog::IsiLV1()
{
    ListRead read = lookupValueRows(mainConnection(), m_config.table, m_config.column);
    // The values shown stay: a list emptied by an outage or cut short by a break would say
    // there are no more. A table that cannot be read here lists nothing.
    if (read.failed() && !read.refused()) {
        sayReadFailed(read.failure, read.connectionLost, this);
        return;
    }
    // A refused read has no rows to move, so an empty set of two columns, as many as the headings,
    // replaces the old rows.
    m_model->setRows(read.rows ? std::move(*read.rows) : CompactRows(2));
    if (m_model->rowCount() > 0)
        m_list->setCurrentIndex(m_model->index(0, 0));
}

int LookupListDialog::selectedRow() const
{
    const QModelIndexList selected = m_list->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void LookupListDialog::Tambah()
{
    const QString value = TrimBlanks(m_entry->text());
    if (value.isEmpty()) {
        showMessage(m_config.emptyMessage, QString(), MsgIcon::None, this);
        m_entry->setFocus();
        return;
    }
    // A value listed already (in any letter case) or too long is passed over quietly;
    // the refilled list shows what is stored.
    if (const auto connection = mainConnection())
        addLookupValue(*connection, m_config.table, m_config.column, value);
    IsiLV1();
    m_entry->clear();
}

void LookupListDialog::Hapus()
{
    // Row and value are taken before the question: when a message box closes, this window may
    // become active again and changeEvent refill the list, so a row looked up later could hold
    // another value.
    const int row = selectedRow();
    // Without a selected row the question names no value, and nothing is deleted.
    const QString value = row < 0 ? QString() : m_model->cells(row).value(1);
    const MsgAnswer answer =
        askQuestion(QStringLiteral("Hapus ") + value + QStringLiteral("  ?"), QString(),
                    MsgButtons::YesNo, MsgAnswer::Yes, MsgIcon::Question, this);
    if (answer != MsgAnswer::Yes || row < 0)
        return;
    const auto connection = mainConnection();
    // A missing connection is turned into a failed result, so it takes the same path to the
    // warning as a failed statement.
    const WriteResult statement =
        connection ? deleteLookupValue(*connection, m_config.table, m_config.column, value)
                   : WriteResult::notConnected();
    // A statement can succeed and still remove nothing: with ok true and 0 rows affected, why is
    // filled, deleted becomes false and the warning appears.
    QString why;
    if (!statement.ok)
        why = statement.errorText;
    else if (statement.rowsAffected == 0)
        why = QStringLiteral("data ini tidak ada lagi.");
    const bool deleted = statement.ok && why.isEmpty();
    if (deleted)
        showMessage(m_config.deletedMessage, QString(), MsgIcon::Information, this);
    else
        showMessage(QStringLiteral("Data gagal dihapus: ") + why, QStringLiteral("Gagal"),
                    MsgIcon::Warning, this);
    // Runs after a failure too, so a value that was already gone from the table leaves the list.
    IsiLV1();
}

void LookupListDialog::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // ActivationChange arrives on losing activation as well as on gaining it; isActiveWindow keeps
    // only the gain, and m_closing stops a refill while the window goes away.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_closing
        && Windows::activationCounts(this))
        IsiLV1();
}

void LookupListDialog::closeEvent(QCloseEvent *event)
{
    // Set before the owner's callback, which may move activation between windows.
    m_closing = true;
    Windows::remember(QLatin1String(metaObject()->className()), nullptr);
    // m_owner is a QPointer and turns null when the owner is destroyed, so the callback is not run
    // for an owner that is gone.
    if (m_owner && m_closed)
        m_closed();
    event->accept();
}

#include "moc_LookupListDialog.cpp"
