/*
 * Shows the income and expense categories in two halves of one window, where the user adds or
 * removes names. A list number, 1 or 2, picks both the half's widgets and the category list that
 * the store functions read or write. Tambah and Hapus write through the main connection and then
 * call fill, so the view comes from the database and not from edited rows. Both halves are also
 * read again when the window becomes active. Closing runs the owner's callback before Qt deletes
 * the window.
 */
#include "money/FrmKasInputKategori.h"

#include "frames/Windows.h"
#include "base/Seams.h"
#include "base/TextValues.h"
#include "data/Connection.h"
#include "data/Statements.h"
#include "money/CashEntryStore.h"
#include "ui/AaaaTheme.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/ListRows.h"
#include "ui/Twips.h"
#include "ui/WindowFrame.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>

FrmKasInputKategori::FrmKasInputKategori(QWidget *owner, std::function<void()> closed)
    : QWidget(owner, fixedDialogFlags(TitleBoxes::Close)),
      m_owner(owner),
      m_closed(std::move(closed))
{
    setObjectName(QLatin1String(staticMetaObject.className()));
    setWindowTitle(QStringLiteral("Input kategori"));
    // Qt deletes the window once a close is accepted, so it must be created with new and not be
    // used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    // Input to the entry dialog behind waits until this one closes; code goes on.
    setWindowModality(Qt::WindowModal);
    auto *size = new FixedOuterSize(this, twips(0, 0, 6885, 4050).size(),
                                    FixedOuterSize::Centred);
    size->setLeastInner(twips(0, 0, 6885, 4050).size());

    const QStringList headings{QStringLiteral("Kategori Pemasukan"),
                               QStringLiteral("Kategori Pengeluaran")};
    // Builds both halves with the same code: i = 0 starts at 240 twips and gets the names LV1,
    // TxtKategori1 and so on, i = 1 starts at 3840 and gets the suffix 2.
    for (int i = 0; i < 2; ++i) {
        const int left = i == 0 ? 240 : 3840;
        const QString n = QString::number(i + 1);
        Half &h = m_halves[i];
        h.rows = new ListRowsModel(this);
        h.rows->setHeadings({QString(), headings.at(i)});
        h.list = makeListView(this, h.rows);
        h.list->setObjectName(QStringLiteral("LV") + n);
        // The header's minimum section size must drop to 0 first, otherwise the running number in
        // column 0 could not be hidden by a width of 0.
        h.list->horizontalHeader()->setMinimumSectionSize(0);
        h.list->setColumnWidth(0, 0);
        h.list->setColumnWidth(1, twips(2600));
        h.list->setGeometry(twips(left, 240, 2775, 3135));
        h.entry = new QLineEdit(this);
        h.entry->setObjectName(QStringLiteral("TxtKategori") + n);
        h.entry->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 9.75));
        QPalette white = h.entry->palette();
        white.setColor(QPalette::Base, Qt::white);
        h.entry->setPalette(white);
        h.entry->setGeometry(twips(left, 3480, 1815, 360));
        const auto button = [this](const QString &name, const QString &caption, int x) {
            auto *b = new BubbleButton(this);
            b->setObjectName(name);
            b->setCaption(caption);
            b->setFont(sizedFont(QStringLiteral("Verdana"), 8.25));
            b->setGeometry(twips(x, 3480, 375, 375));
            return b;
        };
        h.tambah = button(QStringLiteral("CmdTambah") + n, QStringLiteral("+"), left + 1920);
        h.hapus = button(QStringLiteral("CmdHapus") + n, QStringLiteral("-"), left + 2400);
        // The lambdas copy this number, because the loop variable is gone by the time a button is
        // clicked.
        const int list = i + 1;
        connect(h.tambah, &BubbleButton::Click, this, [this, list] { Tambah(list); });
        connect(h.hapus, &BubbleButton::Click, this, [this, list] { Hapus(list); });
    }
    // Tab order follows this list and not the order of creation: in the expense half the add
    // button comes before the text box, and its list comes last.
    const Half &a = m_halves[0];
    const Half &b = m_halves[1];
    const QList<QWidget *> order{a.list,   a.entry, a.tambah, a.hapus,
                                 b.tambah, b.entry, b.hapus,  b.list};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    a.list->setFocus();
    // Filling has to wait until the loop has made both halves, since fill uses their models and
    // views.
    IsiLV1();
    IsiLV2();
    fillBackground(this, aaaaTheme().PictureInput());
}

