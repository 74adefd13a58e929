/*
 * Shows database failures as warning boxes, titled by their cause: "Koneksi Gagal" for a lost
 * connection, "Gagal" for any other reason. Failed reads and failed writes go through the same
 * sayFailed, so the two look alike.
 */
#include "frames/ConnectionLost.h"

#include "base/Seams.h"
#include "data/Connection.h"
#include "data/SqlFailure.h"

void sayConnectionLost(const QString &text, QWidget *parent)
{
    showMessage(text, QStringLiteral("Koneksi Gagal"), MsgIcon::Warning, parent);
}

bool saidConnectionLost(const Connection *connection, QWidget *parent)
{
    // An empty text is the sign that the connection is still open, so no box appears.
    const QString text = lostConnectionText(connection);
    if (text.isEmpty())
        return false;
    sayConnectionLost(text, parent);
    return true;
}

namespace {

void sayFailed(const QString &reason, bool connectionLost, QWidget *parent)
{
    if (connectionLost) {
        sayConnectionLost(reason, parent);
        return;
    }
    showMessage(reason, QStringLiteral("Gagal"), MsgIcon::Warning, parent);
}

} // namespace

void sayReadFailed(const QString &reason, bool connectionLost, QWidget *parent)
{
    sayFailed(reason, connectionLost, parent);
}

void sayWriteFailed(const QString &reason, bool connectionLost, QWidget *parent)
{
    sayFailed(reason, connectionLost, parent);
}
