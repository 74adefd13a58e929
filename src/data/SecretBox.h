#pragma once

#include <QString>

// Protects a secret for the current user: libsodium's secretbox with a key file of
// mode 0600 in the user's configuration folder, made on first use.
namespace SecretBox {

QString protect(const QString &plain);
// The empty text when the value cannot be opened (another user's key, damage).
QString unprotect(const QString &stored);
QString keyFilePath();

} // namespace SecretBox
