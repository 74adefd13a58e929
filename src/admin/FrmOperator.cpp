/*
 * Builds the editor for one operator's name, password and rights, and saves it as a new operator
 * or over an existing one. The rows of operatorRights() tie boxes to stored columns: tickGranted
 * sets the boxes from a stored row, and tickedColumns turns them back into column names for the
 * save. Boxes that are not shown take part in both directions. The opener has to call setNewMode
 * or setEditMode, which choose the save button and the old name. Both saves run checked first and
 * finishSave last.
 */
#include "admin/FrmOperator.h"

#include "data/OperatorStore.h"
#include "frames/ProgramState.h"
#include "base/Seams.h"
#include "data/Connection.h"
#include "data/Passwords.h"
#include "data/Rights.h"
#include "ui/AaaaTheme.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/MaskedEdit.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kClientWidth = 8070;
constexpr int kClientHeight = 7590;
// The frame around the client area, as a single border with a title bar draws it.
constexpr int kBorderWidth = 90;
constexpr int kBorderHeight = 480;

constexpr int kGroupHeight = 1215;
constexpr int kRowStep = 300;
// The order counts: memberGroupPlaces stacks the groups in it, and AturPosisiPELANGGAN matches
// places to frames by index. A group named by a hidden right must be listed here, since
// makeHiddenRights uses its frame without a null check.
const char *const kGroups[] = {"FrSiswa", "FrGuru", "FrMahasiswa", "FrDosen", "FrStaff"};

// The outer size is the client area plus the border, in twips: 8070 + 90 = 8160 wide and 7590 +
// 480 = 8070 high.
DialogFrameConfig editorFrame()
{
    DialogFrameConfig frame;
    frame.toolWindow = false;
    frame.outer = QSize(kClientWidth + kBorderWidth, kClientHeight + kBorderHeight);
    return frame;
}

QLabel *heading(QWidget *parent, const QString &name, const QString &text, int top)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(sizedFont(QStringLiteral("Tahoma"), 18, true));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    label->move(twips(960), twips(top));
    // Comes after setFont, because the size is measured with the label's current font.
    label->adjustSize();
    return label;
}

// Leaves 120 twips free on either side of the client area. The thickness of 2 is in pixels and
// does not go through twips().
QWidget *redRule(QWidget *parent, int top)
{
    auto *rule = new QWidget(parent);
    fillBackground(rule, Qt::red);
    rule->setGeometry(twips(120), twips(top), twips(kClientWidth - 240), 2);
    return rule;
}

// The buttons share one row from 6780 to 7275 twips, between the red rules at 6600 and 7440, so
// only the left edge varies.
BubbleButton *button(QWidget *parent, const QString &name, const QString &caption, int left)
{
    auto *b = new BubbleButton(parent);
    b->setObjectName(name);
    b->setCaption(caption);
    b->setFont(sizedFont(QStringLiteral("Tahoma"), 9));
    b->setGeometry(twips(left), twips(6780), twips(1215), twips(495));
    return b;
}

// Finds the row by exact case and gives null if no row has that box. The pointer leads into the
// list behind operatorRights() and is good only as long as that list is.
const OperatorRight *rightOf(const char *box)
{
    for (const OperatorRight &right : operatorRights())
        if (right.box && qstrcmp(right.box, box) == 0)
            return &right;
    return nullptr;
}

} // namespace

// Stacks the groups from firstTop down, giving those the edition does not use a height of 0, so
// the next one moves up into their place. With "sekolah" and firstTop 0 the tops are 0, 1215,
// 2430, 2430 and 2430, and the third and fourth heights are 0. An edition word not listed here
// collapses nothing. There is one place per entry of kGroups, in the same order.
QVector<GroupPlace> memberGroupPlaces(const QString &editionWord, int firstTop)
{
    const QString edition = editionWord.toLower();
    QSet<QString> collapsed;
    if (edition == QLatin1String("sekolah"))
        collapsed = {QStringLiteral("FrMahasiswa"), QStringLiteral("FrDosen")};
    else if (edition == QLatin1String("universitas"))
        collapsed = {QStringLiteral("FrSiswa"), QStringLiteral("FrGuru")};
    else if (edition == QLatin1String("umum"))
        collapsed = {QStringLiteral("FrSiswa"), QStringLiteral("FrGuru"),
                     QStringLiteral("FrMahasiswa"), QStringLiteral("FrDosen")};
    QVector<GroupPlace> places;
    int top = firstTop;
    for (const char *group : kGroups) {
        const int height = collapsed.contains(QLatin1String(group)) ? 0 : kGroupHeight;
        places.append({top, height});
        top += height;
    }
    return places;
}

