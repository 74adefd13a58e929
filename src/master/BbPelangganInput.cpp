#include "master/BbPelangganInput.h"

#include "app/FrmUtama.h"
#include "app/Seams.h"
#include "app/TextValues.h"
#include "app/Windows.h"
#include "data/Database.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "master/EntrySave.h"
#include "master/ListWindow.h"
#include "ui/AaaaTheme.h"
#include "ui/BubbleButton.h"
#include "ui/Twips.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>

namespace {

const QString kDuplicate =
    QStringLiteral("Data dengan kode yang sama sudah ada dalam daftar !!");

QFont sized(const QString &family, double points, bool bold = false)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Reads a table for a choice list; there is nothing here to fill.
void readChoices(const char *table)
{
    RecordSet rows;
    if (rows.open(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table))))
        while (rows.next()) {
        }
}

} // namespace

QString storedMarkup(const QString &typed)
{
    return PlainNumber(Val(typed));
}

BbPelangganInput::BbPelangganInput(QWidget *parent)
    : QWidget(parent ? parent : Windows::find<FrmUtama>(),
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("BbPelangganInput"));
    setWindowTitle(QString());
    setAttribute(Qt::WA_DeleteOnClose);
    // The list behind takes no input until this closes, so a change rewrites the
    // customer it was opened for; the opener's code still goes on after show().
    setWindowModality(Qt::WindowModal);
    setFixedSize(twips(7680), twips(5745));

    const QFont labelFont = sized(QStringLiteral("Arial"), 9.75);
    const auto label = [&](const QString &text, int top) {
        auto *l = new QLabel(text, this);
        l->setFont(labelFont);
        l->setStyleSheet(QStringLiteral("background: transparent;"));
        l->move(twips(360), twips(top));
        l->adjustSize();
        return l;
    };
    label(QStringLiteral("Kode"), 600);
    label(QStringLiteral("Nama "), 960);
    label(QStringLiteral("Alamat"), 1320);
    label(QStringLiteral("Telpon"), 1920);
    label(QStringLiteral("Keterangan"), 2280);
    label(QStringLiteral("Markup harga                %  dari harga pokok"), 3480);

    const QFont boxFont = sized(QStringLiteral("MS Sans Serif"), 9.75);
    const QString white = QStringLiteral("background: white;");
    const auto box = [&](const QString &name, int top, int width, int height) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setFont(boxFont);
        edit->setStyleSheet(white);
        edit->setGeometry(twips(1680), twips(top), twips(width), twips(height));
        return edit;
    };
    QFont bold = boxFont;
    bold.setBold(true);
    m_kode = box(QStringLiteral("TxtKode"), 600, 2280, 315);
    m_kode->setFont(bold);
    m_nama = box(QStringLiteral("TxtNama"), 960, 5640, 315);
    m_alamat = box(QStringLiteral("TxtAlamat"), 1320, 5640, 555);
    m_telpon = box(QStringLiteral("TxtTelpon"), 1920, 5640, 315);
    m_keterangan = new QPlainTextEdit(this);
    m_keterangan->setObjectName(QStringLiteral("TxtKeterangan"));
    m_keterangan->setFont(boxFont);
    m_keterangan->setStyleSheet(white);
    m_keterangan->setTabChangesFocus(true);
    m_keterangan->setGeometry(twips(1680), twips(2280), twips(5640), twips(795));
    // Lies over the blanks of its label, so that the line reads words, field, "%".
    m_markup = box(QStringLiteral("TxtMarkup"), 3480, 720, 315);
    m_markup->setFont(bold);
    m_markup->setText(QStringLiteral("10"));
    m_markup->raise();

    const auto button = [this](const QString &name, const QString &caption, int left) {
        auto *b = new BubbleButton(this);
        b->setObjectName(name);
        b->setCaption(caption);
        b->setFont(sized(QStringLiteral("Tahoma"), 9));
        b->setGeometry(twips(left), twips(4560), twips(1215), twips(375));
        return b;
    };
    m_simpanEdit = button(QStringLiteral("CmdSimpanEdit"), QStringLiteral("&Simpan"), 1680);
    m_simpan = button(QStringLiteral("CmdSimpan"), QStringLiteral("&Simpan"), 1680);
    m_keluar = button(QStringLiteral("CmdKeluar"), QStringLiteral("&Keluar"), 5280);
    setTabOrder(m_kode, m_nama);
    setTabOrder(m_nama, m_alamat);
    setTabOrder(m_alamat, m_telpon);
    setTabOrder(m_telpon, m_keterangan);
    setTabOrder(m_keterangan, m_markup);
    setTabOrder(m_markup, m_simpanEdit);
    setTabOrder(m_simpanEdit, m_simpan);
    setTabOrder(m_simpan, m_keluar);

    connect(m_simpan, &BubbleButton::Click, this,
            &BbPelangganInput::MenyimpanDataPELANGGANBaruFresh);
    connect(m_simpanEdit, &BubbleButton::Click, this,
            &BbPelangganInput::MenyimpanDataPELANGGANHasilEditan);
    connect(m_keluar, &BubbleButton::Click, this, &QWidget::close);
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);

    OpenDatabaseConnection();
    fillBackground(this, aaaaTheme().PictureInput());
    IsiKelas();
    IsiFakultas();
    IsiJurusan();
    IsiProdi();
}

