/*
 * Checks MainWindow, reached through ProgramFlow::mainWindow and the controlsOf accessor, right
 * after loading and under edits. The areas covered are tab texts and default identifiers, menu
 * items and shortcuts, switches that grey their sections, the document's changed flag, focus moves
 * between pages, the settings the autorun text is built from, paste filtering and the help file
 * path. Tab indexes and front pages both count from 0, so selectTab(2) brings page 2 to the front.
 * Settings go in through the document's takeAutoplay, takeIcon, setRootFolder and markWritten, and
 * edits made through controls show in document().isChanged().
 */
#include "app/ProgramFlow.h"
#include "model/AutorunText.h"
#include "support/MainWindowControls.h"
#include "support/WindowTest.h"
#include "support/WorkedExample.h"
#include "system/Application.h"
#include "ui/Colors.h"
#include "ui/FixedWidthTabs.h"
#include "ui/FormHandle.h"
#include "ui/Help.h"
#include "windows/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTest>

namespace {

// Expected backgrounds: On for an enabled label, Off for anything greyed, and White for an enabled
// text box.
const QColor On(224, 224, 224);
const QColor Off(192, 192, 192);
const QColor White(255, 255, 255);

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rightAfterLoading()
    {
        WindowTest t;
        MainWindow& main = ProgramFlow::mainWindow();
        QCOMPARE(controlsOf(main).shortcutTabs->count(), 5);
        for (int k = 1; k <= 5; ++k) {
            // Entry is copied by value, but its members are used through ->, so the checks still
            // read the live controls.
            const MainWindowControls::Entry p = controlsOf(main).entries[k - 1];
            // Tab k-1 reads ショートカット plus the full-width digit U+FF10+k, so tab 0 ends in U+FF11.
            QCOMPARE(controlsOf(main).shortcutTabs->tabText(k - 1),
                     QStringLiteral("ショートカット") + QChar(0xFF10 + k));
            QCOMPARE(p.identifierBox->text(), QStringLiteral("Menu%1").arg(k));
            QVERIFY(p.nameBox->text().isEmpty());
            QVERIFY(p.target->text().isEmpty());
            // isHidden is used rather than isVisible because the window is not shown yet, which
            // would make every control report itself invisible.
            QVERIFY(p.marker->isHidden());
        }
        QCOMPARE(controlsOf(main).shortcutTabs->currentIndex(), 0);
        QCOMPARE(main.frontPage(), 0);
        QVERIFY(controlsOf(main).iconSwitch->isChecked() && controlsOf(main).autoplaySwitch->isChecked()
                && controlsOf(main).shortcutSwitch->isChecked());
        QVERIFY(controlsOf(main).autoplayTarget->text().isEmpty() && controlsOf(main).iconFileLabel->text().isEmpty()
                && controlsOf(main).iconIndexLabel->text().isEmpty());
        // The folder marker starts hidden, since no autoplay target is set.
        QVERIFY(controlsOf(main).autoplayFolderMarker->isHidden());
        QCOMPARE(controlsOf(main).rootLabel->text(), QStringLiteral("c:\\"));
        // Loading alone leaves the document unchanged.
        QVERIFY(!main.document().isChanged());
        QCOMPARE(controlsOf(main).shortcutTabs->tabWidthTw(), 1402);
        QCOMPARE(main.windowTitle(), QStringLiteral("ポコリン"));
        QVERIFY(!main.isVisible());
    }

    void menusAndShortcuts()
    {
        WindowTest t;
        MainWindow& main = ProgramFlow::mainWindow();
        QCOMPARE(controlsOf(main).backMenuItem->text(), QStringLiteral("戻る(&B)"));
        QCOMPARE(controlsOf(main).previewMenuItem->shortcut(), QKeySequence("Ctrl+P"));
        QCOMPARE(controlsOf(main).writeMenuItem->shortcut(), QKeySequence("Ctrl+O"));
        QCOMPARE(controlsOf(main).shortcutClearMenuItem->shortcut(), QKeySequence("Ctrl+S"));
        QCOMPARE(controlsOf(main).allClearMenuItem->shortcut(), QKeySequence("Ctrl+A"));
        QCOMPARE(controlsOf(main).helpMenuItem->shortcut(), QKeySequence("Ctrl+H"));
        // Help answers to both Ctrl+H and F1, and shortcut() reports only the first of the list.
        QCOMPARE(controlsOf(main).helpMenuItem->shortcuts(),
                 (QList<QKeySequence>{QKeySequence("Ctrl+H"), QKeySequence("F1")}));
        QVERIFY(controlsOf(main).helpMenuSeparator->isSeparator());
        QCOMPARE(controlsOf(main).aboutMenuItem->text(), QStringLiteral("バージョン情報"));
        QCOMPARE(controlsOf(main).quitMenuItem->text(), QStringLiteral("終了(&Q)"));
    }