// The order of the steps matters: the frames made by makeHiddenRights must exist before
// AturPosisiPELANGGAN places them.
FrmOperator::FrmOperator()
    : PseudoModalDialog(editorFrame())
    , m_nama(new QLineEdit(this))
    , m_password1(new QLineEdit(this))
    , m_password2(new QLineEdit(this))
{
    setObjectName(QStringLiteral("FrmOperator"));
    heading(this, QStringLiteral("Label1"), QStringLiteral("Data Operator"), 120);
    const struct
    {
        QLineEdit *edit;
        const char *name;
        const char *caption;
    } fields[] = {{m_nama, "TxtNama", "Nama"},
                  {m_password1, "TxtPassword1", "Password"},
                  {m_password2, "TxtPassword2", "Ketik ulang password"}};
    // The three fields start at 840, 1320 and 1800; the last ends at 2205, clear of the heading at
    // 2400.
    int top = 840;
    for (const auto &field : fields) {
        auto *label = new QLabel(QLatin1String(field.caption), this);
        label->setFont(sizedFont(QStringLiteral("Tahoma"), 12));
        label->move(twips(960), twips(top + 30));
        label->adjustSize();
        field.edit->setObjectName(QLatin1String(field.name));
        field.edit->setFont(sizedFont(QStringLiteral("Tahoma"), 12));
        field.edit->setGeometry(twips(3360), twips(top), twips(4000), twips(405));
        top += 480;
    }
    setMaskCharacter(m_password1, QLatin1Char('*'));
    setMaskCharacter(m_password2, QLatin1Char('*'));
    heading(this, QStringLiteral("Label2"), QStringLiteral("Hak Akses"), 2400);

    makeShownRights();
    makeHiddenRights();

    redRule(this, 6600);
    redRule(this, 7440);
    // The edit save lies under the new one; the opener shows exactly one of them.
    m_simpanEdit = button(this, QStringLiteral("CmdSimpanEdit"), QStringLiteral("Simpan"), 255);
    m_simpan = button(this, QStringLiteral("CmdSimpan"), QStringLiteral("Simpan"), 240);
    auto *keluar = button(this, QStringLiteral("CmdKeluar"), QStringLiteral("Keluar"), 6600);
    connect(m_simpan, &BubbleButton::Click, this, &FrmOperator::TambahUserBaruFresh);
    connect(m_simpanEdit, &BubbleButton::Click, this, &FrmOperator::SimpanUserEdit);
    connect(keluar, &BubbleButton::Click, this, &QWidget::close);
    setTabOrder(m_nama, m_password1);
    setTabOrder(m_password1, m_password2);

    // The load: the groups by edition first, then the input colour.
    AturPosisiPELANGGAN();
    fillBackground(this, aaaaTheme().PictureInput());
}

// Files the box under its lower-cased name, so two names that differ only in case would collide.
// The font is set before adjustSize, which depends on it.
QCheckBox *FrmOperator::addBox(QWidget *parent, const QString &name, const QString &caption,
                               int left, int top, bool windowRight)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setFont(sizedFont(QStringLiteral("Tahoma"), windowRight ? 12 : 9.75));
    fillBackground(box, QColor(192, 192, 255));
    box->move(twips(left), twips(top));
    box->adjustSize();
    m_boxes.insert(name.toLower(), box);
    return box;
}

// The names are listed here by hand, so a right marked as shown in the table also has to be added
// to a column: makeHiddenRights passes over it, and without a box tickGranted and tickedColumns
// have nothing to work on.
void FrmOperator::makeShownRights()
{
    // Each column of boxes: the window right, then its own rights indented below it.
    const QList<const char *> columns[2] = {
        {"Barang", "BarangA", "BarangB", "BarangC", "Pelanggan", "PelangganA", "PelangganB",
         "PelangganC", "Sewa", "Kembali", "DataSewa"},
        {"Kas", "KasA", "KasB", "KasC", "Piutang", "Password", "Pengaturan"}};
    const int lefts[2] = {480, 4320};
    for (int c = 0; c < 2; ++c) {
        int top = 3060;
        for (const char *name : columns[c]) {
            // Each listed name needs a row whose box matches it in exact case, because the caption
            // is read without a null check.
            const OperatorRight *right = rightOf(name);
            // Only a capital A, B or C at the end marks a right below a window: "BarangA" is
            // indented to 480 + 360 = 840, while "Sewa" ends in a small letter and stays at the
            // column's left edge.
            const bool windowRight = !QByteArray(name).endsWith('A')
                                     && !QByteArray(name).endsWith('B')
                                     && !QByteArray(name).endsWith('C');
            addBox(this, QLatin1String(name), QLatin1String(right->caption),
                   lefts[c] + (windowRight ? 0 : 360), top, windowRight);
            top += kRowStep;
        }
    }
}

