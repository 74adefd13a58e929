#pragma once

#include "print/PrintedPage.h"

#include <QString>

#include <functional>
#include <memory>

class QFile;
class QPainter;

// What a backend is told when the first sheet of a printout is ready.
struct PrintJob
{
    QString name; // the printout's name, which also names its PDF
    bool a4 = false;
};

// Receives the sheets of one printout as they are finished. Each step returns the
// reason it failed, empty on success; after a failure only abort() is called.
class PrintBackend
{
public:
    virtual ~PrintBackend() = default;
    virtual QString begin(const PrintJob &job) = 0;
    virtual QString addPage(const PrintedPage &page) = 0;
    virtual QString finish() = 0;
    // Drops whatever was sent so far: nothing comes out.
    virtual void abort() = 0;
};

namespace Printing {

using BackendFactory = std::function<std::unique_ptr<PrintBackend>()>;

// Tests put a recorder here; an empty factory puts the real backend back.
void setBackendFactory(BackendFactory factory);
// Opens the file that a PDF printout is written into, named for it, for writing; tests put
// one here that opens another in its place (/dev/full). An empty one puts the real back.
using PdfFileOpener = std::function<bool(QFile &file)>;
void setPdfFileOpener(PdfFileOpener opener);

// A backend for a new printout.
std::unique_ptr<PrintBackend> makeBackend();

// The backend that paints on the default printer, or, without one, into a PDF in the
// user's documents folder, whose place it then tells the user.
std::unique_ptr<PrintBackend> makePrinterBackend();

// Paints a sheet on a device whose origin is the paper's top-left corner, at
// dotsPerPoint device dots per point. Pictures get a whole number of dots per pixel.
void paintPage(QPainter &painter, const PrintedPage &page, double dotsPerPoint);

} // namespace Printing
