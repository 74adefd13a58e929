/*
 * Runs a member check-in on controls built straight onto a host widget. Enter in the code box
 * starts the lookup, which puts the member it finds in m_found and calls the save; the save takes
 * the member out again, writes one row and, on success, empties the box and refills today's list.
 * A write that fails is told to the user and leaves the typed code and the list in place. An event
 * filter over the host and its controls colours the link and turns its click and the exit keys
 * into signals, so the host decides what leaving means.
 */
#include "attendance/CheckInPanel.h"

#include "frames/ConnectionLost.h"
#include "frames/Edition.h"
#include "frames/ListRowReader.h"
#include "attendance/CheckInRows.h"
#include "frames/ProgramState.h"
#include "base/Seams.h"
#include "base/TextValues.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/ListRead.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"
#include "data/SqlValues.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/ListRows.h"
#include "ui/Twips.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>

namespace {

const QColor kDarkBlue(0, 0, 192);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

enum Edition { Sekolah, Universitas, Umum };

// Letter case is ignored, so "SEKOLAH" gives Sekolah; a word that matches neither name gives Umum.
Edition editionOf(const QString &word)
{
    if (word.compare(QLatin1String("sekolah"), Qt::CaseInsensitive) == 0)
        return Sekolah;
    if (word.compare(QLatin1String("universitas"), Qt::CaseInsensitive) == 0)
        return Universitas;
    return Umum;
}

void setTextColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QLabel *makeLabel(QWidget *host, const char *name, const QString &text, const QFont &font,
                  const QRect &place, const QColor &colour)
{
    auto *label = new QLabel(text, host);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    label->setGeometry(place);
    setTextColour(label, colour);
    return label;
}

} // namespace

QString codeCaptionOf(const QString &editionWord)
{
    switch (editionOf(editionWord)) {
    case Sekolah:
        return QStringLiteral("NIS / Kode PELANGGAN");
    case Universitas:
        return QStringLiteral("NIM / Kode PELANGGAN");
    case Umum:
        break;
    }
    return QStringLiteral("Kode PELANGGAN");
}

// The fallback is worked out on every call, even when the word is known, so memberEdition must
// know "umum": its result is dereferenced without a test.
MemberEdition fourthColumnOf(const QString &editionWord)
{
    // The word is always an edition; any other reads as "umum".
    return memberEdition(editionWord).value_or(*memberEdition(QStringLiteral("umum")));
}

