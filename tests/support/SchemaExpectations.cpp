/*
 * Writes out the table layout that a database is compared with. expectedTables() joins literal
 * column lists with the lists that rights() and nilai() build, and the other functions name
 * columns with a special role as TABLE.Column. Nothing here reads a database.
 */
#include "SchemaExpectations.h"

namespace {

// The permission columns of MASTERUSER in table order. Each of the 11 names in withAbc gives four
// columns, so Barang gives Barang, BarangA, BarangB and BarangC, 44 in all. Then come 5 single
// ones, 5 more names by four, and 6 single ones: 75 columns.
QStringList rights()
{
    QStringList columns;
    const QStringList withAbc = {"Barang", "suplier", "pelanggan", "dokter", "etiket", "Sales",
                                 "pembelian", "penjualan", "hutang", "piutang", "kas"};
    for (const QString &r : withAbc)
        columns << r << r + "A" << r + "B" << r + "C";
    columns << "laporan" << "backoffice" << "kalkulator" << "psw" << "pengaturan";
    for (const QString &r : QStringList{"Mahasiswa", "Dosen", "Staff", "Siswa", "Guru"})
        columns << r << r + "A" << r + "B" << r + "C";
    columns << "SEWA" << "Kembali" << "DataSewa" << "Katalog" << "Presensi" << "Kartu";
    return columns;
}

QStringList nilai()
{
    QStringList columns = {"Jenis"};
    // Two digits with a zero in front: 1 gives Nilai01 and 20 gives Nilai20. With Jenis that makes
    // the 21 columns of Pengaturan.
    for (int i = 1; i <= 20; ++i)
        columns << QStringLiteral("Nilai%1").arg(i, 2, 10, QLatin1Char('0'));
    return columns;
}

} // namespace

QVector<ExpectedTable> expectedTables()
{
    // These 5 and the 75 of rights() make the 80 stated for MASTERUSER.
    const QStringList user = QStringList{"Kode", "Nama", "Alamat", "telpon", "Password"} + rights();
    // Both income tables share this list, so a change here changes what is expected of both.
    const QStringList income = {"Tanggal", "KodeTransaksi", "KodePELANGGAN", "Item", "Total",
                                "Operator"};
    // The count stands beside each list and is not computed from it, so a column added to the list
    // alone no longer agrees with its count.
    return {
        {"MASTERUSER", 80, "Nama", user},
        {"MASTERBARANG", 11, "Kode",
         {"Kode", "Nama", "Isi", "HargaPokok", "HargaJual", "Status", "PelangganKode",
          "PelangganNama", "PelangganAlamat", "PelangganTelpon", "TanggalSewa"}},
        {"MASTERPELANGGAN", 10, "Kode",
         {"Kode", "Nama", "Alamat", "Telpon", "keterangan", "Markup", "Rating", "RatingItem",
          "RatingTanggal1", "RatingTanggal2"}},
        {"KELAS", 1, "KELAS", {"KELAS"}},
        {"DATASEWA", 11, "",
         {"Faktur", "PelangganKode", "PelangganNama", "PelangganAlamat", "PelangganTelpon",
          "BarangKode", "BarangNama", "BarangIsi", "HargaSewa", "TanggalSewa", "KodeKhusus"}},
        {"TEMP_DATASEWA", 1, "KODEKHUSUS", {"KODEKHUSUS"}},
        {"TEMPORER_KEMBALI1", 5, "",
         {"PelangganKode", "PelangganNama", "BarangKode", "BarangNama", "BarangIsi"}},
        {"TEMPORER_KEMBALI2", 8, "",
         {"PelangganKode", "PelangganNama", "BarangKode", "BarangNama", "BarangIsi", "HargaSewa",
          "TanggalSewa", "KodeKhusus"}},
        {"PENDAPATANSEWA", 6, "", income},
        {"PENDAPATANDENDA", 6, "", income},
        {"TRS", 3, "", {"Kode", "Nilai", "Tanggal"}},
        {"TRK", 2, "", {"Kode", "Tanggal"}},
        {"Kas", 10, "",
         {"Faktur", "Tanggal", "Waktu", "Kategori", "Pemasukan", "Pengeluaran", "Keterangan",
          "Operator", "Status", "PemasukanPengeluaran"}},
        {"KasKategori1", 1, "Nilai", {"Nilai"}},
        {"KasKategori2", 1, "Nilai", {"Nilai"}},
        {"Piutang", 13, "",
         {"Faktur", "Tanggal", "Waktu", "Tempo", "JatuhTempo", "PelangganKode", "PelangganNama",
          "PiutangAwal", "PiutangDibayar", "Piutang", "Keterangan", "Operator", "Status"}},
        {"BayarPiutang", 8, "",
         {"Faktur", "Tanggal", "Waktu", "FakturPiutang", "PelangganKode", "PelangganNama",
          "Tunai", "Operator"}},
        {"PRESENSI", 11, "",
         {"Kode", "Nama", "Kelas", "Fakultas", "Jurusan", "Prodi", "Alamat", "Tanggal", "Waktu",
          "Status", "Keterangan"}},
        {"Pengaturan", 21, "Jenis", nilai()},
        {"LOGLOGIN", 4, "", {"TANGGAL", "Nama", "WAKTU", "STATUS"}},
        {"LaporanSirkulasi", 8, "",
         {"TANGGAL", "WAKTU", "KodeTransaksi", "KodePELANGGAN", "NamaPELANGGAN",
          "JenisSirkulasi", "JumlahItem", "Operator"}},
    };
}

QStringList expectedDateTimeColumns()
{
    // The names alone do not decide this list: the Tanggal columns of PENDAPATANSEWA and
    // PENDAPATANDENDA and the TANGGAL of LOGLOGIN are not in it.
    return {"MASTERBARANG.TanggalSewa", "MASTERPELANGGAN.RatingTanggal1",
            "MASTERPELANGGAN.RatingTanggal2", "DATASEWA.TanggalSewa",
            "TEMPORER_KEMBALI2.TanggalSewa", "TRS.Tanggal", "TRK.Tanggal", "Kas.Tanggal",
            "Kas.Waktu", "Piutang.Tanggal", "Piutang.Waktu", "Piutang.JatuhTempo",
            "BayarPiutang.Tanggal", "BayarPiutang.Waktu", "PRESENSI.Tanggal", "PRESENSI.Waktu",
            "LOGLOGIN.WAKTU", "LaporanSirkulasi.TANGGAL", "LaporanSirkulasi.WAKTU"};
}

QStringList expectedLongTextColumns()
{
    // The spelling follows expectedTables(), hence the small k for MASTERPELANGGAN.
    return {"MASTERPELANGGAN.keterangan", "Kas.Keterangan", "Piutang.Keterangan",
            "PRESENSI.Keterangan"};
}

QStringList expectedServerIndexColumns()
{
    // This column is not among the two that expectedTables() gives for TRK.
    return {"TRK.TRK_KodeNomor"};
}
