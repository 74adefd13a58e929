/*
 * Maps an edition word to the member column it shows, lower-casing the word first so that "Umum"
 * and "UMUM" both give the field Alamat under the heading "ALAMAT", while an empty or unmatched
 * word gives nullopt.
 */
#include "frames/Edition.h"

std::optional<MemberEdition> memberEdition(const QString &editionWord)
{
    const QString word = editionWord.toLower();
    if (word == QLatin1String("sekolah"))
        return MemberEdition{QStringLiteral("KELAS"), QStringLiteral("Kelas"),
                             QStringLiteral("Kelas")};
    if (word == QLatin1String("universitas"))
        return MemberEdition{QStringLiteral("FAKULTAS"), QStringLiteral("Fakultas"),
                             QStringLiteral("Fakultas")};
    if (word == QLatin1String("umum"))
        return MemberEdition{QStringLiteral("ALAMAT"), QStringLiteral("Alamat"),
                             QStringLiteral("Alamat")};
    return std::nullopt;
}