// The host is the parent of the panel and of each control, so deleting the host deletes them all.
// Places and sizes here are in twips; applyLayout later moves or stretches the ones that follow
// the window's size.
CheckInPanel::CheckInPanel(QWidget *host) : QObject(host), m_host(host)
{
    m_title = makeLabel(host, "Label7", QStringLiteral("PRESENSI"),
                        sizedFont(QStringLiteral("Arial Black"), 26.25, true),
                        twips(120, 0, 7575, 735), kDarkBlue);
    m_link = makeLabel(host, "TxtFullScreen", QStringLiteral("FULL SCREEN"),
                       sizedFont(QStringLiteral("Verdana"), 9.75), twips(9240, 0, 1545, 240),
                       kDarkBlue);
    // Without tracking, a label gets move events only while a button is held, and the link would
    // not turn red under a bare pointer.
    m_link->setMouseTracking(true);

    // Only the found test of the check-in reads it; it is never shown.
    m_nama = makeLabel(host, "TxtNama", QString(),
                       sizedFont(QStringLiteral("Verdana"), 12, true),
                       twips(5760, 480, 1095, 495), kBlue);
    m_nama->setAutoFillBackground(true);
    QPalette white = m_nama->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_nama->setPalette(white);
    m_nama->hide();

    m_lblKode = makeLabel(host, "LblKode", QStringLiteral("Kode Anggota"),
                          sizedFont(QStringLiteral("Arial Black"), 12, true),
                          twips(120, 1080, 1875, 345), kDarkBlue);

    m_kode = new QLineEdit(host);
    m_kode->setObjectName(QStringLiteral("TxtKode"));
    m_kode->setFont(sizedFont(QStringLiteral("Verdana"), 14.25));
    m_kode->setGeometry(twips(3000, 1080, 3855, 540));
    QPalette box = m_kode->palette();
    box.setColor(QPalette::Base, Qt::white);
    m_kode->setPalette(box);

    m_model = new ListRowsModel(this);
    m_list = makeListView(host, m_model);
    m_list->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 9.75));
    m_list->setGeometry(twips(120, 1720, 1935, 615));

    const QFont hint = sizedFont(QStringLiteral("Verdana"), 8.25);
    m_ket1 = makeLabel(
        host, "Ket1",
        QStringLiteral("Ketikkan Kode Anggota Anda lalu tekan tombol ENTER di Keyboard "), hint,
        twips(120, 3360, 9855, 255), kDarkBlue);
    m_ket2 = makeLabel(host, "Ket2",
                       QStringLiteral("Jika tersedia scanner barcode, cukup scanlah kartu Anda"),
                       hint, twips(120, 3600, 10095, 255), kDarkBlue);

    m_keluar = new BubbleButton(host);
    m_keluar->setObjectName(QStringLiteral("CmdKeluar"));
    m_keluar->setCaption(QStringLiteral("Keluar"));
    m_keluar->setFont(sizedFont(QStringLiteral("Tahoma"), 9));
    m_keluar->setGeometry(twips(6120, 3840, 1095, 375));

    connect(m_keluar, &BubbleButton::Click, this, &CheckInPanel::exitClicked);
    // returnPressed comes for both Return and the keypad's Enter.
    connect(m_kode, &QLineEdit::returnPressed, this, &CheckInPanel::TampilkanDataSiswa);
}

// The search goes through all levels of children but takes only those that exist now, so a control
// made later is not filtered. Tracking on the host lets moves with no button held reach the
// filter, which turns the link blue again.
void CheckInPanel::watchHost()
{
    m_host->setMouseTracking(true);
    m_host->installEventFilter(this);
    for (QWidget *child : m_host->findChildren<QWidget *>())
        child->installEventFilter(this);
}

// Headings and rows both take their columns from checkInColumns with the same edition word; IsiLV1
// must keep to the same call, or cells would stand under the wrong headings.
void CheckInPanel::Header()
{
    showColumns(checkInColumns(fourthColumnOf(programState().EditionWord)), m_model, m_list);
}

void CheckInPanel::JenisSoftware()
{
    m_lblKode->setText(codeCaptionOf(programState().EditionWord));
    m_lblKode->adjustSize();
}

void CheckInPanel::IsiLV1()
{
    const auto connection = mainConnection();
    // Today is taken at each fill, so a list filled after midnight shows the new day.
    const Statement statement =
        checkInsOfDayStatement(dialectOf(connection.get()), Seams::clock().now().date());
    const ListColumns columns = checkInColumns(fourthColumnOf(programState().EditionWord));
    ListRead read = readList(connection, statement, [&columns](RecordSet &result) {
        return readListRows(result, columns).rows;
    });
    // A refused read does not stop here: it goes on and shows whatever rows came, or an empty
    // list.
    if (read.failed() && !read.refused()) {
        // The day's check-ins shown stay; none of them went.
        sayReadFailed(read.failure, read.connectionLost, m_host);
        return;
    }
    m_model->setRows(read.rows ? std::move(*read.rows) : CompactRows(int(columns.size())));
    // The latest check-in is marked, without scrolling the list to it.
    const int last = m_model->rowCount() - 1;
    if (last >= 0)
        m_list->selectionModel()->select(m_model->index(last, 0),
                                         QItemSelectionModel::ClearAndSelect
                                             | QItemSelectionModel::Rows);
}

