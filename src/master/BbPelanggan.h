#pragma once

#include "frames/ListWindow.h"

class QTimer;

// The customer list; it shows for a moment what a delete removed.
class BbPelanggan : public ListWindow
{
    Q_OBJECT
public:
    explicit BbPelanggan(QWidget *parent = nullptr);

    // The delete without questions, which no control starts: the selected customer, when
    // nothing is still open under its code.
    void DELETEHAPUS();

protected:
    void openEntry(bool forAdd, const RecordSet *record) override;
    QString deleteRefusal(const QString &code) const override;
    void afterDelete(const QStringList &cells) override;

private:
    QLabel *m_informasi;
    QTimer *m_timerInformasi;
};

// The list cell of a stored markup: its number and "  %"; a NULL gives an empty cell.
QString markupCell(const QVariant &stored);
