#include "print/PrintBackend.h"

#include "base/FileNames.h"
#include "base/Seams.h"
#include "print/PrintSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace {

Printing::BackendFactory &factory()
{
    static Printing::BackendFactory installed;
    return installed;
}

Printing::PdfFileOpener &pdfOpener()
{
    static Printing::PdfFileOpener installed;
    return installed;
}

bool openPdfFile(QFile &file)
{
    if (pdfOpener())
        return pdfOpener()(file);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

// Dots per inch of a PDF, as a high-resolution printer paints.
constexpr int kPdfResolution = 1200;

// A file name may not hold a folder separator.
QString fileBaseName(const QString &name)
{
    QString base = name;
    base.replace(QLatin1Char('/'), QLatin1Char('-'));
    return base.isEmpty() ? QStringLiteral("Cetak") : base;
}

// Paints on the default printer, or into a PDF of the documents folder when there is none.
// The PDF is written under a hidden name and given its own only when complete, so a
// failed printout leaves no file and an earlier one is never written over. It is written
// through a file of ours, whose errors (a full disk) the PDF writer would not report.
class PrinterBackend : public PrintBackend
{
public:
    ~PrinterBackend() override { abort(); }

    QString begin(const PrintJob &job) override
    {
        m_job = job;
        m_queue = Printing::printSystem().defaultQueue();
        const bool toQueue = m_queue.state == PrintQueue::State::Ready
                             || m_queue.state == PrintQueue::State::Paused;
        if (toQueue)
            m_printer = Printing::printSystem().printerFor(m_queue.name);
        if (m_printer) {
            m_printer->setDocName(job.name);
            m_printer->setFullPage(true);
            m_device = m_printer.get();
            m_resolution = m_printer->resolution();
        } else {
            // A queue that turned out to be unreachable is no printer at all.
            if (toQueue)
                m_queue = PrintQueue();
            m_folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            if (m_folder.isEmpty() || !QDir().mkpath(m_folder))
                return QStringLiteral("folder dokumen tidak dapat dibuat");
            const QString reason = reservePartFile();
            if (!reason.isEmpty())
                return reason;
            m_pdfFile.setFileName(m_partFile);
            if (!openPdfFile(m_pdfFile)) {
                const QString why = QStringLiteral("file %1 tidak dapat ditulis: %2")
                                        .arg(QDir::toNativeSeparators(m_partFile),
                                             m_pdfFile.errorString());
                abort();
                return why;
            }
            m_pdf = std::make_unique<QPdfWriter>(&m_pdfFile);
            m_pdf->setResolution(kPdfResolution);
            m_pdf->setTitle(job.name);
            m_pdf->setPageMargins(QMarginsF(0, 0, 0, 0));
            m_device = m_pdf.get();
            m_resolution = kPdfResolution;
        }
        if (job.a4 || m_pdf) {
            m_device->setPageSize(QPageSize(QPageSize::A4));
            m_device->setPageOrientation(QPageLayout::Portrait);
        }
        // An A4 printout also asks the printer for its lowest quality, where it offers a
        // choice; a PDF has none.
        if (job.a4 && m_printer) {
            const QList<int> offered = Printing::printSystem().printQualities(m_queue.name);
            if (!offered.isEmpty())
                Printing::setJobOption(*m_printer, QStringLiteral("print-quality"),
                                       QString::number(*std::min_element(offered.cbegin(),
                                                                         offered.cend())));
        }
        if (!m_painter.begin(m_device)) {
            const QString reason = m_pdf
                                       ? QStringLiteral("file %1 tidak dapat ditulis")
                                             .arg(QDir::toNativeSeparators(m_partFile))
                                       : QStringLiteral("printer %1 tidak menjawab")
                                             .arg(m_queue.name);
            abort();
            return reason;
        }
        return {};
    }

    QString addPage(const PrintedPage &page) override
    {
        if (m_pages > 0 && !m_device->newPage())
            return QStringLiteral("halaman %1 tidak dapat dimulai").arg(page.number);
        ++m_pages;
        Printing::paintPage(m_painter, page, m_resolution / 72.0);
        return {};
    }

    QString finish() override
    {
        if (!m_painter.end())
            return QStringLiteral("pencetakan tidak dapat diselesaikan");
        if (!m_pdf) {
            if (m_queue.state == PrintQueue::State::Paused)
                showMessage(Printing::pausedText(m_queue), {}, MsgIcon::Warning);
            return {};
        }
        m_pdf.reset();
        const QString unwritten = closePdfFile();
        if (!unwritten.isEmpty()) {
            abort();
            return unwritten;
        }
        QFile part(m_partFile);
        // Another printout may take the same name between the choice and the rename.
        for (int attempt = 0; attempt < 10; ++attempt) {
            const QString target = freeFileName(m_folder, fileBaseName(m_job.name),
                                                Seams::clock().now(), QStringLiteral(".pdf"));
            if (part.rename(target)) {
                m_partFile.clear();
                const bool refused = m_queue.state != PrintQueue::State::None;
                showMessage(Printing::pdfReason(m_queue)
                                + QStringLiteral(" Hasil cetak disimpan di: ")
                                + QDir::toNativeSeparators(target),
                            {}, refused ? MsgIcon::Warning : MsgIcon::Information);
                return {};
            }
            if (!fileNameTaken(target))
                break;
        }
        const QString reason = part.errorString();
        abort();
        return reason;
    }

    void abort() override
    {
        if (m_painter.isActive()) {
            if (m_printer && m_printer->outputFormat() == QPrinter::NativeFormat)
                m_printer->abort();
            m_painter.end();
        }
        m_pdf.reset();
        m_pdfFile.close();
        if (!m_partFile.isEmpty()) {
            QFile::remove(m_partFile);
            m_partFile.clear();
        }
    }

private:
    // Writes out what the file still holds; the reason it could not, empty when it did.
    QString closePdfFile()
    {
        const bool flushed = m_pdfFile.flush();
        const QFileDevice::FileError error = m_pdfFile.error();
        const QString why = m_pdfFile.errorString();
        m_pdfFile.close();
        if (flushed && error == QFileDevice::NoError)
            return {};
        if (error == QFileDevice::ResourceError)
            return diskFullText(m_folder);
        return QStringLiteral("file %1 tidak dapat ditulis: %2")
            .arg(QDir::toNativeSeparators(m_partFile), why);
    }

    QString reservePartFile()
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            QFile file(m_folder + QStringLiteral("/.%1 %2.part")
                                      .arg(fileBaseName(m_job.name))
                                      .arg(QRandomGenerator::global()->generate(), 8, 16,
                                           QLatin1Char('0')));
            if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                m_partFile = file.fileName();
                return {};
            }
            if (!fileNameTaken(file.fileName()))
                return QStringLiteral("file tidak dapat dibuat di folder %1: %2")
                    .arg(QDir::toNativeSeparators(m_folder), file.errorString());
        }
        return QStringLiteral("file tidak dapat dibuat di folder %1")
            .arg(QDir::toNativeSeparators(m_folder));
    }

    PrintJob m_job;
    PrintQueue m_queue;
    // Declared before the painter, which must end before the printer goes; the PDF's file
    // before its writer, which writes into it.
    std::unique_ptr<QPrinter> m_printer;
    QFile m_pdfFile;
    std::unique_ptr<QPdfWriter> m_pdf;
    QPagedPaintDevice *m_device = nullptr;
    int m_resolution = kPdfResolution;
    QPainter m_painter;
    QString m_folder;
    QString m_partFile;
    int m_pages = 0;
};

} // namespace

