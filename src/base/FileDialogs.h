#pragma once

#include "base/Seams.h"

#include <QFileDialog>

#include <memory>

// The file dialog the program shows. It tells files apart by their names only: reading a
// file's content to guess its type would open the database file, and on Linux closing
// any handle of a file drops every lock the process holds on it.
std::unique_ptr<QFileDialog> newFileDialog(QWidget *parent, const FileDialogRequest &request,
                                           QFileDialog::AcceptMode mode);

// Where a dialog asked for the folder or name given starts: an empty one in the documents
// folder, where the program writes its files, and a bare name in that folder.
QString fileDialogStart(const QString &asked);

// Shows the dialog and gives the chosen path, empty when cancelled.
QString chooseFile(QWidget *parent, const FileDialogRequest &request,
                   QFileDialog::AcceptMode mode);
