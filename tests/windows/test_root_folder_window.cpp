/*
 * Exercises the root folder window, the first window the program shows and the one MainWindow's
 * Back opens again. startProgram starts ProgramFlow and finds the open RootFolderWindow; tests
 * then type into the path box, move through the drive and folder lists or press keys and buttons,
 * and check MessageBoxSeam's boxes, whether the window closed, whether MainWindow took the root
 * and whether t.ends counted an end of the program. On first showing Cancel is disabled and Quit
 * ends the program; when opened again from MainWindow, Cancel is enabled and Quit is not.
 * Accepting a different folder then resets MainWindow's settings, while the same folder keeps
 * them.
 */
#include "app/ProgramFlow.h"
#include "support/MainWindowControls.h"
#include "support/WindowControls.h"
#include "support/WindowTest.h"
#include "system/HostPaths.h"
#include "ui/DriveList.h"
#include "ui/FolderList.h"
#include "ui/FormHandle.h"
#include "ui/PictureBox.h"
#include "windows/MainWindow.h"
#include "windows/RootFolderWindow.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

using ui::MessageBoxSeam;

namespace {

// Shown when OK is pressed with an empty path box.
const QString EmptyMessage = QStringLiteral("フォルダを選択して下さい");
// Appended to the typed text when it names no folder, so tests build the full message as typed
// text plus this tail.
const QString NotFoundTail = QStringLiteral(
    " フォルダは存在しないか、特殊なフォルダです。\r\n正しく選択してください。");

RootFolderWindow& startProgram()
{
    // Starting the program shows the root window, which openWindow then finds among the open
    // forms.
    ProgramFlow::start();
    return *openWindow<RootFolderWindow>();
}

// Gives MainWindow some settings, so that a reset (or its absence) shows.
void editSettings(MainWindow& main)
{
    // Each value set here differs from the reset value that settingsAreReset checks.
    main.document().takeAutoplay({.target = QStringLiteral("setup.exe"), .isFolder = true});
    main.document().takeIcon({.target = QStringLiteral("setup.exe"), .iconIndex = QStringLiteral("1")});
    // Sets the picture directly, so a reset must clear it.
    controlsOf(main).iconPicture->setPixmap(QPixmap(8, 8));
    main.document().takeShortcut(
        0, {.target = QStringLiteral("docs\\"), .isFolder = true, .suggestedName = QStringLiteral("説明書")});
    controlsOf(main).entries[0].identifierBox->setText(QStringLiteral("Read"));
    // The switches start checked; unchecking one shows whether a reset checks it again.
    controlsOf(main).iconSwitch->setChecked(false);
    // Marks the settings written, so the document is unchanged and a new root is taken without a
    // question.
    main.document().markWritten({});
}

bool settingsAreReset(MainWindow& main)
{
    // True only when every control holds its starting value: empty labels and boxes, hidden
    // markers, all three switches checked and identifiers Menu1 to Menu5.
    bool reset = controlsOf(main).autoplayTarget->text().isEmpty() && controlsOf(main).iconFileLabel->text().isEmpty()
        && controlsOf(main).iconIndexLabel->text().isEmpty() && controlsOf(main).iconPicture->pixmap().isNull()
        && controlsOf(main).autoplayFolderMarker->isHidden() && controlsOf(main).iconSwitch->isChecked()
        && controlsOf(main).autoplaySwitch->isChecked() && controlsOf(main).shortcutSwitch->isChecked();
    for (int k = 1; k <= 5; ++k) {
        // k counts from 1 so that the default identifier reads Menu%1: entries[0] must hold Menu1.
        const MainWindowControls::Entry p = controlsOf(main).entries[k - 1];
        reset = reset && p.target->text().isEmpty() && p.nameBox->text().isEmpty()
            && p.identifierBox->text() == QStringLiteral("Menu%1").arg(k) && p.marker->isHidden();
    }
    return reset;
}

// Opens the root window again from MainWindow's Back, and runs act inside it.
void reopenFromMainWindow(const std::function<void(RootFolderWindow&)>& act)
{
    // The queued function runs on the next form shown modally, which the Back click below opens;
    // act is captured by reference and used before this function returns.
    ui::ModalSeam::queue([&act](ui::Form& form) { act(static_cast<RootFolderWindow&>(form)); });
    controlsOf(ProgramFlow::mainWindow()).backButton->click();
}

} // namespace

class RootFolderWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // pkr FOLDER: the folder is offered as if typed, a relative one against the terminal's folder.
    void aFolderFromTheCommandLineIsOffered_data()
    {
        QTest::addColumn<QString>("given");  // "<dir>" stands for a scratch folder
        QTest::addColumn<QString>("listed"); // the folder the lists open at; empty: where they were
        QTest::addColumn<QString>("typed");  // the path box
        // A relative argument resolves against the current folder, set below to the scratch
        // folder.
        QTest::addRow("an absolute folder") << "<dir>/disc one"
                                            << "<dir>/disc one"
                                            << "<dir>/disc one";
        QTest::addRow("a relative folder") << "disc one"
                                           << "<dir>/disc one"
                                           << "<dir>/disc one";
        // A missing folder is still typed into the path box, while the lists stay at the current
        // folder.
        QTest::addRow("a folder that is not there") << "<dir>/gone"
                                                    << ""
                                                    << "<dir>/gone";
    }

    void aFolderFromTheCommandLineIsOffered()
    {
        QFETCH(QString, given);
        QFETCH(QString, listed);
        QFETCH(QString, typed);
        WindowTest t;
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("disc one")));
        const QString before = QDir::currentPath();
        // Restores the process's current folder even when a check fails and the test returns
        // early.
        const auto restore = qScopeGuard([&before] { QDir::setCurrent(before); });
        QVERIFY(QDir::setCurrent(dir.path()));
        ProgramFlow::start(QString(given).replace("<dir>", dir.path()));
        RootFolderWindow& root = *openWindow<RootFolderWindow>();
        QCOMPARE(controlsOf(root).pathBox->text(), QString(typed).replace("<dir>", dir.path()));
        QCOMPARE(controlsOf(root).folderList->path(),
                 listed.isEmpty() ? dir.path() : QString(listed).replace("<dir>", dir.path()));

        // OK then either refuses the missing folder with the not-found text or hands the folder to
        // MainWindow.
        controlsOf(root).okButton->click();
        if (listed.isEmpty()) {
            QCOMPARE(MessageBoxSeam::last().text, controlsOf(root).pathBox->text() + NotFoundTail);
        } else {
            QVERIFY(MessageBoxSeam::shown().isEmpty());
            QCOMPARE(controlsOf(ProgramFlow::mainWindow()).rootLabel->text(),
                     QString(listed).replace("<dir>", dir.path()));
        }
    }

    void startupShowsOnlyTheRootWindow()
    {
        WindowTest t;
        RootFolderWindow& root = startProgram();
        QCOMPARE(openWindows(), QList<ui::Form*>{&root});
        QVERIFY(root.isVisible());
        QVERIFY(!openWindow<MainWindow>());
        // On first showing there is no window to go back to, so Cancel is off and Quit is on.
        QVERIFY(!controlsOf(root).cancelButton->isEnabled());
        QVERIFY(controlsOf(root).quitButton->isEnabled());
        QCOMPARE(root.windowTitle(), QStringLiteral("ポコリン"));
        // The path box starts with the folder list's folder.
        QCOMPARE(controlsOf(root).pathBox->text(), controlsOf(root).folderList->path());
        // The first prompt line is drawn in pure blue.
        QCOMPARE(controlsOf(root).promptFirstLine->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    }

    void okRefusesWhatIsNotAFolder_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addRow("empty") << QString() << EmptyMessage << QStringLiteral("ポコリン(PKR)");
        QTest::addRow("missing folder") << QStringLiteral("/no/such/folder")
                                        << QStringLiteral("/no/such/folder") + NotFoundTail
                                        << QStringLiteral("フォルダ 選択エラー");
        // FILE is replaced below by the path of a real file, which is not a folder.
        QTest::addRow("a file") << QStringLiteral("FILE") << QStringLiteral("FILE") + NotFoundTail
                                << QStringLiteral("フォルダ 選択エラー");
    }

    void okRefusesWhatIsNotAFolder()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QString, title);
        WindowTest t;
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("a-file.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        typed.replace(QStringLiteral("FILE"), file.fileName());
        text.replace(QStringLiteral("FILE"), file.fileName());

        RootFolderWindow& root = startProgram();
        controlsOf(root).pathBox->setText(typed);
        controlsOf(root).okButton->click();

        // Exactly one OK-only box, and the root window stays open with no MainWindow and no end of
        // the program.
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::last().text, text);
        QCOMPARE(MessageBoxSeam::last().title, title);
        QCOMPARE(MessageBoxSeam::last().style, ui::MsgStyle::Flags(ui::MsgStyle::OkOnly));
        QVERIFY(root.isVisible() && !root.isClosed());
        QVERIFY(!openWindow<MainWindow>()); // so no root was taken
        QCOMPARE(t.ends, 0);
    }

    void okAcceptsAFolderInTheFolderListsForm_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addRow("as listed") << QString();
        // Trailing separators and a .. step are accepted; the root label shows the folder without
        // them, as the folder list would.
        QTest::addRow("trailing separators") << QStringLiteral("//");
        QTest::addRow("dot segments") << QStringLiteral("/sub/..");
    }

    void okAcceptsAFolderInTheFolderListsForm()
    {
        QFETCH(QString, suffix);
        WindowTest t;
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        RootFolderWindow& root = startProgram();
        controlsOf(root).pathBox->setText(dir.path() + suffix);
        controlsOf(root).okButton->click();

        QVERIFY(MessageBoxSeam::shown().isEmpty());
        QVERIFY(root.isClosed());
        QVERIFY(ProgramFlow::mainWindowShowing());
        QCOMPARE(controlsOf(ProgramFlow::mainWindow()).rootLabel->text(), dir.path());
        // Taking a first root leaves the document unchanged.
        QVERIFY(!ProgramFlow::mainWindow().document().isChanged());
    }

    void relativeTextIsTakenFromTheListedFolder()
    {
        WindowTest t;
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("cd")));
        RootFolderWindow& root = startProgram();
        // Relative text is resolved against the listed folder, not against the process's current
        // folder.
        QVERIFY(controlsOf(root).folderList->setPath(dir.path()).ok());
        controlsOf(root).pathBox->setText(QStringLiteral("cd"));
        controlsOf(root).okButton->click();
        QCOMPARE(controlsOf(ProgramFlow::mainWindow()).rootLabel->text(), dir.path() + QStringLiteral("/cd"));
    }

    void keysOnTheFirstShowing()
    {
        WindowTest t;
        QTemporaryDir dir;
        RootFolderWindow& root = startProgram();
        activate(&root);
        controlsOf(root).pathBox->setFocus();
        controlsOf(root).pathBox->setText(dir.path());

        // On first showing Escape neither closes the window nor ends the program.
        QTest::keyClick(controlsOf(root).pathBox, Qt::Key_Escape);
        QVERIFY(!root.isClosed());
        QCOMPARE(t.ends, 0);

        // Return presses the default button, OK, which takes the typed folder.
        QTest::keyClick(controlsOf(root).pathBox, Qt::Key_Return);
        QVERIFY(root.isClosed());
        QCOMPARE(controlsOf(ProgramFlow::mainWindow()).rootLabel->text(), dir.path());
    }

    // Enter in the folder list opens the folder highlighted there; on the folder already open it
    // presses OK, the window's default button.
    void enterInTheFolderList_data()
    {
        QTest::addColumn<int>("rowsDown"); // from the open folder
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("accepted");
        // Starting in cd, one Down selects its subfolder bin and one Up the parent; with no move,
        // Enter lands on cd itself.
        QTest::addRow("on a subfolder") << 1 << "cd/bin" << false;
        QTest::addRow("on the parent") << -1 << "" << false;
        QTest::addRow("on the open folder") << 0 << "cd" << true;
    }

    void enterInTheFolderList()
    {
        QFETCH(int, rowsDown);
        QFETCH(QString, opened);
        QFETCH(bool, accepted);
        WindowTest t;
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("cd/bin")));
        RootFolderWindow& root = startProgram();
        QVERIFY(controlsOf(root).folderList->setPath(dir.filePath("cd")).ok());
        activate(&root);
        controlsOf(root).folderList->setFocus();
        // Moves the highlight abs(rowsDown) rows, down for positive values and up for negative
        // ones.
        for (int i = 0; i < std::abs(rowsDown); ++i)
            QTest::keyClick(controlsOf(root).folderList, rowsDown > 0 ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(controlsOf(root).folderList, Qt::Key_Return);

        const QString folder = opened.isEmpty() ? dir.path() : dir.filePath(opened);
        QCOMPARE(root.isClosed(), accepted);
        QCOMPARE(controlsOf(root).folderList->path(), folder);
        // The path box follows whichever folder the list opened.
        QCOMPARE(controlsOf(root).pathBox->text(), folder);
        if (accepted)
            QCOMPARE(controlsOf(ProgramFlow::mainWindow()).rootLabel->text(), folder);
        else
            QVERIFY(!openWindow<MainWindow>());
    }

    void closeBoxAndQuitOnTheFirstShowingEnd_data()
    {
        QTest::addColumn<bool>("viaQuit");
        QTest::addRow("close box") << false;
        QTest::addRow("quit") << true;
    }

    void closeBoxAndQuitOnTheFirstShowingEnd()
    {
        QFETCH(bool, viaQuit);
        WindowTest t;
        RootFolderWindow& root = startProgram();
        if (viaQuit)
            controlsOf(root).quitButton->click();
        else
            QVERIFY(root.close()); // as the close box does
        // Either way the program ends exactly once and no window remains.
        QCOMPARE(t.ends, 1);
        QVERIFY(root.isClosed());
        QVERIFY(openWindows().isEmpty());
        QVERIFY(!openWindow<MainWindow>());
    }

    void reopenedFromMainWindowKeepsOrResets_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("resets");
        QTest::addRow("cancel") << "cancel" << false;
        QTest::addRow("close box") << "close" << false;
        QTest::addRow("escape") << "escape" << false;
        QTest::addRow("ok, same text") << "same" << false;
        // A trailing separator still names the same folder, so nothing resets.
        QTest::addRow("ok, same folder with a trailing separator") << "same/" << false;
        QTest::addRow("ok, other folder") << "other" << true;
        // cd and CD are created as two folders, so the other letter case counts as another folder
        // and resets.
        QTest::addRow("ok, other letter case") << "case" << true;
        // Empty text gets the empty-path box; Cancel then goes back with the settings kept.
        QTest::addRow("ok, empty text") << "empty" << false;
    }

    void reopenedFromMainWindowKeepsOrResets()
    {
        QFETCH(QString, how);
        QFETCH(bool, resets);
        WindowTest t;
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("cd")));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("CD")));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("other")));
        const QString first = dir.path() + QStringLiteral("/cd");

        RootFolderWindow& root = startProgram();
        controlsOf(root).pathBox->setText(first);
        controlsOf(root).okButton->click();
        MainWindow& main = ProgramFlow::mainWindow();
        // Gives MainWindow non-default settings, marked written, before going back.
        editSettings(main);

        bool cancelEnabled = false;
        bool quitEnabled = true;
        QString shownPath;
        // Records the reopened window's state while it is shown modally, then leaves it the way
        // the row names.
        reopenFromMainWindow([&](RootFolderWindow& again) {
            cancelEnabled = controlsOf(again).cancelButton->isEnabled();
            quitEnabled = controlsOf(again).quitButton->isEnabled();
            shownPath = controlsOf(again).pathBox->text();
            if (how == QLatin1String("cancel")) {
                controlsOf(again).cancelButton->click();
            } else if (how == QLatin1String("close")) {
                again.close();
            } else if (how == QLatin1String("escape")) {
                QTest::keyClick(&again, Qt::Key_Escape);
            } else {
                QString text = first;
                if (how == QLatin1String("same/"))
                    text += u'/';
                if (how == QLatin1String("other"))
                    text = dir.path() + QStringLiteral("/other");
                if (how == QLatin1String("case"))
                    text = dir.path() + QStringLiteral("/CD");
                if (how == QLatin1String("empty"))
                    text.clear();
                controlsOf(again).pathBox->setText(text);
                controlsOf(again).okButton->click();
                if (how == QLatin1String("empty"))
                    controlsOf(again).cancelButton->click();
            }
        });

        // When reopened, Cancel is on and Quit off, the reverse of the first showing, and the path
        // box shows the current root.
        QVERIFY(cancelEnabled);
        QVERIFY(!quitEnabled);
        QCOMPARE(shownPath, first);
        // Every modal form that was opened was closed again.
        QCOMPARE(ui::ModalSeam::leftOpen(), 0);
        QCOMPARE(t.ends, 0);
        QVERIFY(main.isVisible() && !main.isClosed());
        QCOMPARE(settingsAreReset(main), resets);
        // Written before going back: a new root asks nothing, and begins as the program does.
        QVERIFY(MessageBoxSeam::shown().isEmpty() || how == QLatin1String("empty"));
        QVERIFY(!main.document().isChanged());
        if (!resets)
            QCOMPARE(controlsOf(ProgramFlow::mainWindow()).rootLabel->text(), first);
    }

    // The controls that announce their changes change in the order a reset always had.
    void resetRunsInItsOrder()
    {
        WindowTest t;
        QTemporaryDir dir;
        MainWindow& main = ProgramFlow::mainWindow();
        editSettings(main);
        QStringList order;
        // Connects a signal given as a member pointer to a control passed as QObject*, by casting
        // to the signal's class; each emission appends the control's object name.
        auto watch = [&order](QObject* control, auto signal) {
            QObject::connect(static_cast<typename QtPrivate::FunctionPointer<decltype(signal)>::Object*>(control),
                             signal, [&order, control] { order << control->objectName(); });
        };
        for (QLineEdit* box : {controlsOf(main).entries[0].nameBox, controlsOf(main).entries[0].identifierBox})
            watch(box, &QLineEdit::textChanged);
        watch(controlsOf(main).iconSwitch, &QCheckBox::toggled);

        // The program starts with MainWindow already edited, so accepting a folder resets it.
        RootFolderWindow& root = startProgram();
        controlsOf(root).pathBox->setText(dir.path());
        controlsOf(root).okButton->click();

        // The first entry's name box, then its identifier box, then the icon switch; controls that
        // are not watched play no part in the order.
        QCOMPARE(order, (QStringList{"shortcut1NameBox", "shortcut1IdentifierBox", "iconSwitch"}));
        QVERIFY(settingsAreReset(main));
    }

    void aFolderThatCannotBeOpenedReturnsToTheProgramsDrive()
    {
        WindowTest t;
        RootFolderWindow& root = startProgram();
        // A drive whose medium is gone: its mount point no longer exists.
        const QString gone = QStringLiteral("/no-such-mount-point");
        // Adds a drive entry whose mount point does not exist; selecting it is what fails.
        controlsOf(root).driveList->addItem(gone, gone);
        controlsOf(root).driveList->setCurrentIndex(controlsOf(root).driveList->count() - 1);

        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("エラー発生"));
        QCOMPARE(MessageBoxSeam::last().text, QStringLiteral("パスが見つかりません。"));
        QCOMPARE(MessageBoxSeam::last().style, ui::MsgStyle::Flags(ui::MsgStyle::OkOnly));
        // After the error the drive list returns to the drive holding the program's folder, and
        // the folder list to a folder on that drive.
        QCOMPARE(controlsOf(root).driveList->drive(), sys::HostPaths::driveOf(sys::Application::folder()));
        QVERIFY(sys::HostPaths::isWithin(controlsOf(root).folderList->path(), controlsOf(root).driveList->drive()));
        QCOMPARE(controlsOf(root).pathBox->text(), controlsOf(root).folderList->path());
    }

    void aFolderThatVanishesCannotBeOpened()
    {
        WindowTest t;
        auto dir = std::make_unique<QTemporaryDir>();
        // A subfolder that will be listed and then removed.
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("gone")));
        RootFolderWindow& root = startProgram();
        QVERIFY(controlsOf(root).folderList->setPath(dir->path()).ok());
        const QString before = controlsOf(root).folderList->path();
        // Removed after listing, so the list still shows it.
        QVERIFY(QDir(dir->path() + QStringLiteral("/gone")).removeRecursively());
        // Double-clicks the last listed row, the removed subfolder.
        Q_EMIT controlsOf(root).folderList->doubleClicked(
            controlsOf(root).folderList->model()->index(controlsOf(root).folderList->count() - 1, 0));
        // The list stays where it was and an error box is shown.
        QCOMPARE(controlsOf(root).folderList->path(), before);
        QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("エラー発生"));
    }
};

QTEST_MAIN(RootFolderWindowTest)
#include "test_root_folder_window.moc"
