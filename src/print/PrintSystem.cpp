/*
 * Asks CUPS about the default queue, builds the QPrinter for a queue, and words the messages for a
 * printout that went to a PDF or waits in a paused queue. One PrintSystem serves the whole
 * process: printSystem() makes the CUPS one when none is installed, and setPrintSystem() replaces
 * it. A queue is named "name" or "name/instance"; defaultQueue() builds that form and
 * printQualities() takes it apart again.
 */
#include "print/PrintSystem.h"

#include <QFileInfo>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

namespace {

// An attribute the destination lacks comes back from CUPS as null, which fromUtf8 turns into a
// null QString, so callers can compare the result without a check of their own.
QString option(const cups_dest_t &dest, const char *name)
{
    return QString::fromUtf8(cupsGetOption(name, dest.num_options, dest.options));
}

// CUPS itself, asked afresh before every printout: a queue can be closed at any time.
class CupsPrintSystem : public PrintSystem
{
public:
    PrintQueue defaultQueue() override
    {
        PrintQueue queue;
        // Gives the connection attempt 5000 ms, so a silent server delays the printout by seconds
        // rather than holding it up. This connection is separate from CUPS_HTTP_DEFAULT and must
        // be closed below.
        http_t *http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC,
                                    cupsEncryption(), 1, 5000, nullptr);
        if (!http) {
            // A machine without the print service has no printer; one whose service is
            // installed or set to another server has a service that is down.
            const QByteArray server(cupsServer());
            // A server name that starts with a slash is the path of a domain socket, so it counts
            // as this machine too. With "localhost" and no cupsd installed the state stays None;
            // with a remote name it becomes ServiceDown either way.
            const bool local = server.startsWith('/') || server == "localhost"
                               || server == "127.0.0.1" || server == "::1";
            if (!local || QFileInfo::exists(QStringLiteral("/usr/sbin/cupsd")))
                queue.state = PrintQueue::State::ServiceDown;
            return queue;
        }
        // A null name asks for the default destination. Without one the queue goes back as it was
        // made, with state None and no name.
        cups_dest_t *dest = cupsGetNamedDest(http, nullptr, nullptr);
        if (dest) {
            queue = queueOf(*dest);
            if (queue.state != PrintQueue::State::Ready) {
                // The extra request is made just for a queue that is not ready. An empty message
                // keeps the reason that queueOf() took from the state keywords.
                const QString message = stateMessage(http, *dest);
                if (!message.isEmpty())
                    queue.reason = message;
            }
            cupsFreeDests(1, dest);
        }
        httpClose(http);
        return queue;
    }

    std::unique_ptr<QPrinter> printerFor(const QString &name) override
    {
        // A name Qt does not know falls back to the default printer; null comes back when there is
        // no default either.
        QPrinterInfo info = QPrinterInfo::printerInfo(name);
        if (info.isNull())
            info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            return nullptr;
        return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }

    QList<int> printQualities(const QString &queue) override
    {
        // "Kasir/draft" gives the name "Kasir" and the instance "draft". Plain "Kasir" gives an
        // empty instance, which is passed as null because CUPS takes null to mean no instance.
        const QByteArray name = queue.section(QLatin1Char('/'), 0, 0).toUtf8();
        const QByteArray instance = queue.section(QLatin1Char('/'), 1).toUtf8();
        cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(),
                                             instance.isEmpty() ? nullptr : instance.constData());
        if (!dest)
            return {};
        QList<int> qualities;
        // The attribute found belongs to the destination info, so its numbers are copied into the
        // list before the info is freed.
        if (cups_dinfo_t *info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
            if (ipp_attribute_t *offered =
                    cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, CUPS_PRINT_QUALITY))
                for (int i = 0; i < ippGetCount(offered); ++i)
                    qualities << ippGetInteger(offered, i);
            cupsFreeDestInfo(info);
        }
        cupsFreeDests(1, dest);
        return qualities;
    }

