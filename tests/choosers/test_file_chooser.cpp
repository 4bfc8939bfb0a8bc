/*
 * Tests the chooser (SelectDirForm) that the main form's choose buttons open over a disc's folder
 * tree. Each test builds a fresh temporary tree, starts the program at its root with startedAt,
 * then presses a button through choose. choose queues a callback on ModalSeam, so the test can act
 * inside the modal chooser while it is open. Message boxes go through MessageBoxSeam: answers are
 * queued before the press, in the order the chooser asks for them, and the boxes shown are read
 * back afterwards. Results are checked on the main form's labels, name boxes and markers, and on
 * the shared state in Module1::state().
 */
#include "choosers/SelectDirForm.h"
#include "editor/MainForm.h"
#include "platform/FileList.h"
#include "platform/FolderList.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "shell/Forms.h"
#include "shell/Root_Folder_Select_Form.h"
#include "support/ProgramSteps.h"
#include "support/WindowTest.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using platform::MessageBoxSeam;
using platform::ModalSeam;

namespace {

// A disc's folder tree below <tmp>/cd, with a sibling "cdrom" beside the root.
struct Tree {
    // QTemporaryDir removes the folder and everything in it when the Tree is destroyed; the
    // root-removal tests reset their pointer to make that happen early.
    QTemporaryDir dir;
    // Declared after dir, so dir already exists when this initializer reads its path; declaring it
    // above dir would read a folder that has not been made.
    QString root = dir.path() + QStringLiteral("/cd");

