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
// mode returns, without a window system; started otherwise it runs its tests.
using ChildMode = std::function<int(const QStringList &arguments)>;
using ChildModes = QMap<QString, ChildMode>;

int runChildMode(int argc, char **argv, const ChildModes &modes);

// This program started as a child in the mode, its standard output and error kept apart;
// not yet waited for.
std::unique_ptr<QProcess> startChild(const QString &mode, const QStringList &arguments);

// In place of QTEST_MAIN, for a test whose own program is its child; modes() returns them.
#define QTEST_MAIN_WITH_CHILDREN(TestObject, modes)                                          \
    int main(int argc, char **argv)                                                         \
    {                                                                                       \
        if (argc > 2 && qstrcmp(argv[1], "--child") == 0)                                   \
            return runChildMode(argc, argv, modes());                                       \
        QApplication app(argc, argv);                                                       \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                            \
        TestObject test;                                                                    \
        QTEST_SET_MAIN_SOURCE_PATH                                                          \
        return QTest::qExec(&test, argc, argv);                                             \
    }
