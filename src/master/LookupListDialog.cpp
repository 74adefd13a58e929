/*
 * Runs a small window that maintains a lookup table of single values: it lists them, adds the
 * typed one and deletes the selected one. The config supplies table, column, texts and positions,
 * so one class serves several lists. The constructor builds the widgets and makes sure the table
 * exists; the rows are read only when the window becomes active, and again after an add or a
 * confirmed delete. Closing hands input back to the item dialog that owns it.
 */
#include "master/LookupListDialog.h"

#include "base/Seams.h"
#include "base/TextValues.h"
#include "app/Windows.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"
#include "master/AaBarangInput.h"
#include "master/ListWindow.h"
#include "ui/AaaaTheme.h"
#include "ui/BubbleButton.h"
#include "ui/Twips.h"
#include "ui/WindowFrame.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTableView>

namespace {

QFont sized(const QString &family, double points)
{
    QFont font(family);
    font.setPointSizeF(points);
    return font;
}

} // namespace

LookupListDialog::LookupListDialog(LookupListConfig config, AaBarangInput *owner)
    : QWidget(owner, fixedDialogFlags(TitleBoxes::Close)),
      m_config(std::move(config)),
      m_owner(owner)
{
    setWindowTitle(QString());
    // The window deletes itself on closing, so it has to be created with new, and a plain pointer
    // to it is invalid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    // Input to the item dialog behind waits until this one closes; code goes on.
    setWindowModality(Qt::WindowModal);
    new FixedOuterSize(this, twips(0, 0, m_config.size.width(), m_config.size.height()).size(),
                       FixedOuterSize::Centred);

    m_model = new ListRowsModel(this);
    m_list = makeListView(this, m_model);
    // Allows columns narrower than the header's default minimum, as Header gives the number column
    // a width of zero.
    m_list->horizontalHeader()->setMinimumSectionSize(0);
    m_list->setGeometry(twips(m_config.list.x(), m_config.list.y(), m_config.list.width(),
                              m_config.list.height()));

    m_entry = new QLineEdit(this);
    m_entry->setObjectName(m_config.entryName);
    m_entry->setFont(sized(QStringLiteral("MS Sans Serif"), 9.75));
    m_entry->setGeometry(twips(m_config.entry.x(), m_config.entry.y(), 3015, 360));

    const auto button = [this](const QString &name, const QString &caption, QPoint at) {
        auto *b = new BubbleButton(this);
        b->setObjectName(name);
        b->setCaption(caption);
        b->setFont(sized(QStringLiteral("Verdana"), 8.25));
        b->setGeometry(twips(at.x(), at.y(), 375, 375));
        return b;
    };
    m_tambah = button(QStringLiteral("CmdTambah1"), QStringLiteral("+"), m_config.add);
    m_hapus = button(QStringLiteral("CmdHapus1"), QStringLiteral("-"), m_config.remove);
    connect(m_tambah, &BubbleButton::Click, this, &LookupListDialog::Tambah);
    connect(m_hapus, &BubbleButton::Click, this, &LookupListDialog::Hapus);

    // Comes after the model and the list are made, because it sets the headings of one and the
    // column widths of the other.
    Header();
    fillBackground(this, aaaaTheme().PictureInput());
}

void LookupListDialog::BuatTabel()
{
    OpenDatabaseConnection();
    const auto connection = mainConnection();
    // Without an open connection the table is left alone and the window still comes up.
    if (!connection || !connection->isOpen())
        return;
    const SqlDialect &dialect = connection->dialect();
    const QString definition =
        dialect.columnDefinition(m_config.column, ColumnType::Text, true, 1);
    // A table cannot be made without a column, so it is made with its key.
    executeSql(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2, PRIMARY KEY (%3))%4")
                   .arg(dialect.quoteName(m_config.table), definition,
                        dialect.quoteName(m_config.column), dialect.tableOptions()),
               {}, connection);
    // A table of that name made without the column (the server's own list) gets it.
    QSqlDatabase db = connection->database();
    const QSqlRecord columns = db.record(m_config.table);
    // The columns are read after the CREATE, so they show the table as it now stands. An empty
    // record means that the table could not be found, and then there is nothing to add a column
    // to.
    if (!columns.isEmpty() && columns.indexOf(m_config.column) < 0)
        dialect.addKeyColumn(db, m_config.table, definition, m_config.column);
}

