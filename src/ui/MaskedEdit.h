#pragma once

#include <QChar>

class QLineEdit;

// Shows every character of a password box as the given character.
void setMaskCharacter(QLineEdit *edit, QChar mask);
