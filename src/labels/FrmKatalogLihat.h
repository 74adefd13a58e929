#pragma once

#include "data/ColumnList.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

// The detail popup of one catalogue entry: eight captions with their values. It blocks
// its owner until it closes, and is unloaded whenever it closes, so that each showing
// starts at "-".
class FrmKatalogLihat : public QWidget
{
    Q_OBJECT
public:
    // onUnload runs once, when the popup closes by its button or its close box.
    explicit FrmKatalogLihat(QWidget *owner = nullptr, std::function<void()> onUnload = {});

    // The values of the entry; a missing entry, column or NULL leaves its label at "-".
    void showEntry(const std::optional<RowValues> &entry);
    // Shown without blocking the caller, centred on the screen.
    void showCentred();

    // The popup's value labels, by their column order: Kode .. Jumlah.
    QLabel *value(const char *name) const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::function<void()> m_onUnload;
};

// The full-screen catalogue's popup: the same layout, texts and fields.
class FrmKatalogLihatFS : public FrmKatalogLihat
{
    Q_OBJECT
public:
    FrmKatalogLihatFS(QWidget *owner, std::function<void()> onUnload);
};

// The stock shown in the popup: the stored text read as a number, in plain form
// ("12 eks" gives "12", an empty text "0").
QString stockAsNumber(const QString &stored);
