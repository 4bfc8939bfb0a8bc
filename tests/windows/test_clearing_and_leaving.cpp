#include "windows/MainForm.h"
#include "platform/DriveList.h"
#include "platform/FolderList.h"
#include "platform/HostPaths.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "platform/TabStrip.h"
#include "windows/Forms.h"
#include "windows/Root_Folder_Select_Form.h"
#include "support/ProgramSteps.h"
#include "support/WindowTest.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using platform::MessageBoxSeam;
namespace MsgAnswer = platform::MsgAnswer;

namespace {

const QString Question = QStringLiteral("\r\n宜しいですか？");

void fill(MainForm& main)
{
    main.Label3->setCaption(QStringLiteral("setup.exe"));
    main.Label17->show();
    main.Label5->setCaption(QStringLiteral("setup.exe"));
    main.Label7->setCaption(QStringLiteral("2"));
    main.Picture1->setPicture(QPixmap(4, 4));
    for (int k = 1; k <= 5; ++k) {
        const ShortcutPage& p = main.pages[k - 1];
        p.target->setCaption(QStringLiteral("t%1.txt").arg(k));
        p.nameBox->setText(QStringLiteral("name%1").arg(k));
        p.identifierBox->setText(QStringLiteral("id%1").arg(k));
        p.marker->show();
    }
}

QStringList snapshot(const MainForm& main)
{
    QStringList s{main.Label3->caption(), main.Label5->caption(), main.Label7->caption(),
                  QString::number(main.Label17->isShownProperty()), QString::number(main.Picture1->isEmpty()),
                  QString::number(main.Check1->isChecked()), QString::number(main.Check2->isChecked()),
                  QString::number(main.Check3->isChecked()), main.lblTaisyou->caption()};
    for (const ShortcutPage& p : main.pages)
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
        MainForm& main = startedAt(dir.path());
        activate(&main);
        if (state == QLatin1String("names")) {
            main.Text1->setText(QStringLiteral("名前"));
            main.Text2->setText(QStringLiteral("other"));
        } else {
            main.Label3->setCaption(QStringLiteral("setup.exe"));
        }
        if (state == QLatin1String("written"))
            main.SettingsChanged = false; // what a successful write leaves

        auto quit = [&] {
            if (how == QLatin1String("button"))
                main.CmdEnd->click();
            else if (how == QLatin1String("escape"))
                QTest::keyClick(main.Text1, Qt::Key_Escape);
            else if (how == QLatin1String("menu"))
                main.Mnu_End->trigger();
            else
                main.close();
        };

        if (asks) {
            MessageBoxSeam::queueAnswer(MsgAnswer::No);
            quit();
            QCOMPARE(MessageBoxSeam::shown().size(), 1);
            QCOMPARE(MessageBoxSeam::last().text, QStringLiteral("終了します。") + Question);
            QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("確認"));
            QCOMPARE(MessageBoxSeam::last().style, 4 + 32);
            QCOMPARE(t.ends, 0);
            QVERIFY(main.isVisible() && !main.isDiscarded());
            QCOMPARE(main.Label3->caption(), QStringLiteral("setup.exe"));
            QVERIFY(main.SettingsChanged);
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
        MainForm& main = startedAt(dir.path());
        fill(main);
        main.Check1->setChecked(false);
        main.selectTab(4);
        const QStringList before = snapshot(main);

        MessageBoxSeam::queueAnswer(MsgAnswer::No);
        main.Mnu_CreaItem[1]->trigger();
        QCOMPARE(MessageBoxSeam::last().text, QStringLiteral("全てのテキストボックスを初期化します。") + Question);
        QCOMPARE(MessageBoxSeam::last().style, 36);
        QCOMPARE(snapshot(main), before);

        MessageBoxSeam::queueAnswer(MsgAnswer::Yes);
        main.SettingsChanged = false;
        main.Command9->click();
        QVERIFY(main.Check1->isChecked());
        QVERIFY(main.Label5->isEnabled() && main.Command3->isEnabled());
        QCOMPARE(main.Label5->backColor(), QColor(224, 224, 224));
        QVERIFY(main.Picture1->isEmpty());
        QVERIFY(main.Label7->caption().isEmpty());
        QVERIFY(main.NoTargetSet());
        for (int k = 1; k <= 5; ++k) {
            QCOMPARE(main.pages[k - 1].identifierBox->text(), QStringLiteral("Menu%1").arg(k));
            QVERIFY(main.pages[k - 1].nameBox->text().isEmpty());
            QVERIFY(!main.pages[k - 1].marker->isShownProperty());
        }
        QVERIFY(!main.Label17->isShownProperty());
        QCOMPARE(main.TabStrip1->selectedTab(), 4);
        QCOMPARE(main.lblTaisyou->caption(), dir.path());
        QVERIFY(main.SettingsChanged);
    }

