#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class BubbleButton;
class ListRowsModel;
class QLineEdit;
class QTableView;

// The income and expense categories side by side, each added to or removed from its
// own list; owned by the cash entry dialog, which is told when it closes.
class FrmKasInputKategori : public QWidget
{
    Q_OBJECT
public:
    explicit FrmKasInputKategori(QWidget *owner = nullptr, std::function<void()> closed = {});

    // Fills LV1 with the income categories.
    void IsiLV1();
    // Fills LV2 with the expense categories.
    void IsiLV2();
    // list 1 is the income half, 2 the expense half.
    // Adds the typed category to that list.
    void Tambah(int list);
    // Deletes the selected category of that list after a question.
    void Hapus(int list);

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Half
    {
        QTableView *list = nullptr;
        ListRowsModel *rows = nullptr;
        QLineEdit *entry = nullptr;
        BubbleButton *tambah = nullptr;
        BubbleButton *hapus = nullptr;
    };
    void fill(int list);
    Half &half(int list) { return m_halves[list == 2 ? 1 : 0]; }

    Half m_halves[2];
    QPointer<QWidget> m_owner;
    std::function<void()> m_closed;
    bool m_closing = false;
};
