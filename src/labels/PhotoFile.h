#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;

// What a photo file holds, read from its first bytes whatever its name says.
enum class PhotoKind { Picture, WindowsMetafile, EnhancedMetafile, None };

PhotoKind photoKindOf(const QString &file);

// The folders where the system's programs that draw a metafile are looked for.
QStringList metafileProgramFolders();

// Reads a member's photo: a bitmap, icon, GIF or JPEG before it returns; a Windows
// metafile (.wmf) or an enhanced one (.emf) through a program of the system that draws
// it, after which done runs from the event loop, while context lives. done gets a null
// picture for a file that is no readable photo, or when the program is missing or fails.
void readPhoto(const QString &file, QObject *context, std::function<void(const QImage &)> done,
               const QStringList &programFolders = metafileProgramFolders());
