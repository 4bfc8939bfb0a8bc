/*
 * Checks that a shortcut identifier which duplicates another entry's is caught when the focus
 * leaves its box. In that case the main window warns once per attempt, brings that entry's tab and
 * page back to the front, and returns the focus to the box with its text selected. Each test
 * drives real focus changes, clicks and keys on the shown main window. It then flushes posted
 * events so the deferred check has run before MessageBoxSeam and ModalSeam are read. The cases
 * cover what counts as a leave (another control, another tab, a quick click or Enter) and what
 * does not (quit, all clear, the menu bar, a focus loss of the whole window).
 */
#include "app/ProgramFlow.h"
#include "support/MainWindowControls.h"
#include "support/WindowTest.h"
#include "ui/FixedWidthTabs.h"
#include "ui/FormHandle.h"
#include "windows/IdentifierLeaveCheck.h"
#include "windows/MainWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using ui::MessageBoxSeam;

namespace {

// Moves the focus as the keyboard or mouse would, and lets the deferred check run.
void moveFocus(QWidget* to, Qt::FocusReason reason = Qt::TabFocusReason)
{
    // Passing the reason on lets callers imitate a Tab, a mouse click or the menu bar, and the
    // tests below expect different outcomes for these.
    to->setFocus(reason);
    QCoreApplication::sendPostedEvents();
}

// Activates the window first, because Qt gives the keyboard focus to a widget only while its
// window is active, and the focus assertions below depend on that.
MainWindow& shownMainWindow()
{
    MainWindow& main = ProgramFlow::mainWindow();
    activate(&main);
    return main;
}

} // namespace