// The old name and member are dropped before anything can fail, so an early return can't leave an
// earlier member for SimpanAbsensi to store. A successful lookup leads straight to the save, with
// no further key press.
void CheckInPanel::TampilkanDataSiswa()
{
    m_nama->clear();
    m_found.reset();
    const auto connection = mainConnection();
    if (!connection)
        return;
    Lookup<CheckInMember> member = checkInMember(*connection, m_kode->text());
    // No member, or one without a name: the typed text stays, nothing is saved. A member
    // that could not be read is no member missing: that is said.
    if (!member.found) {
        m_nama->clear();
        if (member.failed())
            sayReadFailed(member.failure, member.connectionLost, m_host);
        return;
    }
    m_nama->setText(member.found->nama);
    // A nameless member is kept out of m_found, so even a later direct call of SimpanAbsensi
    // stores nothing.
    if (m_nama->text().isEmpty())
        return;
    m_found = std::move(member.found);
    SimpanAbsensi();
}

// Takes the member out of m_found before writing, so one lookup gives at most one stored row: a
// second call finds nothing and returns. After a failed write the code must therefore be looked up
// again, which Enter does with the text still in the box.
void CheckInPanel::SimpanAbsensi()
{
    if (!m_found)
        return;
    const CheckInMember member = *m_found;
    m_found.reset();
    // One reading of the clock gives both the day and the moment.
    const QDateTime moment = Seams::clock().now();
    const auto connection = mainConnection();
    const WriteResult stored =
        connection ? appendCheckIn(*connection, member, moment) : WriteResult::notConnected();
    m_nama->clear();
    m_kode->setFocus();
    // A member walking away from a check-in that was not stored would think it done: it
    // is said, the code stays in the box to be tried again, and the list shown stays.
    if (!stored.ok) {
        // The null test comes first because isConnectionFailure is given the dereferenced
        // connection.
        sayWriteFailed(stored.errorText,
                       !connection || isConnectionFailure(stored.error, *connection), m_host);
        return;
    }
    m_kode->clear();
    IsiLV1();
}

void CheckInPanel::BiruSemuaTombol()
{
    setTextColour(m_link, kBlue);
}

void CheckInPanel::focusCode()
{
    m_kode->setFocus();
}

// Margins are reckoned in twips. Before rounding to pixels, a host of 10860 by 4785 twips puts
// Keluar at 9260, 3785 and makes the list 10360 wide and 1785 high.
void CheckInPanel::applyLayout(const QSize &outerPixels)
{
    const int w = outerPixels.width() * kTwipsPerPixel;
    const int h = outerPixels.height() * kTwipsPerPixel;
    m_keluar->move(twips(w - 1600), twips(h - 1000));
    // Each size on its own; one below zero is refused and the list keeps its old one.
    if (h - 3000 >= 0)
        m_list->resize(m_list->width(), twips(h - 3000));
    if (w - 500 >= 0)
        m_list->resize(twips(w - 500), m_list->height());
    m_list->move(twips(120), twips(1720));
    m_ket1->move(m_ket1->x(), twips(h - 1000));
    // Reads the new place of m_ket1, so it must follow the line above.
    m_ket2->move(m_ket2->x(), m_ket1->y() + twips(240));
    m_link->move(twips(w - m_link->width() * kTwipsPerPixel), 0);
}

// Only the exit keys are swallowed; other events are looked at and passed on, so the controls keep
// working as usual.
bool CheckInPanel::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // The keypad flag is removed first, then the match is exact: Ctrl+K passes, Ctrl+Shift+K
        // does not.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (key->key() == Qt::Key_K
            && (mods == Qt::ControlModifier || mods == Qt::AltModifier)) {
            emit exitClicked();
            return true;
        }
        break;
    }
    case QEvent::MouseMove:
        if (watched == m_link) {
            BiruSemuaTombol();
            setTextColour(m_link, kRed);
        } else if (watched == m_host) {
            // Moves over the other controls reach the window too; only its bare surface
            // counts.
            const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
            if (!m_host->childAt(at))
                BiruSemuaTombol();
        }
        break;
    case QEvent::MouseButtonRelease:
        if (watched == m_link) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // A press on the link that is dragged off and released outside its rectangle is no
            // click.
            if (mouse->button() == Qt::LeftButton
                && m_link->rect().contains(mouse->position().toPoint()))
                emit linkClicked();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

#include "moc_CheckInPanel.cpp"