// Makes a box for each right that has one but is not shown, so that tickGranted can hold its value
// and tickedColumns can give it back. Without these boxes an edit would drop the rights that the
// editor does not show.
void FrmOperator::makeHiddenRights()
{
    // Beyond the visible area: the boxes hold their ticks, but nobody sees or ticks them.
    m_outside = new QWidget(this);
    m_outside->setObjectName(QStringLiteral("Outside"));
    m_outside->setGeometry(twips(kClientWidth + 300), 0, twips(9000), twips(24000));
    m_outside->hide();
    for (const char *group : kGroups) {
        auto *frame = new QWidget(m_outside);
        frame->setObjectName(QLatin1String(group));
        frame->setGeometry(twips(3000), 0, twips(2700), twips(kGroupHeight));
        m_groups.insert(QLatin1String(group), frame);
    }
    int top = 0;
    for (const OperatorRight &right : operatorRights()) {
        if (!right.box || right.shown)
            continue;
        const QString name = QLatin1String(right.box);
        // Here the box must also bear its column's name to count as a window right. This sets only
        // the font; the indent of a grouped box follows from its row.
        const bool windowRight = QByteArray(right.box) == QByteArray(right.column)
                                 && !name.endsWith(QLatin1Char('A'))
                                 && !name.endsWith(QLatin1Char('B'))
                                 && !name.endsWith(QLatin1Char('C'));
        if (right.group) {
            QWidget *frame = m_groups.value(QLatin1String(right.group));
            // The boxes already in the frame give the next row: the first sits at the left edge,
            // the third at 360 across and 2 * 300 = 600 down. The table's order is therefore the
            // order on screen.
            const int row = int(frame->findChildren<QCheckBox *>().size());
            addBox(frame, name, QLatin1String(right.caption), row ? 360 : 0, row * kRowStep,
                   windowRight);
        } else {
            addBox(m_outside, name, QLatin1String(right.caption), 0, top, windowRight);
            top += kRowStep;
        }
    }
    // The member boxes belong to no column: nothing ticks them and no save reads them.
    auto *members = new QWidget(m_outside);
    // This frame is not entered in m_groups, so the placing by edition leaves it alone.
    members->setObjectName(QStringLiteral("FrAnggota"));
    members->setGeometry(twips(6000), 0, twips(2700), twips(kGroupHeight));
    const char *const memberBoxes[4][2] = {{"Anggota", "Jendela Anggota"},
                                           {"AnggotaA", "Tambah"},
                                           {"AnggotaB", "Edit"},
                                           {"AnggotaC", "Hapus"}};
    for (int i = 0; i < 4; ++i)
        addBox(members, QLatin1String(memberBoxes[i][0]), QLatin1String(memberBoxes[i][1]),
               i ? 360 : 0, i * kRowStep, i == 0);
}

// Moves and resizes the frames only. The boxes in a group of height 0 still exist, and their ticks
// are loaded and saved like the others.
void FrmOperator::AturPosisiPELANGGAN()
{
    const QVector<GroupPlace> places =
        memberGroupPlaces(programState().EditionWord, 0);
    for (int i = 0; i < places.size(); ++i) {
        QWidget *frame = m_groups.value(QLatin1String(kGroups[i]));
        frame->setGeometry(frame->x(), twips(places.at(i).top), frame->width(),
                           twips(places.at(i).height));
    }
}

void FrmOperator::setNewMode()
{
    m_simpan->setVisible(true);
    m_simpanEdit->setVisible(false);
    m_oldName.clear();
}

// Keeps the name the operator is stored under apart from the text box, so that SimpanUserEdit can
// still find the operator after the name has been retyped.
void FrmOperator::setEditMode(const QString &oldName)
{
    m_simpan->setVisible(false);
    m_simpanEdit->setVisible(true);
    m_oldName = oldName;
}

void FrmOperator::setNama(const QString &name)
{
    m_nama->setText(name);
}