private:
    // Why the queue was closed or stopped, as its operator gave it; the destination list
    // does not carry it.
    static QString stateMessage(http_t *http, const cups_dest_t &dest)
    {
        const char *uri = cupsGetOption("printer-uri-supported", dest.num_options,
                                        dest.options);
        if (!uri)
            return {};
        ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                     nullptr, "printer-state-message");
        // cupsDoRequest frees the request itself, so just the response is deleted here. A failed
        // request gives a null response, which both ippFindAttribute and ippDelete accept, and the
        // message stays empty.
        ipp_t *response = cupsDoRequest(http, request, "/");
        QString message;
        if (ipp_attribute_t *found =
                ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT))
            message = QString::fromUtf8(ippGetString(found, 0, nullptr)).trimmed();
        ippDelete(response);
        return message;
    }

    static PrintQueue queueOf(const cups_dest_t &dest)
    {
        PrintQueue queue;
        queue.name = QString::fromUtf8(dest.name);
        if (dest.instance)
            queue.name += QLatin1Char('/') + QString::fromUtf8(dest.instance);
        QString reason = option(dest, "printer-state-reasons");
        if (reason == QLatin1String("none"))
            reason.clear();
        // Attributes the server did not give count as a queue that works.
        if (option(dest, "printer-is-accepting-jobs").compare(QLatin1String("false"),
                                                               Qt::CaseInsensitive)
            == 0) {
            // Tested before the paused state, so a queue that is both closed and stopped counts as
            // Refusing: it would not even hold a job for later.
            queue.state = PrintQueue::State::Refusing;
            queue.reason = reason;
        } else if (option(dest, "printer-state") == QLatin1String("5")) {
            // IPP numbers the printer state "stopped" as 5, and CUPS hands it over as text.
            queue.state = PrintQueue::State::Paused;
            queue.reason = reason;
        } else {
            queue.state = PrintQueue::State::Ready;
        }
        return queue;
    }
};

std::unique_ptr<PrintSystem> &installed()
{
    // Empty until printSystem() is first called, and again after setPrintSystem(nullptr); the next
    // printSystem() call then makes a new CupsPrintSystem.
    static std::unique_ptr<PrintSystem> system;
    return system;
}

} // namespace

namespace Printing {

PrintSystem &printSystem()
{
    if (!installed())
        installed() = std::make_unique<CupsPrintSystem>();
    return *installed();
}

void setPrintSystem(std::unique_ptr<PrintSystem> system)
{
    // Destroys the system installed before, so a reference taken earlier from printSystem() must
    // not be used after this.
    installed() = std::move(system);
}

void setJobOption(QPrinter &printer, const QString &name, const QString &value)
{
    // The key under which Qt's CUPS engine keeps the options it hands the print system
    // with the job: names and values in turn.
    const auto key = QPrintEngine::PrintEnginePropertyKey(0xfe00);
    QPrintEngine *engine = printer.printEngine();
    if (!engine)
        return;
    QStringList options = engine->property(key).toStringList();
    // Names sit at even places and values at odd ones, so an odd match is a value that happens to
    // read like the name. In {"media", "A4", "sides", "one-sided"}, "sides" is found at 2 and the
    // value at 3 is replaced; a name not found is appended with its value.
    const qsizetype at = options.indexOf(name);
    if (at >= 0 && at % 2 == 0 && at + 1 < options.size())
        options[at + 1] = value;
    else
        options << name << value;
    engine->setProperty(key, options);
}

QString pdfReason(const PrintQueue &queue)
{
    switch (queue.state) {
    case PrintQueue::State::ServiceDown:
        return QStringLiteral("Layanan cetak (CUPS) tidak berjalan.");
    case PrintQueue::State::Refusing:
        // Both texts go in through one arg() call, so a "%2" inside the queue's name is not taken
        // for a placeholder.
        return QStringLiteral("Printer %1 tidak menerima pekerjaan cetak: %2.")
            .arg(queue.name,
                 queue.reason.isEmpty() ? QStringLiteral("antrean ditutup") : queue.reason);
    default:
        return QStringLiteral("Tidak ada printer.");
    }
}

QString pausedText(const PrintQueue &queue)
{
    // For the queue "Kasir" the reason "Paused" adds nothing, while "kertas habis" adds " (kertas
    // habis)" before the colon.
    QString text = QStringLiteral("Printer %1 sedang dihentikan").arg(queue.name);
    // The bare word of the state says nothing more than the message does.
    if (!queue.reason.isEmpty()
        && queue.reason.compare(QLatin1String("paused"), Qt::CaseInsensitive) != 0)
        text += QStringLiteral(" (%1)").arg(queue.reason);
    return text + QStringLiteral(": hasil cetak menunggu di antrean dan dicetak setelah "
                                 "printer dijalankan lagi.");
}

} // namespace Printing