// Each slot except the first opens a WindowTest before getting the main window, and relies on the
// default identifiers Menu1 to Menu5 to make or avoid a clash.
class IdentifierCheckTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The message functions take a zero-based entry index and name the entry one higher with a
    // full-width digit: index 0 gives ショートカット１ and index 4 gives ショートカット５.
    void messagesOfTheFiveEntries()
    {
        // The compare is exact, so the space after the first entry's closing parenthesis, which
        // the fifth entry's text lacks, is part of what is pinned.
        QCOMPARE(IdentifierLeaveCheck::messageText(0),
                 QStringLiteral("「ショートカット識別名」が重複しています。(ショートカット１) "));
        QCOMPARE(IdentifierLeaveCheck::messageText(4),
                 QStringLiteral("「ショートカット識別名」が重複しています。(ショートカット５)"));
        QCOMPARE(IdentifierLeaveCheck::messageTitle(0), QStringLiteral("ショートカット１ エラー"));
        QCOMPARE(IdentifierLeaveCheck::messageTitle(3), QStringLiteral("ショートカット４ エラー"));
    }

    void leavingADuplicateWarnsAndReturnsToTheBox()
    {
        WindowTest t;
        MainWindow& main = shownMainWindow();
        // Lowercase menu2 still clashes with entry 1's default Menu2, so the duplicate test
        // ignores case.
        controlsOf(main).entries[0].identifierBox->setText(QStringLiteral("menu2"));
        moveFocus(controlsOf(main).entries[0].identifierBox);
        // Putting tab 3 in front while entry 0's box keeps the focus lets the test see the warning
        // turn both tab and page back to entry 0.
        main.selectTab(3);

        // Even a move to another control of the same entry counts as a leave.
        moveFocus(controlsOf(main).entries[0].nameBox);

        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::last().text,
                 QStringLiteral("「ショートカット識別名」が重複しています。(ショートカット１) "));
        QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("ショートカット１ エラー"));
        QCOMPARE(MessageBoxSeam::last().style, ui::MsgStyle::Flags(ui::MsgStyle::Exclamation));
        QCOMPARE(controlsOf(main).shortcutTabs->currentIndex(), 0);
        QCOMPARE(main.frontPage(), 0);
        // The box gets the focus back with all of its text selected, and the text stays as typed
        // rather than being reset.
        QCOMPARE(QApplication::focusWidget(), controlsOf(main).entries[0].identifierBox);
        QCOMPARE(controlsOf(main).entries[0].identifierBox->selectedText(), QStringLiteral("menu2"));
        QCOMPARE(controlsOf(main).entries[0].identifierBox->text(), QStringLiteral("menu2"));

        // Every further attempt to leave brings the warning back.
        moveFocus(controlsOf(main).writeButton, Qt::MouseFocusReason);
        // The warning is not suppressed after the first time: the count rises from 1 to 2 and the
        // focus is back in the box.
        QCOMPARE(MessageBoxSeam::shown().size(), 2);
        QCOMPARE(QApplication::focusWidget(), controlsOf(main).entries[0].identifierBox);
    }

    // A click on another tab takes the focus as a click on any control does: the box left
    // holding a duplicate warns, and nothing typed next goes into a page now hidden.
    void clickingAnotherTabIsALeave()
    {
        WindowTest t;
        MainWindow& main = shownMainWindow();
        controlsOf(main).entries[1].identifierBox->setText(QStringLiteral("Menu1"));
        main.selectTab(1);
        moveFocus(controlsOf(main).entries[1].identifierBox);

        // The tab bar is found as a child so the click lands on tab 3 the way a user's would,
        // rather than going through selectTab.
        QTabBar* tabs = controlsOf(main).shortcutTabs->findChild<QTabBar*>();
        QVERIFY(tabs);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
        QCoreApplication::sendPostedEvents();

        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("ショートカット２ エラー"));
        // The clicked tab does not stay selected: both the tab index and the front page remain at
        // entry 1.
        QCOMPARE(controlsOf(main).shortcutTabs->currentIndex(), 1);
        QCOMPARE(main.frontPage(), 1);
        QCOMPARE(QApplication::focusWidget(), controlsOf(main).entries[1].identifierBox);
    }

    // A tap on a touchpad delivers a click's press and release together, before anything the
    // press queued: the warning still comes first, the focus goes back to the box, and the
    // button, whose press only took the focus, does nothing. So with a key typed at once after
    // the focus moved.
    void theWarningComesBeforeAQuickClickActs_data()
    {
        // Four buttons times two ways gives eight rows, named like "a click on writeButton" and
        // "Enter at once on writeButton".
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("byKeyboard");
        for (const char* control : {"previewButton", "writeButton", "backButton", "shortcut1ChooseButton"}) {
            QTest::addRow("a click on %s", control) << control << false;
            QTest::addRow("Enter at once on %s", control) << control << true;
        }
    }

    void theWarningComesBeforeAQuickClickActs()
    {
        QFETCH(QString, control);
        QFETCH(bool, byKeyboard);
        WindowTest t;
        MainWindow& main = shownMainWindow();
        controlsOf(main).entries[0].identifierBox->setText(QStringLiteral("Menu2"));
        moveFocus(controlsOf(main).entries[0].identifierBox);
        auto* button = main.findChild<QPushButton*>(control);
        QVERIFY(button);

        // Giving the button the focus and pressing Return at once puts the key ahead of the posted
        // check, as a fast typist would.
        if (byKeyboard) {
            button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button, Qt::Key_Return);
        } else {
            QTest::mouseClick(button, Qt::LeftButton);
        }
        // Only now does the deferred check run, after the whole click or key has already reached
        // the button.
        QCoreApplication::sendPostedEvents();

        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("ショートカット１ エラー"));
        QCOMPARE(QApplication::focusWidget(), controlsOf(main).entries[0].identifierBox);
        QCOMPARE(ui::ModalSeam::unexpected(), 0); // no window opened
        // The button must not be left pressed down once the warning has taken the focus back.
        QVERIFY(!button->isDown());

        // Once warned, the window takes clicks again.
        controlsOf(main).entries[0].identifierBox->setText(QStringLiteral("Menu1"));
        // With entry 0 back to its own default Menu1 there is no clash, so previewButton must open
        // the preview. The queued handler closes it by reject, and pending dropping to 0 shows the
        // form did open and used it.
        ui::ModalSeam::queue([](ui::Form& preview) { preview.reject(); });
        QTest::mouseClick(controlsOf(main).previewButton, Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(ui::ModalSeam::unexpected(), 0);
        QCOMPARE(ui::ModalSeam::pending(), 0);
        // Still one message: a leave with distinct identifiers raises no further warning.
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
    }

    void twoDuplicateBoxesDoNotHandTheWarningBackAndForth()
    {
        WindowTest t;
        MainWindow& main = shownMainWindow();
        // Two empty identifiers count as duplicates of each other.
        controlsOf(main).entries[1].identifierBox->setText(QString());
        controlsOf(main).entries[2].identifierBox->setText(QString());
        moveFocus(controlsOf(main).entries[1].identifierBox);
        // Leaving entry 1 for entry 2 warns about entry 1. The focus then moving back out of entry
        // 2, which also holds a clash, must not raise a second warning.
        moveFocus(controlsOf(main).entries[2].identifierBox);
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("ショートカット２ エラー"));
        QCOMPARE(QApplication::focusWidget(), controlsOf(main).entries[1].identifierBox);
        QCOMPARE(controlsOf(main).shortcutTabs->currentIndex(), 1);
    }

    void noWarningWhenLeavingForQuitOrAllClear_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addRow("quit") << "quitButton";
        QTest::addRow("all clear") << "allClearButton";
    }

    void noWarningWhenLeavingForQuitOrAllClear()
    {
        QFETCH(QString, target);
        WindowTest t;
        MainWindow& main = shownMainWindow();
        // Gives the document a change before the command runs. The queued Yes answers the
        // command's own question, the one titled 確認.
        main.document().takeAutoplay({.target = QStringLiteral("setup.exe")});
        // MENU1 clashes with entry 0's Menu1 regardless of case.
        controlsOf(main).entries[4].identifierBox->setText(QStringLiteral("MENU1"));
        moveFocus(controlsOf(main).entries[4].identifierBox);
        auto* button = main.findChild<QPushButton*>(target);
        MessageBoxSeam::queueAnswer(ui::MsgAnswer::Yes);
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::sendPostedEvents();

        QCOMPARE(MessageBoxSeam::shown().size(), 1); // only the command's own question
        QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("確認"));
        // Quit is seen through t.ends rising. All clear is seen through entry 4's identifier going
        // back to its default Menu5, which also removes the clash.
        if (target == QLatin1String("quitButton"))
            QVERIFY(t.ends > 0);
        else
            QCOMPARE(controlsOf(main).entries[4].identifierBox->text(), QStringLiteral("Menu5"));
    }

    void noWarningForDistinctIdentifiersOrALeaveOfTheWindow()
    {
        WindowTest t;
        MainWindow& main = shownMainWindow();
        moveFocus(controlsOf(main).entries[0].identifierBox);
        // The default identifiers are all distinct, so moving between boxes warns about nothing.
        moveFocus(controlsOf(main).entries[1].identifierBox);
        QVERIFY(MessageBoxSeam::shown().isEmpty());

        controlsOf(main).entries[1].identifierBox->setText(QStringLiteral("Menu1"));
        moveFocus(controlsOf(main).entries[1].identifierBox);
        // A menu or another window takes the focus from the window, not from the box.
        QFocusEvent leave(QEvent::FocusOut, Qt::PopupFocusReason);
        // Sent straight to the box, this focus-out has no new focus widget, just as when a menu or
        // another window takes the focus.
        QCoreApplication::sendEvent(controlsOf(main).entries[1].identifierBox, &leave);
        QCoreApplication::sendPostedEvents();
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    // The keyboard's way into the menu bar (Alt alone, Alt+H) is no move to another control:
    // with a duplicate in the box, About, Back and Quit must stay within reach.
    void enteringTheMenuBarIsNoLeave()
    {
        WindowTest t;
        MainWindow& main = shownMainWindow();
        controlsOf(main).entries[1].identifierBox->setText(QStringLiteral("Menu1"));
        moveFocus(controlsOf(main).entries[1].identifierBox);

        // Alt pressed alone on the window enters the menu bar from the keyboard.
        QTest::keyClick(&main, Qt::Key_Alt, Qt::AltModifier);
        QCoreApplication::sendPostedEvents();
        QVERIFY(MessageBoxSeam::shown().isEmpty());
        // Escape leaves the menu bar before the next try.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        moveFocus(controlsOf(main).entries[1].identifierBox);

        QTest::keyClick(&main, Qt::Key_H, Qt::AltModifier);
        QCoreApplication::sendPostedEvents();
        QVERIFY(MessageBoxSeam::shown().isEmpty());
        // Alt+H may have opened a menu popup; closing it lets the next focus move reach the
        // window.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        moveFocus(controlsOf(main).entries[1].identifierBox);

        moveFocus(main.menuBar(), Qt::MenuBarFocusReason);
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    void theCheckRunsWithTheShortcutSwitchOff()
    {
        WindowTest t;
        MainWindow& main = shownMainWindow();
        controlsOf(main).shortcutSwitch->setChecked(false);
        // Entry 2's Menu1 still clashes with entry 0's identifier, even though the switch has
        // greyed entry 0 out.
        controlsOf(main).entries[2].identifierBox->setText(QStringLiteral("Menu1"));
        moveFocus(controlsOf(main).entries[2].identifierBox);
        moveFocus(controlsOf(main).entries[3].identifierBox); // entry 1's boxes are disabled with the switch off
        QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("ショートカット３ エラー"));
        QCOMPARE(QApplication::focusWidget(), controlsOf(main).entries[2].identifierBox);
    }
};

QTEST_MAIN(IdentifierCheckTest)
#include "test_identifier_check.moc"
