/*
 * Turns a text into a printable sealed form and back, with one symmetric key kept in a file in the
 * configuration folder. protect() reads that key or makes it, seals the UTF-8 text under a fresh
 * random nonce and returns the prefix followed by base64 of nonce, tag and ciphertext. unprotect()
 * takes the same steps backwards but makes no key. Both start libsodium first and report key
 * trouble through failure, with an empty result.
 */
#include "SecretBox.h"

#include "data/UserSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kPrefix[] = "sb1:";

bool ensureSodium()
{
    // sodium_init() gives 0 the first time and 1 when it was already done, so only a negative
    // result is a failure. The static keeps either outcome for the life of the process.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

QByteArray readKey(const QString &path, QString *failure)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *failure = QStringLiteral("File kunci %1 tidak bisa dibaca: %2.")
                       .arg(path, file.errorString());
        return {};
    }
    // A key that others could read is made private again.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                        | QFileDevice::WriteOther;
    if (file.permissions() & others)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // One byte more than a key is asked for, so that a longer file shows: with a 32-byte key, a
    // 40-byte file gives 33 bytes and is refused instead of being cut to fit.
    QByteArray key = file.read(crypto_secretbox_KEYBYTES + 1);
    if (key.size() != crypto_secretbox_KEYBYTES) {
        // A failed read also comes back short, so the file's error state decides which of the two
        // messages is true.
        const bool unread = file.error() != QFileDevice::NoError;
        *failure = unread ? QStringLiteral("File kunci %1 tidak bisa dibaca: %2.")
                                .arg(path, file.errorString())
                          : QStringLiteral("File kunci %1 tidak bisa dipakai: panjangnya %2 "
                                           "byte, padahal sebuah kunci %3 byte. File itu "
                                           "dibiarkan apa adanya.")
                                .arg(path)
                                .arg(file.size())
                                .arg(crypto_secretbox_KEYBYTES);
        return {};
    }
    return key;
}

QString cannotMake(const QString &path, int error)
{
    return QStringLiteral("File kunci %1 tidak bisa dibuat: %2.")
        .arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

QByteArray readOrCreateKey(QString *failure)
{
    const QString path = SecretBox::keyFilePath();
    if (QFile::exists(path))
        return readKey(path, failure);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char *>(key.data()));
    // Written whole under a private temporary name (mkstemp makes it 0600), then linked
    // into place, so that no one ever reads half a key or a key readable by others.
    QByteArray temporary = QFile::encodeName(path + QStringLiteral(".XXXXXX"));
    // mkstemp writes the name it chose over the X's in this buffer, and the link and unlink below
    // rely on that. The file lies beside the key because a hard link cannot cross file systems.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        *failure = cannotMake(path, errno);
        return {};
    }
    const bool written = ::write(fd, key.constData(), key.size()) == key.size()
                         && ::fsync(fd) == 0;
    // Kept at once, since close() and unlink() may set errno themselves.
    const int writeError = errno;
    ::close(fd);
    // link() fails where the name already exists, while a rename would replace a key that other
    // values were sealed with.
    const bool linked = written && ::link(temporary.constData(),
                                          QFile::encodeName(path).constData()) == 0;
    const int linkError = errno;
    ::unlink(temporary.constData());
    if (linked)
        return key;
    // The key made here is dropped and the winner's is used, so both processes seal with the same
    // one.
    if (written && linkError == EEXIST)
        return readKey(path, failure); // another process made it first
    *failure = cannotMake(path, written ? linkError : writeError);
    return {};
}

} // namespace

namespace SecretBox {

QString keyFilePath()
{
    return UserSettings::configFolder() + QStringLiteral("/secret.key");
}

QString protect(const QString &plain, QString *failure)
{
    QString why;
    if (!failure)
        failure = &why;
    if (!ensureSodium()) {
        *failure = QStringLiteral("Pustaka sandi libsodium tidak bisa dimulai.");
        return {};
    }
    const QByteArray key = readOrCreateKey(failure);
    if (key.isEmpty())
        return {};
    const QByteArray message = plain.toUtf8();
    // The box is nonce (24 bytes), tag (16), then ciphertext as long as the message: a 5-byte text
    // makes 45 bytes, 60 base64 characters, and 64 with the prefix.
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(),
                   Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(box.data());
    // A nonce must not repeat under one key, so each call draws a new one; the same text therefore
    // gives a different result each time.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(message.constData()),
                          message.size(), nonce,
                          reinterpret_cast<const unsigned char *>(key.constData()));
    return QLatin1String(kPrefix) + QString::fromLatin1(box.toBase64());
}

QString unprotect(const QString &stored, QString *failure)
{
    QString why;
    if (!failure)
        failure = &why;
    // A value without the prefix gives the empty text and leaves failure as it was.
    if (!stored.startsWith(QLatin1String(kPrefix)) || !ensureSodium())
        return {};
    // The 4 is the length of kPrefix; the two must change together.
    const QByteArray box = QByteArray::fromBase64(stored.mid(4).toLatin1());
    const int overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // A box of exactly the overhead is a sealed empty text; a shorter one has no room for nonce
    // and tag.
    if (box.size() < overhead)
        return {};
    const QString path = keyFilePath();
    // Checked here because a newly made key could not open a value sealed earlier.
    if (!QFile::exists(path)) {
        *failure = QStringLiteral("File kunci %1 tidak ada.").arg(path);
        return {};
    }
    const QByteArray key = readKey(path, failure);
    if (key.isEmpty())
        return {};
    const auto *nonce = reinterpret_cast<const unsigned char *>(box.constData());
    QByteArray message(box.size() - overhead, Qt::Uninitialized);
    // The tag is checked before anything is decrypted, so a wrong key or a changed byte ends here
    // and no garbled text is returned.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(message.data()),
                                   nonce + crypto_secretbox_NONCEBYTES,
                                   box.size() - crypto_secretbox_NONCEBYTES, nonce,
                                   reinterpret_cast<const unsigned char *>(key.constData()))
        != 0) {
        *failure = QStringLiteral("Nilai tersimpan tidak bisa dibuka dengan file kunci %1.")
                       .arg(path);
        return {};
    }
    return QString::fromUtf8(message);
}

} // namespace SecretBox