void BbPelangganInput::setMode(bool newCustomer)
{
    m_simpan->setVisible(newCustomer);
    m_simpanEdit->setVisible(!newCustomer);
}

void BbPelangganInput::IsiKelas()
{
    readChoices(Tbl::KELAS);
}

void BbPelangganInput::IsiFakultas()
{
    readChoices(Tbl::Fakultas);
}

void BbPelangganInput::IsiJurusan()
{
    readChoices(Tbl::Jurusan);
}

void BbPelangganInput::IsiProdi()
{
    readChoices(Tbl::Prodi);
}

bool BbPelangganInput::checksPass()
{
    const auto fail = [this](const QString &text, QWidget *field) {
        showMessage(text, QString(), MsgIcon::None, this);
        field->setFocus();
        return false;
    };
    if (TrimBlanks(m_kode->text()).isEmpty())
        return fail(QStringLiteral("     Kode harus diisi     "), m_kode);
    if (TrimBlanks(m_nama->text()).isEmpty())
        return fail(QStringLiteral("     Nama harus diisi     "), m_nama);
    return true;
}

QVariantList BbPelangganInput::rowValues() const
{
    return {TrimBlanks(m_kode->text()), m_nama->text(),
            m_alamat->text(),           m_telpon->text(),
            m_keterangan->toPlainText(), storedMarkup(m_markup->text())};
}

void BbPelangganInput::MenyimpanDataPELANGGANBaruFresh()
{
    if (!checksPass())
        return;
    QVariantList values = rowValues();
    values << QStringLiteral("0") << QStringLiteral("0");
    RecordSet insert;
    if (!insert.open(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                         .arg(QLatin1String(Tbl::MASTERPELANGGAN), QLatin1String(Col::Kode),
                              QLatin1String(Col::Nama), QLatin1String(Col::Alamat),
                              QLatin1String(Col::Telpon), QLatin1String(Col::keterangan),
                              QLatin1String(Col::Markup), QLatin1String(Col::Rating),
                              QLatin1String(Col::RatingItem)),
                     values)) {
        const QString why = insert.errorText();
        insert.close();
        reportFailedSave(this, QLatin1String(Tbl::MASTERPELANGGAN), values.at(0).toString(),
                         QString(), why, kDuplicate);
        return;
    }
    saved();
}

void BbPelangganInput::MenyimpanDataPELANGGANHasilEditan()
{
    if (!checksPass())
        return;
    const QString table = QLatin1String(Tbl::MASTERPELANGGAN);
    const QString oldCode = m_list ? TrimBlanks(m_list->selectedCode()) : QString();
    QVariantList parameters = rowValues();
    const QString newCode = parameters.at(0).toString();
    parameters << oldCode;
    RecordSet update;
    const bool ok = update.open(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, %4 = ?, %5 = ?, "
                                               "%6 = ?, %7 = ? WHERE %2 = ?")
                                    .arg(table, QLatin1String(Col::Kode),
                                         QLatin1String(Col::Nama), QLatin1String(Col::Alamat),
                                         QLatin1String(Col::Telpon),
                                         QLatin1String(Col::keterangan),
                                         QLatin1String(Col::Markup)),
                                parameters);
    if (!ok) {
        const QString why = update.errorText();
        update.close();
        reportFailedSave(this, table, newCode, oldCode, why, kDuplicate);
        return;
    }
    // A server counts only changed rows, so an unchanged row that still exists saved.
    if (update.rowsAffected() == 0 && (oldCode.isEmpty() || !codeTaken(table, oldCode, {}))) {
        showMessage(QStringLiteral("Data tidak tersimpan: pelanggan dengan kode ini tidak ada "
                                   "lagi."),
                    QStringLiteral("Gagal"), MsgIcon::Warning, this);
        return;
    }
    saved();
}

void BbPelangganInput::saved()
{
    showMessage(QStringLiteral("  Data berhasil disimpan       "), QString(),
                MsgIcon::Information, this);
    const QPointer<ListWindow> list = m_list;
    close();
    if (list)
        list->IsiLV1();
}

bool BbPelangganInput::handleKey(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (m_closing || (mods != Qt::ControlModifier && mods != Qt::AltModifier))
        return false;
    if (event->key() == Qt::Key_K) {
        close();
        return true;
    }
    if (event->key() == Qt::Key_S) {
        if (m_simpan->isVisibleTo(this))
            MenyimpanDataPELANGGANBaruFresh();
        else if (m_simpanEdit->isVisibleTo(this))
            MenyimpanDataPELANGGANHasilEditan();
        return true;
    }
    return false;
}

bool BbPelangganInput::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void BbPelangganInput::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(event))
        QWidget::keyPressEvent(event);
}

void BbPelangganInput::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    placeOuterCentred(this, 7680, 5745);
}

void BbPelangganInput::closeEvent(QCloseEvent *event)
{
    m_closing = true;
    Windows::remember(QLatin1String(staticMetaObject.className()), nullptr);
    if (auto *main = Windows::find<FrmUtama>())
        main->setEnabledForInput(true);
    event->accept();
}
