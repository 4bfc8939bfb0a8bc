/*
 * Drives the main window's read menu item against a scratch disc root and checks what reading an
 * Autorun.inf does to the settings, the controls and the messages. Each test builds a Disc, writes
 * a file into it, starts the program at that root with startedAt, triggers the read item and then
 * inspects MessageBoxSeam's record of shown boxes, the controls through controlsOf, and the
 * document's settings and kept lines. Writing, previewing and choosing a file are driven by
 * queuing an answer on SaveDialogSeam or ModalSeam before the click that opens the dialog.
 * Messages are compared as exact texts or fragments, so their wording is part of what is tested.
 */
#include "app/ProgramFlow.h"
#include "model/AutorunText.h"
#include "model/DiscCheck.h"
#include "support/Files.h"
#include "support/MainWindowControls.h"
#include "support/ProgramSteps.h"
#include "support/WindowTest.h"
#include "support/WorkedExample.h"
#include "system/CodePage932.h"
#include "ui/PictureBox.h"
#include "windows/FileChooser.h"
#include "windows/MainWindow.h"
#include "windows/PreviewWindow.h"
#include "windows/RootFolderWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using ui::MessageBoxSeam;
using MsgAnswer = ui::MsgAnswer;

namespace {

// A root holding the worked example's targets: Setup.exe with two icons, Doc\Readme.txt, Data\.
struct Disc {
    // Declared before root so that it is constructed first: root is initialised from its path.
    QTemporaryDir dir;
    QString root = dir.path();

    Disc()
    {
        QDir(root).mkpath(QStringLiteral("Doc"));
        QDir(root).mkpath(QStringLiteral("Data"));
        // Setup.exe is a copy of a program with icons, so an icon picture can be drawn from it.
        QFile::copy(QStringLiteral(PKR_ICON_PROGRAMS) + QStringLiteral("/two-64.exe"),
                    root + QStringLiteral("/Setup.exe"));
        QFile readme(root + QStringLiteral("/Doc/Readme.txt"));
        // Opening for writing creates an empty file; its contents are never read.
        readme.open(QIODevice::WriteOnly);
    }
    // Writes the bytes unchanged, so each test chooses the encoding and the letter case of the
    // name; name may hold a subfolder such as Doc/Autorun.inf.
    void write(const QByteArray& bytes, const QString& name = QStringLiteral("Autorun.inf")) const
    {
        QFile file(root + u'/' + name);
        // QVERIFY here returns from write only; the failure is still recorded against the running
        // test.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

// Text that code page 932 cannot encode becomes an empty byte array, which the comparisons that
// use it would then catch.
QByteArray cp932(const QString& text) { return sys::toCp932(text).value_or(QByteArray()); }

// Renders the document's settings alone, without kept lines, so it shows only what reading put
// into the settings.
QString snapshot(const MainWindow& main) { return autorunTextAsString(buildAutorunText(main.document().settings())); }

} // namespace

class ReadBackTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsTheWorkedExampleIntoTheControls_data()
    {
        QTest::addColumn<QString>("name");
        // The file name is matched in any letter case, so both rows must give the same result.
        QTest::addRow("Autorun.inf") << "Autorun.inf";
        QTest::addRow("in other letter case") << "AUTORUN.INF";
    }

    void readsTheWorkedExampleIntoTheControls()
    {
        QFETCH(QString, name);
        WindowTest t;
        Disc disc;
        disc.write(cp932(WorkedExampleText), name);
        MainWindow& main = startedAt(disc.root);
        // Starting at a root does not read the file; the document begins unchanged, so the read
        // asks no confirmation.
        QVERIFY(!main.document().isChanged());

        controlsOf(main).readMenuItem->trigger();

        // No box at all: a list of kept lines or an error would show one; its text is printed on
        // failure.
        QVERIFY2(MessageBoxSeam::shown().isEmpty(), qPrintable(MessageBoxSeam::last().text));
        // Round trip: the settings read render back to exactly the worked example's text.
        QCOMPARE(snapshot(main), WorkedExampleText);
        QCOMPARE(controlsOf(main).autoplayTarget->text(), QStringLiteral("Setup.exe"));
        QCOMPARE(controlsOf(main).iconIndexLabel->text(), QStringLiteral("1"));
        QVERIFY(!controlsOf(main).iconPicture->pixmap().isNull());
        // The worked example's two shortcut commands land in the second and third entries, leaving
        // the first one empty.
        QVERIFY(!controlsOf(main).entries[1].marker->isHidden());
        QVERIFY(!controlsOf(main).entries[2].marker->isHidden());
        QVERIFY(controlsOf(main).entries[0].marker->isHidden());
        QCOMPARE(controlsOf(main).entries[2].nameBox->text(), QStringLiteral("Data\\ を表示"));
        QVERIFY(!main.document().isChanged()); // the settings say what the file says: quitting asks nothing
        QCOMPARE(controlsOf(main).rootLabel->text(), disc.root);
    }

