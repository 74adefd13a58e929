#pragma once

#include "frames/PseudoModalDialog.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>

class BubbleButton;
class QCheckBox;
class QLineEdit;
class QWidget;

// The operator editor: a name, a password typed twice and the rights, saved as a new
// operator or into the operator that the list's Edit chose. Owned by the main window,
// which takes no input while it is open.
class FrmOperator : public PseudoModalDialog
{
    Q_OBJECT
public:
    FrmOperator();

    // The mode is the save button shown; an edit rewrites the row stored under oldName.
    void setNewMode();
    void setEditMode(const QString &oldName);
    // Runs after each successful save, before the editor closes (the list's refill).
    void setSaved(std::function<void()> saved) { m_saved = std::move(saved); }

    // Puts the operator's name in its box.
    void setNama(const QString &name);
    // Ticks the boxes of the right columns that a stored row grants (names in any case).
    void tickGranted(const QHash<QString, QVariant> &row);

    // The box of a right column, or of one of the member boxes that no column reads.
    QCheckBox *box(const QString &name) const { return m_boxes.value(name.toLower()); }

    // Arranges the member-kind groups by the edition word.
    void AturPosisiPELANGGAN();
    // Saves a new operator with the password's hash and the ticked rights.
    void TambahUserBaruFresh();
    // Saves the change of the operator; an empty password keeps the stored one.
    void SimpanUserEdit();

private:
    QCheckBox *addBox(QWidget *parent, const QString &name, const QString &caption,
                      int left, int top, bool windowRight);
    void makeShownRights();
    void makeHiddenRights();
    QSet<QString> tickedColumns() const;
    // The checks both saves share; false when a message refused the save.
    bool checked(const QString &nameMessage, const QString &passwordMessage);
    void finishSave(bool written);

    QLineEdit *m_nama;
    QLineEdit *m_password1;
    QLineEdit *m_password2;
    BubbleButton *m_simpan = nullptr;
    BubbleButton *m_simpanEdit = nullptr;
    QWidget *m_outside = nullptr; // holds the boxes beyond the visible area
    QHash<QString, QCheckBox *> m_boxes; // by lower-case name
    QHash<QString, QWidget *> m_groups;  // the member-kind groups by name
    QString m_oldName;
    std::function<void()> m_saved;
};

// Tops and heights (twips) of the groups FrSiswa, FrGuru, FrMahasiswa, FrDosen and
// FrStaff, in that order, for an edition word.
struct GroupPlace
{
    int top;
    int height;
};
QVector<GroupPlace> memberGroupPlaces(const QString &editionWord, int firstTop);
