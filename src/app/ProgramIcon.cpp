#include "app/ProgramIcon.h"

#include <QApplication>

// Outside any namespace, as the resource's initialiser is declared here.
static void initProgramIconResources()
{
    // The pictures live in a library, so the linker keeps them only when asked.
    static const bool done = [] {
        Q_INIT_RESOURCE(ProgramIcon);
        return true;
    }();
    Q_UNUSED(done);
}

QList<int> programIconSizes()
{
    return {16, 24, 32, 48, 64, 128, 256};
}

QIcon programIcon()
{
    initProgramIconResources();
    QIcon icon;
    // Drawn for each size rather than scaled from one, so that the small ones stay sharp.
    for (int size : programIconSizes())
        icon.addFile(QStringLiteral(":/icon/%1").arg(size), QSize(size, size));
    return icon;
}

void installProgramIcon()
{
    QApplication::setWindowIcon(programIcon());
}
