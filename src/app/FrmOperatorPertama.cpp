/*
 * Creates the first operator of a database that has none and opens the main window under that
 * name. The constructor borrows its look from a short-lived FrmLogin2 and lays out the name, the
 * password and its repetition. Simpan() checks the input, encodes the password and inserts the
 * operator with all rights; when a step fails it shows a message and returns with the dialog still
 * open. Only after the insert are the operator's name set and the main window loaded. Leaving the
 * dialog in any other way ends the program.
 */
#include "FrmOperatorPertama.h"

#include "data/OperatorStore.h"
#include "app/FrmLogin2.h"
#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "base/Seams.h"
#include "base/TextValues.h"
#include "frames/Windows.h"
#include "app/frmLogin.h"
#include "data/Names.h"
#include "data/Passwords.h"
#include "data/RecordSet.h"
#include "data/Rights.h"
#include "data/Schema.h"
#include "ui/BubbleButton.h"
#include "ui/EscapeKey.h"
#include "ui/MaskedEdit.h"
#include "ui/WindowFrame.h"

#include <QGridLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// MASTERUSER's columns after Password are the rights.
QStringList rightColumns()
{
    // The names come from the schema, so a right added to MASTERUSER after Password is granted
    // here without a change. A column that is no right must therefore stand before Password.
    // Without that table or column the list stays empty.
    QStringList rights;
    for (const SchemaTable &table : schemaTables()) {
        if (table.name != QLatin1String(Tbl::MASTERUSER))
            continue;
        bool after = false;
        for (const SchemaColumn &column : table.columns) {
            if (after)
                rights << column.name;
            // Tested after the append, so that Password itself is left out: the columns X,
            // Password, Y, Z give Y, Z.
            if (column.name == QLatin1String(Col::Password))
                after = true;
        }
    }
    return rights;
}

} // namespace

