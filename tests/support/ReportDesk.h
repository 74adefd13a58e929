#pragma once

#include "DatabaseKinds.h"
#include "TestSeams.h"

#include "frames/Shell.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class FrmUtama;
class ReportWindow;
class QWidget;

// A report window as its tests open it: a fresh database of the running row's kind, the
// clock at 10:00 on 13 December 2026, each operator's rights stored and the main window
// shown for admin.
class ReportDesk
{
public:
    // A row of the server kind opens serverDatabase on the server.
    explicit ReportDesk(const QString &serverDatabase = QStringLiteral("laporan"),
                        MariaDbServer::Sharing sharing = MariaDbServer::Own)
        : m_kind(serverDatabase, sharing)
    {
    }
    ~ReportDesk() { close(); }

    // False when the database, the rights or the main window did not come, with why in
    // error(), or, where the server programs are missing, with skipReason().
    bool open(const QList<QPair<QString, QStringList>> &rights);
    void close();
    const QString &error() const { return m_error; }
    const QString &skipReason() const { return m_skipReason; }

    TestSeams &seams() { return m_seams; }
    FrmUtama *main() const { return m_main; }

    // The window of that class in the main window, or nullptr.
    QWidget *child(const QString &className) const;
    // Opens the window in the main window, as its menu entry does, and gives it.
    QWidget *openChild(const QString &className, const WindowFactory &create);

    template<class T>
    T *window() const
    {
        return qobject_cast<T *>(child(QLatin1String(T::staticMetaObject.className())));
    }
    template<class T>
    T *open()
    {
        openChild(QLatin1String(T::staticMetaObject.className()), [] { return new T; });
        return window<T>();
    }

private:
    KindDatabase m_kind;
    TestSeams m_seams;
    FrmUtama *m_main = nullptr;
    QString m_error;
    QString m_skipReason;
};

// The text of the window's named label.
QString labelText(const QWidget *window, const char *name);

// The cells of column k of a report's list, top to bottom.
QStringList reportColumn(const ReportWindow *window, int k);

// Sets the report's period on its date pickers TxtTanggal1 and TxtTanggal2.
void setReportPeriod(QWidget *window, const QDate &from, const QDate &to);
