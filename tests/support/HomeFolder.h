#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// Points HOME at home, with an empty config folder, so that the user's documents folder is
// home/Documents whatever the machine's user-dirs say. Returns that folder.
QString useHomeFolder(const QString &home);

// Makes the documents folder unwritable: read-only, or a file where the folder should be.
// False when a read-only folder still takes files, as it does for root.
bool spoilDocumentsFolder(const QString &documents, bool readOnlyFolder);

// Points the system's temporary folder (TMPDIR) at folder, made when missing, while it
// lives, so that a test sees every temporary file the program leaves.
class TemporaryFolderInPlace
{
public:
    explicit TemporaryFolderInPlace(const QString &folder);
    ~TemporaryFolderInPlace();
    TemporaryFolderInPlace(const TemporaryFolderInPlace &) = delete;
    TemporaryFolderInPlace &operator=(const TemporaryFolderInPlace &) = delete;

private:
    QByteArray m_before;
    bool m_wasSet;
};

// The folders in the temporary folder that wait for a program opening a workbook untitled.
QStringList untitledWorkbookFolders();

// Sets a folder's or file's time of last change, as an earlier run would have left it.
bool setLastModified(const QString &path, const QDateTime &moment);
