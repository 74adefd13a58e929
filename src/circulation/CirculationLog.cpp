/*
 * Builds the insert for one row of the circulation log and hands it back to the caller as a
 * Statement.
 */
#include "circulation/CirculationLog.h"

#include "data/Names.h"

Statement circulationLogStatement(const QString &day, const QString &moment,
                                  const QString &number, const QString &customerCode,
                                  const QString &customerName, const QString &kind,
                                  qsizetype items, const QString &operatorName)
{
    // The texts go in as passed, with no check or reformatting here; only the count is converted,
    // so 3 items become the text "3".
    return insertStatement(QLatin1String(Tbl::LaporanSirkulasi),
                           ColumnValues()
                               .set(Col::TANGGAL, day)
                               .set(Col::WAKTU, moment)
                               .set(Col::KodeTransaksi, number)
                               .set(Col::KodePELANGGAN, customerCode)
                               .set(Col::NamaPELANGGAN, customerName)
                               .set(Col::JenisSirkulasi, kind)
                               .set(Col::JumlahItem, QString::number(items))
                               .set(Col::Operator, operatorName));
}