    // MainWindow has no default button: Enter on a switch does nothing, Space ticks it.
    void enterLeavesTheSwitchesAlone()
    {
        WindowTest t;
        MainWindow& main = ProgramFlow::mainWindow();
        activate(&main);
        for (QCheckBox* box :
             {controlsOf(main).iconSwitch, controlsOf(main).autoplaySwitch, controlsOf(main).shortcutSwitch}) {
            box->setFocus();
            QCOMPARE(QApplication::focusWidget(), box);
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
        MainWindow& main = ProgramFlow::mainWindow();
        // Designated initializers fill only the fields named. The target is marked as a folder,
        // which is why the folder marker shows below.
        main.document().takeAutoplay({.target = QStringLiteral("docs\\"), .isFolder = true});
        main.document().takeIcon({.target = QStringLiteral("a.ico")});
        // markWritten clears the changed state, so the isChanged check after the switch sees only
        // the switch's effect.
        main.document().markWritten({});

        controlsOf(main).autoplaySwitch->setChecked(false);
        QCOMPARE(controlsOf(main).autoplayTarget->text(), QStringLiteral("docs\\"));
        // Greying changes the target label's background to Off but keeps its text.
        QCOMPARE(ui::backColorOf(controlsOf(main).autoplayTarget), Off);
        for (QWidget* w : std::initializer_list<QWidget*>{
                 controlsOf(main).autoplayCaption, controlsOf(main).autoplayTarget,
                 controlsOf(main).autoplayChooseButton, controlsOf(main).autoplayClearButton,
                 controlsOf(main).autoplayFolderMarker})
            QVERIFY(!w->isEnabled());
        // The marker stays shown while disabled.
        QVERIFY(!controlsOf(main).autoplayFolderMarker->isHidden());
        // The icon section is left alone by the autoplay switch.
        QVERIFY(controlsOf(main).iconFileLabel->isEnabled());
        QVERIFY(main.document().isChanged());

        controlsOf(main).iconSwitch->setChecked(false);
        for (QWidget* w : std::initializer_list<QWidget*>{
                 controlsOf(main).iconCaption, controlsOf(main).iconFileLabel, controlsOf(main).iconChooseButton,
                 controlsOf(main).iconClearButton, controlsOf(main).iconFrame, controlsOf(main).iconIndexCaption,
                 controlsOf(main).iconIndexLabel})
            QVERIFY(!w->isEnabled());
        QCOMPARE(ui::backColorOf(controlsOf(main).iconFileLabel), Off);
        // The icon file name survives greying, as the autoplay path did.
        QCOMPARE(controlsOf(main).iconFileLabel->text(), QStringLiteral("a.ico"));

        controlsOf(main).autoplaySwitch->setChecked(true);
        controlsOf(main).iconSwitch->setChecked(true);
        QVERIFY(controlsOf(main).autoplayChooseButton->isEnabled() && controlsOf(main).autoplayFolderMarker->isEnabled()
                && controlsOf(main).iconChooseButton->isEnabled());
        QCOMPARE(ui::backColorOf(controlsOf(main).autoplayTarget), On);
        QCOMPARE(ui::backColorOf(controlsOf(main).iconFileLabel), On);
    }

    void shortcutSwitchActsOnTheSelectedEntryOnly()
    {
        WindowTest t;
        MainWindow& main = ProgramFlow::mainWindow();
        // Zero-based on both sides: tab 2 is page 2.
        main.selectTab(2);
        QCOMPARE(main.frontPage(), 2);
        controlsOf(main).shortcutSwitch->setChecked(false);

        QVERIFY(!controlsOf(main).shortcutClearButton->isEnabled());
        // The tab bar itself is disabled, so the selected entry cannot be changed while its switch
        // is off.
        QVERIFY(!controlsOf(main).shortcutTabs->tabBar()->isEnabled());
        // Only entry index 2 (k = 3) is greyed; the other four keep their controls enabled.
        for (int k = 1; k <= 5; ++k) {
            for (QWidget* w : controlsOf(main).entries[k - 1].controls())
                QCOMPARE(w->isEnabled(), k != 3);
        }
        QCOMPARE(ui::backColorOf(controlsOf(main).entries[2].target), Off);
        QCOMPARE(ui::boxBackColor(controlsOf(main).entries[2].nameBox), Off);
        QCOMPARE(ui::boxBackColor(controlsOf(main).entries[2].identifierBox), Off);
        // Entry 0, not selected, keeps the enabled colour.
        QCOMPARE(ui::backColorOf(controlsOf(main).entries[0].target), On);

        controlsOf(main).shortcutSwitch->setChecked(true);
        QVERIFY(controlsOf(main).shortcutClearButton->isEnabled()
                && controlsOf(main).shortcutTabs->tabBar()->isEnabled());
        for (QWidget* w : controlsOf(main).entries[2].controls())
            QVERIFY(w->isEnabled());
        QCOMPARE(ui::backColorOf(controlsOf(main).entries[2].target), On);
        // An enabled name box turns White, not On.
        QCOMPARE(ui::boxBackColor(controlsOf(main).entries[2].nameBox), White);
    }

    void focusOnAChooseButtonBringsItsPageAndOnABoxSelectsItsText()
    {
        WindowTest t;
        MainWindow& main = ProgramFlow::mainWindow();
        activate(&main);
        controlsOf(main).entries[2].nameBox->setText(QStringLiteral("説明書を読む"));
        controlsOf(main).entries[0].nameBox->setFocus(Qt::TabFocusReason);
        QCOMPARE(main.frontPage(), 0);

        // Tab focus on entry 2's choose button makes tab 2 current and brings page 2 forward.
        controlsOf(main).entries[2].choose->setFocus(Qt::TabFocusReason);
        QCOMPARE(controlsOf(main).shortcutTabs->currentIndex(), 2);
        QCOMPARE(main.frontPage(), 2);

        main.selectTab(0);
        // Tabbing into a box on a page not in front selects all its text but leaves page 0 in
        // front.
        controlsOf(main).entries[2].nameBox->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), controlsOf(main).entries[2].nameBox);
        QCOMPARE(controlsOf(main).entries[2].nameBox->selectedText(), QStringLiteral("説明書を読む"));
        QCOMPARE(main.frontPage(), 0);

