#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

// The streams of a compound (OLE2) file held in memory, the container of an .xls. Every
// sector number and offset is checked against the file; a chain is followed no further than
// its stream's size and never through a sector twice, so that a looping or forged chain ends
// as a failure, not a hang, and nothing outside the file is read.
class CompoundFile
{
public:
    explicit CompoundFile(QByteArrayView file) : m_file(file) {}

    static bool hasSignature(QByteArrayView file);

    // Reads the header, the sector table and the directory. Empty when they are whole, else
    // what is damaged, in words for the user.
    QString open();

    // The directory entry of the root storage's stream named name (letter case aside), or -1.
    int findStream(QLatin1String name) const;

    // The bytes of the stream at entry, which may be those of the file itself and then live
    // no longer than it; damage says why when its chain does not add up.
    QByteArray stream(int entry, QString &damage) const;

private:
    struct Entry
    {
        QString name;
        quint8 type = 0;
        quint32 left = 0;
        quint32 right = 0;
        quint32 child = 0;
        quint32 start = 0;
        quint64 size = 0;
    };

    QByteArrayView sector(quint32 index) const;
    QByteArray chain(quint32 start, quint64 size, const QString &what, QString &damage) const;
    QByteArray wholeChain(quint32 start, const QString &what, QString &damage) const;

    QByteArrayView m_file;
    int m_sectorBytes = 512;
    quint32 m_sectors = 0;
    QList<quint32> m_fat;
    quint32 m_miniCutoff = 4096;
    quint32 m_miniFatStart = 0;
    QList<Entry> m_entries;
    // The entries of the root storage's own streams, found through its tree.
    QList<int> m_rootStreams;
};
