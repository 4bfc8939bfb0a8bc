/*
 * Tests the command-line parser and the disc check it can start. The test prepends a program name
 * to the arguments, passes them to parseCommandLine, and reads the resulting CommandLine fields:
 * the mode asked for, the folder, the image, the burn settings, the text for standard output and
 * standard error, and the exit code. When no exit code is set, the window program runs. Exit code
 * 0 is a finished help or version request and 2 is a usage error; after runDiscCheck, 0, 1 and 3
 * mean no findings, an error, and notices only. The last test checks where helpDocumentLine looks
 * for the HTML help.
 */
#include "app/CommandLine.h"
#include "app/DiscCommands.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class CommandLineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void arguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // The parser sets no exit code when the program should go on to start, and value_or(-1)
        // turns that into -1 for comparison.
        QTest::addColumn<int>("exitCode"); // -1: the program runs
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("output"); // a part of standard output
        QTest::addColumn<QString>("error");  // a part of standard error
        QTest::addRow("nothing") << QStringList{} << -1 << ""
                                 << ""
                                 << "";
        QTest::addRow("a folder") << QStringList{"/srv/cd"} << -1 << "/srv/cd"
                                  << ""
                                  << "";
        QTest::addRow("a folder with blanks") << QStringList{"my disc"} << -1 << "my disc"
                                              << ""
                                              << "";
        // A lone dash is not an option, so it becomes the folder.
        QTest::addRow("a lone dash is a folder") << QStringList{"-"} << -1 << "-"
                                                 << ""
                                                 << "";
        // After "--", arguments are no longer read as options, so "-disc" is taken as a folder
        // name.
        QTest::addRow("after --, a folder that begins with a dash") << QStringList{"--", "-disc"} << -1 << "-disc"
                                                                    << ""
                                                                    << "";
        QTest::addRow("--help") << QStringList{"--help"} << 0 << ""
                                << "使い方: pkr [オプション] [フォルダ]"
                                << "";
        QTest::addRow("-h") << QStringList{"-h"} << 0 << ""
                            << "Autorun.inf"
                            << "";
        // --help ends parsing with code 0 and drops the folder already seen, so the folder comes
        // back empty.
        QTest::addRow("--help after a folder") << QStringList{"/srv/cd", "--help"} << 0 << ""
                                               << "  -v, --version  バージョンを表示して終了します。"
                                               << "";
        // --help wins whichever option comes first; here --version appears before it.
        QTest::addRow("--help wins over --version") << QStringList{"--version", "--help"} << 0 << ""
                                                    << "  -h, --help     この使い方を表示して終了します。"
                                                    << "";
        QTest::addRow("--version") << QStringList{"--version"} << 0 << ""
                                   << "ポコリン(PKR) 1.0.0\n"
                                   << "";
        QTest::addRow("-v") << QStringList{"-v"} << 0 << ""
                            << "ポコリン(PKR) 1.0.0\n"
                            << "";
        // Only one folder is allowed. The error names the extra argument "/b", not the first one.
        QTest::addRow("a second folder") << QStringList{"/a", "/b"} << 2 << ""
                                         << ""
                                         << "pkr: フォルダは一つだけ指定して下さい: /b\n";
        QTest::addRow("an unknown option, named as typed") << QStringList{"--bogus"} << 2 << ""
                                                           << ""
                                                           << "pkr: 「--bogus」というオプションはありません。\n"
                                                              "「pkr --help」で使い方を表示します。\n";
        QTest::addRow("an unknown short option") << QStringList{"/srv/cd", "-x"} << 2 << ""
                                                 << ""
                                                 << "「-x」というオプションはありません。";
        // Only options the program lists are accepted, so a longer name such as --help-all is
        // rejected by name.
        QTest::addRow("--help-all is no option") << QStringList{"--help-all"} << 2 << ""
                                                 << ""
                                                 << "「--help-all」";
        // An option written with "=" and a value is rejected as a whole, and the error quotes the
        // full argument.
        QTest::addRow("an option with a value is no option") << QStringList{"--version=2"} << 2 << ""
                                                             << ""
                                                             << "「--version=2」";
    }

    void arguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, folder);
        QFETCH(QString, output);
        QFETCH(QString, error);
        // The first element stands for the program's own path, as it would in argv, and the parser
        // never reads it as a folder.
        const CommandLine command = parseCommandLine(QStringList{QStringLiteral("/usr/bin/pkr")} + arguments);
        QCOMPARE(command.exitCode.value_or(-1), exitCode);
        QCOMPARE(command.folder, folder);
        QVERIFY2(command.output.contains(output), qPrintable(command.output));
        QVERIFY2(command.error.contains(error), qPrintable(command.error));
        // Besides matching a part, an empty expected text means that stream must be empty, so no
        // row can print something unexpected.
        QCOMPARE(command.output.isEmpty(), output.isEmpty());
        QCOMPARE(command.error.isEmpty(), error.isEmpty());
    }

    // Every word of the usage is Japanese but the names a user types or reads on the disc.
    void theUsageIsJapanese()
    {
        const CommandLine command = parseCommandLine({QStringLiteral("pkr"), QStringLiteral("--help")});
        QVERIFY(command.helpAsked);
        QString rest = command.output;
        // These are the words a user types or reads on a disc. They are removed before the check,
        // so they are the only Latin text the usage may hold.
        static const QRegularExpression typedNames(
            QStringLiteral("--help|--version|--check|--image|--label|--burn|--dummy|--speed|--close|--no-eject|"
                           "--erase|--drives|-h|-v|pkr|/dev/sr0|stdio|MD5|DVD-R|CD-R|RW|max|8x|Autorun\\.inf|"
                           "\\.iso|xorriso|ISO 9660|Joliet|Rock Ridge"));
        rest.remove(typedNames);
        // After the removal, any Latin letter left fails the test and prints what remains. For
        // example, "Autorun.inf" is removed whole, but a stray "Usage" would be caught.
        QVERIFY2(!rest.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))), qPrintable(rest));
    }

    void imageArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode"); // -1: the image is made
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("label");
        QTest::addRow("an image of a folder")
            << QStringList{"--image", "/t/cd.iso", "/srv/cd"} << -1 << "/t/cd.iso" << QString();
        // --label may come before --image; order does not matter between options.
        QTest::addRow("with a label") << QStringList{"--label", "CD1", "--image", "/t/cd.iso", "/srv/cd"} << -1
                                      << "/t/cd.iso"
                                      << "CD1";
        QTest::addRow("no file") << QStringList{"--image"} << 2 << "" << QString();
        QTest::addRow("no folder") << QStringList{"--image", "/t/cd.iso"} << 2 << "" << QString();
        // A label needs --image or --burn to go with it. The value is still stored in label even
        // though the parse fails with code 2.
        QTest::addRow("a label alone") << QStringList{"--label", "CD1", "/srv/cd"} << 2 << ""
                                       << "CD1";
        // --check cannot be combined with --image. The failed parse leaves checkAsked false, as
        // the test checks for every row.
        QTest::addRow("with --check") << QStringList{"--check", "/srv/cd", "--image", "/t/cd.iso"} << 2 << ""
                                      << QString();
    }

    void imageArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, image);
        QFETCH(QString, label);
        const CommandLine command = parseCommandLine(QStringList{"pkr"} + arguments);
        QCOMPARE(command.exitCode.value_or(-1), exitCode);
        QCOMPARE(command.imagePath, image);
        QCOMPARE(command.label, label);
        QVERIFY(!command.checkAsked);
        if (exitCode == 2)
            QVERIFY(command.error.startsWith("pkr: "));
    }

    void burnArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode"); // -1: the burn runs
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("options"); // what was asked besides, in a line
        // Unless --no-eject is given, eject is on, so even a plain burn lists "eject".
        QTest::addRow("a burn") << QStringList{"--burn", "/dev/sr0", "/srv/cd"} << -1 << "/dev/sr0"
                                << "eject";
        // With --no-eject, "eject" is the one word missing from the list. The others appear in the
        // fixed order the test builds them in.
        QTest::addRow("every option") << QStringList{"--burn",     "stdio:/t/d.img", "--label", "CD1",
                                                     "--dummy",    "--speed",        "8x",      "--close",
                                                     "--no-eject", "--erase",        "/srv/cd"}
                                      << -1 << "stdio:/t/d.img"
                                      << "CD1 dummy 8x close erase";
        QTest::addRow("no device") << QStringList{"--burn"} << 2 << ""
                                   << "eject";
        QTest::addRow("no folder") << QStringList{"--burn", "/dev/sr0"} << 2 << ""
                                   << "eject";
        // A burn setting without --burn is still stored ("dummy"), but the parse fails with code
        // 2, so no burn is asked for.
        QTest::addRow("an option without --burn") << QStringList{"--dummy", "/srv/cd"} << 2 << ""
                                                  << "dummy eject";
        QTest::addRow("with --image") << QStringList{"--burn", "/dev/sr0", "--image", "/t/cd.iso", "/srv/cd"} << 2 << ""
                                      << "eject";
        QTest::addRow("the drives") << QStringList{"--drives"} << -1 << ""
                                    << "eject";
        // --drives takes no folder; adding one is a usage error.
        QTest::addRow("the drives of a folder") << QStringList{"--drives", "/srv/cd"} << 2 << ""
                                                << "eject";
    }

    void burnArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, device);
        QFETCH(QString, options);
        const CommandLine command = parseCommandLine(QStringList{"pkr"} + arguments);
        QCOMPARE(command.exitCode.value_or(-1), exitCode);
        // A burn is asked for only when the parse succeeds and a device was given. The failing
        // rows and the --drives row all leave it false.
        QCOMPARE(command.burnAsked, exitCode == -1 && !device.isEmpty());
        QCOMPARE(command.drivesAsked, exitCode == -1 && arguments.first() == u"--drives");
        if (command.burnAsked)
            QCOMPARE(command.burnDevice, device);
        // Rebuilds the settings in a fixed order (label, dummy, speed, close, eject, erase) so
        // that one line can be compared with the row's text.
        QStringList asked;
        if (!command.label.isNull())
            asked << command.label;
        if (command.testWrite)
            asked << "dummy";
        if (!command.speed.isNull())
            asked << command.speed;
        if (command.closeDisc)
            asked << "close";
        if (command.eject)
            asked << "eject";
        if (command.eraseAllowed)
            asked << "erase";
        QCOMPARE(asked.join(u' '), options);
        if (exitCode == 2)
            QVERIFY(command.error.startsWith("pkr: "));
    }

    void checkArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("checkAsked");
        QTest::addColumn<int>("exitCode"); // -1: the check runs
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("error");
        QTest::addRow("a folder") << QStringList{"--check", "/srv/cd"} << true << -1 << "/srv/cd"
                                  << "";
        // --check takes the next argument as its folder, so "--help" after it is a folder name and
        // no help is shown.
        QTest::addRow("a folder that begins with a dash") << QStringList{"--check", "--help"} << true << -1 << "--help"
                                                          << "";
        QTest::addRow("no folder") << QStringList{"--check"} << false << 2 << ""
                                   << "pkr: 「--check」の後に、調べるフォルダを指定して下さい。\n";
        QTest::addRow("a second folder") << QStringList{"--check", "/a", "/b"} << false << 2 << ""
                                         << "フォルダは一つだけ指定して下さい: /b";
        // A -h after the folder still ends parsing with 0, and checkAsked is left false.
        QTest::addRow("--help wins") << QStringList{"--check", "/a", "-h"} << false << 0 << ""
                                     << "";
    }

    void checkArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, checkAsked);
        QFETCH(int, exitCode);
        QFETCH(QString, folder);
        QFETCH(QString, error);
        const CommandLine command = parseCommandLine(QStringList{QStringLiteral("/usr/bin/pkr")} + arguments);
        QCOMPARE(command.checkAsked, checkAsked);
        QCOMPARE(command.exitCode.value_or(-1), exitCode);
        QCOMPARE(command.folder, folder);
        QVERIFY2(command.error.contains(error), qPrintable(command.error));
        QCOMPARE(command.error.isEmpty(), error.isEmpty());
    }

    void check_data()
    {
        // Empty files are made in a fresh folder. Only Autorun.inf gets a section header, which is
        // just enough to count as present.
        QTest::addColumn<QStringList>("files"); // made in the folder; "Autorun.inf" gets "[Autorun]"
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        QTest::addRow("no findings") << QStringList{"Autorun.inf", "Setup.exe"} << 0
                                     << "問題は見つかりませんでした。\n";
        // A missing Autorun.inf is an error, so the exit code is 1 even though a notice is printed
        // too. Each finding is one line: the severity, then the name, then the message, separated
        // by tabs.
        QTest::addRow("an error") << QStringList{"Setup.exe", "x?.txt"} << 1
                                  << "エラー\tAutorun.inf\tルートフォルダに Autorun.inf がありません。\n"
                                     "注意\tx?.txt\tJoliet で使えない文字「?」(U+003F)を含んでいます。"
                                     "焼くときに別の文字に置き換えられます。\n";
        // Notices alone give exit code 3, which keeps them apart from the 0 of a clean disc and
        // the 1 of an error.
        QTest::addRow("notices only") << QStringList{"Autorun.inf", "con.txt"} << 3
                                      << "注意\tcon.txt\tWindows の装置名（CON、PRN、AUX、NUL、COM1～COM9、LPT1～LPT9）"
                                         "です。拡張子があっても Windows からは開けません。\n";
        // A tab or a line break of a name would break the line: each shows as its picture.
        QTest::addRow("a name with a tab and a line break")
            << QStringList{"Autorun.inf", "a\tb\nc"} << 3
            << "注意\ta␉b␊c\tWindows のファイル名に使えない文字制御文字(U+0009)、制御文字(U+000A)を含んでいます。"
               "Windows からは開けません。\n";
    }

    void check()
    {
        QFETCH(QStringList, files);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QTemporaryDir root;
        for (const QString& name : files) {
            QFile file(root.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (name == u"Autorun.inf")
                file.write("[Autorun]\r\n");
        }
        // The parse only sets up the check. runDiscCheck reads the folder and fills in the output
        // and the exit code.
        CommandLine command = parseCommandLine({QStringLiteral("pkr"), QStringLiteral("--check"), root.path()});
        runDiscCheck(command);
        QCOMPARE(command.exitCode.value_or(-1), exitCode);
        QCOMPARE(command.output, output);
        // Findings go to standard output, and none of them adds to standard error.
        QCOMPARE(command.error, QString());
    }

    void checkWhatIsNoFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error"); // <path> for the argument
        QTest::addRow("nothing there") << "missing"
                                       << "pkr: 「<path>」というフォルダはありません。\n";
        QTest::addRow("a file") << "file.txt"
                                << "pkr: 「<path>」はフォルダではありません。\n";
    }

    void checkWhatIsNoFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, error);
        QTemporaryDir dir;
        // file.txt is made in both rows, so "missing" is a name that is really absent next to one
        // that really is a file.
        QFile file(dir.filePath(QStringLiteral("file.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QString path = dir.filePath(name);
        CommandLine command = parseCommandLine({QStringLiteral("pkr"), QStringLiteral("--check"), path});
        runDiscCheck(command);
        QCOMPARE(command.exitCode.value_or(-1), 2);
        // The error quotes the argument exactly as given, so the placeholder is replaced with the
        // full path.
        QCOMPARE(command.error, QString(error).replace(QStringLiteral("<path>"), path));
        QCOMPARE(command.output, QString());
    }

    void helpDocumentLine_data()
    {
        QTest::addColumn<QString>("placedIn"); // relative to the installation; empty: nowhere
        QTest::addColumn<QString>("line");     // with <prefix> for the installation's folder
        QTest::addRow("beside the program") << "bin"
                                            << "\n詳しい使い方（ヘルプ文書）: <prefix>/bin/PkrHelp.html\n";
        QTest::addRow("in the share folder") << "share/pkr"
                                             << "\n詳しい使い方（ヘルプ文書）: <prefix>/share/pkr/PkrHelp.html\n";
        QTest::addRow("nowhere") << ""
                                 << "\nヘルプ文書「PkrHelp.html」が見つかりません。探した場所:\n"
                                    "  <prefix>/bin\n  <prefix>/share/pkr\n";
    }

    void helpDocumentLine()
    {
        QFETCH(QString, placedIn);
        QFETCH(QString, line);
        QTemporaryDir prefix;
        // bin stands for the program's folder and is made in every row, so the "nowhere" row still
        // has a real place to search.
        QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
        if (!placedIn.isEmpty()) {
            QVERIFY(QDir(prefix.path()).mkpath(placedIn));
            QFile document(prefix.filePath(placedIn + QStringLiteral("/PkrHelp.html")));
            QVERIFY(document.open(QIODevice::WriteOnly));
        }
        // The expected "nowhere" text lists the places searched: bin first, then share/pkr under
        // the installation.
        QCOMPARE(::helpDocumentLine(ui::HelpHost::desktop(), prefix.filePath(QStringLiteral("bin"))),
                 QString(line).replace(QStringLiteral("<prefix>"), prefix.path()));
    }
};

QTEST_MAIN(CommandLineTest)
#include "test_command_line.moc"