FrmOperatorPertama::FrmOperatorPertama(QWidget *parent)
    : QWidget(parent, fixedDialogFlags(TitleBoxes::None))
    , m_name(new QLineEdit(this))
    , m_password(new QLineEdit(this))
    , m_repeat(new QLineEdit(this))
{
    setObjectName(QStringLiteral("FrmOperatorPertama"));
    // Closing it ends the program.
    keepOpenOnEscape(this);
    setShownTitle(this, QStringLiteral("Operator Pertama"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The same look as the login window.
    const FrmLogin2 skin;
    QPalette palette = this->palette();
    // Light green stands in when the ribbon gave no valid colour. Colour and picture are copied
    // into the palette, so nothing depends on skin once the constructor ends.
    palette.setColor(QPalette::Window, skin.backgroundColor().isValid() ? skin.backgroundColor()
                                                                       : QColor(192, 255, 192));
    // A brush with a picture paints that picture, repeated as needed, instead of the flat colour.
    if (!skin.picture().isNull())
        palette.setBrush(QPalette::Window, QBrush(palette.color(QPalette::Window), skin.picture()));
    setPalette(palette);
    setAutoFillBackground(true);

    auto *layout = new QGridLayout(this);
    auto *intro = new QLabel(QStringLiteral("Database ini belum punya operator. Buat operator "
                                            "pertama, yang mendapat semua hak akses."),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro, 0, 0, 1, 3);
    m_name->setObjectName(QStringLiteral("TxtNama"));
    m_password->setObjectName(QStringLiteral("TxtPassword"));
    m_repeat->setObjectName(QStringLiteral("TxtPassword2"));
    setMaskCharacter(m_password, QLatin1Char('*'));
    setMaskCharacter(m_repeat, QLatin1Char('*'));
    const QList<QPair<QString, QLineEdit *>> rows = {{QStringLiteral("Nama Operator"), m_name},
                                                     {QStringLiteral("Password"), m_password},
                                                     {QStringLiteral("Ulangi Password"), m_repeat}};
    // Grid row 0 holds the introduction, so entry i goes to row i + 1. The three entries fill rows
    // 1 to 3 and the buttons sit in row 4; a further entry means moving the buttons down.
    for (int i = 0; i < rows.size(); ++i) {
        auto *label = new QLabel(rows.at(i).first, this);
        label->setFont(QFont(QStringLiteral("Tahoma"), 9, QFont::Bold));
        layout->addWidget(label, i + 1, 0);
        layout->addWidget(rows.at(i).second, i + 1, 1, 1, 2);
    }
    auto *save = new BubbleButton(this);
    save->setObjectName(QStringLiteral("CmdSimpan"));
    save->setCaption(QStringLiteral("Simpan"));
    save->setFixedSize(96, 40);
    auto *cancel = new BubbleButton(this);
    cancel->setObjectName(QStringLiteral("CmdBatal"));
    cancel->setCaption(QStringLiteral("Batal"));
    cancel->setFixedSize(96, 40);
    layout->addWidget(save, 4, 1);
    layout->addWidget(cancel, 4, 2);
    connect(save, &BubbleButton::Click, this, &FrmOperatorPertama::Simpan);
    connect(cancel, &BubbleButton::Click, this, [] { Seams::processes().endProgram(0); });
    // Return in the repetition box works like Simpan, as that is the last entry.
    connect(m_repeat, &QLineEdit::returnPressed, this, &FrmOperatorPertama::Simpan);
    // This size is in pixels, not in twips as in the two location dialogs.
    new FixedOuterSize(this, QSize(420, 240), FixedOuterSize::Centred);
}

void FrmOperatorPertama::Simpan()
{
    // The name is trimmed before the check, so one made only of blanks is refused like an empty
    // one. The passwords are compared exactly as typed.
    const QString name = TrimBlanks(m_name->text());
    if (name.isEmpty()) {
        showMessage(QStringLiteral("Isikan nama operator"), QString(), MsgIcon::None, this);
        m_name->setFocus();
        return;
    }
    if (m_password->text() != m_repeat->text()) {
        showMessage(QStringLiteral("Password dan ulangannya tidak sama"), QString(),
                    MsgIcon::None, this);
        // Only the repetition is cleared; the first entry stays, so the user can simply repeat it.
        m_repeat->clear();
        m_repeat->setFocus();
        return;
    }
    // Encoding can fail and brings its own error text, so it runs before anything is written. Only
    // the resulting hash goes to the database.
    const EncodedPassword encoded = EncodePassword(m_password->text());
    if (!encoded.ok()) {
        showMessage(encoded.error, QLatin1String(kPasswordErrorTitle), MsgIcon::Critical);
        return;
    }
    const QString hash = encoded.hash;
    const auto connection = mainConnection();
    // The connection is tested first, so it is not dereferenced when there is none. Each column
    // from rightColumns() is to receive the text for a granted right. A missing connection and a
    // failed insert end in the same message.
    if (!connection
        || !insertFirstOperator(*connection, name, hash, rightColumns(), rightText(true))) {
        showMessage(QStringLiteral("Operator tidak bisa disimpan"), QStringLiteral("Gagal"),
                    MsgIcon::Warning, this);
        return;
    }
    // Set before the main window is created and loaded, so that it finds the new operator from the
    // start.
    programState().CurrentOperatorName = name;
    FrmUtama *main = Windows::instance<FrmUtama>();
    main->load();
    main->showFilled();
    main->activateWindow();
    // The login window and this dialog go only once the main window is showing, so the user is not
    // left without a window in between.
    Windows::unload<frmLogin>();
    Windows::unload<FrmOperatorPertama>();
}

void FrmOperatorPertama::closeEvent(QCloseEvent *event)
{
    // Closing it from the title bar is its Cancel: the program cannot go on without it.
    event->ignore();
    Seams::processes().endProgram(0);
}

#include "moc_FrmOperatorPertama.cpp"
