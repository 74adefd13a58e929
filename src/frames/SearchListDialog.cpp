/*
 * Runs a lookup list from its configuration: the constructor builds the controls, load() does the
 * first fill, and a choice hands one code to the opener. IsiLV1 and LakukanPencarian differ only
 * in the statement they pass to fillWith, which reads the rows and replaces the model's contents.
 * Double-click and Enter on the list arrive through eventFilter and end in choose(), which takes
 * the code from the model by the selected row.
 */
#include "frames/SearchListDialog.h"

#include "frames/ConnectionLost.h"
#include "frames/ListStore.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/SqlDialect.h"
#include "ui/AaaaTheme.h"
#include "ui/ListRows.h"
#include "ui/Twips.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>

namespace {

bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

SearchListDialog::SearchListDialog(SearchListConfig config)
    : PseudoModalDialog(config.frame),
      m_config(std::move(config))
{
    if (m_config.label)
        placeText(*m_config.label);
    if (m_config.hasSearch) {
        m_cari = new QLineEdit(this);
        m_cari->setObjectName(QStringLiteral("TxtCari"));
        m_cari->setFont(m_config.searchFont);
        QPalette palette = m_cari->palette();
        palette.setColor(QPalette::Base, Qt::white);
        m_cari->setPalette(palette);
        m_cari->setGeometry(twips(m_config.searchPlace.x(), m_config.searchPlace.y(),
                                  m_config.searchPlace.width(), m_config.searchPlace.height()));
        // The list does not exist yet at this point; the handler may use it because it runs only
        // on a later Enter in the box.
        connect(m_cari, &QLineEdit::returnPressed, this, [this] {
            LakukanPencarian();
            if (m_config.focusListAfterSearch)
                m_list->setFocus();
        });
    }
    m_model = new ListRowsModel(this);
    m_list = makeListView(this, m_model);
    m_list->setFont(m_config.listFont);
    // Must come before Header() sets the widths, since the header would otherwise widen any
    // section narrower than the style's minimum.
    m_list->horizontalHeader()->setMinimumSectionSize(0);
    m_list->setGeometry(twips(m_config.listPlace.x(), m_config.listPlace.y(),
                              m_config.listPlace.width(), m_config.listPlace.height()));
    // A double-click anywhere in the list chooses, as on an empty list too.
    m_list->viewport()->installEventFilter(this);
    // Key presses go to the view itself while mouse events go to its viewport, so both are
    // watched.
    m_list->installEventFilter(this);
    Header();
}

void SearchListDialog::Header()
{
    showColumns(m_config.columns, m_model, m_list);
}

void SearchListDialog::load()
{
    fillBackground(this, aaaaTheme().PictureInput());
    OpenDatabaseConnection();
    IsiLV1();
}

void SearchListDialog::IsiLV1()
{
    if (!m_config.fill)
        return;
    const QString by = m_fillBy ? m_fillBy() : QString();
    fillWith([this, by](const SqlDialect &dialect) { return m_config.fill(dialect, by); });
}

void SearchListDialog::LakukanPencarian()
{
    if (!m_config.search || !m_cari)
        return;
    const QString typed = m_cari->text();
    fillWith([this, typed](const SqlDialect &dialect) { return m_config.search(dialect, typed); });
}

void SearchListDialog::fillWith(const std::function<Statement(const SqlDialect &)> &statement)
{
    const auto connection = mainConnection();
    ListRead read = lookupRows(connection, statement(dialectOf(connection.get())));
    // A statement that cannot run here lists nothing; a list emptied by an outage or cut
    // short by a break would say that nothing more is there.
    if (read.failed() && !read.refused()) {
        // Returning here leaves the rows shown before the failure in place.
        sayReadFailed(read.failure, read.connectionLost, this);
        return;
    }
    // A refused statement gets this far without rows, and an empty set then clears the list.
    m_model->setRows(read.rows ? std::move(*read.rows) : CompactRows(1));
    // The top row becomes current after each fill, so that Enter or a choice has a row to act on
    // at once.
    if (m_model->rowCount() > 0)
        m_list->setCurrentIndex(m_model->index(0, 0));
}

int SearchListDialog::selectedRow() const
{
    // selectedRows() counts a row only when its whole width is selected.
    const QModelIndexList selected = m_list->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void SearchListDialog::activated()
{
    if (m_config.refillOnActivation)
        IsiLV1();
    if (m_cari)
        m_cari->setFocus();
    else
        m_list->setFocus();
}

bool SearchListDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        choose();
        return true;
    }
    if (watched == m_list && event->type() == QEvent::KeyPress
        && isEnter(static_cast<QKeyEvent *>(event))) {
        if (m_config.enterInListChooses)
            choose();
        // Enter is consumed even when it is configured not to choose, so it goes no further than
        // the list.
        return true;
    }
    return PseudoModalDialog::eventFilter(watched, event);
}

void SearchListDialog::choose()
{
    // A second double-click or Enter during closing must not tell the opener twice.
    if (isClosing())
        return;
    QPointer<SearchListDialog> self(this);
    const int row = selectedRow();
    mainStep(m_config.mainAtChoosing, MainStep::EnableBefore);
    // With row -1 and chooseWithoutRow false the opener is not told. With row -1 and
    // chooseWithoutRow true it gets an empty optional; with row 2 and codeColumn 1 it gets the
    // third row's cell just after the position.
    if (row >= 0 || m_config.chooseWithoutRow) {
        std::optional<QString> code;
        if (row >= 0)
            code = m_model->cell(row, m_config.codeColumn);
        // Copied, since the opener may set a new one while it runs.
        if (const auto chosen = m_chosen)
            chosen(code);
        mainStep(m_config.mainAtChoosing, MainStep::EnableAfter);
    }
    if (self)
        close();
}

#include "moc_SearchListDialog.cpp"
