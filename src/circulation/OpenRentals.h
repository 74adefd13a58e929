#pragma once

#include "data/ListRead.h"
#include "data/Statements.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

class Connection;
class SqlDialect;

// The open-rentals list: one row per DATASEWA row, in stored order, with the cells
// NO, FAKTUR, PELANGGAN, BARANG, HARGA SEWA, TGL. SEWA and DURASI.
constexpr int kOpenRentalColumns = 7;

// Every open rental, as stored; the columns the cells are built from, in that order.
Statement openRentalsStatement();
// The open rentals whose customer, item, price and invoice fields, joined without
// separators, contain typed as the operator typed it: "%" and "_" stay wildcards.
Statement openRentalsSearchStatement(const SqlDialect &dialect, const QString &typed);

// The customer cell: code, two blanks, name, two blanks, address, one blank, phone.
QString openRentalCustomerCell(const QString &kode, const QString &nama, const QString &alamat,
                               const QString &telpon);
// The item cell: code, two blanks, name, two blanks, contents, two blanks.
QString openRentalItemCell(const QString &kode, const QString &nama, const QString &isi);

// The list's rows of one statement, numbered from 1 and built in the same pass as the
// read, days out counted up to today. The statement's text is kept as the last one run.
ListRead openRentalRows(Connection &connection, const Statement &statement, const QDate &today);