    // A hand-written file in capitals, as most discs hold, in a root whose names are in small
    // letters: Windows finds each name in any letter case, and so do the read and the check.
    void aFileInCapitalsFindsItsTargetsInAnyLetterCase()
    {
        WindowTest t;
        Disc disc;
        // Renamed to lower case so that every name in the file differs from the disc's only in
        // letter case.
        QVERIFY(QFile::rename(disc.root + QStringLiteral("/Setup.exe"), disc.root + QStringLiteral("/setup.exe")));
        disc.write("[AUTORUN]\r\nOPEN=SETUP.EXE\r\nICON=SETUP.EXE,1\r\n", QStringLiteral("AUTORUN.INF"));
        MainWindow& main = startedAt(disc.root);

        controlsOf(main).readMenuItem->trigger();

        QVERIFY2(MessageBoxSeam::shown().isEmpty(), qPrintable(MessageBoxSeam::last().text));
        // The target keeps the spelling the file used, not the disc's.
        QCOMPARE(controlsOf(main).autoplayTarget->text(), QStringLiteral("SETUP.EXE")); // as written
        QCOMPARE(main.document().settings().iconFile, QStringLiteral("SETUP.EXE"));
        QCOMPARE(controlsOf(main).iconIndexLabel->text(), QStringLiteral("1"));
        QVERIFY(!controlsOf(main).iconPicture->pixmap().isNull());
        // Runs the disc check twice, on the root alone and with the settings just read, whose
        // targets must also resolve in any letter case.
        for (const std::optional<AutorunSettings>& settings :
             {std::optional<AutorunSettings>(), std::optional(main.document().settings())}) {
            const DiscCheckResult check = checkRootForDisc(disc.root, settings);
            QStringList errors;
            // Collects each finding as path, tab, problem, printed only if errors were counted.
            for (const DiscFinding& f : check.findings())
                errors << f.path + u'\t' + f.problem;
            QVERIFY2(check.errors() == 0, qPrintable(errors.join(u'\n')));
        }
    }

    // What the program cannot hold is told, once, and a target that names nothing in the root too.
    void linesThatCannotBeKeptAreListed()
    {
        WindowTest t;
        Disc disc;
        // label and the [Other] section become kept lines; the shell entry names nothing.exe,
        // which the root does not hold.
        disc.write(cp932(QStringLiteral("[Autorun]\r\nopen=Setup.exe\r\nlabel=ディスク\r\nshell\\gone=消えた\r\n"
                                        "shell\\gone\\command=nothing.exe\r\n[Other]\r\nkey=value\r\n")));
        MainWindow& main = startedAt(disc.root);
        controlsOf(main).readMenuItem->trigger();
        // All three kinds of line share one box.
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        const QString text = MessageBoxSeam::last().text;
        QVERIFY2(text.contains(QStringLiteral("label=ディスク")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("key=value")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("nothing.exe")), qPrintable(text));
        // open= maps onto the settings, so it is not listed.
        QVERIFY2(!text.contains(QStringLiteral("open=Setup.exe")), qPrintable(text));
        QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("読み込み"));
        // A target missing from the root is reported yet still loaded into its entry.
        QCOMPARE(controlsOf(main).entries[0].target->text(), QStringLiteral("nothing.exe")); // loaded all the same
    }

