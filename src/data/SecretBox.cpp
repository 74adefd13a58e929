#include "SecretBox.h"

#include "data/UserSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sodium.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kPrefix[] = "sb1:";

bool ensureSodium()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

QByteArray readOrCreateKey()
{
    const QString path = SecretBox::keyFilePath();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray key = file.read(crypto_secretbox_KEYBYTES + 1);
        if (key.size() == crypto_secretbox_KEYBYTES)
            return key;
        return {};
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char *>(key.data()));
    // Created with mode 0600 from the start, so the key is never readable by others.
    const QByteArray native = QFile::encodeName(path);
    int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return {};
    const bool written = ::write(fd, key.constData(), key.size()) == key.size();
    ::close(fd);
    if (!written) {
        QFile::remove(path);
        return {};
    }
    return key;
}

} // namespace

namespace SecretBox {

QString keyFilePath()
{
    return UserSettings::configFolder() + QStringLiteral("/secret.key");
}

QString protect(const QString &plain)
{
    if (!ensureSodium())
        return {};
    const QByteArray key = readOrCreateKey();
    if (key.isEmpty())
        return {};
    const QByteArray message = plain.toUtf8();
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(),
                   Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(box.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(message.constData()),
                          message.size(), nonce,
                          reinterpret_cast<const unsigned char *>(key.constData()));
    return QLatin1String(kPrefix) + QString::fromLatin1(box.toBase64());
}

QString unprotect(const QString &stored)
{
    if (!stored.startsWith(QLatin1String(kPrefix)) || !ensureSodium())
        return {};
    const QByteArray box = QByteArray::fromBase64(stored.mid(4).toLatin1());
    const int overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (box.size() < overhead)
        return {};
    QFile file(keyFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray key = file.read(crypto_secretbox_KEYBYTES + 1);
    if (key.size() != crypto_secretbox_KEYBYTES)
        return {};
    const auto *nonce = reinterpret_cast<const unsigned char *>(box.constData());
    QByteArray message(box.size() - overhead, Qt::Uninitialized);
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(message.data()),
                                   nonce + crypto_secretbox_NONCEBYTES,
                                   box.size() - crypto_secretbox_NONCEBYTES, nonce,
                                   reinterpret_cast<const unsigned char *>(key.constData()))
        != 0)
        return {};
    return QString::fromUtf8(message);
}

} // namespace SecretBox
