#pragma once

#include <QString>

// Protects a secret for the current user: libsodium's secretbox with a key file of
// mode 0600 in the user's configuration folder, made on first use.
namespace SecretBox {

// The protected form of plain; empty, with why in failure, when the key file cannot be
// used or made. A key file that is there is never replaced: it may open other values.
QString protect(const QString &plain, QString *failure = nullptr);
// The empty text when the value cannot be opened (another user's key, damage); failure
// then says why when the key file is the cause.
QString unprotect(const QString &stored, QString *failure = nullptr);
QString keyFilePath();

} // namespace SecretBox