        // Mouse focus on entry 4's choose button also brings its page forward.
        controlsOf(main).entries[4].choose->setFocus(Qt::MouseFocusReason);
        QCOMPARE(main.frontPage(), 4);
    }

    void settingsChangedFollowsEditsNotMarkersOrRoot()
    {
        WindowTest t;
        MainWindow& main = ProgramFlow::mainWindow();
        // A folder flag with no target and a new root folder both leave the document unchanged.
        main.document().takeAutoplay({.isFolder = true});
        main.document().setRootFolder(QStringLiteral("/srv/cd"));
        QVERIFY(!main.document().isChanged());

        // A new autoplay target marks the document changed.
        main.document().takeAutoplay({.target = QStringLiteral("setup.exe")});
        QVERIFY(main.document().isChanged());

        main.document().markWritten({});
        // Taking the same target again after markWritten is no change.
        main.document().takeAutoplay({.target = QStringLiteral("setup.exe")});
        QVERIFY(!main.document().isChanged());
        // An edit typed into a control also reaches the document's changed flag.
        controlsOf(main).entries[4].nameBox->setText(QStringLiteral("x"));
        QVERIFY(main.document().isChanged());
    }

    void controlsMapIntoTheSettingsTheTextIsBuiltFrom()
    {
        WindowTest t;
        MainWindow& main = ProgramFlow::mainWindow();
        fillWorkedExample(main);
        main.selectTab(4); // the page in front plays no part

        // The text is built from document().settings(), not read from the controls directly.
        const QString text = autorunTextAsString(buildAutorunText(main.document().settings()));
        QCOMPARE(text, WorkedExampleText);

        controlsOf(main).shortcutSwitch->setChecked(false);
        controlsOf(main).iconSwitch->setChecked(false);
        controlsOf(main).autoplaySwitch->setChecked(false);
        // With every switch off, only the [Autorun] header and its CR LF remain.
        QCOMPARE(autorunTextAsString(buildAutorunText(main.document().settings())), QStringLiteral("[Autorun]\r\n"));
    }

    void aPastedLineBreakDoesNotReachTheText()
    {
        WindowTest t;
        MainWindow& main = ProgramFlow::mainWindow();
        activate(&main);
        controlsOf(main).entries[0].nameBox->setFocus();
        QApplication::clipboard()->setText(QStringLiteral("説明書\r\nshell\\x=y"));
        QTest::keyClick(controlsOf(main).entries[0].nameBox, Qt::Key_V, Qt::ControlModifier);
        // The text is pasted twice, so startsWith checks the first copy: the line break is dropped
        // and 説明書 joins shell\x=y directly.
        controlsOf(main).entries[0].nameBox->paste(); // whichever way the paste arrives
        QVERIFY(!controlsOf(main).entries[0].nameBox->text().contains(u'\n'));
        QVERIFY(!controlsOf(main).entries[0].nameBox->text().contains(u'\r'));
        QVERIFY(controlsOf(main).entries[0].nameBox->text().startsWith(QStringLiteral("説明書shell\\x=y")));
    }

    void helpFileIsLookedForBesideTheProgram()
    {
        // The rule of the windows as written: PkrHelp.hlp beside the program.
        ui::HelpHost::useForTests(ui::HelpHost::winHelp());
        // The guard puts the platform's own help host back even if a failed QCOMPARE leaves the
        // test early.
        const auto thisHostAgain = qScopeGuard([] { ui::HelpHost::useThisHost(); });
        const QString beside = sys::Application::folder() + QStringLiteral("/PkrHelp.hlp");
        // Clears any file left from an earlier run; there may be none, so the result is ignored.
        QFile::remove(beside);
        {
            WindowTest t;
            // Without the file, the window reports the bare name.
            QCOMPARE(ProgramFlow::mainWindow().helpFile(), QStringLiteral("PkrHelp.hlp"));
        }
        QFile file(beside);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        file.setPermissions(QFile::ReadOwner); // read-only files count too
        {
            WindowTest t;
            // With the file present, even a read-only one, the full path beside the program is
            // reported.
            QCOMPARE(ProgramFlow::mainWindow().helpFile(), beside);
        }
        // Removal is checked so a leftover file cannot change the first block on the next run.
        QVERIFY(QFile::remove(beside));
    }
};

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
