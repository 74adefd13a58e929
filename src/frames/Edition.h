#pragma once

#include <QString>

#include <optional>

// The member column an edition shows beside the name.
struct MemberEdition
{
    QString heading;     // the list's heading: "KELAS"
    QString field;       // the column read: Kelas
    QString printedHead; // "Kelas"
};

// "sekolah", "universitas" or "umum" in any case; nothing for another word.
std::optional<MemberEdition> memberEdition(const QString &editionWord);
