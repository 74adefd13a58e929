#pragma once

#include <QApplication>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtTest>

#include <functional>
#include <memory>

// A test program that is also its own child process: started as
// "<program> --child <mode> <arguments...>" it runs that mode and exits with what the
// mode returns, without windows unless asked; started otherwise it runs its tests.
using ChildMode = std::function<int(const QStringList &arguments)>;
using ChildModes = QMap<QString, ChildMode>;

enum class ChildApplication { Core, Widgets };

int runChildMode(int argc, char **argv, const ChildModes &modes,
                 ChildApplication application = ChildApplication::Core);

// This program started as a child in the mode, its standard output and error kept apart;
// not yet waited for.
std::unique_ptr<QProcess> startChild(const QString &mode, const QStringList &arguments);

// In place of QTEST_MAIN, for a test whose own program is its child; modes() returns them.
#define QTEST_MAIN_WITH_CHILDREN(TestObject, modes)                                          \
    QTEST_MAIN_WITH_CHILDREN_OF(TestObject, modes, ChildApplication::Core)
// Likewise, for children that show windows.
#define QTEST_MAIN_WITH_WIDGET_CHILDREN(TestObject, modes)                                   \
    QTEST_MAIN_WITH_CHILDREN_OF(TestObject, modes, ChildApplication::Widgets)

#define QTEST_MAIN_WITH_CHILDREN_OF(TestObject, modes, application)                          \
    int main(int argc, char **argv)                                                         \
    {                                                                                       \
        if (argc > 2 && qstrcmp(argv[1], "--child") == 0)                                   \
            return runChildMode(argc, argv, modes(), application);                          \
        QApplication app(argc, argv);                                                       \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                            \
        TestObject test;                                                                    \
        QTEST_SET_MAIN_SOURCE_PATH                                                          \
        return QTest::qExec(&test, argc, argv);                                             \
    }