    // Shortcut-menu commands written by hand: the one the window can hold is read into its entry,
    // the one it cannot is kept as its lines and said why; a write loses neither.
    void handWrittenShellLinesSurviveAWrite()
    {
        WindowTest t;
        Disc disc;
        // A folder name with a space, an ampersand and non-ASCII characters, to test how the
        // command's path is quoted.
        QVERIFY(QDir(disc.root).mkpath(QStringLiteral("Doc & 資料")));
        touch(disc.root + QStringLiteral("/Doc & 資料/read me.txt"));
        // Readable by the window: a quoted path after NOTEPAD.EXE becomes the entry's target.
        const QString handWritten = QStringLiteral(
            "SHELL\\README=説明書を読む\r\nSHELL\\README\\COMMAND=NOTEPAD.EXE \"Doc & 資料\\read me.txt\"\r\n");
        // Not representable in an entry: a quoted program followed by an argument.
        const QString cannotHold = QStringLiteral("SHELL\\SETUP=導入\r\nSHELL\\SETUP\\COMMAND=\"Setup.exe\" /auto\r\n");
        disc.write(cp932(QStringLiteral("[AUTORUN]\r\nOPEN=SETUP.EXE\r\n") + handWritten + cannotHold),
                   QStringLiteral("AUTORUN.INF"));
        MainWindow& main = startedAt(disc.root);
        controlsOf(main).readMenuItem->trigger();

        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        // Kept lines come first with the reason after the last one, then, after a blank line, the
        // line that a write rewrites in the program's form.
        QCOMPARE(MessageBoxSeam::last().text,
                 QStringLiteral(
                     "次の行は設定にはありませんが、書き出すときにそのまま残します。\r\n"
                     "SHELL\\SETUP=導入\r\nSHELL\\SETUP\\COMMAND=\"Setup.exe\" /auto（設定で表せない形のコマンドです）"
                     "\r\n\r\n次の行は、書き出すとこのままでは残りません。\r\n"
                     "SHELL\\README\\COMMAND=NOTEPAD.EXE \"Doc & 資料\\read me.txt\""
                     "（設定として読み込み、このプログラムの形で書き出します）"));
        QCOMPARE(controlsOf(main).entries[0].target->text(), QStringLiteral("Doc & 資料\\read me.txt"));
        QCOMPARE(controlsOf(main).entries[0].nameBox->text(), QStringLiteral("説明書を読む"));
        QCOMPARE(controlsOf(main).entries[0].identifierBox->text(), QStringLiteral("README"));
        // The command that cannot be held occupies no entry.
        QVERIFY(controlsOf(main).entries[1].target->text().isEmpty());

        ui::SaveDialogSeam::queueAcceptProposed();
        controlsOf(main).writeButton->click();
        QCOMPARE(MessageBoxSeam::last().text, QStringLiteral("書き出しが終了しました。"));
        // Expected output: the section and keys in the program's spelling, the readme command
        // rewritten as Notepad with an unquoted path, then the kept lines unchanged at the end.
        const QByteArray written = cp932(QStringLiteral("[Autorun]\r\nopen=SETUP.EXE\r\nshell\\README=説明書を読む\r\n"
                                                        "shell\\README\\command=Notepad Doc & 資料\\read me.txt\r\n")
                                         + cannotHold);
        QCOMPARE(contents(disc.root + QStringLiteral("/AUTORUN.INF")), written);

        // Read again: the same entry and the same kept lines, nothing left to rewrite.
        MessageBoxSeam::clearShown();
        // After one write the file is already in the program's form: the box still lists the kept
        // lines but nothing to rewrite, and a second write produces identical bytes.
        controlsOf(main).readMenuItem->trigger();
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QVERIFY2(!MessageBoxSeam::last().text.contains(QStringLiteral("このままでは残りません")),
                 qPrintable(MessageBoxSeam::last().text));
        QCOMPARE(controlsOf(main).entries[0].target->text(), QStringLiteral("Doc & 資料\\read me.txt"));
        ui::SaveDialogSeam::queueAcceptProposed();
        controlsOf(main).writeButton->click();
        QCOMPARE(contents(disc.root + QStringLiteral("/AUTORUN.INF")), written);
    }

