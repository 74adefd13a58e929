/*
 * Puts two readers of the same container format behind functions of one shape: each returns
 * whether it got the stream, and fills in the bytes and a reason. The reading proper is done by
 * ours and gsf, and the wrappers around them supply the input from a mapped file or from memory.
 * The speed mode times the mapped wrappers, while check and mangle work on bytes already loaded,
 * so that both readers get exactly the same changed or shortened copy. gsf_init has to come before
 * the first libgsf call and gsf_shutdown after the last.
 */
#include "import/CompoundFile.h"

#include <QElapsedTimer>
#include <QFile>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

// Why the .xls container is read by our own CompoundFile and not by libgsf: both read the
// Workbook (or Book) stream of the same files in one program. Built only where libgsf-1-dev
// is installed.
//   compound_vs_libgsf speed FILE...   seven interleaved rounds, the median of each
//   compound_vs_libgsf check FILE...   whether each reads each file, and the same bytes
//   compound_vs_libgsf mangle FILE...  every byte of the first 4 KiB changed three ways and
//                                      every 97th length cut: what each makes of them (run
//                                      under valgrind to see that neither reads past a file)

namespace {

// An empty reason means success, from open() as well as from stream(), so why is tested after each
// of them. The bytes behind the view need to last only until this returns, as out then holds its
// own copy.
bool ours(QByteArrayView bytes, QByteArray &out, QString &why)
{
    CompoundFile file(bytes);
    why = file.open();
    if (!why.isEmpty())
        return false;
    int entry = file.findStream(QLatin1String("Workbook"));
    if (entry < 0)
        entry = file.findStream(QLatin1String("Book"));
    if (entry < 0) {
        why = QStringLiteral("no workbook stream");
        return false;
    }
    out = file.stream(entry, why);
    // The stream may be the bytes of the file itself.
    out.detach();
    return why.isEmpty();
}

bool oursFromFile(const char *path, QByteArray &out, QString &why)
{
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    uchar *mapped = file.map(0, file.size());
    // A failed mapping is null, and the && then keeps ours from being called. The result must not
    // point into the mapping, which is gone before the caller sees it.
    const bool ok = mapped && ours(QByteArrayView(reinterpret_cast<const char *>(mapped),
                                                  file.size()),
                                   out, why);
    file.unmap(mapped);
    return ok;
}

// The caller keeps its reference to input and still has to release it; the infile and the child
// made here are released before returning.
bool gsf(GsfInput *input, QByteArray &out, QString &why)
{
    GError *error = nullptr;
    GsfInfile *infile = gsf_infile_msole_new(input, &error);
    if (!infile) {
        why = QString::fromUtf8(error ? error->message : "no reason");
        g_clear_error(&error);
        return false;
    }
    GsfInput *child = gsf_infile_child_by_name(infile, "Workbook");
    if (!child)
        child = gsf_infile_child_by_name(infile, "Book");
    bool ok = child != nullptr;
    if (child) {
        const gsf_off_t size = gsf_input_size(child);
        // The buffer gets its full size first because the read writes straight into it. An empty
        // stream counts as read without any call to gsf_input_read.
        out.resize(qsizetype(size));
        ok = size == 0
            || gsf_input_read(child, size, reinterpret_cast<guint8 *>(out.data())) != nullptr;
        g_object_unref(child);
    }
    why = ok ? QString() : QStringLiteral("no workbook stream, or its read failed");
    g_object_unref(infile);
    return ok;
}

bool gsfFromFile(const char *path, QByteArray &out, QString &why)
{
    GError *error = nullptr;
    GsfInput *input = gsf_input_mmap_new(path, &error);
    if (!input) {
        g_clear_error(&error);
        return false;
    }
    const bool ok = gsf(input, out, why);
    g_object_unref(input);
    return ok;
}

// From a copy of exactly the file's size, so that a read past its end shows under valgrind.
bool gsfFromMemory(const QByteArray &bytes, QByteArray &out, QString &why)
{
    // At least one byte is asked for because g_malloc(0) returns NULL. The block must come from
    // g_malloc: the TRUE below hands it to the input, which frees it with g_free.
    auto *copy = static_cast<guint8 *>(g_malloc(size_t(std::max<qsizetype>(bytes.size(), 1))));
    std::memcpy(copy, bytes.constData(), size_t(bytes.size()));
    GsfInput *input = gsf_input_memory_new(copy, bytes.size(), TRUE);
    const bool ok = gsf(input, out, why);
    g_object_unref(input);
    return ok;
}

// A file that cannot be opened gives the same empty array as an empty file: check then passes no
// bytes to both readers, and mangle counts no cases.
QByteArray readFile(const char *path)
{
    QFile file(QFile::decodeName(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Takes a copy, so the sort leaves the caller's order alone. Seven timings give index 7 / 2 = 3,
// the fourth smallest; no timings give -1.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

const char *base(const char *path)
{
    const char *slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::printf("usage: %s speed|check|mangle FILE...\n", argv[0]);
        return 2;
    }
    gsf_init();
    const QByteArray mode = argv[1];
    if (mode == "speed") {
        constexpr int kRounds = 7;
        // Indexed by position in argv, so slots 0 and 1 stay unused.
        std::vector<std::vector<double>> own(argc), library(argc);
        std::vector<qsizetype> sizes(argc, -1);
        for (int round = 0; round < kRounds; ++round) {
            for (int i = 2; i < argc; ++i) {
                for (int turn = 0; turn < 2; ++turn) {
                    // Swaps who goes first: in round 0 ours runs at turn 0, in round 1 libgsf
                    // does. Whoever goes second may find the file already cached, and this shares
                    // out that advantage.
                    const bool ourTurn = (turn == 0) == (round % 2 == 0);
                    QByteArray out;
                    QString why;
                    QElapsedTimer timer;
                    timer.start();
                    const bool ok = ourTurn ? oursFromFile(argv[i], out, why)
                                            : gsfFromFile(argv[i], out, why);
                    (ourTurn ? own : library)[i].push_back(timer.nsecsElapsed() / 1e6);
                    sizes[i] = ok ? out.size() : -1;
                }
            }
        }
        std::printf("%-28s %10s %10s %10s %7s\n", "file", "stream", "ours ms", "libgsf ms",
                    "ratio");
        // The ratio is libgsf's median over ours: 3.0 ms against 1.5 ms prints 2.00, so above 1
        // ours is the faster.
        for (int i = 2; i < argc; ++i)
            std::printf("%-28s %10lld %10.3f %10.3f %7.2f\n", base(argv[i]),
                        static_cast<long long>(sizes[i]), median(own[i]), median(library[i]),
                        median(library[i]) / median(own[i]));
    } else if (mode == "check") {
        for (int i = 2; i < argc; ++i) {
            const QByteArray file = readFile(argv[i]);
            QByteArray a, b;
            QString whyA, whyB;
            const bool okA = ours(file, a, whyA);
            const bool okB = gsfFromMemory(file, b, whyB);
            std::printf("%-28s ours %s | libgsf %s%s\n", base(argv[i]),
                        qPrintable(okA ? QStringLiteral("%1 bytes").arg(a.size()) : whyA),
                        qPrintable(okB ? QStringLiteral("%1 bytes").arg(b.size()) : whyB),
                        okA && okB ? (a == b ? " | the same" : " | DIFFERENT") : "");
        }
    } else if (mode == "mangle") {
        for (int i = 2; i < argc; ++i) {
            const QByteArray original = readFile(argv[i]);
            int cases = 0, bothRefuse = 0, same = 0, differ = 0, onlyLibrary = 0, onlyOurs = 0;
            // Each case lands in exactly one of the five outcome counts, so they add up to cases.
            // The bytes are compared only when both succeed, since a failed read can leave out
            // already resized.
            const auto one = [&](const QByteArray &bytes) {
                QByteArray a, b;
                QString whyA, whyB;
                const bool okA = ours(bytes, a, whyA);
                const bool okB = gsfFromMemory(bytes, b, whyB);
                ++cases;
                if (okA && okB)
                    ++(a == b ? same : differ);
                else if (!okA && !okB)
                    ++bothRefuse;
                else
                    ++(okB ? onlyLibrary : onlyOurs);
            };
            // A file of 9700 bytes gives 4096 * 3 = 12288 changed copies and 100 cuts, from 0 to
            // 9603 bytes, so 12388 cases.
            for (int at = 0; at < std::min<int>(int(original.size()), 4096); ++at) {
                for (const char value : {char(0xFF), char(0x00), char(0x41)}) {
                    // A fresh copy each time, so that a case differs from the file in one byte at
                    // most.
                    QByteArray bytes = original;
                    bytes[at] = value;
                    one(bytes);
                }
            }
            for (qsizetype size = 0; size < original.size(); size += 97)
                one(original.left(size));
            std::printf("%s: %d cases; both refuse %d, both read the same bytes %d, both read "
                        "but differ %d, only libgsf reads %d, only ours reads %d\n",
                        base(argv[i]), cases, bothRefuse, same, differ, onlyLibrary, onlyOurs);
        }
    }
    gsf_shutdown();
    return 0;
}
