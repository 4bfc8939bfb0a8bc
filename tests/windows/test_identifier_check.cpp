#include "windows/IdentifierLeaveCheck.h"
#include "windows/MainForm.h"
#include "platform/TabStrip.h"
#include "windows/Forms.h"
#include "support/WindowTest.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using platform::MessageBoxSeam;

namespace {

// Moves the focus as the keyboard or mouse would, and lets the deferred check run.
void moveFocus(QWidget* to, Qt::FocusReason reason = Qt::TabFocusReason)
{
    to->setFocus(reason);
    QCoreApplication::sendPostedEvents();
}

MainForm& shownMainForm()
{
    MainForm& main = Forms::mainForm();
    activate(&main);
    return main;
}

} // namespace

class IdentifierCheckTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void messagesOfTheFiveEntries()
    {
        QCOMPARE(IdentifierLeaveCheck::messageText(1),
                 QStringLiteral("「ショートカット識別名」が重複しています。(ショートカット１) "));
        QCOMPARE(IdentifierLeaveCheck::messageText(5),
                 QStringLiteral("「ショートカット識別名」が重複しています。(ショートカット５)"));
        QCOMPARE(IdentifierLeaveCheck::messageTitle(1), QStringLiteral("ショートカット１ エラー"));
        QCOMPARE(IdentifierLeaveCheck::messageTitle(4), QStringLiteral("ショートカット４ エラー"));
    }

    void leavingADuplicateWarnsAndReturnsToTheBox()
    {
        WindowTest t;
        MainForm& main = shownMainForm();
        main.Text2->setText(QStringLiteral("menu2"));
        moveFocus(main.Text2);
        main.selectTab(4);

        moveFocus(main.Text1);

        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::last().text, QStringLiteral("「ショートカット識別名」が重複しています。(ショートカット１) "));
        QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("ショートカット１ エラー"));
        QCOMPARE(MessageBoxSeam::last().style, 48);
        QCOMPARE(main.TabStrip1->selectedTab(), 1);
        QCOMPARE(main.frontPage(), 0);
        QCOMPARE(QApplication::focusWidget(), main.Text2);
        QCOMPARE(main.Text2->selectedText(), QStringLiteral("menu2"));
        QCOMPARE(main.Text2->text(), QStringLiteral("menu2"));

        // Every further attempt to leave brings the warning back.
        moveFocus(main.Command16, Qt::MouseFocusReason);
        QCOMPARE(MessageBoxSeam::shown().size(), 2);
        QCOMPARE(QApplication::focusWidget(), main.Text2);
    }

    void twoDuplicateBoxesDoNotHandTheWarningBackAndForth()
    {
        WindowTest t;
        MainForm& main = shownMainForm();
        main.Text4->setText(QString());
        main.Text6->setText(QString());
        moveFocus(main.Text4);
        moveFocus(main.Text6);
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("ショートカット２ エラー"));
        QCOMPARE(QApplication::focusWidget(), main.Text4);
        QCOMPARE(main.TabStrip1->selectedTab(), 2);
    }

    void noWarningWhenLeavingForQuitOrAllClear_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addRow("quit") << "CmdEnd";
        QTest::addRow("all clear") << "Command9";
    }

    void noWarningWhenLeavingForQuitOrAllClear()
    {
        QFETCH(QString, target);
        WindowTest t;
        MainForm& main = shownMainForm();
        main.Label3->setCaption(QStringLiteral("setup.exe"));
        main.Text10->setText(QStringLiteral("MENU1"));
        moveFocus(main.Text10);
        auto* button = main.findChild<QPushButton*>(target);
        MessageBoxSeam::queueAnswer(platform::MsgAnswer::Yes);
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::sendPostedEvents();

        QCOMPARE(MessageBoxSeam::shown().size(), 1); // only the command's own question
        QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("確認"));
        if (target == QLatin1String("CmdEnd"))
            QVERIFY(t.ends > 0);
        else
            QCOMPARE(main.Text10->text(), QStringLiteral("Menu5"));
    }

    void noWarningForDistinctIdentifiersOrALeaveOfTheWindow()
    {
        WindowTest t;
        MainForm& main = shownMainForm();
        moveFocus(main.Text2);
        moveFocus(main.Text4);
        QVERIFY(MessageBoxSeam::shown().isEmpty());

        main.Text4->setText(QStringLiteral("Menu1"));
        moveFocus(main.Text4);
        // A menu or another window takes the focus from the window, not from the box.
        QFocusEvent leave(QEvent::FocusOut, Qt::PopupFocusReason);
        QCoreApplication::sendEvent(main.Text4, &leave);
        QCoreApplication::sendPostedEvents();
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    // The keyboard's way into the menu bar (Alt alone, Alt+H) is no move to another control:
    // with a duplicate in the box, About, Back and Quit must stay within reach.
    void enteringTheMenuBarIsNoLeave()
    {
        WindowTest t;
        MainForm& main = shownMainForm();
        main.Text4->setText(QStringLiteral("Menu1"));
        moveFocus(main.Text4);

        QTest::keyClick(&main, Qt::Key_Alt, Qt::AltModifier);
        QCoreApplication::sendPostedEvents();
        QVERIFY(MessageBoxSeam::shown().isEmpty());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        moveFocus(main.Text4);

        QTest::keyClick(&main, Qt::Key_H, Qt::AltModifier);
        QCoreApplication::sendPostedEvents();
        QVERIFY(MessageBoxSeam::shown().isEmpty());
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        moveFocus(main.Text4);

        moveFocus(main.menuBar(), Qt::MenuBarFocusReason);
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    void theCheckRunsWithTheShortcutSwitchOff()
    {
        WindowTest t;
        MainForm& main = shownMainForm();
        main.Check3->setChecked(false);
        main.Text6->setText(QStringLiteral("Menu1"));
        moveFocus(main.Text6);
        moveFocus(main.Text8); // entry 1's boxes are disabled with the switch off
        QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("ショートカット３ エラー"));
        QCOMPARE(QApplication::focusWidget(), main.Text6);
    }
};

QTEST_MAIN(IdentifierCheckTest)
#include "test_identifier_check.moc"