    // A long line is cut, never the reason that follows it.
    void aLongLineKeepsItsReasonWhole()
    {
        WindowTest t;
        Disc disc;
        // A quoted 100-character program name plus an argument, too long for one line of the
        // message.
        const QByteArray command = "\"" + QByteArray(100, 'a') + ".exe\" /s";
        disc.write("[Autorun]\r\nshell\\go=Go\r\nshell\\go\\command=" + command + "\r\n");
        MainWindow& main = startedAt(disc.root);
        controlsOf(main).readMenuItem->trigger();
        // The cut keeps 80 characters, the 18 of shell\go\command=" plus 62 of the a's, then an
        // ellipsis, then the reason unshortened.
        QCOMPARE(MessageBoxSeam::last().text.split(QStringLiteral("\r\n")).last(),
                 QStringLiteral("shell\\go\\command=\"") + QString(62, u'a')
                     + QStringLiteral("…（設定で表せない形のコマンドです）"));
    }

    // Nothing to read, a file not in code page 932, a pipe in its place: a message, nothing changed.
    void whatCannotBeReadChangesNothing_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("message"); // a part of it
        // Each row names a setup chosen below and a fragment that the single box must contain.
        QTest::addRow("no file") << "none"
                                 << "に Autorun.inf がありません。";
        QTest::addRow("not code page 932") << "binary"
                                           << "コードページ932";
        QTest::addRow("a named pipe") << "pipe"
                                      << "に Autorun.inf がありません。"; // no file to read
        QTest::addRow("far too large") << "large"
                                       << "大きすぎて";
        QTest::addRow("a file nobody may read") << "unreadable"
                                                << "を読み込めませんでした。\r\n読み取りが許可されていません。";
        QTest::addRow("the root removed") << "root gone"
                                          << "」が見つかりません。";
        QTest::addRow("a link to a file outside the root")
            << "link out"
            << "Autorun.inf はルートフォルダの外のファイルへのリンクのため、読み込みません。";
        // A disc holds no link: even one that stays inside is not read.
        QTest::addRow("a link in capitals to a file inside the root")
            << "link in"
            << "AUTORUN.INF はルートフォルダの外のファイルへのリンクのため、読み込みません。";
    }

    void whatCannotBeReadChangesNothing()
    {
        QFETCH(QString, what);
        QFETCH(QString, message);
        WindowTest t;
        Disc disc;
        if (what == QLatin1String("binary"))
            disc.write(QByteArray::fromHex("5b4175746f72756e5d0d0a6f70656e3d8180ff0d0a"));
        if (what == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(disc.root + QStringLiteral("/Autorun.inf")).constData(), 0600), 0);
        if (what == QLatin1String("large"))
            disc.write(QByteArray("[Autorun]\r\n") + QByteArray(20 * 1024 * 1024, ';'));
        QTemporaryDir outside;
        if (what == QLatin1String("link out")) {
            // The link's target lies outside the root; its content must not reach the message.
            writeFile(outside.filePath("secret.inf"), "[Autorun]\r\nopen=secret.exe\r\n");
            QVERIFY(QFile::link(outside.filePath("secret.inf"), disc.root + QStringLiteral("/Autorun.inf")));
        }
        if (what == QLatin1String("link in")) {
            disc.write(cp932(WorkedExampleText), QStringLiteral("Doc/Autorun.inf"));
            // A relative link to a file inside the root, named in capitals; the row expects it
            // refused all the same.
            QVERIFY(QFile::link(QStringLiteral("Doc/Autorun.inf"), disc.root + QStringLiteral("/AUTORUN.INF")));
        }
        if (what == QLatin1String("unreadable"))
            writeFile(disc.root + QStringLiteral("/Autorun.inf"), cp932(WorkedExampleText), 0);
        MainWindow& main = startedAt(disc.root);
        // Filled and then marked written, so the document holds settings but is unchanged and the
        // read asks no confirmation; before records what must survive.
        fillWorkedExample(main);
        main.document().markWritten({});
        const QString before = snapshot(main);
        // The root disappears after the program has started on it.
        if (what == QLatin1String("root gone"))
            QVERIFY(QDir(disc.root).removeRecursively());

        QElapsedTimer timer;
        timer.start();
        {
            // Root reads every file; the file's mode stops an ordinary user.
            const bool asUser = what == QLatin1String("unreadable") && ::geteuid() == 0;
            // Makes the scratch root reachable by other users, so that the file's own mode is what
            // refuses the read.
            QVERIFY(!asUser || ::chmod(QFile::encodeName(disc.root).constData(), 0755) == 0);
            QVERIFY(!asUser || ::seteuid(65534) == 0);
            controlsOf(main).readMenuItem->trigger();
            QVERIFY(!asUser || ::seteuid(0) == 0);
        }
        // No case may hang the window: a pipe or a large file must be refused within five seconds.
        QVERIFY(timer.elapsed() < 5000);
        QVERIFY(!MessageBoxSeam::last().text.contains(QStringLiteral("secret")));

        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QVERIFY2(MessageBoxSeam::last().text.contains(message), qPrintable(MessageBoxSeam::last().text));
        // A failed read leaves the settings and the changed flag as they were.
        QCOMPARE(snapshot(main), before);
        QVERIFY(!main.document().isChanged());
    }

    // Unsaved changes are replaced only after the quit question's kind of confirmation.
    void unsavedChangesAreReplacedOnlyWhenConfirmed()
    {
        WindowTest t;
        Disc disc;
        disc.write(cp932(WorkedExampleText));
        MainWindow& main = startedAt(disc.root);
        // Makes an unsaved change, so the read must ask before replacing it.
        main.document().takeAutoplay({.target = QStringLiteral("Doc\\Readme.txt")});
        const QString changed = snapshot(main);

        // Answering No: the box is shown but the settings keep the change.
        MessageBoxSeam::queueAnswer(MsgAnswer::No);
        controlsOf(main).readMenuItem->trigger();
        QCOMPARE(MessageBoxSeam::last().text,
                 QStringLiteral("今の設定を Autorun.inf の内容に置き換えます。\r\n宜しいですか？"));
        QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("確認"));
        // A Yes/No question box, the kind that guards unsaved changes.
        QCOMPARE(MessageBoxSeam::last().style, ui::MsgStyle::Flags(ui::MsgStyle::YesNo | ui::MsgStyle::Question));
        QCOMPARE(snapshot(main), changed);

        MessageBoxSeam::queueAnswer(MsgAnswer::Yes);
        controlsOf(main).readMenuItem->trigger();
        QCOMPARE(snapshot(main), WorkedExampleText);
    }

    // Targets the chooser would refuse are listed and not loaded; the icon of a file outside
    // the root is never read.
    void targetsLeadingOutOfTheRootAreNotLoaded()
    {
        WindowTest t;
        Disc disc;
        QTemporaryDir outside;
        QVERIFY(
            QFile::copy(QStringLiteral(PKR_ICON_PROGRAMS) + QStringLiteral("/two-64.exe"), outside.filePath("x.exe")));
        // Linked is a link inside the root that leads to the outside folder.
        QVERIFY(QFile::link(outside.path(), disc.root + QStringLiteral("/Linked")));
        // The path from the root to x.exe through parent steps, with backslashes as the file would
        // hold it.
        const QString up = QDir(disc.root).relativeFilePath(outside.filePath("x.exe")).replace(u'/', u'\\');
        disc.write(cp932(QStringLiteral("[Autorun]\r\nopen=Linked\\x.exe\r\nicon=") + up
                         + QStringLiteral(",1\r\nshell\\a=A\r\nshell\\a\\command=C:\\Windows\\evil.exe\r\n")));
        MainWindow& main = startedAt(disc.root);
        controlsOf(main).readMenuItem->trigger();

        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        const QString text = MessageBoxSeam::last().text;
        // Each refused target is listed with its reason, in the order the file gives them.
        QVERIFY2(text.contains(
                     QStringLiteral("次の対象はディスク上で使えないため、読み込みませんでした。\r\n"
                                    "Linked\\x.exe（ルートフォルダの外へのリンクを通っています）\r\n")
                     + up
                     + QStringLiteral("（ルートフォルダの外を指しています）\r\n"
                                      "C:\\Windows\\evil.exe（Windows のファイル名に使えない名前を含んでいます）")),
                 qPrintable(text));
        QVERIFY(controlsOf(main).autoplayTarget->text().isEmpty());
        QVERIFY(controlsOf(main).iconFileLabel->text().isEmpty());
        // No picture: the icon of the outside file was not read.
        QVERIFY(controlsOf(main).iconPicture->pixmap().isNull());
        QVERIFY(controlsOf(main).entries[0].target->text().isEmpty());
    }

    // A message that lists what is not kept still fits on the screen.
    void longListsAreCutToAScreenful_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("last"); // the message's last line
        // Lines that are not key=value pairs, each one of which would be listed as kept.
        QByteArray many = "[Autorun]\r\n";
        for (int n = 0; n < 100000; ++n)
            many += "x" + QByteArray::number(n) + "\r\n";
        // 20 lines are listed and the last line counts the other 99,980.
        QTest::addRow("100,000 short lines") << many << QStringLiteral("（ほかに 99980 行）");
        // One line of about a million characters, cut like any long line.
        QTest::addRow("a line of nearly 1 MiB") << QByteArray("[Autorun]\r\nlabel=") + QByteArray(1000000, 'a') + "\r\n"
                                                << QStringLiteral("label=") + QString(74, u'a') + QStringLiteral("…");
    }

    void longListsAreCutToAScreenful()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, last);
        WindowTest t;
        Disc disc;
        disc.write(bytes);
        MainWindow& main = startedAt(disc.root);
        controlsOf(main).readMenuItem->trigger();
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        const QStringList lines = MessageBoxSeam::last().text.split(QStringLiteral("\r\n"));
        // At most 22 lines of at most 81 characters each, however many lines were kept.
        QVERIFY2(lines.size() <= 22, qPrintable(QString::number(lines.size())));
        QCOMPARE(lines.last(), last);
        for (const QString& line : lines)
            QVERIFY(line.size() <= 81);
    }

    // A file read in another letter case is the one a write replaces.
    void aWriteReplacesTheFileReadInItsLetterCase()
    {
        WindowTest t;
        Disc disc;
        // Only the upper-case spelling exists on the disc.
        disc.write(cp932(WorkedExampleText), QStringLiteral("AUTORUN.INF"));
        MainWindow& main = startedAt(disc.root);
        controlsOf(main).readMenuItem->trigger();
        // Entry 0 was empty; giving it a name makes the write add it under its default identifier,
        // Menu1.
        controlsOf(main).entries[0].nameBox->setText(QStringLiteral("読む"));
        ui::SaveDialogSeam::queueAcceptProposed();
        controlsOf(main).writeButton->click();

        // The save dialog proposes the name that was read, not the program's own spelling.
        QCOMPARE(ui::SaveDialogSeam::last().fileName, QStringLiteral("AUTORUN.INF"));
        QCOMPARE(MessageBoxSeam::last().text, QStringLiteral("書き出しが終了しました。"));
        // One autorun file only: the file read was replaced rather than a second one written
        // beside it.
        QCOMPARE(namesIn(disc.root), QStringList({"AUTORUN.INF", "Data", "Doc", "Setup.exe"}));
        QVERIFY(contents(disc.root + QStringLiteral("/AUTORUN.INF")).contains("Menu1="));
    }

    // Twins in letter case: the one first on the disc is read, and the message names them all
    // and the one read, which a write replaces.
    void ofTwinsTheFirstOnTheDiscIsReadAndNamed()
    {
        WindowTest t;
        Disc disc;
        // The lower-case twin is written first and holds other contents, to show which one was
        // read.
        disc.write("[Autorun]\r\nopen=Old.exe\r\n", QStringLiteral("autorun.inf"));
        disc.write(cp932(WorkedExampleText), QStringLiteral("AUTORUN.INF"));
        MainWindow& main = startedAt(disc.root);
        controlsOf(main).readMenuItem->trigger();

        // The settings come from AUTORUN.INF, the one the message names as first on the disc.
        QCOMPARE(main.document().settings().autoplayTarget, QStringLiteral("Setup.exe"));
        QCOMPARE(
            MessageBoxSeam::last().text,
            QStringLiteral("ルートフォルダには、大文字・小文字だけが違う Autorun.inf が 2 個あります"
                           "（AUTORUN.INF、autorun.inf）。\r\nディスクで最初に並ぶ「AUTORUN.INF」を読み込みました。"
                           "書き出すと、このファイルを置き換えます。"));
        QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("読み込み"));
    }

    // A disc's own file, read to change its icon: the label, the sections and the comments the
    // window cannot edit are written back as they were, after the window's own lines.
    void aWriteKeepsWhatTheWindowCannotEdit()
    {
        WindowTest t;
        Disc disc;
        QVERIFY(QFile::copy(QStringLiteral(PKR_ICON_SOURCES) + QStringLiteral("/icon-03.ico"),
                            disc.root + QStringLiteral("/Disc.ico")));
        // A leading comment, a duplicate OPEN key in another letter case, a blank line, a foreign
        // section and a second [autorun] section.
        disc.write(cp932(QStringLiteral("; カタログ 2004\r\n[autorun]\r\nopen=Setup.exe\r\nlabel=カタログ 2004\r\n"
                                        "OPEN=Other.exe\r\n\r\n[Content]\r\nMusicFiles=false\r\nPictureFiles=true\r\n"
                                        "[autorun]\r\nopen=later.exe\r\n")));
        MainWindow& main = startedAt(disc.root);
        controlsOf(main).readMenuItem->trigger();
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        // Kept lines appear in file order; the duplicate key is the one line dropped; the note on
        // the extra section closes the box.
        QCOMPARE(MessageBoxSeam::last().text,
                 QStringLiteral("次の行は設定にはありませんが、書き出すときにそのまま残します。\r\n"
                                "; カタログ 2004\r\nlabel=カタログ 2004\r\n[Content]\r\nMusicFiles=false\r\n"
                                "PictureFiles=true\r\n[autorun]\r\nopen=later.exe\r\n\r\n"
                                "次の行は、書き出すとこのままでは残りません。\r\n"
                                "OPEN=Other.exe（設定と同じキーの行です。設定のほうを書き出します）\r\n\r\n"
                                "[autorun] セクションが二つ以上あります。Windows は最初のものだけを読むため、"
                                "後のものは設定に読み込まず、ほかのセクションと同じくそのまま残します。"));

        // Queued before the click: it runs on the file chooser the click opens, picks Disc.ico and
        // confirms.
        ui::ModalSeam::queue([](ui::Form& form) {
            auto& chooser = static_cast<FileChooser&>(form);
            pickFile(chooser, QStringLiteral("Disc.ico"));
            controlsOf(chooser).okButton->click();
        });
        controlsOf(main).iconChooseButton->click();
        QCOMPARE(controlsOf(main).iconFileLabel->text(), QStringLiteral("Disc.ico"));
        // Expected: the comment first, the window's own lines under [Autorun] with icon= added,
        // then label and the rest as read, down to the second [autorun] section.
        const QByteArray expected = cp932(QStringLiteral(
            "; カタログ 2004\r\n[Autorun]\r\nopen=Setup.exe\r\nicon=Disc.ico\r\nlabel=カタログ 2004\r\n\r\n"
            "[Content]\r\nMusicFiles=false\r\nPictureFiles=true\r\n[autorun]\r\nopen=later.exe\r\n"));
        QString previewed;
        // Captures the preview's text and closes the window so that the click returns.
        ui::ModalSeam::queue([&previewed](ui::Form& form) {
            previewed = static_cast<PreviewWindow&>(form).text();
            form.close();
        });
        controlsOf(main).previewButton->click();
        // The preview shows exactly the bytes a write produces.
        QCOMPARE(cp932(previewed), expected);

        ui::SaveDialogSeam::queueAcceptProposed();
        controlsOf(main).writeButton->click();
        QCOMPARE(MessageBoxSeam::last().text, QStringLiteral("書き出しが終了しました。"));
        QCOMPARE(contents(disc.root + QStringLiteral("/Autorun.inf")), expected);
    }

    // The lines kept go where the settings go: all clear and another root clear them.
    void keptLinesGoWithTheSettings_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("kept");
        QTest::addRow("all clear") << "all clear" << false;
        QTest::addRow("another root") << "another root" << false;
        QTest::addRow("back to the same root") << "same root" << true;
    }

    void keptLinesGoWithTheSettings()
    {
        QFETCH(QString, action);
        QFETCH(bool, kept);
        WindowTest t;
        Disc disc;
        QTemporaryDir other;
        disc.write("[autorun]\r\nopen=Setup.exe\r\nlabel=DISC\r\n");
        MainWindow& main = startedAt(disc.root);
        controlsOf(main).readMenuItem->trigger();
        // label=DISC is the one kept line of the autorun section.
        QCOMPARE(main.document().keptLines().autorun.size(), 1);

        if (action == QLatin1String("all clear")) {
            // Answers Yes to the all-clear confirmation.
            MessageBoxSeam::queueAnswer(MsgAnswer::Yes);
            controlsOf(main).allClearButton->click();
        } else {
            // Going back and choosing the same root keeps the settings and the kept lines; another
            // root clears both.
            const QString root = action == QLatin1String("another root") ? other.path() : disc.root;
            ui::ModalSeam::queue([root](ui::Form& form) {
                auto& window = static_cast<RootFolderWindow&>(form);
                controlsOf(window).pathBox->setText(root);
                controlsOf(window).okButton->click();
            });
            controlsOf(main).backButton->click();
        }
        QCOMPARE(main.document().keptLines().isEmpty(), !kept);
        // Renders the settings together with the kept lines, so the label appears only while the
        // lines are kept.
        QCOMPARE(autorunTextAsString({main.document().settings(), main.document().keptLines()})
                     .contains(QStringLiteral("label=DISC")),
                 kept);
    }

    // The picture shows the icon the file names; an icon file that shows none is said as the
    // file is read, as the file chooser says it, and only the file's own icon is judged.
    void anIconThatShowsNothingIsSaidOnRead_data()
    {
        QTest::addColumn<QByteArray>("icon");
        QTest::addColumn<QString>("said"); // empty: nothing
        QTest::addColumn<bool>("drawn");
        // Setup.exe is a program with icons: drawn, and nothing said.
        QTest::addRow("a program") << QByteArray("Setup.exe") << "" << true;
        QTest::addRow("an icon file without icons")
            << QByteArray("Empty.ico") << "このアイコンファイルは読み込めません！（画像として読み込めませんでした。）"
            << false;
        QTest::addRow("neither program nor icon file")
            << QByteArray("Doc\\Readme.txt") << "このファイルは読み込めません！" << false;
        // Messages are compared exactly, including the trailing space of this one.
        QTest::addRow("no extension") << QByteArray("Plain")
                                      << "このファイルは読み込めません！（アイコンが抽出出来ませんでした。） " << false;
        // Given an index, the file is not judged: nothing is said though nothing is drawn.
        QTest::addRow("another index than the file's own") << QByteArray("Doc\\Readme.txt,2") << "" << false;
    }

    void anIconThatShowsNothingIsSaidOnRead()
    {
        QFETCH(QByteArray, icon);
        QFETCH(QString, said);
        QFETCH(bool, drawn);
        WindowTest t;
        Disc disc;
        // Content that is no image, under an icon file's extension.
        disc.write("not an icon", QStringLiteral("Empty.ico"));
        disc.write("no extension", QStringLiteral("Plain"));
        disc.write("[autorun]\r\nicon=" + icon + "\r\n");
        MainWindow& main = startedAt(disc.root);

        controlsOf(main).readMenuItem->trigger();

        QStringList shown;
        for (const MessageBoxSeam::Shown& box : MessageBoxSeam::shown())
            shown << box.text;
        // At most one box, and only when the row expects one.
        QCOMPARE(shown, said.isEmpty() ? QStringList() : QStringList{said});
        QCOMPARE(controlsOf(main).iconPicture->pixmap().isNull(), !drawn);
    }

    void theMenuItemAndItsShortcut()
    {
        WindowTest t;
        // The main window is reached without ProgramFlow::start, so its menu items can be
        // inspected directly.
        MainWindow& main = ProgramFlow::mainWindow();
        QCOMPARE(controlsOf(main).readMenuItem->text(), QStringLiteral("読み込み"));
        QCOMPARE(controlsOf(main).readMenuItem->shortcut(), QKeySequence("Ctrl+R"));
        // The write item keeps its own text beside the new read item.
        QCOMPARE(controlsOf(main).writeMenuItem->text(), QStringLiteral("ファイル書き出し")); // the others stay
    }
};

QTEST_MAIN(ReadBackTest)
#include "test_read_back.moc"
