/*
 * Tests the file chooser that the main window opens from its choose buttons. Each test builds a
 * small disc tree in a temporary folder, starts the program with that tree's root, presses one
 * choose button and acts inside the modal chooser through a queued action. Afterwards it checks
 * what the chooser showed, which message boxes it raised, and what reached the main window's
 * document and labels. The message box seam records every box and hands back queued answers, so
 * confirmations and refusals can be counted and read without a real dialog.
 */
#include "app/ProgramFlow.h"
#include "support/MainWindowControls.h"
#include "support/ProgramSteps.h"
#include "support/WindowControls.h"
#include "support/WindowTest.h"
#include "ui/FileList.h"
#include "ui/FolderList.h"
#include "ui/FormHandle.h"
#include "ui/PictureBox.h"
#include "windows/FileChooser.h"
#include "windows/MainWindow.h"
#include "windows/RootFolderWindow.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using ui::MessageBoxSeam;
using ui::ModalSeam;

namespace {

// A disc's folder tree below <tmp>/cd, with a sibling "cdrom" beside the root.
struct Tree {
    // QTemporaryDir removes the whole tree when a Tree is destroyed, which is how the tests that
    // delete the root simulate a vanished disc.
    QTemporaryDir dir;
    // Declared after dir so that dir is already constructed when its path is read.
    QString root = dir.path() + QStringLiteral("/cd");

    Tree()
    {
        for (const QString& folder :
             {QStringLiteral("cd/bin/sub"), QStringLiteral("cd/docs"), QStringLiteral("cd/my docs/sub"),
              QStringLiteral("cd/my　docs"), QStringLiteral("cdrom")})
            QDir(dir.path()).mkpath(folder);
        // Every file is created empty. Tests rely on this: icon files cannot be previewed, and
        // programs hold no icon, which triggers the extra message boxes that some tests answer
        // ahead of time.
        for (const QString& file :
             {QStringLiteral("cd/Setup.EXE"), QStringLiteral("cd/readme.txt"), QStringLiteral("cd/MANUAL.DOC"),
              QStringLiteral("cd/logo.ico"), QStringLiteral("cd/data.bin"), QStringLiteral("cd/bin/tool.exe"),
              QStringLiteral("cd/bin/sub/x.txt"), QStringLiteral("cd/my docs/start.exe"),
              QStringLiteral("cdrom/outside.exe")}) {
            QFile f(dir.filePath(file));
            f.open(QIODevice::WriteOnly);
        }
    }
    // An empty argument gives the root itself, so data rows can use "" for the root.
    QString path(const QString& below) const { return below.isEmpty() ? root : root + u'/' + below; }
};

using Act = std::function<void(FileChooser&)>;

// Presses a choose button and acts in the chooser while it is open.
void choose(QPushButton* button, const Act& act)
{
    // The action has to be queued before the click, because the click opens the chooser modally
    // and only returns once it closes. The cast assumes that every form this seam opens here is a
    // FileChooser.
    ModalSeam::queue([act](ui::Form& form) { act(static_cast<FileChooser&>(form)); });
    button->click();
}

// Returns the names in the list's display order, so comparisons against it also check sorting and
// filtering.
QStringList listed(const ui::FileList* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->nameAt(i);
    return names;
}

} // namespace

class FileChooserTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Stored targets use backslashes, and a trailing backslash or a lone "\\" marks a folder. The
    // folder column is the path, below the root, that the chooser should open in. A file in the
    // root, or an empty target, opens the root itself.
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

    // Each check starts with the value it is not expected to end with. If the queued action never
    // runs, every assertion fails instead of passing by default.
    void opensWhereTheTargetSays()
    {
        QFETCH(QString, target);
        QFETCH(bool, marker);
        QFETCH(QString, folder);
        WindowTest t;
        Tree tree;
        MainWindow& main = startedAt(tree.root);
        // Shortcut slot 0 is also the one whose choose button is pressed below, so the chooser
        // reads its start folder and its folder mode from this target.
        main.document().takeShortcut(0, {.target = target, .isFolder = marker});

        QString opened;
        bool ticked = !marker, filesShown = marker, iconFrameShown = true, checkShown = false;
        QString caption;
        TargetKind kind = TargetKind::Autoplay;
        choose(controlsOf(main).entries[0].choose, [&](FileChooser& chooser) {
            kind = chooser.kind();
            opened = controlsOf(chooser).folderList->path();
            ticked = controlsOf(chooser).folderSwitch->isChecked();
            filesShown = controlsOf(chooser).fileList->isVisibleTo(&chooser);
            // All three parts of the icon frame must be hidden for a shortcut, so any one of them
            // showing counts as shown.
            iconFrameShown = controlsOf(chooser).iconFrame->isVisibleTo(&chooser)
                || controlsOf(chooser).indexButton->isVisibleTo(&chooser)
                || controlsOf(chooser).iconIndexLabel->isVisibleTo(&chooser);
            checkShown = controlsOf(chooser).folderSwitch->isVisibleTo(&chooser);
            caption = controlsOf(chooser).filesCaption->text();
            controlsOf(chooser).cancelButton->click();
        });
        QCOMPARE(opened, tree.path(folder));
        QCOMPARE(ticked, marker);
        QCOMPARE(filesShown, !marker);
        QVERIFY(!iconFrameShown);
        QVERIFY(checkShown);
        // The caption lists the extensions that shortcut targets accept. In icon mode it shows a
        // narrower list.
        QCOMPARE(caption, QStringLiteral("対象ファイル　[*.EXE;*.COM;*.BAT;*.TXT;*.HLP;*.DOC;*.WRI;*.RTF] "));
        QCOMPARE(ModalSeam::leftOpen(), 0);
        // Cancel closes the chooser without touching the document, so the entry keeps the target
        // it was given above.
        QCOMPARE(controlsOf(main).entries[0].target->text(), target); // cancel delivers nothing
        QCOMPARE(kind, TargetKind::Shortcut);
    }

    // The icon target sits in bin, so the chooser opens there. The root button is what brings
    // logo.ico and Setup.EXE into view.
    void iconModeShowsTheIconFrameAndHidesTheFolderSwitch()
    {
        WindowTest t;
        Tree tree;
        MainWindow& main = startedAt(tree.root);
        main.document().takeIcon({.target = QStringLiteral("bin\\tool.exe")});
        QStringList files;
        bool frame = false, check = true, indexEnabled = true;
        QString caption;
        TargetKind kind = TargetKind::Autoplay;
        choose(controlsOf(main).iconChooseButton, [&](FileChooser& chooser) {
            kind = chooser.kind();
            frame = controlsOf(chooser).iconFrame->isVisibleTo(&chooser)
                && controlsOf(chooser).indexButton->isVisibleTo(&chooser)
                && controlsOf(chooser).iconIndexLabel->isVisibleTo(&chooser);
            check = controlsOf(chooser).folderSwitch->isVisibleTo(&chooser);
            // The index button stays disabled until a file that can hold indexed icons has been
            // picked.
            indexEnabled = controlsOf(chooser).indexButton->isEnabled();
            caption = controlsOf(chooser).filesCaption->text();
            controlsOf(chooser).rootButton->click(); // "ルート へ"
            files = listed(controlsOf(chooser).fileList);
            chooser.close();
        });
        QVERIFY(frame);
        QVERIFY(!check);
        QVERIFY(!indexEnabled);
        QCOMPARE(caption, QStringLiteral("対象ファイル　[*.EXE;*.ICO] "));
        // Only *.EXE and *.ICO pass the filter, so readme.txt, MANUAL.DOC and data.bin drop out.
        // "logo.ico" comes before "Setup.EXE", which means the sort ignores case: a case-sensitive
        // order would put the capital S first.
        QCOMPARE(files, (QStringList{"logo.ico", "Setup.EXE"}));
        QCOMPARE(kind, TargetKind::Icon);
    }

    // Each where value is cleaned against the root. With root "<tmp>/cd", ".." gives "<tmp>" and
    // "../cdrom" gives "<tmp>/cdrom", which starts with the root's text but lies beside it.
    void movingAboveOrBesideTheRootIsRefused_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("told"); // after the root's name
        const QString above = QStringLiteral("』より上の階層のフォルダには移動できません。");
        QTest::addRow("the parent") << ".." << above;
        QTest::addRow("a sibling sharing the root's name") << "../cdrom" << above;
        QTest::addRow("a link that leads outside")
            << "link" << QStringLiteral("』の中にないフォルダへのリンクには移動できません。");
    }

    void movingAboveOrBesideTheRootIsRefused()
    {
        QFETCH(QString, where);
        QFETCH(QString, told);
        WindowTest t;
        Tree tree;
        // The link sits inside the root but points at the sibling folder. A move into it must be
        // judged by where it resolves, not by its own path.
        QVERIFY(QFile::link(tree.dir.filePath("cdrom"), tree.path("link")));
        MainWindow& main = startedAt(tree.root);
        QString after;
        QStringList files;
        choose(controlsOf(main).autoplayChooseButton, [&](FileChooser& chooser) {
            // Setting the path directly stands for the user opening a folder. The chooser must
            // refuse it and put the list back on the root.
            controlsOf(chooser).folderList->setPath(QDir::cleanPath(tree.root + u'/' + where));
            after = controlsOf(chooser).folderList->path();
            files = listed(controlsOf(chooser).fileList);
            chooser.close();
        });
        // Exactly one refusal is expected, with the root quoted between the corner brackets,
        // followed by the row's reason.
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::last().text, QStringLiteral("『") + tree.root + told);
        QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("ポコリン(PKR)"));
        QCOMPARE(after, tree.root);
        QVERIFY(files.contains("Setup.EXE"));
        // The file list must still show the root, not the refused folder's contents.
        QVERIFY(!files.contains("outside.exe"));
    }

    // Booleans print as 1 or 0, so "1 0 1" means the index button is enabled, the index reads 0,
    // and the preview is empty because the empty Setup.EXE shows no icon. Picking an icon file,
    // changing folders, or even a refused move all give "0  1": disabled, a blank index, no
    // preview.
    void aFolderChangeClearsTheIconPreviewAndIndex()
    {
        WindowTest t;
        Tree tree;
        MainWindow& main = startedAt(tree.root);
        QStringList states;
        auto state = [&](FileChooser& c) {
            states << QStringLiteral("%1 %2 %3")
                          .arg(controlsOf(c).indexButton->isEnabled())
                          .arg(controlsOf(c).iconIndexLabel->text())
                          .arg(controlsOf(c).iconPreview->pixmap().isNull());
        };
        choose(controlsOf(main).iconChooseButton, [&](FileChooser& chooser) {
            pickFile(chooser, "Setup.EXE");
            state(chooser);
            pickFile(chooser, "logo.ico");
            state(chooser);
            pickFile(chooser, "Setup.EXE");
            // The file picked just before makes sure it is the folder change that does the
            // clearing, not an earlier pick.
            controlsOf(chooser).folderList->setPath(tree.path("bin"));
            state(chooser);
            controlsOf(chooser).folderList->setPath(tree.path(""));
            pickFile(chooser, "Setup.EXE");
            // The temporary folder lies above the root, so this move is refused, yet the preview
            // and index are still cleared.
            controlsOf(chooser).folderList->setPath(tree.dir.path()); // refused, and cleared all the same
            state(chooser);
            chooser.close();
        });
        QCOMPARE(states, (QStringList{"1 0 1", "0  1", "0  1", "0  1"}));
    }

    // The target column is the stored form with backslashes. For the root it is "\\", and folders
    // end in a backslash. The name column is the shortcut's display name: the file name for a
    // file, the folder target followed by a fixed suffix for a folder, and a fixed text for the
    // root. For the icon rows it is the expected index text.
    void deliveries_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file"); // empty: deliver the folder (the folder switch ticked)
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("name"); // the display name, for shortcut entries
        QTest::addColumn<bool>("marker");
        QTest::addRow("autoplay, a file in the root") << "autoplayChooseButton"
                                                      << ""
                                                      << "Setup.EXE"
                                                      << "Setup.EXE"
                                                      << "" << false;
        QTest::addRow("autoplay, a nested file") << "autoplayChooseButton"
                                                 << "bin"
                                                 << "tool.exe"
                                                 << "bin\\tool.exe"
                                                 << "" << false;
        QTest::addRow("autoplay, a folder") << "autoplayChooseButton"
                                            << "docs"
                                            << ""
                                            << "docs\\"
                                            << "" << true;
        QTest::addRow("autoplay, the root") << "autoplayChooseButton"
                                            << ""
                                            << ""
                                            << "\\"
                                            << "" << true;
        QTest::addRow("shortcut, a file") << "shortcut2ChooseButton"
                                          << "bin/sub"
                                          << "x.txt"
                                          << "bin\\sub\\x.txt"
                                          << "x.txt" << false;
        QTest::addRow("shortcut, a folder") << "shortcut2ChooseButton"
                                            << "my docs"
                                            << ""
                                            << "my docs\\"
                                            << "my docs\\ を表示" << true;
        QTest::addRow("shortcut, a full-width blank")
            << "shortcut2ChooseButton" << QStringLiteral("my　docs") << "" << QStringLiteral("my　docs\\")
            << QStringLiteral("my　docs\\ を表示") << true;
        QTest::addRow("shortcut, the root") << "shortcut2ChooseButton"
                                            << ""
                                            << ""
                                            << "\\"
                                            << "ルートフォルダを表示" << true;
        // The tree's files are empty, so an icon entry is confirmed (and taken) without an index.
        QTest::addRow("icon, a program") << "iconChooseButton"
                                         << ""
                                         << "Setup.EXE"
                                         << "Setup.EXE"
                                         << "" << false;
        QTest::addRow("icon, an icon file") << "iconChooseButton"
                                            << ""
                                            << "logo.ico"
                                            << "logo.ico"
                                            << "" << false;
    }

    // Every slot is first given the opposite folder marker and a typed name, then marked as
    // written. After that, a changed marker and isChanged can only come from this delivery.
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
        MainWindow& main = startedAt(tree.root);
        // The entry held the other kind of target before, so that the marker must change.
        main.document().takeAutoplay({.isFolder = !marker});
        main.document().takeShortcut(1, {.isFolder = !marker, .suggestedName = QStringLiteral("typed before")});
        // For the icon rows the expected index is empty, so the prior "5" must be cleared by the
        // choice.
        main.document().takeIcon({.iconIndex = QStringLiteral("5")});
        main.document().markWritten({});
        // Answers are used in queue order. An .ico pick first raises a box saying its empty file
        // cannot be shown (Ok), then the confirmation (Yes) that every row answers.
        if (file.endsWith(QLatin1String(".ico")))
            MessageBoxSeam::queueAnswer(ui::MsgAnswer::Ok); // the empty icon file cannot be shown
        MessageBoxSeam::queueAnswer(ui::MsgAnswer::Yes);

        // The button is looked up by object name, so the data rows can choose which entry is
        // tested.
        choose(main.findChild<QPushButton*>(button), [&](FileChooser& chooser) {
            // The switch is set in both directions, because whether a folder or a file is
            // delivered depends only on its state when OK is pressed.
            controlsOf(chooser).folderList->setPath(tree.path(folder));
            if (file.isEmpty()) {
                controlsOf(chooser).folderSwitch->setChecked(true);
            } else {
                controlsOf(chooser).folderSwitch->setChecked(false);
                pickFile(chooser, file);
            }
            controlsOf(chooser).okButton->click();
        });

        QCOMPARE(ModalSeam::leftOpen(), 0);
        QVERIFY(!openWindow<FileChooser>());
        QVERIFY(main.document().isChanged());
        if (button == QLatin1String("autoplayChooseButton")) {
            QCOMPARE(controlsOf(main).autoplayTarget->text(), target);
            QCOMPARE(!controlsOf(main).autoplayFolderMarker->isHidden(), marker);
            // An autoplay delivery must leave the shortcut slot's typed name alone.
            QCOMPARE(controlsOf(main).entries[1].nameBox->text(), QStringLiteral("typed before"));
        } else if (button == QLatin1String("shortcut2ChooseButton")) {
            QCOMPARE(controlsOf(main).entries[1].target->text(), target);
            QCOMPARE(!controlsOf(main).entries[1].marker->isHidden(), marker);
            QCOMPARE(controlsOf(main).entries[1].nameBox->text(), name);
        } else {
            QCOMPARE(controlsOf(main).iconFileLabel->text(), target);
            QCOMPARE(controlsOf(main).iconIndexLabel->text(), name);
            // The autoplay marker was set to !marker above. It must still stand there after an
            // icon delivery, because the icon entry has no marker of its own.
            QCOMPARE(!controlsOf(main).autoplayFolderMarker->isHidden(), !marker); // the icon entry has no marker
        }
    }

    // Slot 4 is a shortcut entry, so the delivery also fills its name box with the file name.
    void doubleClickOnAFileDeliversIt()
    {
        WindowTest t;
        Tree tree;
        MainWindow& main = startedAt(tree.root);
        choose(controlsOf(main).entries[4].choose, [&](FileChooser& chooser) {
            const int row = controlsOf(chooser).fileList->rowOf("readme.txt");
            const QRect place = controlsOf(chooser).fileList->visualRect(
                controlsOf(chooser).fileList->model()->index(row, 0));
            // A double click arrives after the press and release of its first click.
            QTest::mouseClick(controlsOf(chooser).fileList->viewport(), Qt::LeftButton, {}, place.center());
            // The chooser closes on the double click alone; the test never presses OK.
            QTest::mouseDClick(controlsOf(chooser).fileList->viewport(), Qt::LeftButton, {}, place.center());
        });
        QCOMPARE(controlsOf(main).entries[4].target->text(), QStringLiteral("readme.txt"));
        QCOMPARE(controlsOf(main).entries[4].nameBox->text(), QStringLiteral("readme.txt"));
        QCOMPARE(ModalSeam::leftOpen(), 0);
    }

    // The document is marked written after the target is set, so isChanged would be true only if
    // OK had delivered something.
    void okWithoutAFileChangesNothing()
    {
        WindowTest t;
        Tree tree;
        MainWindow& main = startedAt(tree.root);
        main.document().takeAutoplay({.target = QStringLiteral("readme.txt")});
        main.document().markWritten({});
        choose(controlsOf(main).autoplayChooseButton, [&](FileChooser& chooser) {
            pickFile(chooser, "Setup.EXE");
            controlsOf(chooser).folderList->setPath(tree.path("bin")); // a folder change clears the selection
            controlsOf(chooser).okButton->click();
        });
        QCOMPARE(controlsOf(main).autoplayTarget->text(), QStringLiteral("readme.txt"));
        QVERIFY(!main.document().isChanged());
        QCOMPARE(ModalSeam::leftOpen(), 0);
    }

    // The expected list is false, true, true, false. The note appears on picking a .DOC file and
    // stays up across a folder change. It goes away only when a different file is picked.
    void theNoteOnDocuments()
    {
        WindowTest t;
        Tree tree;
        MainWindow& main = startedAt(tree.root);
        QList<bool> shown;
        choose(controlsOf(main).autoplayChooseButton, [&](FileChooser& chooser) {
            shown << !controlsOf(chooser).documentNote->isHidden();
            pickFile(chooser, "MANUAL.DOC");
            shown << !controlsOf(chooser).documentNote->isHidden();
            controlsOf(chooser).folderList->setPath(tree.path("bin"));
            shown << !controlsOf(chooser).documentNote->isHidden();
            controlsOf(chooser).folderList->setPath(tree.root);
            pickFile(chooser, "readme.txt");
            shown << !controlsOf(chooser).documentNote->isHidden();
            chooser.close();
        });
        QCOMPARE(shown, (QList<bool>{false, true, true, false}));
    }

    // Only entering a first-level folder whose name holds an ASCII blank warns, and only for file
    // targets in autoplay or shortcut mode. Folder mode and icon mode never warn.
    void theSpaceWarningOnEnteringAFirstLevelFolder_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("folderMode");
        QTest::addColumn<int>("warnings");
        QTest::addRow("autoplay") << "autoplayChooseButton" << false << 1;
        QTest::addRow("shortcut") << "shortcut3ChooseButton" << false << 1;
        QTest::addRow("folder mode") << "shortcut3ChooseButton" << true << 0;
        QTest::addRow("icon") << "iconChooseButton" << false << 0;
    }

    void theSpaceWarningOnEnteringAFirstLevelFolder()
    {
        QFETCH(QString, button);
        QFETCH(bool, folderMode);
        QFETCH(int, warnings);
        WindowTest t;
        Tree tree;
        MainWindow& main = startedAt(tree.root);
        choose(main.findChild<QPushButton*>(button), [&](FileChooser& chooser) {
            if (folderMode)
                controlsOf(chooser).folderSwitch->setChecked(true);
            controlsOf(chooser).folderList->setPath(tree.path("my docs"));
            controlsOf(chooser).folderList->setPath(tree.path("my docs/sub"));
            controlsOf(chooser).folderList->setPath(tree.path(QStringLiteral("my　docs")));
            chooser.close();
        });
        QCOMPARE(MessageBoxSeam::shown().size(), warnings);
        if (warnings) {
            QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("注意!"));
            QCOMPARE(
                MessageBoxSeam::last().text,
                QStringLiteral(
                    "先頭フォルダに、半角スペースが入ってると自動再生等が\r\n実行できない可能性があります。\r\n\r\n"
                    "詳しくはヘルプファイルを見て下さい。"));
        }
    }

    // Tabbing into the file list selects the file its focus frame is on: Enter takes it, and
    // the arrows move from it. A click is no keyboard arrival and selects only what it hits.
    void theFileListByKeyboard_data()
    {
        // The list in the root shows only the filtered files, in case-insensitive order. Tab focus
        // selects the first one, so End then Up lands on readme.txt, one above Setup.EXE.
        QTest::addColumn<QList<int>>("keys"); // after the focus arrives
        QTest::addColumn<QString>("taken");
        // The list: MANUAL.DOC, readme.txt, Setup.EXE.
        QTest::addRow("Enter") << QList<int>{Qt::Key_Return} << "MANUAL.DOC";
        QTest::addRow("Down, Enter") << QList<int>{Qt::Key_Down, Qt::Key_Return} << "readme.txt";
        QTest::addRow("End, Up, Enter") << QList<int>{Qt::Key_End, Qt::Key_Up, Qt::Key_Return} << "readme.txt";
    }

    void theFileListByKeyboard()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, taken);
        WindowTest t;
        Tree tree;
        MainWindow& main = startedAt(tree.root);
        QString selectedOnArrival;
        choose(controlsOf(main).autoplayChooseButton, [&](FileChooser& chooser) {
            // The chooser must be the active window, or setFocus below would not move the keyboard
            // focus into it.
            activate(&chooser);
            ui::FileList* list = controlsOf(chooser).fileList;
            // Nothing is selected before the focus arrives, so the selection seen afterwards comes
            // from the tab arrival itself.
            QVERIFY(list->fileName().isEmpty());
            list->setFocus(Qt::TabFocusReason);
            selectedOnArrival = list->fileName();
            // Keys go to whatever holds the focus, so Enter reaches the list and delivers its
            // current file, which closes the chooser.
            for (int key : keys)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        });
        QCOMPARE(selectedOnArrival, QStringLiteral("MANUAL.DOC"));
        QCOMPARE(controlsOf(main).autoplayTarget->text(), taken);
    }

    void aClickIntoTheFileListSelectsOnlyWhatItHits()
    {
        WindowTest t;
        Tree tree;
        MainWindow& main = startedAt(tree.root);
        QString selectedOnFocus;
        choose(controlsOf(main).autoplayChooseButton, [&](FileChooser& chooser) {
            ui::FileList* list = controlsOf(chooser).fileList;
            // Focus gained by a mouse press must not select the file under the focus frame.
            list->setFocus(Qt::MouseFocusReason);
            selectedOnFocus = list->fileName();
            chooser.close();
        });
        QCOMPARE(selectedOnFocus, QString());
    }

    void aStartFolderThatWasRemovedOpensAtTheRoot()
    {
        WindowTest t;
        Tree tree;
        MainWindow& main = startedAt(tree.root);
        // "gone" does not exist in the tree. The chooser reports error 76 with the missing folder,
        // in forward-slash form with a trailing slash, and opens at the root instead.
        main.document().takeAutoplay({.target = QStringLiteral("gone\\setup.exe")});
        QString opened;
        choose(controlsOf(main).autoplayChooseButton, [&](FileChooser& chooser) {
            opened = controlsOf(chooser).folderList->path();
            chooser.close();
        });
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("エラー発生 76"));
        QCOMPARE(MessageBoxSeam::last().text, QStringLiteral("パスが見つかりません。\r\n") + tree.path("gone/"));
        QCOMPARE(opened, tree.root);
    }

    void aRootThatWasRemovedOpensNothing()
    {
        WindowTest t;
        auto tree = std::make_unique<Tree>();
        const QString root = tree->root;
        MainWindow& main = startedAt(root);
        // Destroying the Tree deletes the root after the main window has already taken it.
        tree.reset();
        // No action is queued, because the chooser should never open. The unexpected count stays 0
        // only if no modal form came up without one.
        controlsOf(main).autoplayChooseButton->click();
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("エラー発生 76"));
        QCOMPARE(MessageBoxSeam::last().text, QStringLiteral("ルートフォルダ「%1」が見つかりません。").arg(root));
        QCOMPARE(ModalSeam::unexpected(), 0);
        QVERIFY(!openWindow<FileChooser>());
    }

    // With the root gone the chooser can deliver nothing sound: it says so and closes.
    void aRootRemovedWhileTheChooserIsOpenClosesIt_data()
    {
        // Every path ends in the missing-root box. A move above the root first gets the usual
        // refusal, and only then finds that the root has gone.
        QTest::addColumn<QString>("act");
        QTest::addColumn<QStringList>("titles");
        const QString confined = QStringLiteral("ポコリン(PKR)");
        const QString missing = QStringLiteral("エラー発生 76");
        QTest::addRow("ルート へ") << "root" << QStringList{missing};
        QTest::addRow("a move above the root") << "above" << QStringList{confined, missing};
        QTest::addRow("OK on the folder") << "ok" << QStringList{missing};
    }

    void aRootRemovedWhileTheChooserIsOpenClosesIt()
    {
        QFETCH(QString, act);
        QFETCH(QStringList, titles);
        WindowTest t;
        auto tree = std::make_unique<Tree>();
        MainWindow& main = startedAt(tree->root);
        bool closed = false;
        choose(controlsOf(main).autoplayChooseButton, [&](FileChooser& chooser) {
            // Moving into bin and ticking the switch gives OK a folder to deliver, so the "ok" row
            // reaches the root check on delivery.
            controlsOf(chooser).folderList->setPath(tree->path("bin"));
            controlsOf(chooser).folderSwitch->setChecked(true);
            QDir(tree->root).removeRecursively();
            if (act == QLatin1String("root"))
                controlsOf(chooser).rootButton->click();
            else if (act == QLatin1String("above"))
                controlsOf(chooser).folderList->setPath(tree->dir.path());
            else
                controlsOf(chooser).okButton->click();
            // The check is read inside the action, while the chooser object still exists.
            closed = chooser.isClosed();
        });
        QStringList shown;
        for (const auto& box : MessageBoxSeam::shown())
            shown << box.title;
        QCOMPARE(shown, titles);
        QCOMPARE(MessageBoxSeam::last().text, QStringLiteral("ルートフォルダ「%1」が見つかりません。").arg(tree->root));
        QVERIFY(closed);
        // Closing because the root is missing delivers nothing: the target stays empty and the
        // marker hidden.
        QVERIFY(controlsOf(main).autoplayTarget->text().isEmpty());
        QVERIFY(controlsOf(main).autoplayFolderMarker->isHidden());
        QCOMPARE(ModalSeam::leftOpen(), 0);
    }

    // The usual start: the program started inside the disc folder, whose path the root window
    // offers. The chooser then opens in the folder its list already showed.
    void opensFilledInTheProgramsWorkingFolder_data()
    {
        // The working folder is what the root window offers, and so it is the folder the chooser's
        // list already shows when it opens. When it is a first-level folder with a blank, the
        // warning comes as the chooser opens.
        QTest::addColumn<QString>("workingFolder");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("warnings");
        QTest::addRow("the root") << ""
                                  << ""
                                  << "Setup.EXE" << 0;
        QTest::addRow("a first-level folder with a blank") << "my docs"
                                                           << "my docs\\start.exe"
                                                           << "start.exe" << 1;
    }

    void opensFilledInTheProgramsWorkingFolder()
    {
        QFETCH(QString, workingFolder);
        QFETCH(QString, target);
        QFETCH(QString, file);
        QFETCH(int, warnings);
        WindowTest t;
        Tree tree;
        const QString before = QDir::currentPath();
        // The guard restores the working folder even when a QVERIFY returns early, so later tests
        // start from the usual folder.
        const auto restore = qScopeGuard([&before] { QDir::setCurrent(before); });
        QVERIFY(QDir::setCurrent(tree.path(workingFolder)));
        MainWindow& main = startedAt(tree.root);
        main.document().takeAutoplay({.target = target});
        QStringList atOpening, afterRoot;
        int warned = -1;
        choose(controlsOf(main).autoplayChooseButton, [&](FileChooser& chooser) {
            // The count is read before anything is done in the chooser, so it counts only warnings
            // raised while it opened.
            warned = MessageBoxSeam::shown().size();
            atOpening = listed(controlsOf(chooser).fileList);
            controlsOf(chooser).rootButton->click(); // "ルート へ"
            afterRoot = listed(controlsOf(chooser).fileList);
            chooser.close();
        });
        QCOMPARE(warned, warnings);
        QVERIFY2(atOpening.contains(file), qPrintable(atOpening.join(u',')));
        QVERIFY2(afterRoot.contains("Setup.EXE"), qPrintable(afterRoot.join(u',')));
    }

    // A link is what it names on the disc: a file that lies outside the root, or nothing,
    // cannot become a target, by OK, double click or (for the icon) a click.
    void fileLinksLeadingOutOfTheRootAreRefused_data()
    {
        // The refusals column counts the confinement boxes only. In icon mode a pick is checked
        // when it is clicked and again on OK, which gives 2 for one bad link.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("refusals");
        QTest::addColumn<QString>("target");
        QTest::addRow("autoplay, a link outside") << "autoplayChooseButton"
                                                  << "far.exe" << 1 << "";
        QTest::addRow("autoplay, a link whose file went away") << "autoplayChooseButton"
                                                               << "gone.exe" << 1 << "";
        QTest::addRow("autoplay, a link inside") << "autoplayChooseButton"
                                                 << "near.exe" << 0 << "near.exe";
        QTest::addRow("shortcut, a link outside") << "shortcut4ChooseButton"
                                                  << "far.exe" << 1 << "";
        QTest::addRow("icon, a link outside (click and OK)") << "iconChooseButton"
                                                             << "far.exe" << 2 << "";
    }

    void fileLinksLeadingOutOfTheRootAreRefused()
    {
        QFETCH(QString, button);
        QFETCH(QString, file);
        QFETCH(int, refusals);
        QFETCH(QString, target);
        WindowTest t;
        Tree tree;
        // far.exe is an absolute link out of the root. gone.exe and near.exe are links relative to
        // the root, to readme.txt and bin/tool.exe.
        QVERIFY(QFile::link(tree.dir.filePath("cdrom/outside.exe"), tree.path("far.exe")));
        QVERIFY(QFile::link(QStringLiteral("readme.txt"), tree.path("gone.exe")));
        QVERIFY(QFile::link(QStringLiteral("bin/tool.exe"), tree.path("near.exe")));
        MainWindow& main = startedAt(tree.root);
        // An accepted icon pick asks whether to take a program that holds no icon. The Yes is
        // queued for every row, and the other modes do not ask.
        MessageBoxSeam::queueAnswer(ui::MsgAnswer::Yes); // the empty program holds no icon
        bool open = false;
        choose(main.findChild<QPushButton*>(button), [&](FileChooser& chooser) {
            pickFile(chooser, file);
            // readme.txt is removed after the pick, so gone.exe dangles only by the time OK checks
            // it.
            QFile::remove(tree.path("readme.txt")); // gone.exe now names nothing
            controlsOf(chooser).okButton->click();
            // A refusal keeps the chooser open, so open must equal whether any refusal was
            // counted.
            open = !chooser.isClosed();
            chooser.close();
        });
        QStringList texts;
        // Only boxes with the confinement title are counted, which leaves out the icon
        // confirmation.
        for (const auto& box : MessageBoxSeam::shown()) {
            if (box.title == QStringLiteral("ポコリン(PKR)"))
                texts << box.text;
        }
        QCOMPARE(texts.size(), refusals);
        for (const QString& text : texts)
            QCOMPARE(text,
                     QStringLiteral("『") + tree.root
                         + QStringLiteral("』の中にないファイルへのリンクは選択できません。"));
        QCOMPARE(open, refusals > 0);
        // The label is picked by button so one comparison serves every row. Refused rows expect it
        // to stay empty.
        QLabel* targetLabel = button == QLatin1String("iconChooseButton") ? controlsOf(main).iconFileLabel
            : button == QLatin1String("shortcut4ChooseButton")            ? controlsOf(main).entries[3].target
                                                                          : controlsOf(main).autoplayTarget;
        QCOMPARE(static_cast<QLabel*>(targetLabel)->text(), target);
    }

    // A name that no Windows file name can hold would point elsewhere on the disc (or off it):
    // "C:\Windows\evil.exe" runs a program from the hard disk.
    void namesWindowsCannotHoldAreRefused_data()
    {
        // Each reason is built from parts: names with forbidden characters and names with a
        // trailing dot or blank say the name points elsewhere. Device names say Windows cannot
        // open them. Both end with the request to rename and choose again.
        const QString again = QStringLiteral("名前を変えてから選び直して下さい。");
        const QString elsewhere = QStringLiteral("\r\nディスク上では別の場所を指してしまうため、選択できません。")
            + again;
        const auto characters = [&](const QString& named) {
            return QStringLiteral("」の名前には、Windows のファイル名に使えない文字 ") + named
                + QStringLiteral(" が含まれています。") + elsewhere;
        };
        const QString trailing =
            QStringLiteral("」の名前は「.」か空白で終わるため、Windows では終わりが削られて別の名前になります。")
            + elsewhere;
        const QString device =
            QStringLiteral("」は Windows の装置名（CON、PRN、AUX、NUL、COM1～COM9、LPT1～LPT9）と同じ名前のため、"
                           "Windows では開けません。\r\n")
            + again;
        // A folder column of a/b is created below the root, but the message quotes only the first
        // component that breaks the rules, for example "bad:dir" or "what?".
        QTest::addColumn<QString>("folder"); // created below the root; the chooser goes there
        QTest::addColumn<QString>("file");   // empty: deliver the folder
        QTest::addColumn<QString>("shown");  // the name the message quotes
        QTest::addColumn<QString>("why");    // the message after the quoted name
        QTest::addColumn<bool>("doubleClick");
        QTest::addRow("a drive and backslashes")
            << ""
            << "C:\\Windows\\evil.exe"
            << "C:\\Windows\\evil.exe" << characters("「:」(U+003A)、「\\」(U+005C)") << false;
        QTest::addRow("a network path") << ""
                                        << "\\\\host\\share\\x.exe"
                                        << "\\\\host\\share\\x.exe" << characters("「\\」(U+005C)") << true;
        QTest::addRow("wildcards") << ""
                                   << "a*b?.exe"
                                   << "a*b?.exe" << characters("「*」(U+002A)、「?」(U+003F)") << false;
        QTest::addRow("quotes, angle brackets, bar")
            << ""
            << "\"<a>|.exe"
            << "\"<a>|.exe" << characters("「\"」(U+0022)、「<」(U+003C)、「>」(U+003E)、「|」(U+007C)") << false;
        // The message quotes the tab as U+FFFD, while the reason names the control character by
        // its code.
        QTest::addRow("a control character")
            << ""
            << "tab\there.exe" << QStringLiteral("tab\uFFFDhere.exe") << characters("制御文字(U+0009)") << false;
        QTest::addRow("in a folder on the way") << "bad:dir"
                                                << "ok.exe"
                                                << "bad:dir" << characters("「:」(U+003A)") << false;
        QTest::addRow("the folder itself") << "sub/what?"
                                           << ""
                                           << "what?" << characters("「?」(U+003F)") << false;
        QTest::addRow("a folder ending in a dot") << "Doc."
                                                  << "ok.exe"
                                                  << "Doc." << trailing << false;
        QTest::addRow("a folder ending in a blank") << "sub/Data "
                                                    << "ok.exe"
                                                    << "Data " << trailing << false;
        QTest::addRow("a device name") << ""
                                       << "con.exe"
                                       << "con.exe" << device << false;
        QTest::addRow("a device name as the folder") << "sub/LPT1"
                                                     << ""
                                                     << "LPT1" << device << false;
    }

    void namesWindowsCannotHoldAreRefused()
    {
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QFETCH(QString, shown);
        QFETCH(QString, why);
        QFETCH(bool, doubleClick);
        WindowTest t;
        Tree tree;
        // mkpath of "." succeeds on an existing root, so a row without a folder still passes this
        // check.
        QVERIFY(QDir(tree.root).mkpath(folder.isEmpty() ? QStringLiteral(".") : folder));
        if (!file.isEmpty()) {
            // These names are legal on the test's file system, so the files exist and the chooser
            // has to reject them by name alone.
            QFile f(tree.path(folder.isEmpty() ? file : folder + u'/' + file));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        MainWindow& main = startedAt(tree.root);
        bool open = false;
        choose(controlsOf(main).entries[0].choose, [&](FileChooser& chooser) {
            controlsOf(chooser).folderList->setPath(tree.path(folder));
            controlsOf(chooser).folderSwitch->setChecked(file.isEmpty());
            if (!file.isEmpty())
                pickFile(chooser, file);
            if (doubleClick)
                controlsOf(chooser).fileList->doubleClicked();
            else
                controlsOf(chooser).okButton->click();
            // A rejected name keeps the chooser open so another can be picked.
            open = !chooser.isClosed();
            chooser.close();
        });
        QVERIFY(open);
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("ファイル名エラー"));
        QCOMPARE(MessageBoxSeam::last().text, QStringLiteral("「") + shown + why);
        // The box must use the exclamation style alone; no other style flags may be set.
        QCOMPARE(MessageBoxSeam::last().style, ui::MsgStyle::Flags(ui::MsgStyle::Exclamation));
        // The entry stays empty in target, name and marker, so nothing of the rejected name got
        // through.
        QVERIFY(controlsOf(main).entries[0].target->text().isEmpty());
        QVERIFY(controlsOf(main).entries[0].nameBox->text().isEmpty());
        QVERIFY(controlsOf(main).entries[0].marker->isHidden());
    }

    // Enter on the folder switch presses OK, the window's default button; only Space ticks it.
    void enterOnTheFolderSwitchPressesOk()
    {
        WindowTest t;
        Tree tree;
        MainWindow& main = startedAt(tree.root);
        bool ticked = true, closedByEnter = false;
        choose(controlsOf(main).autoplayChooseButton, [&](FileChooser& chooser) {
            activate(&chooser);
            // The two Space presses tick the switch and untick it again, so Return is then the
            // only thing that can close the chooser.
            controlsOf(chooser).folderSwitch->setFocus();
            QTest::keyClick(controlsOf(chooser).folderSwitch, Qt::Key_Space);
            QTest::keyClick(controlsOf(chooser).folderSwitch, Qt::Key_Space);
            ticked = controlsOf(chooser).folderSwitch->isChecked();
            QTest::keyClick(controlsOf(chooser).folderSwitch, Qt::Key_Return);
            closedByEnter = chooser.isClosed();
        });
        QVERIFY(!ticked);
        // The switch is unticked and no file is selected, so the default OK has nothing to
        // deliver.
        QVERIFY(closedByEnter); // OK with no file: closes, delivering nothing
        QVERIFY(controlsOf(main).autoplayTarget->text().isEmpty());
    }

    void anIconChoiceLeavesTheLastEntrysNameBoxAndMarker()
    {
        WindowTest t;
        Tree tree;
        MainWindow& main = startedAt(tree.root);
        main.document().takeShortcut(1, {.isFolder = true, .suggestedName = QStringLiteral("typed")});
        // Opening and closing slot 1's chooser makes it the last entry chosen for. The icon choice
        // that follows must not write its folder marker or name into that slot.
        choose(controlsOf(main).entries[1].choose, [](FileChooser& chooser) { chooser.close(); });
        // Queued after the first chooser closes. Only the icon pick asks this question.
        MessageBoxSeam::queueAnswer(ui::MsgAnswer::Yes); // the empty file holds no icon
        choose(controlsOf(main).iconChooseButton, [&](FileChooser& chooser) {
            pickFile(chooser, "Setup.EXE");
            controlsOf(chooser).okButton->click();
        });
        QCOMPARE(controlsOf(main).entries[1].nameBox->text(), QStringLiteral("typed"));
        QVERIFY(!controlsOf(main).entries[1].marker->isHidden());
        QCOMPARE(controlsOf(main).iconFileLabel->text(), QStringLiteral("Setup.EXE"));
    }
};

// The moc output has to be included, because the Q_OBJECT test class is defined in this source
// file rather than a header.
QTEST_MAIN(FileChooserTest)
#include "test_file_chooser.moc"
