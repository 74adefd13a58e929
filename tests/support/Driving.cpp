/*
 * Drives windows through simulated mouse and key events and reads back what they show. Controls
 * are found by object name below the given window, and the helpers that use QVERIFY2, QCOMPARE or
 * QFAIL record a failure in the running test and return. Such a failure ends only the helper, so a
 * caller that must not go on has to check for it. The other helpers report through their return
 * value.
 */
#include "Driving.h"

#include "admin/RegionalSettings.h"
#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "app/StartupScreensImpl.h"
#include "app/frmLogin.h"
#include "frames/Windows.h"
#include "frames/ListWindow.h"
#include "ui/BubbleButton.h"
#include "ui/RibbonBar.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

// deleteLater() only posts an event, which otherwise waits for the event loop; sending the posted
// events of this type deletes the widgets before the call returns.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void clickAtCentre(QWidget *window, const char *name)
{
    QVERIFY2(window, name);
    auto *button = window->findChild<BubbleButton *>(QLatin1String(name));
    QVERIFY2(button, name);
    // Visible relative to the window: this also holds while the window itself is not shown, as
    // long as nothing between the two is hidden.
    QVERIFY2(button->isVisibleTo(window), name);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void typeInto(QWidget *window, const char *name, const QString &text)
{
    QVERIFY2(window, name);
    QWidget *field = window->findChild<QWidget *>(QLatin1String(name));
    QVERIFY2(field, name);
    if (auto *combo = qobject_cast<QComboBox *>(field)) {
        QVERIFY2(combo->lineEdit(), name);
        // The text of an editable list box lives in its inner line edit, so the keys go there; a
        // list box without one has already failed above.
        field = combo->lineEdit();
    }
    field->setFocus();
    if (auto *edit = qobject_cast<QLineEdit *>(field)) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // Proves that the old text went, since the new text would otherwise be added to what is
        // left, as in a read-only field.
        QCOMPARE(edit->text(), QString());
    } else if (auto *notes = qobject_cast<QPlainTextEdit *>(field)) {
        notes->selectAll();
        QTest::keyClick(notes, Qt::Key_Delete);
        QCOMPARE(notes->toPlainText(), QString());
    } else {
        QFAIL(name);
    }
    typeCharacters(field, text);
}

void typeCharacters(QWidget *field, const QString &text)
{
    // Going by whole code points keeps an emoji together: in UTF-16 it is two surrogates, which
    // would arrive as two broken key presses.
    for (const char32_t point : text.toUcs4()) {
        if (point < 0x80)
            QTest::keyClick(field, char(point));
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown,
                                QString::fromUcs4(&point, 1), Qt::NoModifier);
    }
}

void chooseEntry(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->showPopup();
    // The popup must be showing before its rows have a place to click, and the wait at the end
    // lets the choice finish before the caller reads it.
    QAbstractItemView *view = combo->view();
    QTRY_VERIFY(view->isVisible());
    // An entry below the popup's shown rows is scrolled to, as the wheel would.
    view->scrollTo(view->model()->index(index, 0));
    const QRect place = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, place.center());
    QTRY_VERIFY(!view->isVisible());
}

bool clickRibbon(RibbonBar *bar, const QString &key)
{
    for (const RibbonButtonGeometry &button : bar->categoryGeometry().buttons) {
        // A negative entry has no counterpart in buttons(), so it is passed over before the index
        // is used.
        if (button.entry < 0 || bar->buttons().at(button.entry).id != key)
            continue;
        QTest::mouseClick(bar, Qt::LeftButton, {}, RibbonBar::toPixels(button.hit).center());
        return true;
    }
    return false;
}

QStringList listColumn(const ListWindow *list, int k)
{
    QStringList cells;
    for (int r = 0; r < list->rows()->rowCount(); ++r)
        cells << list->rows()->cell(r, k);
    return cells;
}

FrmUtama *openMainWindowAs(const QString &operatorName, const QString &brandWord,
                           const QString &editionWord)
{
    // The program state is filled before the window is created and loaded, so that both steps find
    // the operator and the titles in place.
    ProgramState &s = programState();
    s.BuiltInTitle = QStringLiteral("TIRVALO VIDAVA [VEDARUZ]");
    s.BrandWord = brandWord;
    s.EditionWord = editionWord;
    s.CurrentOperatorName = operatorName;
    RegionalSettings::setLocaleName(QStringLiteral("en_US"));
    FrmUtama *main = Windows::instance<FrmUtama>();
    main->load();
    main->show();
    return main;
}

