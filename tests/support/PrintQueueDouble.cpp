#include "PrintQueueDouble.h"

#include <QPrinter>

namespace {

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
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(m_owner.spool);
        return printer;
    }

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
