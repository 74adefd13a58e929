#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <qnamespace.h>

struct QMetaObject;
class QStandardItemModel;
class QTableView;
class QWidget;

// How the tests read and drive the report-style lists of the working windows.

// The control that has the focus in the window's top-level window, active or not; a
// widget of no window when none has it.
QWidget *focusedIn(QWidget *window);

// Selects a row of a list by a click on its second cell, then double-clicks it.
void doubleClickListRow(QTableView *list, int row);

// The cells of one column of a list's rows, top to bottom.
QStringList modelColumn(const QStandardItemModel *model, int column);

// The number of rows of a table on the shared connection; -1 when it cannot be read.
int tableRowCount(const QString &table);

// How many shown top-level windows are of this class (or derive from it).
int visibleWindowsOf(const QMetaObject &type);

// Every cell of the window's named list as it shows them, row by row; no rows when the
// window has no such list.
QList<QStringList> viewRows(QWidget *window, const char *name = "LV1");

// The cells of one column of the window's named list as shown, top to bottom.
QStringList viewColumn(QWidget *window, int column, const char *name = "LV1");

// The horizontal alignment each heading of a list is drawn with, left to right: the
// model's own where it gives one, else the heading row's default.
QList<Qt::Alignment> headingAlignments(const QTableView *list);
