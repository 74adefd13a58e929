/*
 * A frameless tool window whose load() hands control to StartProgram.
 */
#include "Aaaa.h"

#include "app/Startup.h"

Aaaa::Aaaa(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName(QStringLiteral("Aaaa"));
}

void Aaaa::load()
{
    StartProgram();
}

#include "moc_Aaaa.cpp"
