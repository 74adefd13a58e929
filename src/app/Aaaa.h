#pragma once

#include <QWidget>

// The hidden start window: loaded first, never shown, kept until the process ends.
class Aaaa : public QWidget
{
    Q_OBJECT
public:
    explicit Aaaa(QWidget *parent = nullptr);
    void load();
};
