/*
 * Tests the help command: how HelpHelpCommand builds the viewer's command line, and what Ctrl+H
 * and the Help menu do on the main form. While ProgramSeam is started, programs are recorded
 * instead of run, and MessageBoxSeam records the boxes shown, so each test checks what would have
 * been started or shown. One test lets a start really fail and checks that the failure is
 * reported. The last test calls Programs::start with no seam active, to see its true result.
 */
#include "about/HelpCommand.h"
#include "editor/MainForm.h"
#include "platform/Application.h"
#include "platform/Programs.h"
#include "shell/Forms.h"
#include "support/WindowTest.h"

#include <QAction>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

using platform::MessageBoxSeam;
using platform::ProgramSeam;

namespace {

// Nothing is started for real while a test runs, unless it stops this itself.
struct ProgramsRecorded {
    ProgramsRecorded() { ProgramSeam::start(); }
    // Stopping in the destructor ends the recording even when a failed QCOMPARE returns from the
    // test early.
    ~ProgramsRecorded() { ProgramSeam::stop(); }
};

// The help file beside the test program for as long as it lives.
struct HelpFileBeside {
    QString path = platform::Application::folder() + QStringLiteral("/PkrHelp.hlp");
    HelpFileBeside()
    {
        QFile file(path);
        // Opening for writing creates an empty file. The viewer lookup only checks that the file
        // exists, so it needs no contents.
        file.open(QIODevice::WriteOnly);
    }
    ~HelpFileBeside() { QFile::remove(path); }
};

} // namespace

class HelpCommandTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void commandLineKeepsThePathAsItIs_data()
    {
        QTest::addColumn<QString>("helpFilePath");
        QTest::addColumn<QString>("line");
        QTest::addRow("beside the program") << "/opt/tools/PkrHelp.hlp" << "WinHelp.exe /opt/tools/PkrHelp.hlp";
        QTest::addRow("bare name") << "PkrHelp.hlp" << "WinHelp.exe PkrHelp.hlp";
        // A path with blanks stays unquoted in text(); the arguments list keeps it whole.
        QTest::addRow("folder with blanks, not quoted")
            << "/opt/my tools/PkrHelp.hlp" << "WinHelp.exe /opt/my tools/PkrHelp.hlp";
        QTest::addRow("windows path") << "c:\\my tools\\PkrHelp.hlp" << "WinHelp.exe c:\\my tools\\PkrHelp.hlp";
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

    void ctrlHStartsTheViewerOnTheHelpFile()
    {
        QFETCH(bool, fileBeside);
        WindowTest t;
        ProgramsRecorded programs;
        // Held in a pointer so that the file exists only in the row that asks for it, and is
        // removed when the test ends.
        std::unique_ptr<HelpFileBeside> file;
        if (fileBeside)
            file = std::make_unique<HelpFileBeside>();
        MainForm& main = Forms::mainForm();
        activate(&main);

        QTest::keyClick(&main, Qt::Key_H, Qt::ControlModifier);

        // With the file beside the program the full path is passed. Without it, the bare file name
        // is passed as the fallback.
        const QString expected = fileBeside ? platform::Application::folder() + QStringLiteral("/PkrHelp.hlp")
                                            : QStringLiteral("PkrHelp.hlp");
        QCOMPARE(ProgramSeam::started().size(), 1);
        QCOMPARE(ProgramSeam::started().first().text(), QStringLiteral("WinHelp.exe ") + expected);
        QCOMPARE(ProgramSeam::started().first().arguments, QStringList{expected});
        // Ctrl+H must only start the viewer: no document or address is opened and no message box
        // appears.
        QVERIFY(ProgramSeam::opened().isEmpty());
        QVERIFY(MessageBoxSeam::shown().isEmpty());
        QCOMPARE(platform::ModalSeam::unexpected(), 0);
    }

    void theSeparatorDoesNothing()
    {
        WindowTest t;
        ProgramsRecorded programs;
        MainForm& main = Forms::mainForm();
        // Index 1 of the Help menu is checked to be the separator before it is triggered, so a
        // reordered menu fails here and not silently later.
        QVERIFY(main.Menu_HelpItem[1]->isSeparator());
        main.Menu_HelpItem[1]->trigger();
        QVERIFY(ProgramSeam::started().isEmpty());
        QVERIFY(MessageBoxSeam::shown().isEmpty());
        QCOMPARE(platform::ModalSeam::unexpected(), 0);
        QVERIFY(!Forms::aboutFormExists());
    }

    void aViewerThatCannotStartIsReportedAndTheProgramGoesOn()
    {
        // The failure path needs the start to fail for real, so no ProgramsRecorded is used here,
        // and a host that really has the viewer skips the test.
        if (!QStandardPaths::findExecutable(QStringLiteral("WinHelp.exe")).isEmpty())
            QSKIP("this host has a WinHelp.exe");
        WindowTest t;
        MainForm& main = Forms::mainForm();
        activate(&main);

        main.Menu_HelpItem[0]->trigger();

        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        const MessageBoxSeam::Shown box = MessageBoxSeam::last();
        QVERIFY(box.text.startsWith(QStringLiteral("ヘルプを表示できませんでした。")));
        QVERIFY(box.text.contains(QStringLiteral("WinHelp.exe")));
        QCOMPARE(box.style, platform::MsgStyle::Exclamation);
        QCOMPARE(box.title, platform::Application::title());
        // The failed start must not end the program: the main form stays shown and is not
        // discarded.
        QCOMPARE(t.ends, 0);
        QVERIFY(main.isVisible() && !main.isDiscarded());
    }

    void startingForRealTellsWhetherTheProgramRan()
    {
        // No seam may be active here, or the two starts would only be recorded. The program "true"
        // exists and runs; the missing path does not.
        QVERIFY(!ProgramSeam::active());
        QVERIFY(platform::Programs::start({QStringLiteral("true"), {QStringLiteral("/opt/my tools/PkrHelp.hlp")}}));
        QVERIFY(!platform::Programs::start({QStringLiteral("/nonexistent/WinHelp.exe"), {}}));
    }
};

QTEST_MAIN(HelpCommandTest)
#include "test_help_command.moc"
