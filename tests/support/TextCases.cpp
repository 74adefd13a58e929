#include "TextCases.h"

#include <QtTest>

void addTextCaseRows()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("same");
    QTest::newRow("case beyond ascii") << QStringLiteral("ÉL1") << QStringLiteral("él1")
                                       << true;
    QTest::newRow("ascii case") << QStringLiteral("ABC") << QStringLiteral("abc") << true;
    QTest::newRow("accent") << QStringLiteral("TB-N1") << QStringLiteral("TB-ñ1") << false;
    // Stored with the blank, as an earlier program left it: typed texts are often trimmed.
    QTest::newRow("trailing blank") << QStringLiteral("admin ") << QStringLiteral("admin")
                                    << false;
    QTest::newRow("other emoji") << QStringLiteral("T\U0001F600") << QStringLiteral("T\U0001F603")
                                 << false;
}
