#include "app/ProgramFlow.h"
#include "platform/DriveList.h"
#include "platform/FolderList.h"
#include "platform/FormHandle.h"
#include "platform/HostPaths.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "platform/TabStrip.h"
#include "support/ProgramSteps.h"
#include "support/WindowTest.h"
#include "windows/MainWindow.h"
#include "windows/RootFolderWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using platform::MessageBoxSeam;
using MsgAnswer = platform::MsgAnswer;

namespace {

const QString Question = QStringLiteral("\r\n宜しいですか？");

void fill(MainWindow& main)
{
    main.autoplayTarget->setCaption(QStringLiteral("setup.exe"));
    main.autoplayFolderMarker->show();
    main.iconFileLabel->setCaption(QStringLiteral("setup.exe"));
    main.iconIndexLabel->setCaption(QStringLiteral("2"));
    main.iconPicture->setPicture(QPixmap(4, 4));
    for (int k = 1; k <= 5; ++k) {
        const ShortcutEntryControls& p = main.entries[k - 1];
        p.target->setCaption(QStringLiteral("t%1.txt").arg(k));
        p.nameBox->setText(QStringLiteral("name%1").arg(k));
        p.identifierBox->setText(QStringLiteral("id%1").arg(k));
        p.marker->show();
    }
}

QStringList snapshot(const MainWindow& main)
{
    QStringList s{main.autoplayTarget->caption(),
                  main.iconFileLabel->caption(),
                  main.iconIndexLabel->caption(),
                  QString::number(main.autoplayFolderMarker->isShownProperty()),
                  QString::number(main.iconPicture->isEmpty()),
                  QString::number(main.iconSwitch->isChecked()),
                  QString::number(main.autoplaySwitch->isChecked()),
                  QString::number(main.shortcutSwitch->isChecked()),
                  main.rootLabel->caption()};
    for (const ShortcutEntryControls& p : main.entries)
        s << p.target->caption() << p.nameBox->text() << p.identifierBox->text()
          << QString::number(p.marker->isShownProperty());
    return s;
}

} // namespace

class ClearingAndLeavingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void quitAsksOnlyWhenTargetsAreSetAndChanged_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("asks");
        for (const char* how : {"button", "escape", "menu", "close box"}) {
            QTest::addRow("no target, names typed, %s", how) << "names" << how << false;
            QTest::addRow("target set and changed, %s", how) << "changed" << how << true;
            QTest::addRow("target set, written since, %s", how) << "written" << how << false;
        }
    }

    void quitAsksOnlyWhenTargetsAreSetAndChanged()
    {
        QFETCH(QString, state);
        QFETCH(QString, how);
        QFETCH(bool, asks);
        WindowTest t;
        QTemporaryDir dir;
        MainWindow& main = startedAt(dir.path());
        activate(&main);
        if (state == QLatin1String("names")) {
            main.entries[0].nameBox->setText(QStringLiteral("名前"));
            main.entries[0].identifierBox->setText(QStringLiteral("other"));
        } else {
            main.autoplayTarget->setCaption(QStringLiteral("setup.exe"));
        }
        if (state == QLatin1String("written"))
            main.settingsChanged = false; // what a successful write leaves

        auto quit = [&] {
            if (how == QLatin1String("button"))
                main.quitButton->click();
            else if (how == QLatin1String("escape"))
                QTest::keyClick(main.entries[0].nameBox, Qt::Key_Escape);
            else if (how == QLatin1String("menu"))
                main.quitMenuItem->trigger();
            else
                main.close();
        };

        if (asks) {
            MessageBoxSeam::queueAnswer(MsgAnswer::No);
            quit();
            QCOMPARE(MessageBoxSeam::shown().size(), 1);
            QCOMPARE(MessageBoxSeam::last().text, QStringLiteral("終了します。") + Question);
            QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("確認"));
            QCOMPARE(MessageBoxSeam::last().style,
                     platform::MsgStyle::Flags(platform::MsgStyle::YesNo | platform::MsgStyle::Question));
            QCOMPARE(t.ends, 0);
            QVERIFY(main.isVisible() && !main.isDiscarded());
            QCOMPARE(main.autoplayTarget->caption(), QStringLiteral("setup.exe"));
            QVERIFY(main.settingsChanged);
            MessageBoxSeam::queueAnswer(MsgAnswer::Yes);
        }
        quit();
        QCOMPARE(MessageBoxSeam::shown().size(), asks ? 2 : 0);
        QVERIFY(t.ends > 0);
        QVERIFY(main.isDiscarded());
        QVERIFY(platform::Form::openForms().isEmpty());
    }

    void allClearResetsEverythingButTheRootAndTab()
    {
        WindowTest t;
        QTemporaryDir dir;
        MainWindow& main = startedAt(dir.path());
        fill(main);
        main.iconSwitch->setChecked(false);
        main.selectTab(4);
        const QStringList before = snapshot(main);

        MessageBoxSeam::queueAnswer(MsgAnswer::No);
        main.allClearMenuItem->trigger();
        QCOMPARE(MessageBoxSeam::last().text, QStringLiteral("全てのテキストボックスを初期化します。") + Question);
        QCOMPARE(MessageBoxSeam::last().style,
                 platform::MsgStyle::Flags(platform::MsgStyle::YesNo | platform::MsgStyle::Question));
        QCOMPARE(snapshot(main), before);

        MessageBoxSeam::queueAnswer(MsgAnswer::Yes);
        main.settingsChanged = false;
        main.allClearButton->click();
        QVERIFY(main.iconSwitch->isChecked());
        QVERIFY(main.iconFileLabel->isEnabled() && main.iconChooseButton->isEnabled());
        QCOMPARE(main.iconFileLabel->backColor(), QColor(224, 224, 224));
        QVERIFY(main.iconPicture->isEmpty());
        QVERIFY(main.iconIndexLabel->caption().isEmpty());
        QVERIFY(main.noTargetSet());
        for (int k = 1; k <= 5; ++k) {
            QCOMPARE(main.entries[k - 1].identifierBox->text(), QStringLiteral("Menu%1").arg(k));
            QVERIFY(main.entries[k - 1].nameBox->text().isEmpty());
            QVERIFY(!main.entries[k - 1].marker->isShownProperty());
        }
        QVERIFY(!main.autoplayFolderMarker->isShownProperty());
        QCOMPARE(main.shortcutTabs->selectedTab(), 4);
        QCOMPARE(main.rootLabel->caption(), dir.path());
        QVERIFY(main.settingsChanged);
    }

    void shortcutClearKeepsTheOtherSectionsAndSwitches()
    {
        WindowTest t;
        QTemporaryDir dir;
        MainWindow& main = startedAt(dir.path());
        fill(main);
        main.autoplaySwitch->setChecked(false);
        main.selectTab(2);
        MessageBoxSeam::queueAnswer(MsgAnswer::Yes);
        main.shortcutClearMenuItem->trigger();

        QCOMPARE(MessageBoxSeam::last().text,
                 QStringLiteral("ショートカットメニューに書かれたテキストボックスを初期化します。") + Question);
        QCOMPARE(main.autoplayTarget->caption(), QStringLiteral("setup.exe"));
        QVERIFY(main.autoplayFolderMarker->isShownProperty());
        QCOMPARE(main.iconFileLabel->caption(), QStringLiteral("setup.exe"));
        QCOMPARE(main.iconIndexLabel->caption(), QStringLiteral("2"));
        QVERIFY(!main.iconPicture->isEmpty());
        QVERIFY(!main.autoplaySwitch->isChecked());
        QCOMPARE(main.shortcutTabs->selectedTab(), 2);
        for (int k = 1; k <= 5; ++k) {
            const ShortcutEntryControls& p = main.entries[k - 1];
            QVERIFY(p.target->caption().isEmpty() && p.nameBox->text().isEmpty() && !p.marker->isShownProperty());
            QCOMPARE(p.identifierBox->text(), QStringLiteral("Menu%1").arg(k));
        }
    }

    void smallClearButtonsClearTheirOwnPartOnly()
    {
        WindowTest t;
        QTemporaryDir dir;
        MainWindow& main = startedAt(dir.path());
        fill(main);
        QStringList expected = snapshot(main);
        // The snapshot's shortcut part holds four values per entry after nine of the sections.
        auto entry = [](int k, int field) { return 9 + (k - 1) * 4 + field; };

        main.entries[2].clear->click();
        expected[entry(3, 0)] = QString();
        expected[entry(3, 1)] = QString();
        expected[entry(3, 2)] = QStringLiteral("Menu3");
        expected[entry(3, 3)] = QStringLiteral("0");
        QCOMPARE(snapshot(main), expected);

        main.autoplayClearButton->click();
        expected[0] = QString();
        expected[3] = QStringLiteral("0");
        QCOMPARE(snapshot(main), expected);

        main.settingsChanged = false;
        main.iconClearButton->click();
        expected[1] = QString();
        expected[2] = QString();
        expected[4] = QStringLiteral("1");
        QCOMPARE(snapshot(main), expected);
        QVERIFY(main.settingsChanged);
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    void menuItemsPressTheirButtonsWithoutMovingTheFocus()
    {
        WindowTest t;
        QTemporaryDir dir;
        MainWindow& main = startedAt(dir.path());
        activate(&main);
        main.entries[1].nameBox->setFocus();
        MessageBoxSeam::queueAnswer(MsgAnswer::No);
        main.shortcutClearMenuItem->trigger();
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(QApplication::focusWidget(), main.entries[1].nameBox);
    }

    // The menu bar's "戻る(&B)" and "終了(&Q)" share their letters with the buttons; one press
    // of the key acts, whichever of the two Qt hands it to.
    void altBAndAltQActAtTheFirstPress()
    {
        WindowTest t;
        QTemporaryDir dir;
        MainWindow& main = startedAt(dir.path());
        for (int press = 1; press <= 2; ++press) {
            activate(&main); // the closed root window gives the activation back
            main.entries[1].nameBox->setFocus();
            int opened = 0;
            platform::ModalSeam::queue([&opened](platform::Form& form) {
                ++opened;
                static_cast<RootFolderWindow&>(form).cancelButton->click();
            });
            QTest::keyClick(&main, Qt::Key_B, Qt::AltModifier);
            QCOMPARE(opened, 1);
            QCOMPARE(platform::ModalSeam::leftOpen(), 0);
        }
        activate(&main);
        QTest::keyClick(&main, Qt::Key_Q, Qt::AltModifier);
        QVERIFY(t.ends > 0); // nothing was set, so it ends without asking
    }

    void backOpensTheRootWindowAtTheCurrentRoot()
    {
        WindowTest t;
        QTemporaryDir dir;
        MainWindow& main = startedAt(dir.path());
        fill(main);
        const QStringList before = snapshot(main);

        QString listed, typed, drive;
        bool cancelEnabled = false;
        platform::ModalSeam::queue([&](platform::Form& form) {
            auto& window = static_cast<RootFolderWindow&>(form);
            listed = window.folderList->path();
            typed = window.pathBox->text();
            drive = window.driveList->drive();
            cancelEnabled = window.cancelButton->isEnabled();
            window.cancelButton->click();
        });
        main.backMenuItem->trigger();

        QCOMPARE(listed, dir.path());
        QCOMPARE(typed, dir.path());
        QCOMPARE(drive, platform::HostPaths::driveOf(dir.path()));
        QVERIFY(cancelEnabled);
        QCOMPARE(snapshot(main), before);
        QVERIFY(main.isVisible());
        QCOMPARE(platform::ModalSeam::leftOpen(), 0);
    }

    void backWithTheRootGoneOpensAtTheProgramsFolderAndKeepsTheSettings()
    {
        WindowTest t;
        auto dir = std::make_unique<QTemporaryDir>();
        MainWindow& main = startedAt(dir->path());
        fill(main);
        const QStringList before = snapshot(main);
        const QString root = dir->path();
        dir.reset();

        QString listed;
        platform::ModalSeam::queue([&](platform::Form& form) {
            listed = static_cast<RootFolderWindow&>(form).folderList->path();
            form.close();
        });
        main.backButton->click();

        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QVERIFY(MessageBoxSeam::last().text.contains(root));
        QCOMPARE(MessageBoxSeam::last().style, platform::MsgStyle::Flags(platform::MsgStyle::Exclamation));
        QCOMPARE(listed, platform::Application::folder());
        QCOMPARE(snapshot(main), before);
        QCOMPARE(t.ends, 0);
    }
};

QTEST_MAIN(ClearingAndLeavingTest)
#include "test_clearing_and_leaving.moc"