    void shortcutClearKeepsTheOtherSectionsAndSwitches()
    {
        WindowTest t;
        QTemporaryDir dir;
        MainForm& main = startedAt(dir.path());
        fill(main);
        main.Check2->setChecked(false);
        main.selectTab(2);
        MessageBoxSeam::queueAnswer(MsgAnswer::Yes);
        main.Mnu_CreaItem[0]->trigger();

        QCOMPARE(MessageBoxSeam::last().text,
                 QStringLiteral("ショートカットメニューに書かれたテキストボックスを初期化します。") + Question);
        QCOMPARE(main.Label3->caption(), QStringLiteral("setup.exe"));
        QVERIFY(main.Label17->isShownProperty());
        QCOMPARE(main.Label5->caption(), QStringLiteral("setup.exe"));
        QCOMPARE(main.Label7->caption(), QStringLiteral("2"));
        QVERIFY(!main.Picture1->isEmpty());
        QVERIFY(!main.Check2->isChecked());
        QCOMPARE(main.TabStrip1->selectedTab(), 2);
        for (int k = 1; k <= 5; ++k) {
            const ShortcutPage& p = main.pages[k - 1];
            QVERIFY(p.target->caption().isEmpty() && p.nameBox->text().isEmpty() && !p.marker->isShownProperty());
            QCOMPARE(p.identifierBox->text(), QStringLiteral("Menu%1").arg(k));
        }
    }

    void smallClearButtonsClearTheirOwnPartOnly()
    {
        WindowTest t;
        QTemporaryDir dir;
        MainForm& main = startedAt(dir.path());
        fill(main);
        QStringList expected = snapshot(main);
        // The snapshot's shortcut part holds four values per entry after nine of the sections.
        auto entry = [](int k, int field) { return 9 + (k - 1) * 4 + field; };

        main.Command13->click();
        expected[entry(3, 0)] = QString();
        expected[entry(3, 1)] = QString();
        expected[entry(3, 2)] = QStringLiteral("Menu3");
        expected[entry(3, 3)] = QStringLiteral("0");
        QCOMPARE(snapshot(main), expected);

        main.CmbCrea1->click();
        expected[0] = QString();
        expected[3] = QStringLiteral("0");
        QCOMPARE(snapshot(main), expected);

        main.SettingsChanged = false;
        main.CmbCrea2->click();
        expected[1] = QString();
        expected[2] = QString();
        expected[4] = QStringLiteral("1");
        QCOMPARE(snapshot(main), expected);
        QVERIFY(main.SettingsChanged);
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    void menuItemsPressTheirButtonsWithoutMovingTheFocus()
    {
        WindowTest t;
        QTemporaryDir dir;
        MainForm& main = startedAt(dir.path());
        activate(&main);
        main.Text3->setFocus();
        MessageBoxSeam::queueAnswer(MsgAnswer::No);
        main.Mnu_CreaItem[0]->trigger();
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(QApplication::focusWidget(), main.Text3);
    }

    // The menu bar's "戻る(&B)" and "終了(&Q)" share their letters with the buttons; one press
    // of the key acts, whichever of the two Qt hands it to.
    void altBAndAltQActAtTheFirstPress()
    {
        WindowTest t;
        QTemporaryDir dir;
        MainForm& main = startedAt(dir.path());
        for (int press = 1; press <= 2; ++press) {
            activate(&main); // the closed root window gives the activation back
            main.Text3->setFocus();
            int opened = 0;
            platform::ModalSeam::queue([&opened](platform::Form& form) {
                ++opened;
                static_cast<Root_Folder_Select_Form&>(form).CmdCancel->click();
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
        MainForm& main = startedAt(dir.path());
        fill(main);
        const QStringList before = snapshot(main);

        QString listed, typed, drive;
        bool cancelEnabled = false;
        platform::ModalSeam::queue([&](platform::Form& form) {
            auto& window = static_cast<Root_Folder_Select_Form&>(form);
            listed = window.Dir1->path();
            typed = window.TxtRootPath->text();
            drive = window.Drive1->drive();
            cancelEnabled = window.CmdCancel->isEnabled();
            window.CmdCancel->click();
        });
        main.Menu_Back->trigger();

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
        MainForm& main = startedAt(dir->path());
        fill(main);
        const QStringList before = snapshot(main);
        const QString root = dir->path();
        dir.reset();

        QString listed;
        platform::ModalSeam::queue([&](platform::Form& form) {
            listed = static_cast<Root_Folder_Select_Form&>(form).Dir1->path();
            form.close();
        });
        main.CmdBack->click();

        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QVERIFY(MessageBoxSeam::last().text.contains(root));
        QCOMPARE(MessageBoxSeam::last().style, 48);
        QCOMPARE(listed, platform::Application::folder());
        QCOMPARE(snapshot(main), before);
        QCOMPARE(t.ends, 0);
    }
};

QTEST_MAIN(ClearingAndLeavingTest)
#include "test_clearing_and_leaving.moc"