    Tree()
    {
        for (const QString& folder : {QStringLiteral("cd/bin/sub"), QStringLiteral("cd/docs"),
                                      QStringLiteral("cd/my docs/sub"), QStringLiteral("cd/my　docs"),
                                      QStringLiteral("cdrom")})
            QDir(dir.path()).mkpath(folder);
        // Each file is created empty. The mixed-case extensions, and data.bin, which matches
        // neither pattern list shown in the captions, let the tests see which names the chooser
        // lists. Because the files are empty, the programs hold no icon, and the icon tests answer
        // for that with queued message boxes.
        for (const QString& file : {QStringLiteral("cd/Setup.EXE"), QStringLiteral("cd/readme.txt"),
                                    QStringLiteral("cd/MANUAL.DOC"), QStringLiteral("cd/logo.ico"),
                                    QStringLiteral("cd/data.bin"), QStringLiteral("cd/bin/tool.exe"),
                                    QStringLiteral("cd/bin/sub/x.txt"), QStringLiteral("cdrom/outside.exe")}) {
            // Opening for writing creates the file, and the destructor closes it at the end of
            // each pass.
            QFile f(dir.filePath(file));
            f.open(QIODevice::WriteOnly);
        }
    }
    // Takes a folder below the root written with '/', as the test data writes it: path("bin/sub")
    // gives <tmp>/cd/bin/sub, and path("") gives <tmp>/cd itself.
    QString path(const QString& below) const { return below.isEmpty() ? root : root + u'/' + below; }
};

using Act = std::function<void(SelectDirForm&)>;

// Presses a choose button and acts in the chooser while it is open.
void choose(QPushButton* button, const Act& act)
{
    // Queued before the click, because the chooser opens during the click. The seam passes the
    // open form as a platform::Form, and it is cast here, so choose suits only buttons that open a
    // SelectDirForm.
    ModalSeam::queue([act](platform::Form& form) { act(static_cast<SelectDirForm&>(form)); });
    button->click();
}

// Collects the entries' texts in display order, so the tests can compare the order as well as the
// names.
QStringList listed(const platform::FileList* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

} // namespace

class FileChooserTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // target is Label6's caption, written with backslashes, and marker is whether OpenFolder0 is
    // shown. folder is where the chooser should open: "bin\\sub\\x.txt" opens bin/sub, "docs\\"
    // opens docs, and both "\\" and "" open the root.
    void opensWhereTheTargetSays_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("marker");
        QTest::addColumn<QString>("folder");
        QTest::addRow("empty") << "" << false << "";
        QTest::addRow("the root") << "\\" << true << "";
        QTest::addRow("a file in the root") << "Setup.EXE" << false << "";
        QTest::addRow("a nested file") << "bin\\sub\\x.txt" << false << "bin/sub";
        QTest::addRow("a folder") << "docs\\" << true << "docs";
        QTest::addRow("a folder with a blank") << "my docs\\" << true << "my docs";
    }

    void opensWhereTheTargetSays()
    {
        QFETCH(QString, target);
        QFETCH(bool, marker);
        QFETCH(QString, folder);
        WindowTest t;
        Tree tree;
        MainForm& main = startedAt(tree.root);
        main.Label6->setCaption(target);
        main.OpenFolder0->setVisible(marker);

        QString opened;
        // Each value starts as the opposite of what is expected, so the comparisons fail if the
        // callback never runs.
        bool ticked = !marker, filesShown = marker, iconFrameShown = true, checkShown = false;
        QString caption;
        choose(main.Command4, [&](SelectDirForm& chooser) {
            opened = chooser.Dir1->path();
            ticked = chooser.Check1->isChecked();
            // isVisibleTo checks the widget's own shown state inside the chooser, whether or not
            // the chooser is on the screen.
            filesShown = chooser.File1->isVisibleTo(&chooser);
            iconFrameShown = chooser.Frame1->isVisibleTo(&chooser) || chooser.Command4->isVisibleTo(&chooser)
                || chooser.Label2->isVisibleTo(&chooser);
            checkShown = chooser.Check1->isVisibleTo(&chooser);
            caption = chooser.Label1->caption();
            // Command2 cancels: Label6 keeps its caption afterwards.
            chooser.Command2->click();
        });
        QCOMPARE(opened, tree.path(folder));
        QCOMPARE(ticked, marker);
        QCOMPARE(filesShown, !marker);
        QVERIFY(!iconFrameShown);
        QVERIFY(checkShown);
        QCOMPARE(caption, QStringLiteral("対象ファイル　[*.EXE;*.COM;*.BAT;*.TXT;*.HLP;*.DOC;*.WRI;*.RTF] "));
        // Zero forms left open means the cancel closed the chooser.
        QCOMPARE(ModalSeam::leftOpen(), 0);
        QCOMPARE(main.Label6->caption(), target); // cancel delivers nothing
        QCOMPARE(Module1::state().ChooserMode, QStringLiteral("OpenShell"));
        QCOMPARE(Module1::state().TargetNameBox.data(), main.Text1);
    }

    // Opened from Command3, the chooser shows Frame1, Command4 and Label2, hides Check1, and keeps
    // Command4 disabled until a file is picked. After it closes, ChooserMode reads "False".
    void iconModeShowsTheIconFrameAndHidesTheFolderSwitch()
    {
        WindowTest t;
        Tree tree;
        MainForm& main = startedAt(tree.root);
        main.Label5->setCaption(QStringLiteral("bin\\tool.exe"));
        QStringList files;
        bool frame = false, check = true, command4Enabled = true;
        QString caption;
        // It starts from bin\tool.exe, so it opens in bin; the inner Command3 then goes back to
        // the root.
        choose(main.Command3, [&](SelectDirForm& chooser) {
            frame = chooser.Frame1->isVisibleTo(&chooser) && chooser.Command4->isVisibleTo(&chooser)
                && chooser.Label2->isVisibleTo(&chooser);
            check = chooser.Check1->isVisibleTo(&chooser);
            command4Enabled = chooser.Command4->isEnabled();
            caption = chooser.Label1->caption();
            chooser.Command3->click(); // "ルート へ"
            files = listed(chooser.File1);
            chooser.close();
        });
        QVERIFY(frame);
        QVERIFY(!check);
        QVERIFY(!command4Enabled);
        QCOMPARE(caption, QStringLiteral("対象ファイル　[*.EXE;*.ICO] "));
        // Only .EXE and .ICO names are listed, and logo.ico comes before Setup.EXE, so the order
        // is not by raw character codes, where upper-case S would come first. tool.exe stays out
        // because it lies in bin.
        QCOMPARE(files, (QStringList{"logo.ico", "Setup.EXE"}));
        QCOMPARE(Module1::state().ChooserMode, QStringLiteral("False"));
    }

    // Three ways out of the root: its parent, the cdrom sibling, and a link below the root that
    // points at cdrom.
    void movingAboveOrBesideTheRootIsRefused_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addRow("the parent") << "..";
        QTest::addRow("a sibling sharing the root's name") << "../cdrom";
        QTest::addRow("a link that leads outside") << "link";
    }

    // Each move is refused with one box that names the root. Dir1 stays at the root, whose files
    // are listed, and outside.exe from cdrom never appears.
    void movingAboveOrBesideTheRootIsRefused()
    {
        QFETCH(QString, where);
        WindowTest t;
        Tree tree;
        // The link is made before the program starts, so the chooser sees it as an ordinary entry
        // below the root.
        QVERIFY(QFile::link(tree.dir.filePath("cdrom"), tree.path("link")));
        MainForm& main = startedAt(tree.root);
        QString after;
        QStringList files;
        choose(main.Command1, [&](SelectDirForm& chooser) {
            // cleanPath removes ".." as text: root/.. becomes <tmp> and root/../cdrom becomes
            // <tmp>/cdrom, while root/link stays below the root as text, so refusing it needs the
            // link's real target.
            chooser.Dir1->setPath(QDir::cleanPath(tree.root + u'/' + where));
            after = chooser.Dir1->path();
            files = listed(chooser.File1);
            chooser.close();
        });
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::last().text,
                 QStringLiteral("『") + tree.root + QStringLiteral("』より上の階層のフォルダには移動できません。"));
        QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("ポコリン(PKR)"));
        QCOMPARE(after, tree.root);
        QVERIFY(files.contains("Setup.EXE"));
        QVERIFY(!files.contains("outside.exe"));
    }

    // A folder change, even a refused one, clears the icon preview (Picture1), the index (Label2)
    // and Command4.
    void aFolderChangeClearsTheIconPreviewAndIndex()
    {
        WindowTest t;
        Tree tree;
        MainForm& main = startedAt(tree.root);
        QStringList states;
        auto state = [&](SelectDirForm& c) {
            // Each state joins Command4's enabled flag, Label2's caption and Picture1's emptiness
            // with blanks. "1 0 1" after picking Setup.EXE means the button is enabled and Label2
            // reads 0; "0  1" has an empty Label2 between its two blanks.
            states << QStringLiteral("%1 %2 %3").arg(c.Command4->isEnabled()).arg(c.Label2->caption()).arg(c.Picture1->isEmpty());
        };
        choose(main.Command3, [&](SelectDirForm& chooser) {
            pickFile(chooser, "Setup.EXE");
            state(chooser);
            pickFile(chooser, "logo.ico");
            state(chooser);
            pickFile(chooser, "Setup.EXE");
            chooser.Dir1->setPath(tree.path("bin"));
            state(chooser);
            chooser.Dir1->setPath(tree.path(""));
            pickFile(chooser, "Setup.EXE");
            // tree.dir.path() lies above the root, so this move is refused.
            chooser.Dir1->setPath(tree.dir.path()); // refused, and cleared all the same
            state(chooser);
            chooser.close();
        });
        QCOMPARE(states, (QStringList{"1 0 1", "0  1", "0  1", "0  1"}));
    }

    // button selects the entry: Command1 autoplay (Label3 and Label17), Command5 shortcut
    // (Label11, OpenFolder1 and the name in Text3), Command3 icon (Label5 and the index in
    // Label7). Targets use backslashes, a folder ends in one, and the root is "\\".
    void deliveries_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");   // empty: deliver the folder (Check1 ticked)
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("name");   // the display name, for shortcut entries
        QTest::addColumn<bool>("marker");
        QTest::addRow("autoplay, a file in the root") << "Command1" << "" << "Setup.EXE" << "Setup.EXE" << "" << false;
        QTest::addRow("autoplay, a nested file") << "Command1" << "bin" << "tool.exe" << "bin\\tool.exe" << "" << false;
        QTest::addRow("autoplay, a folder") << "Command1" << "docs" << "" << "docs\\" << "" << true;
        QTest::addRow("autoplay, the root") << "Command1" << "" << "" << "\\" << "" << true;
        QTest::addRow("shortcut, a file") << "Command5" << "bin/sub" << "x.txt" << "bin\\sub\\x.txt" << "x.txt" << false;
        QTest::addRow("shortcut, a folder") << "Command5" << "my docs" << "" << "my docs\\" << "my docs\\ を表示" << true;
        QTest::addRow("shortcut, a full-width blank")
            << "Command5" << QStringLiteral("my　docs") << "" << QStringLiteral("my　docs\\")
            << QStringLiteral("my　docs\\ を表示") << true;
        QTest::addRow("shortcut, the root") << "Command5" << "" << "" << "\\" << "ルートフォルダを表示" << true;
        // The tree's files are empty, so an icon entry is confirmed (and taken) without an index.
        QTest::addRow("icon, a program") << "Command3" << "" << "Setup.EXE" << "Setup.EXE" << "" << false;
        QTest::addRow("icon, an icon file") << "Command3" << "" << "logo.ico" << "logo.ico" << "" << false;
    }

    // The chooser opens at the root; the row's folder is entered, then either Check1 is ticked for
    // a folder or a file is picked, and Command1 confirms.
    void deliveries()
    {
        QFETCH(QString, button);
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QFETCH(QString, target);
        QFETCH(QString, name);
        QFETCH(bool, marker);
        WindowTest t;
        Tree tree;
        MainForm& main = startedAt(tree.root);
        // The entry held the other kind of target before, so that the marker must change.
        main.Label17->setVisible(!marker);
        // Text3, Label7 and SettingsChanged are preset, so the test can see what each kind of
        // entry overwrites and that a delivery marks the settings changed.
        main.OpenFolder1->setVisible(!marker);
        main.Text3->setText(QStringLiteral("typed before"));
        main.Label7->setCaption(QStringLiteral("5"));
        main.SettingsChanged = false;
        // Queued in the order they are asked for: the Ok for the failed icon preview first, then
        // the Yes.
        if (file.endsWith(QLatin1String(".ico")))
            MessageBoxSeam::queueAnswer(platform::MsgAnswer::Ok); // the empty icon file cannot be shown
        // The icon rows confirm with this Yes the entry taken without an index.
        MessageBoxSeam::queueAnswer(platform::MsgAnswer::Yes);

        // findChild looks the button up by its object name, so the names in the data must match
        // the buttons' object names.
        choose(main.findChild<QPushButton*>(button), [&](SelectDirForm& chooser) {
            chooser.Dir1->setPath(tree.path(folder));
            if (file.isEmpty()) {
                chooser.Check1->setChecked(true);
            } else {
                chooser.Check1->setChecked(false);
                pickFile(chooser, file);
            }
            chooser.Command1->click();
        });

        QCOMPARE(ModalSeam::leftOpen(), 0);
        // After delivering, the chooser no longer exists.
        QVERIFY(!Forms::selectDirFormExists());
        QVERIFY(main.SettingsChanged);
        if (button == QLatin1String("Command1")) {
            QCOMPARE(main.Label3->caption(), target);
            QCOMPARE(main.Label17->isShownProperty(), marker);
            QCOMPARE(main.Text3->text(), QStringLiteral("typed before"));
        } else if (button == QLatin1String("Command5")) {
            QCOMPARE(main.Label11->caption(), target);
            QCOMPARE(main.OpenFolder1->isShownProperty(), marker);
            QCOMPARE(main.Text3->text(), name);
        } else {
            QCOMPARE(main.Label5->caption(), target);
            QCOMPARE(main.Label7->caption(), name);
            // The icon entry leaves Label17 as it was set before the press.
            QCOMPARE(main.Label17->isShownProperty(), !marker); // the icon entry has no marker
        }
    }

    // Command8's chooser delivers a double-clicked file to Label26 and Text9 and closes without OK
    // being pressed.
    void doubleClickOnAFileDeliversIt()
    {
        WindowTest t;
        Tree tree;
        MainForm& main = startedAt(tree.root);
        choose(main.Command8, [&](SelectDirForm& chooser) {
            const QListWidgetItem* item = chooser.File1->findItems("readme.txt", Qt::MatchExactly).first();
            // The clicks aim at the centre of the entry's rectangle in viewport coordinates.
            const QRect place = chooser.File1->visualItemRect(item);
            // A double click arrives after the press and release of its first click.
            QTest::mouseClick(chooser.File1->viewport(), Qt::LeftButton, {}, place.center());
            QTest::mouseDClick(chooser.File1->viewport(), Qt::LeftButton, {}, place.center());
        });
        QCOMPARE(main.Label26->caption(), QStringLiteral("readme.txt"));
        QCOMPARE(main.Text9->text(), QStringLiteral("readme.txt"));
        QCOMPARE(ModalSeam::leftOpen(), 0);
    }

    // Changing folder after a pick clears the selection, so OK delivers nothing, SettingsChanged
    // stays false and the chooser still closes.
    void okWithoutAFileChangesNothing()
    {
        WindowTest t;
        Tree tree;
        MainForm& main = startedAt(tree.root);
        main.Label3->setCaption(QStringLiteral("readme.txt"));
        main.SettingsChanged = false;
        choose(main.Command1, [&](SelectDirForm& chooser) {
            pickFile(chooser, "Setup.EXE");
            chooser.Dir1->setPath(tree.path("bin")); // a folder change clears the selection
            chooser.Command1->click();
        });
        QCOMPARE(main.Label3->caption(), QStringLiteral("readme.txt"));
        QVERIFY(!main.SettingsChanged);
        QCOMPARE(ModalSeam::leftOpen(), 0);
    }

    // Label4's note appears when MANUAL.DOC is picked, stays through the change to bin, and goes
    // when readme.txt is picked, so it follows the last pick and not the folder.
    void theNoteOnDocuments()
    {
        WindowTest t;
        Tree tree;
        MainForm& main = startedAt(tree.root);
        QList<bool> shown;
        choose(main.Command1, [&](SelectDirForm& chooser) {
            shown << chooser.Label4->isShownProperty();
            pickFile(chooser, "MANUAL.DOC");
            shown << chooser.Label4->isShownProperty();
            chooser.Dir1->setPath(tree.path("bin"));
            shown << chooser.Label4->isShownProperty();
            chooser.Dir1->setPath(tree.root);
            pickFile(chooser, "readme.txt");
            shown << chooser.Label4->isShownProperty();
            chooser.close();
        });
        QCOMPARE(shown, (QList<bool>{false, true, true, false}));
    }

    // warnings is the number of boxes expected over the three moves: autoplay and shortcut warn
    // once, while folder mode (Check1 ticked) and the icon chooser do not warn.
    void theSpaceWarningOnEnteringAFirstLevelFolder_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("folderMode");
        QTest::addColumn<int>("warnings");
        QTest::addRow("autoplay") << "Command1" << false << 1;
        QTest::addRow("shortcut") << "Command6" << false << 1;
        QTest::addRow("folder mode") << "Command6" << true << 0;
        QTest::addRow("icon") << "Command3" << false << 0;
    }

    void theSpaceWarningOnEnteringAFirstLevelFolder()
    {
        QFETCH(QString, button);
        QFETCH(bool, folderMode);
        QFETCH(int, warnings);
        WindowTest t;
        Tree tree;
        MainForm& main = startedAt(tree.root);
        choose(main.findChild<QPushButton*>(button), [&](SelectDirForm& chooser) {
            if (folderMode)
                chooser.Check1->setChecked(true);
            chooser.Dir1->setPath(tree.path("my docs"));
            chooser.Dir1->setPath(tree.path("my docs/sub"));
            chooser.Dir1->setPath(tree.path(QStringLiteral("my　docs")));
            chooser.close();
        });
        QCOMPARE(MessageBoxSeam::shown().size(), warnings);
        if (warnings) {
            QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("注意!"));
            QCOMPARE(MessageBoxSeam::last().text,
                     QStringLiteral("先頭フォルダに、半角スペースが入ってると自動再生等が\r\n実行できない可能性があります。\r\n\r\n"
                                    "詳しくはヘルプファイルを見て下さい。"));
        }
    }

    // The start target lies under a missing folder "gone", so the chooser reports error 76 and
    // opens at the root.
    void aStartFolderThatWasRemovedOpensAtTheRoot()
    {
        WindowTest t;
        Tree tree;
        MainForm& main = startedAt(tree.root);
        main.Label3->setCaption(QStringLiteral("gone\\setup.exe"));
        QString opened;
        choose(main.Command1, [&](SelectDirForm& chooser) {
            opened = chooser.Dir1->path();
            chooser.close();
        });
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("エラー発生 76"));
        QCOMPARE(MessageBoxSeam::last().text, QStringLiteral("パスが見つかりません。"));
        QCOMPARE(opened, tree.root);
    }

    // With the root gone before the press, the chooser is never opened: no modal callback was
    // unexpected, no form exists, and one error box is shown whose number this test does not fix.
    void aRootThatWasRemovedOpensNothing()
    {
        WindowTest t;
        auto tree = std::make_unique<Tree>();
        MainForm& main = startedAt(tree->root);
        // Destroying the Tree removes the whole temporary folder, the root included.
        tree.reset();
        main.Command1->click();
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QVERIFY(MessageBoxSeam::last().title.startsWith(QStringLiteral("エラー発生 ")));
        QCOMPARE(ModalSeam::unexpected(), 0);
        QVERIFY(!Forms::selectDirFormExists());
    }

    // The root vanishes while the chooser is in bin. "ルート へ" reports error 76 and leaves Dir1 in
    // bin; OK then delivers nothing to Label3, and the chooser closes.
    void aRootRemovedWhileTheChooserIsOpenIsReported()
    {
        WindowTest t;
        auto tree = std::make_unique<Tree>();
        MainForm& main = startedAt(tree->root);
        // This string hides the listed helper within this test.
        QString listed;
        choose(main.Command1, [&](SelectDirForm& chooser) {
            chooser.Dir1->setPath(tree->path("bin"));
            QDir(tree->root).removeRecursively();
            chooser.Command3->click(); // "ルート へ"
            listed = chooser.Dir1->path();
            chooser.Command1->click();
        });
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("エラー発生 76"));
        QCOMPARE(listed, tree->path("bin"));
        QVERIFY(main.Label3->caption().isEmpty());
        QCOMPARE(ModalSeam::leftOpen(), 0);
    }

    // Opening the shortcut chooser sets TargetNameBox to Text3 and FolderMarker to OpenFolder1;
    // the icon button afterwards keeps both and writes only Label5.
    void theIconButtonKeepsTheLastEntrysNameBoxAndMarker()
    {
        WindowTest t;
        Tree tree;
        MainForm& main = startedAt(tree.root);
        choose(main.Command5, [](SelectDirForm& chooser) { chooser.close(); });
        MessageBoxSeam::queueAnswer(platform::MsgAnswer::Yes); // the empty file holds no icon
        choose(main.Command3, [&](SelectDirForm& chooser) {
            pickFile(chooser, "Setup.EXE");
            chooser.Command1->click();
        });
        QCOMPARE(Module1::state().TargetNameBox.data(), main.Text3);
        QCOMPARE(Module1::state().FolderMarker.data(), main.OpenFolder1);
        QVERIFY(main.Text3->text().isEmpty());
        QCOMPARE(main.Label5->caption(), QStringLiteral("Setup.EXE"));
    }
};

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(FileChooserTest)
#include "test_file_chooser.moc"
