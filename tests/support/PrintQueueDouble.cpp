#include "PrintQueueDouble.h"

#include <QPrintEngine>
#include <QPrinter>

namespace {

// The key under which a printer keeps the options it hands the print system with its job.
const auto kJobOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// Keeps the job's options where the test reads them and leaves the rest to a PDF printer.
class KeepingEngine : public QPrintEngine
{
public:
    // The printer's engine is asked for each time: setting its format makes a new one.
    KeepingEngine(QPrinter &pdf, QStringList &options) : m_printer(pdf), m_options(options) {}

    void setProperty(PrintEnginePropertyKey key, const QVariant &value) override
    {
        if (key == kJobOptions)
            m_options = value.toStringList();
        else
            pdf()->setProperty(key, value);
    }
    QVariant property(PrintEnginePropertyKey key) const override
    {
        return key == kJobOptions ? QVariant(m_options) : pdf()->property(key);
    }
    bool newPage() override { return pdf()->newPage(); }
    bool abort() override { return pdf()->abort(); }
    int metric(QPaintDevice::PaintDeviceMetric metric) const override
    {
        return pdf()->metric(metric);
    }
    QPrinter::PrinterState printerState() const override { return pdf()->printerState(); }

private:
    QPrintEngine *pdf() const { return m_printer.printEngine(); }

    QPrinter &m_printer;
    QStringList &m_options;
};

// A PDF printer's engines, made before the printer that uses them and gone after it.
struct SpoolEngines
{
    SpoolEngines(const QString &spool, QStringList &options) : engine(pdf, options)
    {
        options.clear();
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(spool);
    }

    QPrinter pdf{QPrinter::HighResolution};
    KeepingEngine engine;
};

// Writes its job as a PDF into the spool file, as a queue's printer would print it.
class SpoolPrinter : private SpoolEngines, public QPrinter
{
public:
    SpoolPrinter(const QString &spool, QStringList &options)
        : SpoolEngines(spool, options), QPrinter(QPrinter::HighResolution)
    {
        setOutputFormat(QPrinter::PdfFormat);
        setEngines(&engine, pdf.paintEngine());
    }
};

class DoubleSystem : public PrintSystem
{
public:
    explicit DoubleSystem(PrintQueueDouble &owner) : m_owner(owner) {}

    PrintQueue defaultQueue() override { return m_owner.queue; }

    std::unique_ptr<QPrinter> printerFor(const QString &name) override
    {
        m_owner.asked << name;
        if (m_owner.spool.isEmpty())
            return nullptr;
        return std::make_unique<SpoolPrinter>(m_owner.spool, m_owner.jobOptions);
    }

    QList<int> printQualities(const QString &) override { return m_owner.qualities; }

private:
    PrintQueueDouble &m_owner;
};

} // namespace

PrintQueueDouble::PrintQueueDouble(const PrintQueue &queue, const QString &spool)
    : queue(queue)
    , spool(spool)
{
    Printing::setPrintSystem(std::make_unique<DoubleSystem>(*this));
}

PrintQueueDouble::~PrintQueueDouble()
{
    Printing::setPrintSystem(nullptr);
}