// Replaces a half's rows with the stored categories, numbered from 1. Without a connection the
// rows stay empty, so the list is cleared and old names do not remain.
void FrmKasInputKategori::fill(int list)
{
    QVector<QStringList> rows;
    if (const auto connection = mainConnection()) {
        int number = 0;
        for (const QString &name : cashCategories(*connection, list))
            rows.append({QString::number(++number), name});
    }
    Half &h = half(list);
    h.rows->setRows(std::move(rows));
    // The first row becomes current after each fill, so an earlier selection is lost and Hapus has
    // a row to work on whenever the list is not empty.
    if (h.rows->rowCount() > 0)
        h.list->setCurrentIndex(h.rows->index(0, 1));
}

void FrmKasInputKategori::IsiLV1()
{
    fill(1);
}

void FrmKasInputKategori::IsiLV2()
{
    fill(2);
}

// Trims the typed name and refuses an empty one before any connection is asked for. After a
// successful add, or a name already listed, the half is read again and the box cleared for the
// next entry.
void FrmKasInputKategori::Tambah(int list)
{
    Half &h = half(list);
    const QString name = TrimBlanks(h.entry->text());
    if (name.isEmpty()) {
        showMessage(QStringLiteral("Masukkan Kategori"), QString(), MsgIcon::None, this);
        h.entry->setFocus();
        return;
    }
    const auto connection = mainConnection();
    // A missing connection is turned into a failed save with its own error text, so one branch
    // below reports both cases.
    const CashSave save = connection
                              ? addCashCategory(*connection, list, name)
                              : CashSave{false, WriteResult::notConnected().errorText};
    // A name listed already is passed over quietly; any other refusal is told, and the
    // typed name stays to be mended.
    if (!save.saved && !save.error.isEmpty()) {
        showMessage(QStringLiteral("Data gagal disimpan: ") + save.error,
                    QStringLiteral("Gagal"), MsgIcon::Warning, this);
        h.entry->setFocus();
        return;
    }
    fill(list);
    h.entry->clear();
}

void FrmKasInputKategori::Hapus(int list)
{
    Half &h = half(list);
    // Asks for the selected rows by their column 1 index, the column that holds the name.
    const QModelIndexList selected = h.list->selectionModel()->selectedRows(1);
    // With no row selected (an empty list) there is nothing to ask about.
    if (selected.isEmpty())
        return;
    // The name is copied before the question is shown, because the window may become active again
    // when the question closes, and changeEvent then refills the list and moves the selection.
    const QString name = h.rows->cell(selected.first().row(), 1);
    if (askQuestion(QStringLiteral("Hapus ") + name + QStringLiteral("  ?"), QString(),
                    MsgButtons::YesNo, MsgAnswer::Yes, MsgIcon::Question, this)
        != MsgAnswer::Yes)
        return;
    const auto connection = mainConnection();
    const CashSave save = connection
                              ? removeCashCategory(*connection, list, name)
                              : CashSave{false, WriteResult::notConnected().errorText};
    if (save.saved)
        showMessage(QStringLiteral("Kategori berhasil dihapus "), QString(),
                    MsgIcon::Information, this);
    else
        showMessage(QStringLiteral("Data gagal dihapus: ") + save.error,
                    QStringLiteral("Gagal"), MsgIcon::Warning, this);
    // The list is read again after a failure too, so it shows what the database holds at that
    // point.
    fill(list);
}

// Reads both lists again when the window becomes the active one, provided
// Windows::activationCounts accepts the activation. The base handler runs first.
void FrmKasInputKategori::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_closing
        && Windows::activationCounts(this)) {
        IsiLV1();
        IsiLV2();
    }
}

void FrmKasInputKategori::closeEvent(QCloseEvent *event)
{
    // Set before the callback, so that an activation change during closing does not start another
    // read of the lists.
    m_closing = true;
    Windows::remember(QLatin1String(metaObject()->className()), nullptr);
    // The QPointer turns null when the owner is destroyed, so the callback runs only while the
    // owner still exists.
    if (m_owner && m_closed)
        m_closed();
    event->accept();
}

#include "moc_FrmKasInputKategori.cpp"
