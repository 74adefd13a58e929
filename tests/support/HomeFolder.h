#pragma once

#include <QString>

// Points HOME at home, with an empty config folder, so that the user's documents folder is
// home/Documents whatever the machine's user-dirs say. Returns that folder.
QString useHomeFolder(const QString &home);

// Makes the documents folder unwritable: read-only, or a file where the folder should be.
// False when a read-only folder still takes files, as it does for root.
bool spoilDocumentsFolder(const QString &documents, bool readOnlyFolder);
