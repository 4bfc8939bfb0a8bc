/*
 * Checks MainForm, reached through Forms::mainForm and its own member names, right after loading
 * and under edits. The areas covered are tab captions and default identifiers, menu texts and
 * shortcuts, switches that grey their sections, the SettingsChanged flag, focus moves between
 * pages, the settings fed to BuildAutorunText, paste filtering and the help file path. Tab numbers
 * here start at 1 while frontPage counts pages from 0, so selectTab(3) brings page 2 to the front.
 * Each test builds a WindowTest first and then reads state straight off the form's controls.
 */
#include "model/AutorunText.h"
#include "windows/MainForm.h"
#include "platform/Application.h"
#include "platform/Colors.h"
#include "platform/HelpHost.h"
#include "platform/Label.h"
#include "platform/TabStrip.h"
#include "windows/Forms.h"
#include "support/WindowTest.h"
#include "support/WorkedExample.h"

#include <QAction>
#include <QClipboard>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace {

// Background colours the checks expect: On for an enabled label, Off for any greyed label or box,
// and White for an enabled text box.
const QColor On(224, 224, 224);
const QColor Off(192, 192, 192);
const QColor White(255, 255, 255);

} // namespace

class MainFormTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rightAfterLoading()
    {
        WindowTest t;
        MainForm& main = Forms::mainForm();
        QCOMPARE(main.TabStrip1->tabCount(), 5);
        for (int k = 1; k <= 5; ++k) {
            const ShortcutPage& p = main.pages[k - 1];
            // Captions end in a full-width digit: k = 1 gives U+FF11, so tab 1 reads ショートカット１.
            QCOMPARE(main.TabStrip1->tabCaption(k), QStringLiteral("ショートカット") + QChar(0xFF10 + k));
            QCOMPARE(p.identifierBox->text(), QStringLiteral("Menu%1").arg(k));
            QVERIFY(p.nameBox->text().isEmpty());
            QVERIFY(p.target->caption().isEmpty());
            QVERIFY(!p.marker->isShownProperty());
        }
        // Tab 1 selected goes with page 0 in front.
        QCOMPARE(main.TabStrip1->selectedTab(), 1);
        QCOMPARE(main.frontPage(), 0);
        QVERIFY(main.Check1->isChecked() && main.Check2->isChecked() && main.Check3->isChecked());
        QVERIFY(main.Label3->caption().isEmpty() && main.Label5->caption().isEmpty() && main.Label7->caption().isEmpty());
        QVERIFY(!main.Label17->isShownProperty());
        // The C++ literal holds a single backslash, so the root caption is c: followed by one
        // backslash.
        QCOMPARE(main.lblTaisyou->caption(), QStringLiteral("c:\\"));
        QVERIFY(!main.SettingsChanged);
        // Pinned exactly, so any change to the tab strip's width shows up here.
        QCOMPARE(main.TabStrip1->tabWidthTw(), 1402);
        QCOMPARE(main.windowTitle(), QStringLiteral("ポコリン"));
        // Loading builds the form without showing it.
        QVERIFY(!main.isVisible());
    }

    void menusAndShortcuts()
    {
        WindowTest t;
        MainForm& main = Forms::mainForm();
        QCOMPARE(main.Menu_Back->text(), QStringLiteral("戻る(&B)"));
        // Mnu_OutPutItem carries Ctrl+P and Ctrl+O, and Mnu_CreaItem carries Ctrl+S and Ctrl+A.
        // Item 1 of the help menu is a separator between the Ctrl+H item and the version entry.
        QCOMPARE(main.Mnu_OutPutItem[0]->shortcut(), QKeySequence("Ctrl+P"));
        QCOMPARE(main.Mnu_OutPutItem[1]->shortcut(), QKeySequence("Ctrl+O"));
        QCOMPARE(main.Mnu_CreaItem[0]->shortcut(), QKeySequence("Ctrl+S"));
        QCOMPARE(main.Mnu_CreaItem[1]->shortcut(), QKeySequence("Ctrl+A"));
        QCOMPARE(main.Menu_HelpItem[0]->shortcut(), QKeySequence("Ctrl+H"));
        QVERIFY(main.Menu_HelpItem[1]->isSeparator());
        QCOMPARE(main.Menu_HelpItem[2]->text(), QStringLiteral("バージョン情報"));
        QCOMPARE(main.Mnu_End->text(), QStringLiteral("終了(&Q)"));
    }

    // MainForm has no default button: Enter on a switch does nothing, Space ticks it.
    void enterLeavesTheSwitchesAlone()
    {
        WindowTest t;
        MainForm& main = Forms::mainForm();
        activate(&main);
        for (QCheckBox* box : {main.Check1, main.Check2, main.Check3}) {
            box->setFocus();
            QCOMPARE(QApplication::focusWidget(), box);
            // Both Key_Return and the keypad's Key_Enter are tried, and the box must stay ticked
            // after each before Space unticks it.
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
                QTest::keyClick(box, key);
                QVERIFY2(box->isChecked(), qPrintable(box->text()));
            }
            QTest::keyClick(box, Qt::Key_Space);
            QVERIFY2(!box->isChecked(), qPrintable(box->text()));
        }
    }

    void autoplayAndIconSwitchesGreyTheirSectionsAndKeepTheirValues()
    {
        WindowTest t;
        MainForm& main = Forms::mainForm();
        main.Label3->setCaption(QStringLiteral("docs\\"));
        main.Label17->show();
        main.Label5->setCaption(QStringLiteral("a.ico"));
        // Cleared after the set-up so the check below shows that the switch alone marks a change.
        main.SettingsChanged = false;

        main.Check2->setChecked(false);
        QCOMPARE(main.Label3->caption(), QStringLiteral("docs\\"));
        QCOMPARE(main.Label3->backColor(), Off);
        // The explicit std::initializer_list<QWidget*> converts the mixed control pointers to one
        // type; a plain braced list of them would not deduce.
        for (QWidget* w : std::initializer_list<QWidget*>{main.Label2, main.Label3, main.Command1, main.CmbCrea1, main.Label17})
            QVERIFY(!w->isEnabled());
        // Label17 stays visible while disabled, because greying does not hide it.
        QVERIFY(main.Label17->isShownProperty());
        // Check2 greys only its own section; Label5, under Check1, stays enabled.
        QVERIFY(main.Label5->isEnabled());
        QVERIFY(main.SettingsChanged);

        main.Check1->setChecked(false);
        for (QWidget* w : std::initializer_list<QWidget*>{main.Label1, main.Label5, main.Command3, main.CmbCrea2,
                                                          main.Frame1, main.Label12, main.Label7})
            QVERIFY(!w->isEnabled());
        QCOMPARE(main.Label5->backColor(), Off);
        // The icon file name survives greying, as Label3's path did above.
        QCOMPARE(main.Label5->caption(), QStringLiteral("a.ico"));

        main.Check2->setChecked(true);
        main.Check1->setChecked(true);
        QVERIFY(main.Command1->isEnabled() && main.Label17->isEnabled() && main.Command3->isEnabled());
        QCOMPARE(main.Label3->backColor(), On);
        QCOMPARE(main.Label5->backColor(), On);
    }

    void shortcutSwitchActsOnTheSelectedEntryOnly()
    {
        WindowTest t;
        MainForm& main = Forms::mainForm();
        main.selectTab(3);
        // Tab 3 is page 2.
        QCOMPARE(main.frontPage(), 2);
        main.Check3->setChecked(false);

        QVERIFY(!main.Command10->isEnabled());
        QVERIFY(!main.TabStrip1->isEnabled());
        // Only tab 3's page is disabled; pages for tabs 1, 2, 4 and 5 keep their controls enabled.
        for (int k = 1; k <= 5; ++k) {
            for (QWidget* w : main.pages[k - 1].controls())
                QCOMPARE(w->isEnabled(), k != 3);
        }
        QCOMPARE(main.Label16->backColor(), Off);
        // Text boxes are read with boxBackColor, while labels are read with backColor.
        QCOMPARE(platform::boxBackColor(main.Text5), Off);
        QCOMPARE(platform::boxBackColor(main.Text6), Off);
        // Label6 is not greyed, so it keeps the enabled colour.
        QCOMPARE(main.Label6->backColor(), On);

        main.Check3->setChecked(true);
        QVERIFY(main.Command10->isEnabled() && main.TabStrip1->isEnabled());
        for (QWidget* w : main.pages[2].controls())
            QVERIFY(w->isEnabled());
        QCOMPARE(main.Label16->backColor(), On);
        // A re-enabled text box turns White, not On.
        QCOMPARE(platform::boxBackColor(main.Text5), White);
    }

    void focusOnAChooseButtonBringsItsPageAndOnABoxSelectsItsText()
    {
        WindowTest t;
        MainForm& main = Forms::mainForm();
        activate(&main);
        main.Text5->setText(QStringLiteral("説明書を読む"));
        main.Text1->setFocus(Qt::TabFocusReason);
        // A box on page 0 keeps page 0 in front.
        QCOMPARE(main.frontPage(), 0);

        // Tab focus on Command6 selects tab 3 and brings page 2 forward.
        main.Command6->setFocus(Qt::TabFocusReason);
        QCOMPARE(main.TabStrip1->selectedTab(), 3);
        QCOMPARE(main.frontPage(), 2);

        main.selectTab(1);
        // Text5 sits on page 2, which is not in front. Focusing it selects its whole text but
        // leaves page 0 in front.
        main.Text5->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), main.Text5);
        QCOMPARE(main.Text5->selectedText(), QStringLiteral("説明書を読む"));
        QCOMPARE(main.frontPage(), 0);

        // The page still comes forward when the focus arrives by mouse: Command8 brings page 4.
        main.Command8->setFocus(Qt::MouseFocusReason);
        QCOMPARE(main.frontPage(), 4);
    }

    void settingsChangedFollowsEditsNotMarkersOrRoot()
    {
        WindowTest t;
        MainForm& main = Forms::mainForm();
        main.Label17->show();
        main.lblTaisyou->setCaption(QStringLiteral("/srv/cd"));
        // Neither showing Label17 nor changing the root caption counts as a settings change.
        QVERIFY(!main.SettingsChanged);

        main.Label3->setCaption(QStringLiteral("setup.exe"));
        QVERIFY(main.SettingsChanged);

        main.SettingsChanged = false;
        // Setting the same caption again is no change.
        main.Label3->setCaption(QStringLiteral("setup.exe"));
        QVERIFY(!main.SettingsChanged);
        main.Text9->setText(QStringLiteral("x"));
        QVERIFY(main.SettingsChanged);
    }

    void controlsMapIntoTheSettingsTheTextIsBuiltFrom()
    {
        WindowTest t;
        MainForm& main = Forms::mainForm();
        fillWorkedExample(main);
        main.selectTab(5); // the page in front plays no part

        // BuildAutorunText works from main.settings() alone, and AutorunTextAsString turns the
        // result into the text compared with the worked example filled in above.
        const QString text = AutorunTextAsString(BuildAutorunText(main.settings()));
        QCOMPARE(text, WorkedExampleText);

        main.Check3->setChecked(false);
        main.Check1->setChecked(false);
        main.Check2->setChecked(false);
        // With all three switches off, only the section header remains, ended by CR LF.
        QCOMPARE(AutorunTextAsString(BuildAutorunText(main.settings())), QStringLiteral("[Autorun]\r\n"));
    }

    void aPastedLineBreakDoesNotReachTheText()
    {
        WindowTest t;
        MainForm& main = Forms::mainForm();
        activate(&main);
        main.Text1->setFocus();
        QApplication::clipboard()->setText(QStringLiteral("説明書\r\nshell\\x=y"));
        QTest::keyClick(main.Text1, Qt::Key_V, Qt::ControlModifier);
        // The text is pasted twice, so startsWith checks the first copy: CR and LF are dropped
        // without a replacement, joining 説明書 straight to shell\x=y.
        main.Text1->paste(); // whichever way the paste arrives
        QVERIFY(!main.Text1->text().contains(u'\n'));
        QVERIFY(!main.Text1->text().contains(u'\r'));
        QVERIFY(main.Text1->text().startsWith(QStringLiteral("説明書shell\\x=y")));
    }

    void helpFileIsLookedForBesideTheProgram()
    {
        // The rule of the windows as written: PkrHelp.hlp beside the program.
        platform::HelpHost::useForTests(platform::HelpHost::winHelp());
        // The guard restores the platform's own help host even when a failed QCOMPARE returns from
        // the test early.
        const auto thisHostAgain = qScopeGuard([] { platform::HelpHost::useThisHost(); });
        const QString beside = platform::Application::folder() + QStringLiteral("/PkrHelp.hlp");
        // Clears any file left from an earlier run; the result is not checked, since there may be
        // no file to remove.
        QFile::remove(beside);
        {
            WindowTest t;
            // Without the file, the path is the bare name rather than a path beside the program.
            QCOMPARE(Forms::mainForm().HelpFilePath, QStringLiteral("PkrHelp.hlp"));
        }
        QFile file(beside);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        file.setPermissions(QFile::ReadOwner); // read-only files count too
        {
            WindowTest t;
            // With the file present, the full path beside the program is used.
            QCOMPARE(Forms::mainForm().HelpFilePath, beside);
        }
        // Removal is checked so a leftover file cannot change what the first block sees on the
        // next run.
        QVERIFY(QFile::remove(beside));
    }
};

QTEST_MAIN(MainFormTest)
#include "test_main_form.moc"
