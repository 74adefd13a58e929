/*
 * Fills the shared program state with the values fixed at build time, loading the theme along the
 * way.
 */
#include "BuildConstants.h"

#include "BuildConfig.h"
#include "frames/ProgramState.h"
#include "ui/AaaaTheme.h"

#include <QStringList>

QString builtInTitleFor(const QString &editionWord)
{
    static const QStringList known = {QStringLiteral("umum"), QStringLiteral("universitas"),
                                      QStringLiteral("sekolah")};
    if (known.contains(editionWord)) // exact, letter case included
        return QStringLiteral("TIRVALO VIDAVA [VEDARUZ]");
    return {};
}

void SetBuildConstants()
{
    ProgramState &s = programState();
    s.ThemeNumber = 1;
    // Reads the number stored just above, so that assignment has to come first.
    loadAaaaTheme(s.ThemeNumber);
    s.ProductCode = QStringLiteral("ZELP");
    s.DatabaseKind = QStringLiteral(TIRVALO_DATABASE_KIND);
    s.BrandWord = QStringLiteral(TIRVALO_BRAND_WORD);
    s.VersionText = QStringLiteral("  Versi 10 April 2014");
    s.EditionWord = QStringLiteral(TIRVALO_EDITION);
    // Needs the edition word set one line above; "Umum" with a capital would give an empty title.
    s.BuiltInTitle = builtInTitleFor(s.EditionWord);
}
