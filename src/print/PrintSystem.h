#pragma once

#include <QList>
#include <QString>

#include <memory>

class QPrinter;

// What the print system says of the default queue before a printout is sent to it.
struct PrintQueue
{
    enum class State {
        None,        // no default printer
        ServiceDown, // the print service does not answer
        Ready,
        Refusing, // exists but does not accept jobs
        Paused,   // accepts jobs but holds them until it is started again
    };
    State state = State::None;
    QString name;
    QString reason; // why it refuses or is paused, as the print system words it
};

// The print system behind the printer backend; tests put a double here, so that no
// printout depends on a print service of the machine.
class PrintSystem
{
public:
    virtual ~PrintSystem() = default;
    virtual PrintQueue defaultQueue() = 0;
    // A printer that sends to the named queue; null when the queue cannot be reached.
    virtual std::unique_ptr<QPrinter> printerFor(const QString &queue) = 0;
    // The print qualities the queue's printer offers, as the print system numbers them
    // (3 draft, 4 normal, 5 high); empty when it offers no choice or cannot be asked.
    virtual QList<int> printQualities(const QString &queue) = 0;
};

namespace Printing {

PrintSystem &printSystem();
// Takes ownership; nullptr puts the machine's print system (CUPS) back.
void setPrintSystem(std::unique_ptr<PrintSystem> system);

// Gives a printer made by printerFor an option for the print system's job, which a
// printer that writes a PDF ignores.
void setJobOption(QPrinter &printer, const QString &name, const QString &value);

// The words that begin the message after a printout went to a PDF instead of the queue.
QString pdfReason(const PrintQueue &queue);
// The message after a printout went to a paused queue.
QString pausedText(const PrintQueue &queue);

} // namespace Printing