QStringList focusChain(QWidget *window, QWidget *first, int count)
{
    QStringList chain;
    QWidget *w = first;
    for (int i = 0; i < count; ++i) {
        chain << w->objectName();
        // Skips unnamed widgets and those nested deeper than the window's direct children, such as
        // the line edit inside a list box. The chain is a ring, so a count above the number of
        // matching controls repeats names; the window needs at least one such control for the loop
        // to end.
        do
            w = w->nextInFocusChain();
        while (w->objectName().isEmpty() || w->parentWidget() != window);
    }
    return chain;
}

QStringList unreachableControls(QWidget *window, const QStringList &names)
{
    QStringList unreachable;
    for (const QString &name : names) {
        auto *control = window->findChild<QWidget *>(name);
        if (!control) {
            unreachable << name + QStringLiteral(" (missing)");
            continue;
        }
        // For a control 100 wide and 20 high the points tried are (49, 9), (96, 10) and (4, 10),
        // so a widget covering just one end is noticed too.
        const QPoint right(control->width() - 4, control->height() / 2);
        const QList<QPoint> points =
            qobject_cast<QDateEdit *>(control)
                ? QList<QPoint>{right}
                : QList<QPoint>{control->rect().center(), right,
                                QPoint(4, control->height() / 2)};
        for (const QPoint &at : points) {
            QWidget *hit = window->childAt(control->mapTo(window, at));
            // A hit on a child of the control counts as reaching it. No hit at all, as for a
            // hidden control, counts as unreachable.
            if (hit != control && !control->isAncestorOf(hit)) {
                unreachable << name;
                // One covered point is enough, and stopping here lists the name only once.
                break;
            }
        }
    }
    return unreachable;
}

void tickBox(QWidget *window, const char *name, bool ticked)
{
    auto *box = window->findChild<QCheckBox *>(QLatin1String(name));
    QVERIFY2(box && box->isVisible(), name);
    // A click toggles, so it is sent only when the state differs. It lands near the left edge
    // because a check box ignores clicks beyond its mark and label, where the centre of a wide one
    // may lie.
    if (box->isChecked() != ticked)
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QVERIFY2(box->isChecked() == ticked, name);
}

FrmUtama *logIn(const QString &operatorName, const QString &password)
{
    RealStartupScreens().showLogin();
    auto *login = Windows::find<frmLogin>();
    if (!login || !login->isVisible())
        return nullptr;
    auto *name = login->findChild<QComboBox *>(QStringLiteral("TxtNama"));
    auto *pass = login->findChild<QLineEdit *>(QStringLiteral("TxtPassword"));
    if (!name || !name->lineEdit() || !pass)
        return nullptr;
    name->lineEdit()->clear();
    QTest::keyClicks(name->lineEdit(), operatorName);
    pass->clear();
    QTest::keyClicks(pass, password);
    auto *button = login->findChild<BubbleButton *>(QStringLiteral("CmdLogin"));
    if (!button)
        return nullptr;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    // Deletes a login window that closed itself, so that it does not linger into the test.
    flushDeletes();
    FrmUtama *main = Windows::find<FrmUtama>();
    // A refused sign-in leaves no visible main window and so gives nullptr.
    return main && main->isVisible() ? main : nullptr;
}

void verifyHeaderLabels(QWidget *window, const QStringList &shown, int left, qreal points)
{
    QCOMPARE(shown.size(), 3);
    // The tops belong to TxtHeader01, 02 and 03 in that order; the label names count from 1 while
    // the arrays count from 0.
    const int tops[] = {40, 64, 88};
    for (int i = 0; i < 3; ++i) {
        auto *label = window->findChild<QLabel *>(QStringLiteral("TxtHeader0%1").arg(i + 1));
        QVERIFY(label);
        QCOMPARE(label->text(), shown.at(i));
        QCOMPARE(label->pos(), QPoint(left, tops[i]));
        QVERIFY(label->font().bold());
        if (points > 0)
            QCOMPARE(label->font().pointSizeF(), points);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    }
}

void headerLineCases(const QStringList &untrimmed)
{
    QTest::addColumn<bool>("hasRow");
    QTest::addColumn<QVariantList>("stored");
    QTest::addColumn<QStringList>("shown");
    // A NULL and a missing settings row are both expected as five blanks, while a stored empty
    // text is expected to stay empty. The second case holds both kinds in one row to keep them
    // apart.
    const QString blanks = QStringLiteral("     ");
    QVariantList stored;
    for (const QString &value : untrimmed)
        stored << value;
    QTest::newRow("three lines, untrimmed") << true << stored << untrimmed;
    QTest::newRow("an empty value and a NULL")
        << true << QVariantList{"Toko", "", QVariant(QMetaType(QMetaType::QString))}
        << QStringList{"Toko", "", blanks};
    QTest::newRow("no settings row") << false << QVariantList{}
                                     << QStringList{blanks, blanks, blanks};
}
