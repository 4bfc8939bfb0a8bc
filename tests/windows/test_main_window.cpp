#include "app/ProgramFlow.h"
#include "model/AutorunText.h"
#include "platform/Application.h"
#include "platform/Colors.h"
#include "platform/FormHandle.h"
#include "platform/Help.h"
#include "platform/Label.h"
#include "platform/TabStrip.h"
#include "support/WindowTest.h"
#include "support/WorkedExample.h"
#include "windows/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace {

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
        QCOMPARE(main.shortcutTabs->tabCount(), 5);
        for (int k = 1; k <= 5; ++k) {
            const ShortcutEntryControls& p = main.entries[k - 1];
            QCOMPARE(main.shortcutTabs->tabCaption(k), QStringLiteral("ショートカット") + QChar(0xFF10 + k));
            QCOMPARE(p.identifierBox->text(), QStringLiteral("Menu%1").arg(k));
            QVERIFY(p.nameBox->text().isEmpty());
            QVERIFY(p.target->caption().isEmpty());
            QVERIFY(!p.marker->isShownProperty());
        }
        QCOMPARE(main.shortcutTabs->selectedTab(), 1);
        QCOMPARE(main.frontPage(), 0);
        QVERIFY(main.iconSwitch->isChecked() && main.autoplaySwitch->isChecked() && main.shortcutSwitch->isChecked());
        QVERIFY(main.autoplayTarget->caption().isEmpty() && main.iconFileLabel->caption().isEmpty()
                && main.iconIndexLabel->caption().isEmpty());
        QVERIFY(!main.autoplayFolderMarker->isShownProperty());
        QCOMPARE(main.rootLabel->caption(), QStringLiteral("c:\\"));
        QVERIFY(!main.settingsChanged);
        QCOMPARE(main.shortcutTabs->tabWidthTw(), 1402);
        QCOMPARE(main.windowTitle(), QStringLiteral("ポコリン"));
        QVERIFY(!main.isVisible());
    }

    void menusAndShortcuts()
    {
        WindowTest t;
        MainWindow& main = ProgramFlow::mainWindow();
        QCOMPARE(main.backMenuItem->text(), QStringLiteral("戻る(&B)"));
        QCOMPARE(main.previewMenuItem->shortcut(), QKeySequence("Ctrl+P"));
        QCOMPARE(main.writeMenuItem->shortcut(), QKeySequence("Ctrl+O"));
        QCOMPARE(main.shortcutClearMenuItem->shortcut(), QKeySequence("Ctrl+S"));
        QCOMPARE(main.allClearMenuItem->shortcut(), QKeySequence("Ctrl+A"));
        QCOMPARE(main.helpMenuItem->shortcut(), QKeySequence("Ctrl+H"));
        QVERIFY(main.helpMenuSeparator->isSeparator());
        QCOMPARE(main.aboutMenuItem->text(), QStringLiteral("バージョン情報"));
        QCOMPARE(main.quitMenuItem->text(), QStringLiteral("終了(&Q)"));
    }

    // MainWindow has no default button: Enter on a switch does nothing, Space ticks it.
    void enterLeavesTheSwitchesAlone()
    {
        WindowTest t;
        MainWindow& main = ProgramFlow::mainWindow();
        activate(&main);
        for (QCheckBox* box : {main.iconSwitch, main.autoplaySwitch, main.shortcutSwitch}) {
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
        main.autoplayTarget->setCaption(QStringLiteral("docs\\"));
        main.autoplayFolderMarker->show();
        main.iconFileLabel->setCaption(QStringLiteral("a.ico"));
        main.settingsChanged = false;

        main.autoplaySwitch->setChecked(false);
        QCOMPARE(main.autoplayTarget->caption(), QStringLiteral("docs\\"));
        QCOMPARE(main.autoplayTarget->backColor(), Off);
        for (QWidget* w :
             std::initializer_list<QWidget*>{main.autoplayCaption, main.autoplayTarget, main.autoplayChooseButton,
                                             main.autoplayClearButton, main.autoplayFolderMarker})
            QVERIFY(!w->isEnabled());
        QVERIFY(main.autoplayFolderMarker->isShownProperty());
        QVERIFY(main.iconFileLabel->isEnabled());
        QVERIFY(main.settingsChanged);

        main.iconSwitch->setChecked(false);
        for (QWidget* w : std::initializer_list<QWidget*>{main.iconCaption, main.iconFileLabel, main.iconChooseButton,
                                                          main.iconClearButton, main.iconFrame, main.iconIndexCaption,
                                                          main.iconIndexLabel})
            QVERIFY(!w->isEnabled());
        QCOMPARE(main.iconFileLabel->backColor(), Off);
        QCOMPARE(main.iconFileLabel->caption(), QStringLiteral("a.ico"));

        main.autoplaySwitch->setChecked(true);
        main.iconSwitch->setChecked(true);
        QVERIFY(main.autoplayChooseButton->isEnabled() && main.autoplayFolderMarker->isEnabled()
                && main.iconChooseButton->isEnabled());
        QCOMPARE(main.autoplayTarget->backColor(), On);
        QCOMPARE(main.iconFileLabel->backColor(), On);
    }

    void shortcutSwitchActsOnTheSelectedEntryOnly()
    {
        WindowTest t;
        MainWindow& main = ProgramFlow::mainWindow();
        main.selectTab(3);
        QCOMPARE(main.frontPage(), 2);
        main.shortcutSwitch->setChecked(false);

        QVERIFY(!main.shortcutClearButton->isEnabled());
        QVERIFY(!main.shortcutTabs->isEnabled());
        for (int k = 1; k <= 5; ++k) {
            for (QWidget* w : main.entries[k - 1].controls())
                QCOMPARE(w->isEnabled(), k != 3);
        }
        QCOMPARE(main.entries[2].target->backColor(), Off);
        QCOMPARE(platform::boxBackColor(main.entries[2].nameBox), Off);
        QCOMPARE(platform::boxBackColor(main.entries[2].identifierBox), Off);
        QCOMPARE(main.entries[0].target->backColor(), On);

        main.shortcutSwitch->setChecked(true);
        QVERIFY(main.shortcutClearButton->isEnabled() && main.shortcutTabs->isEnabled());
        for (QWidget* w : main.entries[2].controls())
            QVERIFY(w->isEnabled());
        QCOMPARE(main.entries[2].target->backColor(), On);
        QCOMPARE(platform::boxBackColor(main.entries[2].nameBox), White);
    }

    void focusOnAChooseButtonBringsItsPageAndOnABoxSelectsItsText()
    {
        WindowTest t;
        MainWindow& main = ProgramFlow::mainWindow();
        activate(&main);
        main.entries[2].nameBox->setText(QStringLiteral("説明書を読む"));
        main.entries[0].nameBox->setFocus(Qt::TabFocusReason);
        QCOMPARE(main.frontPage(), 0);

        main.entries[2].choose->setFocus(Qt::TabFocusReason);
        QCOMPARE(main.shortcutTabs->selectedTab(), 3);
        QCOMPARE(main.frontPage(), 2);

        main.selectTab(1);
        main.entries[2].nameBox->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), main.entries[2].nameBox);
        QCOMPARE(main.entries[2].nameBox->selectedText(), QStringLiteral("説明書を読む"));
        QCOMPARE(main.frontPage(), 0);

        main.entries[4].choose->setFocus(Qt::MouseFocusReason);
        QCOMPARE(main.frontPage(), 4);
    }

    void settingsChangedFollowsEditsNotMarkersOrRoot()
    {
        WindowTest t;
        MainWindow& main = ProgramFlow::mainWindow();
        main.autoplayFolderMarker->show();
        main.rootLabel->setCaption(QStringLiteral("/srv/cd"));
        QVERIFY(!main.settingsChanged);

        main.autoplayTarget->setCaption(QStringLiteral("setup.exe"));
        QVERIFY(main.settingsChanged);

        main.settingsChanged = false;
        main.autoplayTarget->setCaption(QStringLiteral("setup.exe"));
        QVERIFY(!main.settingsChanged);
        main.entries[4].nameBox->setText(QStringLiteral("x"));
        QVERIFY(main.settingsChanged);
    }

    void controlsMapIntoTheSettingsTheTextIsBuiltFrom()
    {
        WindowTest t;
        MainWindow& main = ProgramFlow::mainWindow();
        fillWorkedExample(main);
        main.selectTab(5); // the page in front plays no part

        const QString text = autorunTextAsString(buildAutorunText(main.settings()));
        QCOMPARE(text, WorkedExampleText);

        main.shortcutSwitch->setChecked(false);
        main.iconSwitch->setChecked(false);
        main.autoplaySwitch->setChecked(false);
        QCOMPARE(autorunTextAsString(buildAutorunText(main.settings())), QStringLiteral("[Autorun]\r\n"));
    }

    void aPastedLineBreakDoesNotReachTheText()
    {
        WindowTest t;
        MainWindow& main = ProgramFlow::mainWindow();
        activate(&main);
        main.entries[0].nameBox->setFocus();
        QApplication::clipboard()->setText(QStringLiteral("説明書\r\nshell\\x=y"));
        QTest::keyClick(main.entries[0].nameBox, Qt::Key_V, Qt::ControlModifier);
        main.entries[0].nameBox->paste(); // whichever way the paste arrives
        QVERIFY(!main.entries[0].nameBox->text().contains(u'\n'));
        QVERIFY(!main.entries[0].nameBox->text().contains(u'\r'));
        QVERIFY(main.entries[0].nameBox->text().startsWith(QStringLiteral("説明書shell\\x=y")));
    }

    void helpFileIsLookedForBesideTheProgram()
    {
        // The rule of the windows as written: PkrHelp.hlp beside the program.
        platform::HelpHost::useForTests(platform::HelpHost::winHelp());
        const auto thisHostAgain = qScopeGuard([] { platform::HelpHost::useThisHost(); });
        const QString beside = platform::Application::folder() + QStringLiteral("/PkrHelp.hlp");
        QFile::remove(beside);
        {
            WindowTest t;
            QCOMPARE(ProgramFlow::mainWindow().helpFile, QStringLiteral("PkrHelp.hlp"));
        }
        QFile file(beside);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        file.setPermissions(QFile::ReadOwner); // read-only files count too
        {
            WindowTest t;
            QCOMPARE(ProgramFlow::mainWindow().helpFile, beside);
        }
        QVERIFY(QFile::remove(beside));
    }
};

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