// Expects the row's keys in lower case. It only sets ticks and never clears one, so it belongs on
// a freshly made editor; a second operator loaded into the same one would keep the rights of the
// first.
void FrmOperator::tickGranted(const QHash<QString, QVariant> &row)
{
    for (const OperatorRight &right : operatorRights()) {
        if (!right.box)
            continue;
        if (isGranted(row.value(QString::fromLatin1(right.column).toLower())))
            box(QLatin1String(right.box))->setChecked(true);
    }
}

// Reads hidden boxes as well as shown ones. If several boxes share a column, one tick among them
// is enough, and the set holds the column once.
QSet<QString> FrmOperator::tickedColumns() const
{
    QSet<QString> ticked;
    for (const OperatorRight &right : operatorRights())
        if (right.box && box(QLatin1String(right.box))->isChecked())
            ticked.insert(QLatin1String(right.column));
    return ticked;
}

// Both saves call this before touching the database, each with its own wording. Two empty password
// boxes are equal and pass; what that means is left to the caller.
bool FrmOperator::checked(const QString &nameMessage, const QString &passwordMessage)
{
    // A name of blanks is a name; only an empty box is refused.
    if (m_nama->text().isEmpty()) {
        showMessage(nameMessage, QString(), MsgIcon::None, this);
        m_nama->setFocus();
        return false;
    }
    if (m_password1->text() != m_password2->text()) {
        showMessage(passwordMessage, QString(), MsgIcon::None, this);
        return false;
    }
    return true;
}

// A refused check or a password that cannot be encoded returns early, with the editor still open
// and nothing written. Otherwise finishSave gets the outcome, and a missing connection counts as
// not written.
void FrmOperator::TambahUserBaruFresh()
{
    if (!checked(QStringLiteral("        Isikan Nama operator      "),
                 QStringLiteral("    Password harus diketik 2 kali yang sama      ")))
        return;
    // The empty password is a password too: it is stored as its hash, never as "".
    const EncodedPassword encoded = EncodePassword(m_password1->text());
    if (!encoded.ok()) {
        showMessage(encoded.error, QLatin1String(kPasswordErrorTitle), MsgIcon::Critical, this);
        return;
    }
    const auto connection = mainConnection();
    finishSave(connection
               && addOperator(*connection, m_nama->text(), encoded.hash, tickedColumns()));
}

// Differs from the save of a new operator in two ways: an empty password is not encoded, and the
// operator is looked up by m_oldName while the text box supplies the new name.
void FrmOperator::SimpanUserEdit()
{
    if (!checked(QStringLiteral("    Isikan Nama operator   "),
                 QStringLiteral("   Password harus diketik 2 kali yang sama      ")))
        return;
    // Stays without a value when the password boxes are empty, which tells rewriteOperator that no
    // new password was typed. An empty string in its place would count as a value.
    std::optional<QString> hash;
    if (!m_password1->text().isEmpty()) {
        const EncodedPassword encoded = EncodePassword(m_password1->text());
        if (!encoded.ok()) {
            showMessage(encoded.error, QLatin1String(kPasswordErrorTitle), MsgIcon::Critical,
                        this);
            return;
        }
        hash = encoded.hash;
    }
    const auto connection = mainConnection();
    const QString newName = m_nama->text();
    const bool written = connection
                         && rewriteOperator(*connection, m_oldName, newName, hash,
                                            tickedColumns());
    // Records and rights read the logged-in operator by the stored name.
    QString &current = programState().CurrentOperatorName;
    // Only a successful write may change the session's name, and only if the edited operator is
    // the one logged in, whatever the case: with "KASIR" logged in, renaming "Kasir" to "Kasir2"
    // makes the session "Kasir2". It has to happen before finishSave, whose callback may already
    // read the new name.
    if (written && !current.isEmpty()
        && current.compare(m_oldName, Qt::CaseInsensitive) == 0)
        current = newName;
    finishSave(written);
}

// After a failed write the editor stays open with its entries, so the user can change them and try
// again. After a good one the message comes first, then the opener's callback, and the editor
// closes last.
void FrmOperator::finishSave(bool written)
{
    if (!written) {
        showMessage(QStringLiteral("Nama operator yang sama sudah ada dalam daftar, "
                                   "coba dengan Nama yang lain     "),
                    QString(), MsgIcon::Critical, this);
        return;
    }
    showMessage(QStringLiteral("     Data operator baru berhasil disimpan        "), QString(),
                MsgIcon::Information, this);
    // Copied: the refill may discard this editor's opener state.
    const std::function<void()> saved = m_saved;
    // The callback is optional, and calling an empty std::function would throw.
    if (saved)
        saved();
    close();
}

#include "moc_FrmOperator.cpp"
