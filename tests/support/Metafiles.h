#pragma once

#include <QByteArray>
#include <QImage>

// Metafiles as Windows programs save a photo in them: one record that stretches a 24-bit
// bitmap over the whole picture, each unit of the drawing a tenth of a pixel.

// A Windows metafile (.wmf), with the placeable header that gives its size or without.
QByteArray windowsMetafile(const QImage &photo, bool placeable = true);
// An enhanced metafile (.emf).
QByteArray enhancedMetafile(const QImage &photo);
