/*
 * Gives each import window its identity and makes it known to the shell. A constructor only passes
 * on two strings: the name by which ImportWindow looks up the column set, and the base name of the
 * template file. registerImportWindows() then registers a factory for each class, so a further
 * window needs both a constructor here and a line there.
 */
#include "import/ImportWindows.h"

#include "frames/Shell.h"

FfImport1::FfImport1(QWidget *parent)
    : ImportWindow(QStringLiteral("FfImport1"), QStringLiteral("Template Import Data Buku"),
                   parent)
{
}

FfImportSiswa::FfImportSiswa(QWidget *parent)
    : ImportWindow(QStringLiteral("FfImportSiswa"),
                   QStringLiteral("Template Import Data Siswa"), parent)
{
}

FfImportMahasiswa::FfImportMahasiswa(QWidget *parent)
    : ImportWindow(QStringLiteral("FfImportMahasiswa"),
                   QStringLiteral("Template Import Data Mahasiswa"), parent)
{
}

FfImportGuru::FfImportGuru(QWidget *parent)
    : ImportWindow(QStringLiteral("FfImportGuru"), QStringLiteral("Template Import Data Guru"),
                   parent)
{
}

FfImportDosen::FfImportDosen(QWidget *parent)
    : ImportWindow(QStringLiteral("FfImportDosen"),
                   QStringLiteral("Template Import Data Dosen"), parent)
{
}

FfImportStaff::FfImportStaff(QWidget *parent)
    : ImportWindow(QStringLiteral("FfImportStaff"),
                   QStringLiteral("Template Import Data Staff"), parent)
{
}

FfImportUmum::FfImportUmum(QWidget *parent)
    : ImportWindow(QStringLiteral("FfImportUmum"),
                   QStringLiteral("Template Import Data Anggota"), parent)
{
}

namespace {

template<class T>
void registerImportWindow()
{
    // T needs its own Q_OBJECT: without it staticMetaObject would be the one inherited from
    // ImportWindow, and the window would be registered under that name instead of its own.
    const QString name = QLatin1String(T::staticMetaObject.className());
    registerWorkingWindow(name, name, [] { return new T; });
}

} // namespace

void registerImportWindows()
{
    registerImportWindow<FfImport1>();
    registerImportWindow<FfImportSiswa>();
    registerImportWindow<FfImportMahasiswa>();
    registerImportWindow<FfImportGuru>();
    registerImportWindow<FfImportDosen>();
    registerImportWindow<FfImportStaff>();
    registerImportWindow<FfImportUmum>();
}

#include "moc_ImportWindows.cpp"
