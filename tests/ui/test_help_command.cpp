/*
 * Tests the main window's help command under two help hosts: a WinHelp host that starts a viewer
 * program on a help file, and a desktop host that opens an HTML document found beside the program
 * or in an installed share folder, and that shows it in the program's own help window when opening
 * fails. Each test swaps the host in with HostIs, records program starts through ProgramSeam
 * instead of running them, and places or removes the document files. It then presses Ctrl+H or
 * triggers the help menu item and checks what was started, opened or shown in a message box. The
 * helper objects undo their changes in reverse order of construction when a test returns, even
 * early from a failed check. Other tests check that the document's text matches the main window's
 * shortcuts and captions, and that the real starter reports whether a program ran.
 */
#include "app/ProgramFlow.h"
#include "support/Files.h"
#include "support/MainWindowControls.h"
#include "support/WindowControls.h"
#include "support/WindowTest.h"
#include "system/Application.h"
#include "ui/FormHandle.h"
#include "ui/Help.h"
#include "ui/Programs.h"
#include "windows/AboutBox.h"
#include "windows/HelpWindow.h"
#include "windows/MainWindow.h"
#include "windows/RootFolderWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>
#include <QTextBrowser>

#include <algorithm>

using ui::HelpHost;
namespace HelpCommand = ui::HelpCommand;
using ui::MessageBoxSeam;
using ui::ProgramSeam;

namespace {

// Nothing is started for real while a test runs, unless it stops this itself.
struct ProgramsRecorded {
    // Recording starts in the constructor and stops in the destructor, so a test that returns
    // early from a failed QCOMPARE still leaves real starting switched back on.
    ProgramsRecorded() { ProgramSeam::start(); }
    ~ProgramsRecorded() { ProgramSeam::stop(); }
};

// The help file beside the test program for as long as it lives.
struct HelpFileBeside {
    // The test program's own folder is where the WinHelp host is expected to find PkrHelp.hlp, as
    // the expected path in ctrlHStartsTheViewerOnTheHelpFile shows.
    QString path = sys::Application::folder() + QStringLiteral("/PkrHelp.hlp");
    HelpFileBeside()
    {
        QFile file(path);
        // Opening for writing creates an empty file; the tests need the file to exist and never
        // read what is in it.
        file.open(QIODevice::WriteOnly);
    }
    ~HelpFileBeside() { QFile::remove(path); }
};

// The help rules of another host for as long as it lives.
struct HostIs {
    // useForTests replaces the help rules for the whole process, and useThisHost restores the
    // running machine's rules, so a HostIs declared first in a test is the last thing undone.
    explicit HostIs(const HelpHost& host) { HelpHost::useForTests(host); }
    ~HostIs() { HelpHost::useThisHost(); }
};

// The help document the build put beside the program, and its source.
const QString BuiltDocument = QStringLiteral(PKR_PROGRAM_FOLDER "/PkrHelp.html");
// Both paths come from compile-time macros, so they are fixed when the test is built, not looked
// up at run time.
const QString SourceDocument = QStringLiteral(PKR_HELP_DOCUMENT);

// Copies of the built document where the test program would look for it: beside it, and in
// the share folder an installation would have relative to it. Both go away afterwards.
struct DocumentsPlaced {
    // Only copies that succeeded are listed, so the destructor removes nothing it did not place,
    // and a test can compare the count with the folders it asked for.
    QStringList paths;

    explicit DocumentsPlaced(const QStringList& folders)
    {
        for (const QString& folder : folders) {
            // The share folder does not exist beside a build tree, so it is created before
            // anything is copied into it.
            QDir().mkpath(folder);
            const QString path = folder + QStringLiteral("/PkrHelp.html");
            // QFile::copy fails when the target already exists, so a leftover copy from an earlier
            // run is removed first.
            QFile::remove(path);
            if (QFile::copy(BuiltDocument, path))
                paths.append(path);
        }
    }
    ~DocumentsPlaced()
    {
        for (const QString& path : paths)
            QFile::remove(path);
        // rmpath removes the installed folder and then its parents for as long as they are empty;
        // the folder beside the program is never removed here.
        QDir().rmpath(installedFolder());
    }

    static QString besideFolder() { return sys::Application::folder(); }
    // Index 1 is the second place the desktop host searches, the share folder; index 0 is the
    // program's own folder, as anInstalledProgramLooksInItsShareFolder checks.
    static QString installedFolder() { return HelpHost::desktop().folders(besideFolder()).at(1); }
};

// Filters the open forms down to help windows, so a test can check that none appeared or that
// exactly one did.
QList<HelpWindow*> helpWindows()
{
    QList<HelpWindow*> found;
    for (ui::Form* form : openWindows()) {
        if (auto* help = qobject_cast<HelpWindow*>(form))
            found << help;
    }
    return found;
}

} // namespace

