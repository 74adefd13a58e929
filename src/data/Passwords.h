#pragma once

#include <QString>

#include <cstddef>

// Operator passwords: new ones are stored as salted Argon2id hashes; values of the
// old three-character substitution form are read only to check a password.

struct PasswordCheck
{
    bool matches = false;
    bool oldForm = false;
};

struct EncodedPassword
{
    QString hash;  // empty when hashing failed
    QString error; // why it failed, as the program-error box tells it; empty on success
    bool ok() const { return error.isEmpty(); }
};

// The title of the box that tells a failed hashing.
inline constexpr char kPasswordErrorTitle[] = "Program Error!";

// How much work and memory a new hash costs. The program hashes at libsodium's
// interactive limits; tests lower them, since a check costs what its hash cost.
struct PasswordCost
{
    unsigned long long operations;
    size_t memory;
};
PasswordCost interactivePasswordCost();
PasswordCost lowestPasswordCost();
PasswordCost passwordCost();
void setPasswordCost(const PasswordCost &cost);

// The hash form of a password, or why it could not be made.
EncodedPassword EncodePassword(const QString &password);
PasswordCheck VerifyPassword(const QString &typed, const QString &stored);
QString DecodePassword(const QString &stored);

bool isHashForm(const QString &stored);
// The old form of a password, for tests and for databases of earlier versions.
QString oldFormOf(const QString &password);
