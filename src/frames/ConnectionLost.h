#pragma once

#include <QString>

class Connection;
class QWidget;

// Tells the user over parent that the database could not be reached: text is
// connectionLostText with the reason. Every read and save that failed so says it alike.
void sayConnectionLost(const QString &text, QWidget *parent);
// Says so when the connection is gone, and then gives true; false, saying nothing, while
// it is open.
bool saidConnectionLost(const Connection *connection, QWidget *parent);
// Tells the user over parent why a read failed: as a lost connection when it is one, else
// the reason alone (a damaged file, a refusal).
void sayReadFailed(const QString &reason, bool connectionLost, QWidget *parent);
// The same for a write that stored nothing (a lock held too long, a damaged file).
void sayWriteFailed(const QString &reason, bool connectionLost, QWidget *parent);
