#pragma once

#include <QString>
#include <QVariantList>

#include <optional>

// What a printout takes from the program rather than from its window, read by the caller
// once per printout: the settings' "Header" row and the operator who prints.
struct PrintContext
{
    // Nilai01 to Nilai20 (index 0 is Nilai01), a NULL as a null value; nothing when there
    // is no such row or it could not be read.
    std::optional<QVariantList> header;
    QString operatorName;
};
