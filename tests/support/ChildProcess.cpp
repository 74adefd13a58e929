/*
 * Starts the running program again as a child and, inside that child, looks up the mode to run by
 * name. Both functions share one command line layout, "--child", mode, arguments, and must change
 * together. An unknown mode exits with 2.
 */
#include "ChildProcess.h"

#include <QApplication>
#include <QTextStream>

int runChildMode(int argc, char **argv, const ChildModes &modes, ChildApplication application)
{
    std::unique_ptr<QCoreApplication> app;
    if (application == ChildApplication::Widgets)
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    // Skips the program path and "--child"; a mode name must follow, as takeFirst needs an entry.
    QStringList arguments = app->arguments().mid(2);
    const QString mode = arguments.takeFirst();
    const auto found = modes.constFind(mode);
    if (found == modes.constEnd()) {
        QTextStream(stderr) << "no child mode " << mode << '\n';
        return 2;
    }
    return (*found)(arguments);
}

std::unique_ptr<QProcess> startChild(const QString &mode, const QStringList &arguments)
{
    auto child = std::make_unique<QProcess>();
    child->setProcessChannelMode(QProcess::SeparateChannels);
    child->start(QCoreApplication::applicationFilePath(),
                 QStringList{QStringLiteral("--child"), mode} + arguments);
    return child;
}
