/*
 * Checks how MainWindow clears its settings, asks before quitting and goes back to the root folder
 * window. Each test starts a MainWindow at a temporary root through startedAt, fills every section
 * with fill, and compares the window's visible state before and after through snapshot. Yes/No
 * questions are answered by queuing an answer on MessageBoxSeam before the action that asks. The
 * root folder window is driven by a handler queued on ModalSeam. The document's changed flag,
 * reset by markWritten, decides whether quitting or changing the root asks first.
 */
#include "app/ProgramFlow.h"
#include "support/MainWindowControls.h"
#include "support/ProgramSteps.h"
#include "support/WindowControls.h"
#include "support/WindowTest.h"
#include "system/HostPaths.h"
#include "ui/Colors.h"
#include "ui/DriveList.h"
#include "ui/FixedWidthTabs.h"
#include "ui/FolderList.h"
#include "ui/FormHandle.h"
#include "ui/PictureBox.h"
#include "windows/MainWindow.h"
#include "windows/RootFolderWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using ui::MessageBoxSeam;
using MsgAnswer = ui::MsgAnswer;

namespace {

// Every confirmation text checked here ends with this line pair, preceded by its own sentence.
const QString Question = QStringLiteral("\r\n宜しいですか？");

// Sets the autoplay target as a folder, and the icon target with index "2" and a 4×4 picture. It
// then sets, for each of the five shortcut entries k, the target "tk.txt" marked as a folder, the
// suggested name "namek" and the identifier "idk". The loop counts k from 1 so that the texts
// match the expected "Menu1" to "Menu5", and it indexes with k - 1.
void fill(MainWindow& main)
{
    main.document().takeAutoplay({.target = QStringLiteral("setup.exe"), .isFolder = true});
    main.document().takeIcon({.target = QStringLiteral("setup.exe"), .iconIndex = QStringLiteral("2")});
    controlsOf(main).iconPicture->setPixmap(QPixmap(4, 4));
    for (int k = 1; k <= 5; ++k) {
        // Entry is copied, but its members are used through ->, so the copy still reaches the
        // window's own boxes.
        const MainWindowControls::Entry p = controlsOf(main).entries[k - 1];
        main.document().takeShortcut(k - 1,
                                     {.target = QStringLiteral("t%1.txt").arg(k),
                                      .isFolder = true,
                                      .suggestedName = QStringLiteral("name%1").arg(k)});
        p.identifierBox->setText(QStringLiteral("id%1").arg(k));
    }
}

// The first nine values are: the autoplay target, the icon file, the icon index, whether the
// autoplay folder marker shows, whether the icon picture is null, the icon, autoplay and shortcut
// switches, and the root label. Then come four values per entry: target, name, identifier and
// whether its marker shows. Booleans are written as "0" or "1", so the expected lists can hold
// them as text.
QStringList snapshot(const MainWindow& main)
{
    QStringList s{controlsOf(main).autoplayTarget->text(),
                  controlsOf(main).iconFileLabel->text(),
                  controlsOf(main).iconIndexLabel->text(),
                  QString::number(!controlsOf(main).autoplayFolderMarker->isHidden()),
                  QString::number(controlsOf(main).iconPicture->pixmap().isNull()),
                  QString::number(controlsOf(main).iconSwitch->isChecked()),
                  QString::number(controlsOf(main).autoplaySwitch->isChecked()),
                  QString::number(controlsOf(main).shortcutSwitch->isChecked()),
                  controlsOf(main).rootLabel->text()};
    for (const MainWindowControls::Entry& p : controlsOf(main).entries)
        s << p.target->text() << p.nameBox->text() << p.identifierBox->text() << QString::number(!p.marker->isHidden());
    return s;
}

} // namespace

class ClearingAndLeavingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each of the four ways of quitting runs with three states. Names typed without any target
    // never ask. A target that is set and unsaved asks. A target that is set and then written does
    // not ask.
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
            controlsOf(main).entries[0].nameBox->setText(QStringLiteral("名前"));
            controlsOf(main).entries[0].identifierBox->setText(QStringLiteral("other"));
        } else {
            // Setting only the autoplay target is enough to make the document both target-set and
            // changed.
            main.document().takeAutoplay({.target = QStringLiteral("setup.exe")});
        }
        if (state == QLatin1String("written"))
            main.document().markWritten({}); // what a successful write leaves

        // The four ways are the quit button, Escape in a name box, the quit menu item and closing
        // the window. All must lead to the same question and the same ending.
        auto quit = [&] {
            if (how == QLatin1String("button"))
                controlsOf(main).quitButton->click();
            else if (how == QLatin1String("escape"))
                QTest::keyClick(controlsOf(main).entries[0].nameBox, Qt::Key_Escape);
            else if (how == QLatin1String("menu"))
                controlsOf(main).quitMenuItem->trigger();
            else
                main.close();
        };

        // The first quit is answered No, and the window must stay as it was: still visible and not
        // closed, nothing ended, the target kept and the document still changed. Yes is then
        // queued for the second quit below.
        if (asks) {
            MessageBoxSeam::queueAnswer(MsgAnswer::No);
            quit();
            QCOMPARE(MessageBoxSeam::shown().size(), 1);
            QCOMPARE(MessageBoxSeam::last().text, QStringLiteral("終了します。") + Question);
            QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("確認"));
            QCOMPARE(MessageBoxSeam::last().style, ui::MsgStyle::Flags(ui::MsgStyle::YesNo | ui::MsgStyle::Question));
            QCOMPARE(t.ends, 0);
            QVERIFY(main.isVisible() && !main.isClosed());
            QCOMPARE(controlsOf(main).autoplayTarget->text(), QStringLiteral("setup.exe"));
            QVERIFY(main.document().isChanged());
            MessageBoxSeam::queueAnswer(MsgAnswer::Yes);
        }
        quit();
        // Where asking applies there are two boxes, one per quit. Elsewhere no box is shown at
        // all, and the quit ends at once.
        QCOMPARE(MessageBoxSeam::shown().size(), asks ? 2 : 0);
        QVERIFY(t.ends > 0);
        QVERIFY(main.isClosed());
        // After the ending, the main window is closed and no window of the program remains open.
        QVERIFY(openWindows().isEmpty());
    }

    void allClearResetsEverythingButTheRootAndTab()
    {
        WindowTest t;
        QTemporaryDir dir;
        MainWindow& main = startedAt(dir.path());
        fill(main);
        // The icon switch is turned off and tab 3 is selected beforehand. The checks after the
        // clear then show that the switch is reset to on, while the tab stays where it was.
        controlsOf(main).iconSwitch->setChecked(false);
        main.selectTab(3);
        const QStringList before = snapshot(main);

        // A No answer must leave every value of the snapshot exactly as before.
        MessageBoxSeam::queueAnswer(MsgAnswer::No);
        controlsOf(main).allClearMenuItem->trigger();
        QCOMPARE(MessageBoxSeam::last().text, QStringLiteral("全てのテキストボックスを初期化します。") + Question);
        QCOMPARE(MessageBoxSeam::last().style, ui::MsgStyle::Flags(ui::MsgStyle::YesNo | ui::MsgStyle::Question));
        QCOMPARE(snapshot(main), before);

        MessageBoxSeam::queueAnswer(MsgAnswer::Yes);
        // The document is marked as written just before the clear. The changed flag checked at the
        // end then shows that the clear itself counts as a change.
        main.document().markWritten({});
        controlsOf(main).allClearButton->click();
        QVERIFY(controlsOf(main).iconSwitch->isChecked());
        QVERIFY(controlsOf(main).iconFileLabel->isEnabled() && controlsOf(main).iconChooseButton->isEnabled());
        // The icon file label gets back its light grey background (224, 224, 224) and is enabled
        // again with its choose button.
        QCOMPARE(ui::backColorOf(controlsOf(main).iconFileLabel), QColor(224, 224, 224));
        QVERIFY(controlsOf(main).iconPicture->pixmap().isNull());
        QVERIFY(controlsOf(main).iconIndexLabel->text().isEmpty());
        QVERIFY(main.document().noTargetSet());
        for (int k = 1; k <= 5; ++k) {
            // Clearing puts the default identifiers "Menu1" to "Menu5" back, instead of leaving
            // the boxes empty. The name boxes are emptied and the markers hidden.
            QCOMPARE(controlsOf(main).entries[k - 1].identifierBox->text(), QStringLiteral("Menu%1").arg(k));
            QVERIFY(controlsOf(main).entries[k - 1].nameBox->text().isEmpty());
            QVERIFY(controlsOf(main).entries[k - 1].marker->isHidden());
        }
        QVERIFY(controlsOf(main).autoplayFolderMarker->isHidden());
        // The selected tab and the root label survive an all-clear.
        QCOMPARE(controlsOf(main).shortcutTabs->currentIndex(), 3);
        QCOMPARE(controlsOf(main).rootLabel->text(), dir.path());
        QVERIFY(main.document().isChanged());
    }

    void shortcutClearKeepsTheOtherSectionsAndSwitches()
    {
        WindowTest t;
        QTemporaryDir dir;
        MainWindow& main = startedAt(dir.path());
        fill(main);
        // The autoplay switch is turned off and tab 1 selected, to show that the shortcut clear
        // leaves both alone.
        controlsOf(main).autoplaySwitch->setChecked(false);
        main.selectTab(1);
        MessageBoxSeam::queueAnswer(MsgAnswer::Yes);
        controlsOf(main).shortcutClearMenuItem->trigger();

        QCOMPARE(MessageBoxSeam::last().text,
                 QStringLiteral("ショートカットメニューに書かれたテキストボックスを初期化します。") + Question);
        // The autoplay and icon sections keep everything that fill set, including the folder
        // marker and the picture.
        QCOMPARE(controlsOf(main).autoplayTarget->text(), QStringLiteral("setup.exe"));
        QVERIFY(!controlsOf(main).autoplayFolderMarker->isHidden());
        QCOMPARE(controlsOf(main).iconFileLabel->text(), QStringLiteral("setup.exe"));
        QCOMPARE(controlsOf(main).iconIndexLabel->text(), QStringLiteral("2"));
        QVERIFY(!controlsOf(main).iconPicture->pixmap().isNull());
        QVERIFY(!controlsOf(main).autoplaySwitch->isChecked());
        QCOMPARE(controlsOf(main).shortcutTabs->currentIndex(), 1);
        for (int k = 1; k <= 5; ++k) {
            const MainWindowControls::Entry p = controlsOf(main).entries[k - 1];
            QVERIFY(p.target->text().isEmpty() && p.nameBox->text().isEmpty() && p.marker->isHidden());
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

        // The third entry's clear button is pressed, so the changed values start at entry(3, 0) =
        // 9 + 2 × 4 = 17. They are the target and the name emptied, the identifier back to
        // "Menu3", and the marker hidden ("0").
        controlsOf(main).entries[2].clear->click();
        expected[entry(3, 0)] = QString();
        expected[entry(3, 1)] = QString();
        expected[entry(3, 2)] = QStringLiteral("Menu3");
        expected[entry(3, 3)] = QStringLiteral("0");
        QCOMPARE(snapshot(main), expected);

        // The autoplay clear empties value 0, the target, and value 3, the folder marker. The icon
        // values and all entries stay as they were.
        controlsOf(main).autoplayClearButton->click();
        expected[0] = QString();
        expected[3] = QStringLiteral("0");
        QCOMPARE(snapshot(main), expected);

        // The document is marked as written before the icon clear, so the changed flag checked
        // afterwards comes from that clear alone.
        main.document().markWritten({});
        controlsOf(main).iconClearButton->click();
        expected[1] = QString();
        expected[2] = QString();
        // Value 4 records whether the picture is null, so "1" means the icon clear removed the
        // picture.
        expected[4] = QStringLiteral("1");
        QCOMPARE(snapshot(main), expected);
        QVERIFY(main.document().isChanged());
        // None of the small clear buttons asks a question.
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    void menuItemsPressTheirButtonsWithoutMovingTheFocus()
    {
        WindowTest t;
        QTemporaryDir dir;
        MainWindow& main = startedAt(dir.path());
        activate(&main);
        // Focus is placed in a name box before the menu item is triggered. It must still be there
        // after the No answer, which shows that the menu item never moved focus to the button it
        // presses.
        controlsOf(main).entries[1].nameBox->setFocus();
        MessageBoxSeam::queueAnswer(MsgAnswer::No);
        controlsOf(main).shortcutClearMenuItem->trigger();
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(QApplication::focusWidget(), controlsOf(main).entries[1].nameBox);
    }

    // The menu bar's "戻る(&B)" and "終了(&Q)" share their letters with the buttons; one press
    // of the key acts, whichever of the two Qt hands it to.
    void altBAndAltQActAtTheFirstPress()
    {
        WindowTest t;
        QTemporaryDir dir;
        MainWindow& main = startedAt(dir.path());
        for (int press = 1; press <= 2; ++press) {
            // Each press reopens the root folder window, which is cancelled straight away.
            activate(&main); // the closed root window gives the activation back
            controlsOf(main).entries[1].nameBox->setFocus();
            int opened = 0;
            // The handler counts every modal form it receives. It clicks cancel on the root folder
            // window, so the main window stays and the loop can press again.
            ui::ModalSeam::queue([&opened](ui::Form& form) {
                ++opened;
                controlsOf(static_cast<RootFolderWindow&>(form)).cancelButton->click();
            });
            QTest::keyClick(&main, Qt::Key_B, Qt::AltModifier);
            // A count of one shows that a single Alt+B press opened the root window exactly once,
            // rather than twice or not at all.
            QCOMPARE(opened, 1);
            QCOMPARE(ui::ModalSeam::leftOpen(), 0);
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
        // The handler reads what the root folder window shows: the listed folder, the typed path,
        // the drive and whether cancel is enabled. It then cancels.
        ui::ModalSeam::queue([&](ui::Form& form) {
            auto& window = static_cast<RootFolderWindow&>(form);
            listed = controlsOf(window).folderList->path();
            typed = controlsOf(window).pathBox->text();
            drive = controlsOf(window).driveList->drive();
            cancelEnabled = controlsOf(window).cancelButton->isEnabled();
            controlsOf(window).cancelButton->click();
        });
        controlsOf(main).backMenuItem->trigger();

        QCOMPARE(listed, dir.path());
        QCOMPARE(typed, dir.path());
        // The drive expected is the one sys::HostPaths::driveOf gives for the current root.
        QCOMPARE(drive, sys::HostPaths::driveOf(dir.path()));
        QVERIFY(cancelEnabled);
        // Cancelling the root window leaves every setting as it was, and the main window stays
        // visible.
        QCOMPARE(snapshot(main), before);
        QVERIFY(main.isVisible());
        QCOMPARE(ui::ModalSeam::leftOpen(), 0);
    }

    // The root removed since it was chosen: the window opens at the nearest folder above it that
    // is still there, never somewhere the program happened to start.
    void backWithTheRootGoneOpensAtTheNearestFolderAboveAndKeepsTheSettings()
    {
        WindowTest t;
        QTemporaryDir top;
        // The root lies two levels below the temporary folder. Removing "disc" takes both levels
        // away, so the nearest folder still there is the temporary folder itself.
        const QString root = top.filePath(QStringLiteral("disc/cd"));
        QVERIFY(QDir().mkpath(root));
        MainWindow& main = startedAt(root);
        fill(main);
        const QStringList before = snapshot(main);
        QVERIFY(QDir(top.filePath(QStringLiteral("disc"))).removeRecursively());

        QString listed, typed;
        ui::ModalSeam::queue([&](ui::Form& form) {
            listed = controlsOf(static_cast<RootFolderWindow&>(form)).folderList->path();
            typed = controlsOf(static_cast<RootFolderWindow&>(form)).pathBox->text();
            form.close();
        });
        controlsOf(main).backButton->click();

        // Exactly one exclamation box is shown, and its text names the missing root.
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QVERIFY(MessageBoxSeam::last().text.contains(root));
        QCOMPARE(MessageBoxSeam::last().style, ui::MsgStyle::Flags(ui::MsgStyle::Exclamation));
        QCOMPARE(listed, top.path());
        QCOMPARE(typed, top.path());
        // The settings are kept, and nothing ended, even though the old root is gone.
        QCOMPARE(snapshot(main), before);
        QCOMPARE(t.ends, 0);
    }

    // Another root clears every setting: asked first where they differ from those last written
    // or read, with いいえ for Enter. What was written under the old root is nothing under the new
    // one: the same settings chosen there again are unsaved, and the quit asks.
    void anotherRootAsksBeforeClearingUnsavedSettings_data()
    {
        QTest::addColumn<bool>("written");   // the settings written before going back
        QTest::addColumn<QString>("answer"); // empty: nothing asked
        QTest::addRow("unsaved, answered いいえ") << false << "no";
        QTest::addRow("unsaved, answered はい") << false << "yes";
        QTest::addRow("written, nothing asked") << true << "";
    }

    void anotherRootAsksBeforeClearingUnsavedSettings()
    {
        QFETCH(bool, written);
        QFETCH(QString, answer);
        WindowTest t;
        QTemporaryDir first;
        QTemporaryDir second;
        MainWindow& main = startedAt(first.path());
        fill(main);
        if (written)
            main.document().markWritten({});
        const QStringList before = snapshot(main);

        // An answer is queued only for the rows that expect a question. An unused queued answer
        // would otherwise be left for the quit check at the end.
        if (!answer.isEmpty())
            MessageBoxSeam::queueAnswer(answer == QLatin1String("yes") ? MsgAnswer::Yes : MsgAnswer::No);
        // The handler types the second folder's path and presses Return, which accepts it as the
        // new root.
        ui::ModalSeam::queue([&](ui::Form& form) {
            QLineEdit* pathBox = controlsOf(static_cast<RootFolderWindow&>(form)).pathBox;
            pathBox->setText(second.path());
            QTest::keyClick(pathBox, Qt::Key_Return);
        });
        controlsOf(main).backButton->click();
        // Zero left open shows that the Return key closed the root folder window.
        QCOMPARE(ui::ModalSeam::leftOpen(), 0);

        if (answer.isEmpty()) {
            QVERIFY(MessageBoxSeam::shown().isEmpty());
        } else {
            QCOMPARE(MessageBoxSeam::shown().size(), 1);
            QCOMPARE(MessageBoxSeam::last().text,
                     QStringLiteral("ルートフォルダを変えると、まだ書き出していない設定も全て初期化します。")
                         + Question);
            QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("確認"));
            // The question's style includes NoIsDefault, so Enter answers No.
            QCOMPARE(MessageBoxSeam::last().style,
                     ui::MsgStyle::Flags(ui::MsgStyle::YesNo | ui::MsgStyle::Question | ui::MsgStyle::NoIsDefault));
        }
        // A No answer keeps the first root and every value. Otherwise the new root starts with no
        // target and unchanged, and fill sets the same settings again under it.
        if (answer == QLatin1String("no")) {
            QCOMPARE(snapshot(main), before);
            QCOMPARE(main.document().rootFolder(), first.path());
        } else {
            QCOMPARE(main.document().rootFolder(), second.path());
            QCOMPARE(controlsOf(main).rootLabel->text(), second.path());
            QVERIFY(main.document().noTargetSet());
            QVERIFY(!main.document().isChanged()); // a new root begins as the program does
            fill(main);
        }

        // The earlier boxes are cleared so the count below counts only the quit. In every row the
        // settings are unsaved by now, so the quit asks, and its No answer keeps the program
        // running.
        MessageBoxSeam::clearShown();
        MessageBoxSeam::queueAnswer(MsgAnswer::No);
        controlsOf(main).quitButton->click();
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::last().text, QStringLiteral("終了します。") + Question);
        QCOMPARE(t.ends, 0);
    }
};

// QTEST_MAIN builds the application object the windows need, then runs every private slot above in
// order.
QTEST_MAIN(ClearingAndLeavingTest)
#include "test_clearing_and_leaving.moc"
