#pragma once

#include "import/ImportWindow.h"

// The seven import windows, each only its column set and the name of its template.

class FfImport1 : public ImportWindow
{
    Q_OBJECT
public:
    explicit FfImport1(QWidget *parent = nullptr);
};

class FfImportSiswa : public ImportWindow
{
    Q_OBJECT
public:
    explicit FfImportSiswa(QWidget *parent = nullptr);
};

class FfImportMahasiswa : public ImportWindow
{
    Q_OBJECT
public:
    explicit FfImportMahasiswa(QWidget *parent = nullptr);
};

class FfImportGuru : public ImportWindow
{
    Q_OBJECT
public:
    explicit FfImportGuru(QWidget *parent = nullptr);
};

class FfImportDosen : public ImportWindow
{
    Q_OBJECT
public:
    explicit FfImportDosen(QWidget *parent = nullptr);
};

class FfImportStaff : public ImportWindow
{
    Q_OBJECT
public:
    explicit FfImportStaff(QWidget *parent = nullptr);
};

class FfImportUmum : public ImportWindow
{
    Q_OBJECT
public:
    explicit FfImportUmum(QWidget *parent = nullptr);
};

// Registers each window under its class name, the key by which the back office opens it.
void registerImportWindows();
