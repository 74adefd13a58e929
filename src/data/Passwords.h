#pragma once

#include <QString>

// Operator passwords: new ones are stored as salted Argon2id hashes; values of the
// old three-character substitution form are read only to check a password.

struct PasswordCheck
{
    bool matches = false;
    bool oldForm = false;
};

// The hash form of a password; the empty text when hashing failed (already reported).
QString EncodePassword(const QString &password);
PasswordCheck VerifyPassword(const QString &typed, const QString &stored);
QString DecodePassword(const QString &stored);

bool isHashForm(const QString &stored);
// The old form of a password, for tests and for databases of earlier versions.
QString oldFormOf(const QString &password);