namespace Printing {

void setBackendFactory(BackendFactory f)
{
    factory() = std::move(f);
}

void setPdfFileOpener(PdfFileOpener opener)
{
    pdfOpener() = std::move(opener);
}

std::unique_ptr<PrintBackend> makeBackend()
{
    return factory() ? factory()() : makePrinterBackend();
}

std::unique_ptr<PrintBackend> makePrinterBackend()
{
    return std::make_unique<PrinterBackend>();
}

void paintPage(QPainter &painter, const PrintedPage &page, double dotsPerPoint)
{
    using namespace PageLayout;
    painter.save();
    painter.setPen(Qt::black);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Texts mostly follow one another in the same font: a font set on the painter is
    // resolved for its device anew, so it is set only when the next text asks another.
    const PrintedText *fontOf = nullptr;
    for (const PrintedText &text : page.texts) {
        if (!fontOf || text.faceUsed != fontOf->faceUsed || text.size != fontOf->size
            || text.bold != fontOf->bold || text.italic != fontOf->italic) {
            QFont font(text.faceUsed);
            font.setPointSizeF(text.size);
            font.setBold(text.bold);
            font.setItalic(text.italic);
            font.setHintingPreference(QFont::PreferNoHinting);
            // As measured: no kerning, so each text ends where the next one was placed.
            font.setKerning(false);
            painter.setFont(font);
            fontOf = &text;
        }
        painter.drawText(QPointF((kMargin + text.position.x()) * dotsPerPoint,
                                 (kMargin + text.baseline) * dotsPerPoint),
                         text.text);
    }
    for (const PrintedPicture &picture : page.pictures) {
        const QImage &image = picture.image;
        // A whole number of dots per pixel, so every bar of a code keeps its width.
        const int across = std::max(
            1, int(std::floor(picture.place.width() * dotsPerPoint / image.width() + 1e-9)));
        const int down = std::max(
            1, int(std::floor(picture.place.height() * dotsPerPoint / image.height() + 1e-9)));
        const QRect target(int(std::lround((kMargin + picture.place.x()) * dotsPerPoint)),
                           int(std::lround((kMargin + picture.place.y()) * dotsPerPoint)),
                           image.width() * across, image.height() * down);
        painter.drawImage(target, image);
    }
    painter.restore();
}

} // namespace Printing