// QTest runs each private slot as a test, and each slot ending in _data supplies the rows for the
// slot of the same name.
class HelpCommandTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void commandLineKeepsThePathAsItIs_data()
    {
        QTest::addColumn<QString>("helpFilePath");
        QTest::addColumn<QString>("line");
        QTest::addRow("beside the program") << "/opt/tools/PkrHelp.hlp"
                                            << "WinHelp.exe /opt/tools/PkrHelp.hlp";
        QTest::addRow("bare name") << "PkrHelp.hlp"
                                   << "WinHelp.exe PkrHelp.hlp";
        QTest::addRow("folder with blanks, not quoted") << "/opt/my tools/PkrHelp.hlp"
                                                        << "WinHelp.exe /opt/my tools/PkrHelp.hlp";
        QTest::addRow("windows path") << "c:\\my tools\\PkrHelp.hlp"
                                      << "WinHelp.exe c:\\my tools\\PkrHelp.hlp";
    }

    void commandLineKeepsThePathAsItIs()
    {
        QFETCH(QString, helpFilePath);
        QFETCH(QString, line);
        // The rows show that text() joins the program and the path with a single blank and leaves
        // the path unquoted, even when it has blanks or backslashes.
        const ui::ProgramCommand command = HelpCommand::viewerCommand(helpFilePath);
        QCOMPARE(command.text(), line);
        // Started without a shell, the path is one argument, blanks and all.
        QCOMPARE(command.program, QStringLiteral("WinHelp.exe"));
        QCOMPARE(command.arguments, QStringList{helpFilePath});
    }

    void ctrlHStartsTheViewerOnTheHelpFile_data()
    {
        QTest::addColumn<bool>("fileBeside");
        QTest::addRow("help file beside the program") << true;
        QTest::addRow("no help file") << false;
    }

    void ctrlHStartsTheViewerOnTheHelpFile()
    {
        QFETCH(bool, fileBeside);
        HostIs winHelp(HelpHost::winHelp());
        WindowTest t;
        ProgramsRecorded programs;
        // The help file exists only in the first row, so the other row shows which name is passed
        // when nothing is found.
        std::unique_ptr<HelpFileBeside> file;
        if (fileBeside)
            file = std::make_unique<HelpFileBeside>();
        MainWindow& main = ProgramFlow::mainWindow();
        // The window is made active so that the Ctrl+H key press reaches its shortcut.
        activate(&main);

        QTest::keyClick(&main, Qt::Key_H, Qt::ControlModifier);

        // With the file present the full path is expected, for example the program folder followed
        // by "/PkrHelp.hlp"; without it, only the bare name "PkrHelp.hlp".
        const QString expected = fileBeside ? sys::Application::folder() + QStringLiteral("/PkrHelp.hlp")
                                            : QStringLiteral("PkrHelp.hlp");
        QCOMPARE(ProgramSeam::started().size(), 1);
        QCOMPARE(ProgramSeam::started().first().text(), QStringLiteral("WinHelp.exe ") + expected);
        QCOMPARE(ProgramSeam::started().first().arguments, QStringList{expected});
        // The WinHelp host only starts a program: nothing is opened through the desktop, and no
        // message or unexpected modal window appears.
        QVERIFY(ProgramSeam::opened().isEmpty());
        QVERIFY(ProgramSeam::openedFiles().isEmpty());
        QVERIFY(MessageBoxSeam::shown().isEmpty());
        QCOMPARE(ui::ModalSeam::unexpected(), 0);
    }

    void theBuiltProgramFindsItsDocument()
    {
        // The build tree's program looks in its own folder first, and the build put it there.
        const QString first = HelpHost::desktop().folders(QStringLiteral(PKR_PROGRAM_FOLDER)).first();
        QCOMPARE(first + QStringLiteral("/PkrHelp.html"), BuiltDocument);
        QVERIFY(QFileInfo(BuiltDocument).isFile());
        // Comparing the bytes of the two files checks that the build copied the source document
        // unchanged.
        QCOMPARE(contents(BuiltDocument), contents(SourceDocument));
    }

    void anInstalledProgramLooksInItsShareFolder_data()
    {
        QTest::addColumn<QString>("programFolder");
        QTest::addColumn<QStringList>("folders");
        // The search list is the program folder followed by share/pkr under its parent, so
        // /usr/local/bin leads to /usr/local/share/pkr, with any blanks in the prefix kept.
        QTest::addRow("/usr/local") << "/usr/local/bin" << QStringList{"/usr/local/bin", "/usr/local/share/pkr"};
        QTest::addRow("a prefix with blanks")
            << "/opt/my tools/bin" << QStringList{"/opt/my tools/bin", "/opt/my tools/share/pkr"};
    }

    void anInstalledProgramLooksInItsShareFolder()
    {
        QFETCH(QString, programFolder);
        QFETCH(QStringList, folders);
        QCOMPARE(HelpHost::desktop().folders(programFolder), folders);
        QCOMPARE(HelpHost::desktop().fileName, QStringLiteral("PkrHelp.html"));
    }

    void ctrlHOpensTheHelpDocument_data()
    {
        QTest::addColumn<bool>("beside");
        QTest::addColumn<bool>("installed");
        QTest::addRow("beside the program (the build tree)") << true << false;
        QTest::addRow("in the installed share folder") << false << true;
        // When both copies exist, the one beside the program wins because its folder is searched
        // first.
        QTest::addRow("both: the one beside the program") << true << true;
    }

    void ctrlHOpensTheHelpDocument()
    {
        QFETCH(bool, beside);
        QFETCH(bool, installed);
        HostIs desktop(HelpHost::desktop());
        QStringList folders;
        if (beside)
            folders << DocumentsPlaced::besideFolder();
        if (installed)
            folders << DocumentsPlaced::installedFolder();
        DocumentsPlaced documents(folders);
        // Checks that every copy worked before the window is made, so a failed copy shows up here
        // and not later as the wrong document.
        QCOMPARE(documents.paths.size(), folders.size());
        WindowTest t;
        ProgramsRecorded programs;
        MainWindow& main = ProgramFlow::mainWindow();
        activate(&main);

        QTest::keyClick(&main, Qt::Key_H, Qt::ControlModifier);

        QCOMPARE(ProgramSeam::openedFiles().size(), 1);
        const QUrl url = ProgramSeam::openedFiles().first();
        QVERIFY(url.isLocalFile());
        const QString opened = url.toLocalFile();
        // documents.paths keeps the order of folders, so its first entry is the beside copy
        // whenever beside is set, otherwise the installed one.
        QCOMPARE(opened, documents.paths.first());
        // helpFile() must report the same resolved path that was handed to the opener.
        QCOMPARE(main.helpFile(), opened);
        QVERIFY(QFileInfo(opened).isFile());
        const QByteArray document = contents(opened);
        QCOMPARE(document, contents(SourceDocument));
        QVERIFY(document.contains("<html lang=\"ja\">"));
        QVERIFY(QString::fromUtf8(document).contains(QStringLiteral("<title>ポコリン(PKR) の使い方</title>")));
        QVERIFY(ProgramSeam::started().isEmpty());
        QVERIFY(MessageBoxSeam::shown().isEmpty());
        // Opening succeeded in the seam, so no help window of the program's own is expected.
        QVERIFY(helpWindows().isEmpty());
    }

    // A desktop without a browser (a virtual display): the document in the program's own window,
    // its links leading within it, one window however often it is asked for, Esc closing it.
    void withoutABrowserTheHelpWindowShowsTheDocument()
    {
        HostIs desktop(HelpHost::desktop());
        DocumentsPlaced documents({DocumentsPlaced::installedFolder()});
        WindowTest t;
        ProgramsRecorded programs;
        // The seam now reports opening as failed, which is the case that makes the main window
        // show its own help window.
        ProgramSeam::setOpeningSucceeds(false);
        MainWindow& main = ProgramFlow::mainWindow();
        activate(&main);

        QTest::keyClick(&main, Qt::Key_H, Qt::ControlModifier);

        // Opening through the desktop is still tried once before the help window is used.
        QCOMPARE(ProgramSeam::openedFiles().size(), 1);
        QVERIFY(MessageBoxSeam::shown().isEmpty());
        const QList<HelpWindow*> windows = helpWindows();
        QCOMPARE(windows.size(), 1);
        HelpWindow& help = *windows.first();
        QVERIFY(help.isVisible());
        QVERIFY(!help.isModal());
        QCOMPARE(help.windowTitle(), QStringLiteral("ポコリン(PKR) の使い方"));
        QCOMPARE(controlsOf(help).browser->source(), QUrl::fromLocalFile(documents.paths.first()));
        QVERIFY(controlsOf(help).browser->toPlainText().contains(QStringLiteral("読み込み")));
        // The browser must fill the whole client area of the help window.
        QCOMPARE(controlsOf(help).browser->geometry(), help.client()->rect());

        // The contents' entry for the keys leads to their section.
        QVERIFY(controlsOf(help).browser->find(QStringLiteral("メニューとキー操作の一覧")));
        // find selects the entry text and leaves the cursor at its end; a point one cursor width
        // plus 4 pixels left of the cursor's centre falls on the link's own text.
        const QPoint link = controlsOf(help).browser->cursorRect().center()
            - QPoint(controlsOf(help).browser->cursorRect().width() + 4, 0);
        QTest::mouseClick(controlsOf(help).browser->viewport(), Qt::LeftButton, {}, link);
        // The link is followed inside the browser: the source keeps the same file and gains the
        // fragment "keys".
        QCOMPARE(controlsOf(help).browser->source().fragment(), QStringLiteral("keys"));
        QCOMPARE(controlsOf(help).browser->source().path(), QFileInfo(documents.paths.first()).absoluteFilePath());
        QVERIFY(ProgramSeam::opened().isEmpty());

        // Asked again, the same window comes back where it was read.
        activate(&main);
        controlsOf(main).helpMenuItem->trigger();
        // Each request tries the desktop opener again, so the count reaches 2, yet the window that
        // already exists is reused and keeps the section it was showing.
        QCOMPARE(ProgramSeam::openedFiles().size(), 2);
        QCOMPARE(helpWindows(), QList<HelpWindow*>{&help});
        QCOMPARE(controlsOf(help).browser->source().fragment(), QStringLiteral("keys"));

        activate(&help);
        // Esc is sent to the browser, and it must close only the help window: t.ends stays 0 and
        // the main window stays open.
        QTest::keyClick(controlsOf(help).browser, Qt::Key_Escape);
        QVERIFY(help.isClosed());
        QVERIFY(helpWindows().isEmpty());
        QCOMPARE(t.ends, 0);
        QVERIFY(main.isVisible() && !main.isClosed());
    }

    // What the document says of the menus is what the main window has: each shortcut beside the
    // item's caption, and the captions as the screen shows them, without the & of their keys.
    void theDocumentSpeaksOfTheWindowsAsTheyAre()
    {
        WindowTest t;
        MainWindow& main = ProgramFlow::mainWindow();
        const QString document = QString::fromUtf8(contents(SourceDocument));
        // keys holds the document from the keys heading onwards; its first table is then split
        // into rows at each <tr>.
        const QString keys = document.mid(document.indexOf(QStringLiteral("<h2 id=\"keys\">")));
        const QStringList rows = keys.left(keys.indexOf(QStringLiteral("</table>"))).split(QStringLiteral("<tr>"));
        int shortcuts = 0;
        for (const QAction* action : main.findChildren<QAction*>()) {
            if (action->shortcut().isEmpty())
                continue;
            ++shortcuts;
            // A shortcut shown as "Ctrl+H" becomes "H", so the cell searched for is
            // <kbd>Ctrl</kbd>+<kbd>H</kbd>.
            const QString key = action->shortcut().toString().replace(QStringLiteral("Ctrl+"), QString());
            const QString cell = QStringLiteral("<kbd>Ctrl</kbd>+<kbd>%1</kbd>").arg(key);
            const auto row = std::find_if(rows.cbegin(), rows.cend(),
                                          [&](const QString& r) { return r.contains(cell); });
            QVERIFY2(row != rows.cend(), qPrintable(action->text() + u' ' + cell));
            // The matching row must also contain the action's caption right after a <td>, so each
            // key is listed beside the item it triggers.
            QVERIFY2(row->contains(QStringLiteral("<td>") + action->text()), qPrintable(*row));
        }
        // The count keeps the loop from passing with nothing to check: the main window must have
        // exactly 11 actions with shortcuts.
        QCOMPARE(shortcuts, 11);

        QStringList captions;
        for (const QAbstractButton* button : main.findChildren<QAbstractButton*>())
            captions << button->text();
        for (const QAction* action : main.findChildren<QAction*>())
            captions << action->text();
        // The root folder window's buttons are collected as well, since the document speaks of
        // them too.
        auto& root = ui::createForm<RootFolderWindow>(RootFolderWindow::Showing::First);
        for (const QAbstractButton* button : root.findChildren<QAbstractButton*>())
            captions << button->text();
        QStringList marked;
        for (const QString& caption : captions) {
            if (caption.contains(u'&'))
                marked << caption;
        }
        // This caption must be among the marked ones, so the loop below always checks at least one
        // caption.
        QVERIFY(marked.contains(QStringLiteral("ＯＫ(&O)")));
        for (QString caption : marked) {
            // The caption with its & must not appear, escaped as &amp; in HTML, while the caption
            // with the & removed must appear.
            QVERIFY2(!document.contains(caption.toHtmlEscaped()), qPrintable(caption));
            const QString shown = caption.remove(u'&');
            QVERIFY2(document.contains(shown), qPrintable(shown));
        }
    }

    void aMissingDocumentIsReportedWithWhereItWasLookedFor()
    {
        HostIs desktop(HelpHost::desktop());
        // Any leftover copy in either place is removed, so the search finds nothing.
        QFile::remove(DocumentsPlaced::besideFolder() + QStringLiteral("/PkrHelp.html"));
        QFile::remove(DocumentsPlaced::installedFolder() + QStringLiteral("/PkrHelp.html"));
        WindowTest t;
        ProgramsRecorded programs;
        MainWindow& main = ProgramFlow::mainWindow();
        activate(&main);
        // With no document found, helpFile() holds only the bare file name.
        QCOMPARE(main.helpFile(), QStringLiteral("PkrHelp.html"));

        controlsOf(main).helpMenuItem->trigger();

        QVERIFY(ProgramSeam::openedFiles().isEmpty());
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        const MessageBoxSeam::Shown box = MessageBoxSeam::last();
        // The message names the searched folders one per line, separated by CR LF, beside the
        // program first and the share folder second.
        QCOMPARE(box.text,
                 QStringLiteral("ヘルプを表示できませんでした。\r\n"
                                "ヘルプ文書「PkrHelp.html」が次の場所に見つかりません。\r\n")
                     + DocumentsPlaced::besideFolder() + QStringLiteral("\r\n") + DocumentsPlaced::installedFolder());
        // Selectable, so that the places can be copied.
        QCOMPARE(box.style, ui::MsgStyle::Exclamation | ui::MsgStyle::SelectableText);
        QVERIFY(helpWindows().isEmpty());
        QCOMPARE(t.ends, 0);
    }

    void theSeparatorDoesNothing()
    {
        WindowTest t;
        ProgramsRecorded programs;
        MainWindow& main = ProgramFlow::mainWindow();
        // The separator is a real separator action, and triggering it must start nothing, show
        // nothing and open no About box.
        QVERIFY(controlsOf(main).helpMenuSeparator->isSeparator());
        controlsOf(main).helpMenuSeparator->trigger();
        QVERIFY(ProgramSeam::started().isEmpty());
        QVERIFY(MessageBoxSeam::shown().isEmpty());
        QCOMPARE(ui::ModalSeam::unexpected(), 0);
        QVERIFY(!(openWindow<AboutBox>() != nullptr));
    }

    void aViewerThatCannotStartIsReportedAndTheProgramGoesOn()
    {
        // No ProgramsRecorded here, so the start is real; a host with WinHelp.exe on its path
        // would start it successfully, so the test is skipped there.
        if (!QStandardPaths::findExecutable(QStringLiteral("WinHelp.exe")).isEmpty())
            QSKIP("this host has a WinHelp.exe");
        HostIs winHelp(HelpHost::winHelp());
        WindowTest t;
        MainWindow& main = ProgramFlow::mainWindow();
        activate(&main);

        controlsOf(main).helpMenuItem->trigger();

        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        const MessageBoxSeam::Shown box = MessageBoxSeam::last();
        QVERIFY(box.text.startsWith(QStringLiteral("ヘルプを表示できませんでした。")));
        QVERIFY(box.text.contains(QStringLiteral("WinHelp.exe")));
        // The box here is an exclamation only, unlike the missing-document box, whose text is also
        // selectable.
        QCOMPARE(box.style, ui::MsgStyle::Flags(ui::MsgStyle::Exclamation));
        QCOMPARE(box.title, sys::Application::title());
        QCOMPARE(t.ends, 0);
        QVERIFY(main.isVisible() && !main.isClosed());
    }

    void startingForRealTellsWhetherTheProgramRan()
    {
        // No seam is active in this test, so Programs::start runs the programs for real.
        QVERIFY(!ProgramSeam::active());
        // start returns true when the program ran, here "true" given a path with blanks as its
        // single argument, and false when the program cannot be found.
        QVERIFY(ui::Programs::start({QStringLiteral("true"), {QStringLiteral("/opt/my tools/PkrHelp.hlp")}}));
        QVERIFY(!ui::Programs::start({QStringLiteral("/nonexistent/WinHelp.exe"), {}}));
    }
};

// QTEST_MAIN creates the application object and runs every private slot in order.
QTEST_MAIN(HelpCommandTest)
#include "test_help_command.moc"
