#include "FrmUtama.h"

#include "app/ProgramState.h"
#include "app/Seams.h"
#include "app/Windows.h"
#include "app/frmLogin.h"

#include <QCloseEvent>
#include <QMdiArea>

FrmUtama::FrmUtama(QWidget *parent)
    : QMainWindow(parent)
    , m_mdi(new QMdiArea(this))
{
    setObjectName(QStringLiteral("FrmUtama"));
    setAttribute(Qt::WA_DeleteOnClose);
    setCentralWidget(m_mdi);
    resize(1024, 700);
}

void FrmUtama::load()
{
    ProgramState &s = programState();
    setWindowTitle(s.BuiltInTitle);
    // From now on closing the main window asks first.
    s.MainWindowCloseGuard = 1;
    if (auto *login = Windows::find<frmLogin>())
        login->hide();
}

void FrmUtama::closeEvent(QCloseEvent *event)
{
    if (programState().MainWindowCloseGuard == 0) {
        Windows::remember(QLatin1String(staticMetaObject.className()), nullptr);
        event->accept();
        return;
    }
    event->ignore();
    if (askQuestion(QStringLiteral("Keluar dari program ini ?"), QString(), MsgButtons::YesNo,
                    MsgAnswer::No, MsgIcon::Question, this)
        == MsgAnswer::Yes)
        Seams::processes().endProgram(0);
}

void FrmUtama::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        activated();
}

void FrmUtama::activated()
{
    Windows::unload<frmLogin>();
    setWindowTitle(programState().BuiltInTitle);
}