void LookupListDialog::Header()
{
    BuatTabel();
    m_model->setHeadings({QStringLiteral("NO"), m_config.heading});
    // The running number stays in the model but is hidden by its zero width; the value sits in
    // column 1, where Hapus reads it.
    m_list->setColumnWidth(0, 0);
    m_list->setColumnWidth(1, twips(4000));
}

void LookupListDialog::IsiLV1()
{
    QVector<QStringList> rows;
    RecordSet result;
    if (result.open(QStringLiteral("SELECT * FROM %1").arg(m_config.table))) {
        // Looked up once for the whole result. If the table lacks the column this is -1, and the
        // rows are listed with empty texts instead of being read at a wrong position.
        const int at = result.record().indexOf(m_config.column);
        int number = 0;
        // The numbers are counted here and not stored: three rows get 1, 2 and 3 in the order the
        // database gives them, so after a delete a value may have another number.
        while (result.next())
            rows.append({QString::number(++number),
                         at < 0 ? QString() : result.value(at).toString()});
    }
    result.close();
    m_model->setRows(std::move(rows));
    // A refill puts the current row back to the first one, whatever was chosen before.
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
    // Blanks are cut before the test, so blanks alone count as empty and " Hibah " is stored as
    // "Hibah".
    const QString value = TrimBlanks(m_entry->text());
    if (value.isEmpty()) {
        showMessage(m_config.emptyMessage, QString(), MsgIcon::None, this);
        m_entry->setFocus();
        return;
    }
    // A value listed already (in any letter case) or too long is passed over quietly;
    // the refilled list shows what is stored.
    executeSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                   .arg(m_config.table, m_config.column),
               {value});
    IsiLV1();
    m_entry->clear();
}

void LookupListDialog::Hapus()
{
    const int row = selectedRow();
    // Without a selected row the question names no value, and nothing is deleted.
    const QString value = row < 0 ? QString() : m_model->cells(row).value(1);
    const MsgAnswer answer =
        askQuestion(QStringLiteral("Hapus ") + value + QStringLiteral("  ?"), QString(),
                    MsgButtons::YesNo, MsgAnswer::Yes, MsgIcon::Question, this);
    if (answer != MsgAnswer::Yes || row < 0)
        return;
    RecordSet statement;
    QString why;
    if (!statement.open(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                            .arg(m_config.table, m_config.column),
                        {value}))
        why = statement.errorText();
    else if (statement.rowsAffected() == 0)
        why = QStringLiteral("data ini tidak ada lagi.");
    // The outcome is taken before close(), and the statement is closed before the message, so it
    // is not held open while the user reads.
    const bool deleted = statement.isOpen() && why.isEmpty();
    statement.close();
    if (deleted)
        showMessage(m_config.deletedMessage, QString(), MsgIcon::Information, this);
    else
        showMessage(QStringLiteral("Data gagal dihapus: ") + why, QStringLiteral("Gagal"),
                    MsgIcon::Warning, this);
    // Refilled after a failure too, so a value that was already gone leaves the list.
    IsiLV1();
}

// Fills the list whenever the window becomes active, which is also how it gets its first rows. The
// event comes on losing activation as well, hence the test for the active window; m_closing keeps
// a window on its way out from reading the table again.
void LookupListDialog::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_closing
        && Windows::activationCounts(this))
        IsiLV1();
}

void LookupListDialog::closeEvent(QCloseEvent *event)
{
    // Set before the owner is touched, as enabling it may move the activation and bring
    // changeEvent while this window closes.
    m_closing = true;
    Windows::remember(QLatin1String(metaObject()->className()), nullptr);
    if (m_owner) {
        m_owner->setEnabledForInput(true);
        // Only lists that feed the owner's source choices ask for this; the owner then reads them
        // anew and offers what was added or removed here.
        if (m_config.refreshesSources)
            m_owner->IsiSUMBER();
    }
    event->accept();
}
