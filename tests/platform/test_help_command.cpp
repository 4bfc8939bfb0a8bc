/*
 * Checks what Ctrl+H and the help menu item do under two help hosts: one that starts a viewer
 * program on a help file, and a desktop one that opens an HTML document found beside the program
 * or in an installed share folder. The guard structs at the top each switch a seam, a host or some
 * files on for one test and undo it in their destructor, so the undo runs even when a QCOMPARE
 * returns early. Each test builds its guards, gets the main window, presses the key or triggers
 * the item, and then reads what ProgramSeam and MessageBoxSeam recorded. Guards are destroyed in
 * reverse order, so a HostIs declared first is reset last.
 */
#include "app/ProgramFlow.h"
#include "platform/Application.h"
#include "platform/FormHandle.h"
#include "platform/Help.h"
#include "platform/Programs.h"
#include "support/Files.h"
#include "support/WindowTest.h"
#include "windows/AboutBox.h"
#include "windows/MainWindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

using platform::HelpHost;
namespace HelpCommand = platform::HelpCommand;
using platform::MessageBoxSeam;
using platform::ProgramSeam;

namespace {

// Nothing is started for real while a test runs, unless it stops this itself.
struct ProgramsRecorded {
    // Recording starts here and stops in the destructor, so a test that fails half way still
    // leaves the next test with real starts.
    ProgramsRecorded() { ProgramSeam::start(); }
    ~ProgramsRecorded() { ProgramSeam::stop(); }
};

// The help file beside the test program for as long as it lives.
struct HelpFileBeside {
    // The same name the Ctrl+H test expects to find as an absolute path in the started command
    // when this file exists.
    QString path = platform::Application::folder() + QStringLiteral("/PkrHelp.hlp");
    HelpFileBeside()
    {
        // Opening for writing creates an empty file; only its existence matters to the tests, not
        // its content.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
    }
    // Removed again so that a later row with no file beside the program really finds none.
    ~HelpFileBeside() { QFile::remove(path); }
};

// The help rules of another host for as long as it lives.
struct HostIs {
    // The replaced rules last until the destructor calls useThisHost, which puts the running
    // host's own rules back.
    explicit HostIs(const HelpHost& host) { HelpHost::useForTests(host); }
    ~HostIs() { HelpHost::useThisHost(); }
};

// The help document the build put beside the program, and its source.
const QString BuiltDocument = QStringLiteral(PKR_PROGRAM_FOLDER "/PkrHelp.html");
// Both paths come from build macros; the built one is joined to its file name by string literal
// concatenation.
const QString SourceDocument = QStringLiteral(PKR_HELP_DOCUMENT);

// Copies of the built document where the test program would look for it: beside it, and in
// the share folder an installation would have relative to it. Both go away afterwards.
struct DocumentsPlaced {
    QStringList paths;

    // For each folder it creates the folder, removes any stale copy and then copies. QFile::copy
    // does not overwrite an existing file, which is why the remove comes first. Only copies that
    // succeeded are kept in paths, so a caller that compares paths.size() with the number of
    // folders can detect a failed copy.
    explicit DocumentsPlaced(const QStringList& folders)
    {
        for (const QString& folder : folders) {
            QDir().mkpath(folder);
            const QString path = folder + QStringLiteral("/PkrHelp.html");
            QFile::remove(path);
            if (QFile::copy(BuiltDocument, path))
                paths.append(path);
        }
    }
    ~DocumentsPlaced()
    {
        for (const QString& path : paths)
            QFile::remove(path);
        // QDir::rmpath removes the installed folder and its parents only while they are empty, so
        // folders that were there before are left alone.
        QDir().rmpath(installedFolder());
    }

    static QString besideFolder() { return platform::Application::folder(); }
    // The second entry of the desktop host's folder list, for example /usr/local/share/pkr for
    // /usr/local/bin according to the rows further down.
    static QString installedFolder() { return HelpHost::desktop().folders(besideFolder()).at(1); }
};

} // namespace

class HelpCommandTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows show that the path is never quoted in the text, even with blanks or backslashes,
    // because it is passed as one argument rather than through a shell.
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
        const platform::CommandLine command = HelpCommand::commandLine(helpFilePath);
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

    // Under the viewer host exactly one program must start. With the file beside the program, its
    // absolute path is passed; without it, the bare file name is passed. Nothing is opened as a
    // document and no box is shown.
    void ctrlHStartsTheViewerOnTheHelpFile()
    {
        QFETCH(bool, fileBeside);
        HostIs winHelp(HelpHost::winHelp());
        WindowTest t;
        ProgramsRecorded programs;
        std::unique_ptr<HelpFileBeside> file;
        if (fileBeside)
            file = std::make_unique<HelpFileBeside>();
        MainWindow& main = ProgramFlow::mainWindow();
        activate(&main);

        QTest::keyClick(&main, Qt::Key_H, Qt::ControlModifier);

        const QString expected = fileBeside ? platform::Application::folder() + QStringLiteral("/PkrHelp.hlp")
                                            : QStringLiteral("PkrHelp.hlp");
        QCOMPARE(ProgramSeam::started().size(), 1);
        QCOMPARE(ProgramSeam::started().first().text(), QStringLiteral("WinHelp.exe ") + expected);
        QCOMPARE(ProgramSeam::started().first().arguments, QStringList{expected});
        QVERIFY(ProgramSeam::opened().isEmpty());
        QVERIFY(ProgramSeam::openedFiles().isEmpty());
        QVERIFY(MessageBoxSeam::shown().isEmpty());
        // ModalSeam counts modal windows shown with nothing queued, so zero means Ctrl+H opened no
        // dialog of its own.
        QCOMPARE(platform::ModalSeam::unexpected(), 0);
    }

    void theBuiltProgramFindsItsDocument()
    {
        // The build tree's program looks in its own folder first, and the build put it there.
        const QString first = HelpHost::desktop().folders(QStringLiteral(PKR_PROGRAM_FOLDER)).first();
        // The first folder searched is the build folder itself, and the file there must be a
        // byte-for-byte copy of the source document.
        QCOMPARE(first + QStringLiteral("/PkrHelp.html"), BuiltDocument);
        QVERIFY(QFileInfo(BuiltDocument).isFile());
        QCOMPARE(contents(BuiltDocument), contents(SourceDocument));
    }

    void anInstalledProgramLooksInItsShareFolder_data()
    {
        QTest::addColumn<QString>("programFolder");
        QTest::addColumn<QStringList>("folders");
        QTest::addRow("/usr/local") << "/usr/local/bin" << QStringList{"/usr/local/bin", "/usr/local/share/pkr"};
        QTest::addRow("a prefix with blanks")
            << "/opt/my tools/bin" << QStringList{"/opt/my tools/bin", "/opt/my tools/share/pkr"};
    }

    // The folder list is the program folder followed by its prefix's share/pkr folder, where the
    // prefix is the parent of bin. Blanks in the prefix are kept unquoted.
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
        QTest::addRow("both: the one beside the program") << true << true;
    }

    // besideFolder is appended before installedFolder, so paths.first() is the copy beside the
    // program whenever it exists. In the row with both copies, that is the one that must be
    // opened. main.helpFile must then hold the path that was opened.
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
        // A failed copy would make this row test fewer places than it names, so the sizes must
        // match before going on.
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
        QCOMPARE(opened, documents.paths.first());
        QCOMPARE(main.helpFile, opened);
        QVERIFY(QFileInfo(opened).isFile());
        const QByteArray document = contents(opened);
        QCOMPARE(document, contents(SourceDocument));
        QVERIFY(document.contains("<html lang=\"ja\">"));
        QVERIFY(QString::fromUtf8(document).contains(QStringLiteral("<title>ポコリン(PKR) の使い方</title>")));
        QVERIFY(ProgramSeam::started().isEmpty());
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    // setOpeningSucceeds(false) makes the recorded open fail. The open is still recorded, and a
    // single exclamation box follows whose text ends with the document's absolute path. The box
    // carries the application title, and the main window stays open with no end counted.
    void withoutAViewerTheUserIsToldWhereTheDocumentIs()
    {
        HostIs desktop(HelpHost::desktop());
        DocumentsPlaced documents({DocumentsPlaced::installedFolder()});
        WindowTest t;
        ProgramsRecorded programs;
        ProgramSeam::setOpeningSucceeds(false);
        MainWindow& main = ProgramFlow::mainWindow();
        activate(&main);

        main.helpMenuItem->trigger();

        QCOMPARE(ProgramSeam::openedFiles().size(), 1);
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        const MessageBoxSeam::Shown box = MessageBoxSeam::last();
        const QString path = documents.paths.first();
        QVERIFY(QFileInfo(path).isAbsolute());
        QCOMPARE(box.text,
                 QStringLiteral("ヘルプを表示するプログラムが見つかりませんでした。\r\n"
                                "ヘルプ文書はここにあります。ブラウザなどで開いて下さい。\r\n")
                     + path);
        QCOMPARE(box.style, platform::MsgStyle::Flags(platform::MsgStyle::Exclamation));
        QCOMPARE(box.title, platform::Application::title());
        QCOMPARE(t.ends, 0);
        QVERIFY(main.isVisible() && !main.isDiscarded());
    }

    // With both copies removed, helpFile holds only the bare file name. Triggering the item opens
    // nothing and shows one box that lists the program folder and then the share folder, separated
    // by CR LF.
    void aMissingDocumentIsReportedWithWhereItWasLookedFor()
    {
        HostIs desktop(HelpHost::desktop());
        QFile::remove(DocumentsPlaced::besideFolder() + QStringLiteral("/PkrHelp.html"));
        QFile::remove(DocumentsPlaced::installedFolder() + QStringLiteral("/PkrHelp.html"));
        WindowTest t;
        ProgramsRecorded programs;
        MainWindow& main = ProgramFlow::mainWindow();
        activate(&main);
        QCOMPARE(main.helpFile, QStringLiteral("PkrHelp.html"));

        main.helpMenuItem->trigger();

        QVERIFY(ProgramSeam::openedFiles().isEmpty());
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        const MessageBoxSeam::Shown box = MessageBoxSeam::last();
        QCOMPARE(box.text,
                 QStringLiteral("ヘルプを表示できませんでした。\r\n"
                                "ヘルプ文書「PkrHelp.html」が次の場所に見つかりません。\r\n")
                     + DocumentsPlaced::besideFolder() + QStringLiteral("\r\n") + DocumentsPlaced::installedFolder());
        QCOMPARE(box.style, platform::MsgStyle::Flags(platform::MsgStyle::Exclamation));
        QCOMPARE(t.ends, 0);
    }

    // Triggering the separator action must start nothing, show no box and open no dialog or
    // AboutBox.
    void theSeparatorDoesNothing()
    {
        WindowTest t;
        ProgramsRecorded programs;
        MainWindow& main = ProgramFlow::mainWindow();
        QVERIFY(main.helpMenuSeparator->isSeparator());
        main.helpMenuSeparator->trigger();
        QVERIFY(ProgramSeam::started().isEmpty());
        QVERIFY(MessageBoxSeam::shown().isEmpty());
        QCOMPARE(platform::ModalSeam::unexpected(), 0);
        QVERIFY(!(openWindow<AboutBox>() != nullptr));
    }

    // ProgramsRecorded is left out here, so the viewer is really started. The test is skipped when
    // the viewer is on the PATH, because there the start would succeed and no box would be shown.
    void aViewerThatCannotStartIsReportedAndTheProgramGoesOn()
    {
        if (!QStandardPaths::findExecutable(QStringLiteral("WinHelp.exe")).isEmpty())
            QSKIP("this host has a WinHelp.exe");
        HostIs winHelp(HelpHost::winHelp());
        WindowTest t;
        MainWindow& main = ProgramFlow::mainWindow();
        activate(&main);

        main.helpMenuItem->trigger();

        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        const MessageBoxSeam::Shown box = MessageBoxSeam::last();
        QVERIFY(box.text.startsWith(QStringLiteral("ヘルプを表示できませんでした。")));
        QVERIFY(box.text.contains(QStringLiteral("WinHelp.exe")));
        QCOMPARE(box.style, platform::MsgStyle::Flags(platform::MsgStyle::Exclamation));
        QCOMPARE(box.title, platform::Application::title());
        QCOMPARE(t.ends, 0);
        QVERIFY(main.isVisible() && !main.isDiscarded());
    }

    // No seam is active, so Programs::start runs for real. The POSIX true utility runs and
    // succeeds, even with a blank in its argument, while a path that does not exist fails.
    void startingForRealTellsWhetherTheProgramRan()
    {
        QVERIFY(!ProgramSeam::active());
        QVERIFY(platform::Programs::start({QStringLiteral("true"), {QStringLiteral("/opt/my tools/PkrHelp.hlp")}}));
        QVERIFY(!platform::Programs::start({QStringLiteral("/nonexistent/WinHelp.exe"), {}}));
    }
};

QTEST_MAIN(HelpCommandTest)
#include "test_help_command.moc"
