#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class AaBarangInput;
class BubbleButton;
class ListRowsModel;
class QLineEdit;
class QTableView;

// What one lookup list keeps and how its window is laid out; measures in twips.
struct LookupListConfig
{
    QString table;
    QString column; // the table's one column, its key
    QString entryName;
    QString heading;
    QString emptyMessage;
    QString deletedMessage;
    QSize size;
    QRect list;
    QPoint entry;
    QPoint add;
    QPoint remove;
    bool refreshesSources = false; // closing makes the item dialog read its sources again
};

// A one-column list of values kept in its own table: shows the list, adds a typed
// value, deletes the selected one after a question. Owned by the item dialog.
class LookupListDialog : public QWidget
{
    Q_OBJECT
public:
    void BuatTabel();
    void Header();
    void IsiLV1();
    void Tambah();
    void Hapus();

    QLineEdit *entry() const { return m_entry; }
    QTableView *list() const { return m_list; }
    ListRowsModel *rows() const { return m_model; }
    // The selected row; -1 when none is.
    int selectedRow() const;

protected:
    LookupListDialog(LookupListConfig config, AaBarangInput *owner);

    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    LookupListConfig m_config;
    QPointer<AaBarangInput> m_owner;
    QTableView *m_list;
    ListRowsModel *m_model;
    QLineEdit *m_entry;
    BubbleButton *m_tambah;
    BubbleButton *m_hapus;
    bool m_closing = false;
};
