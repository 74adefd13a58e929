#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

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
};

// A one-column list of values kept in its own table: shows the list, adds a typed
// value, deletes the selected one after a question. Owned by a dialog, which is told
// when it closes.
class LookupListDialog : public QWidget
{
    Q_OBJECT
public:
    // Makes the list's table in the database when it is missing.
    void BuatTabel();
    // Sets the list's headings, making the table first.
    void Header();
    // Fills the list with the stored values and selects the first.
    void IsiLV1();
    // Add: stores the typed value and refills the list.
    void Tambah();
    // Delete: removes the selected value after a question.
    void Hapus();

    QLineEdit *entry() const { return m_entry; }
    QTableView *list() const { return m_list; }
    ListRowsModel *rows() const { return m_model; }
    // The selected row; -1 when none is.
    int selectedRow() const;

protected:
    LookupListDialog(LookupListConfig config, QWidget *owner, std::function<void()> closed);

    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    LookupListConfig m_config;
    QPointer<QWidget> m_owner;
    std::function<void()> m_closed;
    QTableView *m_list;
    ListRowsModel *m_model;
    QLineEdit *m_entry;
    BubbleButton *m_tambah;
    BubbleButton *m_hapus;
    bool m_closing = false;
};
