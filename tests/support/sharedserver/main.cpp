// The CTest fixture of the tests that share one MariaDB server: "start <folder>" before
// them, "stop <folder>" after them.
#include "MariaDbServer.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3
        || (arguments.at(1) != QLatin1String("start") && arguments.at(1) != QLatin1String("stop"))) {
        QTextStream(stderr) << "usage: " << arguments.value(0) << " start|stop <folder>\n";
        return 2;
    }
    QString error;
    const bool ok = arguments.at(1) == QLatin1String("start")
                        ? MariaDbServer::startShared(arguments.at(2), &error)
                        : MariaDbServer::stopShared(arguments.at(2), &error);
    if (!ok)
        QTextStream(stderr) << error << '\n';
    return ok ? 0 : 1;
}
