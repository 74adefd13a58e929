// Placeholder so that the program links until the list lands; replaced whole.
#include "money/DdPiutang.h"

#include "data/RecordSet.h"

namespace {
ListWindowConfig placeholderConfig()
{
    ListWindowConfig c;
    c.table = QLatin1String(Tbl::Piutang);
    return c;
}
} // namespace

DdPiutang::DdPiutang(QWidget *parent) : ListWindow(placeholderConfig(), parent) {}
DdPiutang::~DdPiutang() = default;
void DdPiutang::TampilkanPelanggan() {}
void DdPiutang::TampilkanPelangganName() {}
void DdPiutang::Bayar() {}
void DdPiutang::DaftarAngsuran() {}
void DdPiutang::CetakLAPORAN() {}
StoredReceivable DdPiutang::storedRow(int) const { return {}; }
ReceivablesView DdPiutang::view() const { return {}; }
void DdPiutang::Activate() {}
QString DdPiutang::listStatement(QVariantList &) const { return {}; }
Statement DdPiutang::searchQuery(const QString &) const { return {}; }
CompactRows DdPiutang::readRows(RecordSet &, bool) { return CompactRows(1); }
void DdPiutang::afterFill(bool) {}
void DdPiutang::editRow(int) {}
void DdPiutang::openEntry(bool, const RecordSet *) {}
void DdPiutang::resizeEvent(QResizeEvent *event) { ListWindow::resizeEvent(event); }
