#pragma once

#include <QDateTime>
#include <QString>

// What the tests of another program's locks share: the texts the program says, the day
// they run on, and how long each side waits.
inline const QString kLocked = QStringLiteral("database sedang dikunci oleh program lain.");
inline const QString kSaved = QStringLiteral("Transaksi berhasil disimpan           ");
inline const QDateTime kNow(QDate(2026, 12, 13), QTime(10, 0, 0));

// The program's wait in these tests: short, so that each lock costs a second, not fifteen.
constexpr int kTestLockWaitSeconds = 1;
// The other session ends after this long idle, its locks with it: a wait with no end of its
// own then ends there, and the test fails on what the wait gave instead of hanging.
constexpr int kHolderIdleSeconds = 10;
