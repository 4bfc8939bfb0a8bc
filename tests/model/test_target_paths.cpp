/*
 * Checks the helpers that turn a backslash-separated target, written against a disc root, into
 * host paths, start folders and root-relative text, along with the name checks and the on-disk
 * lookup. Each test slot has a matching _data slot that declares columns and adds rows, and QTest
 * runs the slot once per row, fetching each value by column name. Several tables are written once
 * in Windows form and mirrored into host form inside the loop, so both PathStyle choices are
 * checked against the same cases. The lookup test builds a small tree with symlinks and a FIFO in
 * a fresh temporary directory for every row.
 */
#include "model/TargetOnDisc.h"
#include "model/TargetPaths.h"
#include "support/Files.h"

#include <QTemporaryDir>
#include <QTest>

using sys::PathStyle;

// Registering these enums lets QTest columns and QFETCH carry NameProblem and TargetStatus values.
Q_DECLARE_METATYPE(NameProblem)
Q_DECLARE_METATYPE(TargetStatus)

class TargetPathsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startFolder_data()
    {
        QTest::addColumn<bool>("windows");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("start");
        // Each row is root, target, expected start folder. A target naming a folder adds its
        // folder part to the root, ending in a separator: "c:\cd" with "bin\sub\x.txt" gives
        // "c:\cd\bin\sub\". An empty target, "\", or a file directly in the root returns the root
        // exactly as given, with no separator added.
        const QList<std::array<const char*, 3>> rows = {
            {"c:\\", "", "c:\\"},
            {"c:\\", "\\", "c:\\"},
            {"c:\\", "setup.exe", "c:\\"},
            {"c:\\", "bin\\tool.exe", "c:\\bin\\"},
            {"c:\\", "docs\\", "c:\\docs\\"},
            {"c:\\cd", "", "c:\\cd"},
            {"c:\\cd", "\\", "c:\\cd"},
            {"c:\\cd", "setup.exe", "c:\\cd"},
            {"c:\\cd", "bin\\sub\\x.txt", "c:\\cd\\bin\\sub\\"},
            {"c:\\cd", "docs\\", "c:\\cd\\docs\\"},
        };
        for (const auto& [root, target, start] : rows) {
            QTest::addRow("windows %s + '%s'", root, target) << true << root << target << start;
            // The same row on this host: "c:\" is "/", "c:\cd" is "/srv/cd".
            const QString hostRoot = QString::fromLatin1(root) == QLatin1String("c:\\") ? "/" : "/srv/cd";
            // "c:\cd" must be replaced before "c:\", or "c:\cd\docs\" would turn into "/cd/docs/".
            // With this order it goes "/srv/cd\docs\" and then "/srv/cd/docs/".
            QString hostStart = QString::fromLatin1(start).replace(QLatin1String("c:\\cd"), QLatin1String("/srv/cd"));
            hostStart.replace(QLatin1String("c:\\"), QLatin1String("/")).replace(u'\\', u'/');
            // The target column stays in backslash form for host rows, so both styles read the
            // same target text and differ only in root and result.
            QTest::addRow("host %s + '%s'", qPrintable(hostRoot), target) << false << hostRoot << target << hostStart;
        }
    }

    void startFolder()
    {
        QFETCH(bool, windows);
        QFETCH(QString, root);
        QFETCH(QString, target);
        QFETCH(QString, start);
        // The global qualifier is needed because the unqualified name would find this test slot,
        // which has the same name.
        QCOMPARE(::startFolder(target, root, windows ? PathStyle::windows() : PathStyle::host()), start);
    }

    void hostPathOfTarget_data()
    {
        QTest::addColumn<bool>("windows");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("path");
        struct Row {
            const char* name;
            bool windows;
            const char* root;
            const char* target;
            const char* path;
        };
        // The last rows show that, in host style, a lone "\" yields the bare root, leading and
        // doubled backslashes collapse, and a trailing backslash survives as a trailing slash.
        const QList<Row> rows = {
            {"windows root itself", true, "c:\\", "\\", "c:\\"},
            {"windows file in drive root", true, "c:\\", "setup.exe", "c:\\setup.exe"},
            {"windows folder below root", true, "c:\\cd", "docs\\", "c:\\cd\\docs\\"},
            {"host root itself", false, "/srv/cd", "\\", "/srv/cd"},
            {"host root of a drive", false, "/", "\\", "/"},
            {"host file in drive root", false, "/", "setup.exe", "/setup.exe"},
            {"host nested file", false, "/srv/cd", "Doc\\説明 書.txt", "/srv/cd/Doc/説明 書.txt"},
            {"host folder keeps separator", false, "/srv/cd", "Data\\Sub\\", "/srv/cd/Data/Sub/"},
            {"host leading and doubled separators", false, "/srv/cd", "\\a\\\\b.exe", "/srv/cd/a/b.exe"},
        };
        for (const Row& row : rows)
            QTest::addRow("%s", row.name)
                << row.windows << QString(row.root) << QString(row.target) << QString(row.path);
    }

    void hostPathOfTarget()
    {
        QFETCH(bool, windows);
        QFETCH(QString, root);
        QFETCH(QString, target);
        QFETCH(QString, path);
        QCOMPARE(::hostPathOfTarget(target, root, windows ? PathStyle::windows() : PathStyle::host()), path);
    }

    void rootRelativePath_data()
    {
        QTest::addColumn<bool>("windows");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("relative");
        // Each row is root, full path, expected relative text. A full path equal to the root plus
        // a separator gives the empty string.
        const QList<std::array<const char*, 3>> rows = {
            {"c:\\", "c:\\setup.exe", "setup.exe"},
            {"c:\\", "c:\\bin\\tool.exe", "bin\\tool.exe"},
            {"c:\\", "c:\\docs\\", "docs\\"},
            {"c:\\", "c:\\bin\\sub\\", "bin\\sub\\"},
            {"c:\\cd", "c:\\cd\\setup.exe", "setup.exe"},
            {"c:\\cd", "c:\\cd\\bin\\tool.exe", "bin\\tool.exe"},
            {"c:\\cd", "c:\\cd\\docs\\", "docs\\"},
            {"c:\\cd", "c:\\cd\\", ""},
        };
        for (const auto& [root, full, relative] : rows) {
            QTest::addRow("windows %s", full) << true << root << full << relative;
            const bool driveRoot = QString::fromLatin1(root) == QLatin1String("c:\\");
            QString hostFull = QString::fromLatin1(full);
            // The prefix length is 3 for "c:\" and 5 for "c:\cd". For example, "c:\cd\setup.exe"
            // becomes "/srv/cd\setup.exe" and, after the next line, "/srv/cd/setup.exe".
            hostFull.replace(0, driveRoot ? 3 : 5, driveRoot ? "/" : "/srv/cd");
            hostFull.replace(u'\\', u'/');
            // The expected relative text is not converted, because the result uses backslashes in
            // both styles.
            QTest::addRow("host %s", qPrintable(hostFull))
                << false << (driveRoot ? "/" : "/srv/cd") << hostFull << relative;
        }
        // Case, blanks and full-width characters are kept as the lists report them.
        QTest::addRow("host, case and blanks kept") << false << "/srv/cd"
                                                    << "/srv/cd/My Docs/Ｓｅｔｕｐ　A.EXE"
                                                    << "My Docs\\Ｓｅｔｕｐ　A.EXE";
    }

    void rootRelativePath()
    {
        QFETCH(bool, windows);
        QFETCH(QString, root);
        QFETCH(QString, full);
        QFETCH(QString, relative);
        QCOMPARE(::rootRelativePath(full, root, windows ? PathStyle::windows() : PathStyle::host()), relative);
    }

    // Only a folder exactly one level below the root whose name holds an ASCII blank warns. Deeper
    // folders, the root itself, and the full-width blank U+3000 do not warn.
    void topFolderSpaceWarning_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("warns");
        QTest::addRow("first level with a blank") << "/srv/cd"
                                                  << "/srv/cd/my docs" << true;
        QTest::addRow("below the drive root") << "/"
                                              << "/my docs" << true;
        QTest::addRow("deeper below it") << "/srv/cd"
                                         << "/srv/cd/my docs/sub" << false;
        QTest::addRow("blank further down") << "/srv/cd"
                                            << "/srv/cd/docs/my sub" << false;
        QTest::addRow("full-width blank") << "/srv/cd" << QStringLiteral("/srv/cd/my　docs") << false;
        QTest::addRow("the root itself") << "/srv/my cd"
                                         << "/srv/my cd" << false;
        QTest::addRow("no blank") << "/srv/cd"
                                  << "/srv/cd/docs" << false;
    }

    void topFolderSpaceWarning()
    {
        QFETCH(QString, root);
        QFETCH(QString, folder);
        QFETCH(bool, warns);
        QCOMPARE(needsTopFolderSpaceWarning(folder, root), warns);
    }

    // A trailing full-width blank counts as an ordinary character, unlike a trailing ASCII blank
    // or dot.
    void namesWindowsCannotHold_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<NameProblem>("problem");
        QTest::addRow("ordinary") << "Setup.exe" << NameProblem::None;
        QTest::addRow("Japanese with blanks inside") << "説明 書.txt" << NameProblem::None;
        QTest::addRow("a leading dot") << ".hidden" << NameProblem::None;
        QTest::addRow("a colon") << "C:" << NameProblem::Characters;
        QTest::addRow("a question mark") << "why?.txt" << NameProblem::Characters;
        QTest::addRow("a tab") << "a\tb" << NameProblem::Characters;
        QTest::addRow("a trailing dot") << "readme." << NameProblem::TrailingDotOrBlank;
        QTest::addRow("a trailing blank") << "Data " << NameProblem::TrailingDotOrBlank;
        QTest::addRow("a trailing full-width blank is a character") << "Data　" << NameProblem::None;
        // Device names match in any letter case. Each name adds two rows, bare and with ".txt",
        // which makes 16 device rows.
        for (const char* device : {"CON", "prn", "Aux", "nul", "COM1", "com9", "LPT1", "lpt9"}) {
            QTest::addRow("%s", device) << device << NameProblem::DeviceName;
            QTest::addRow("%s with an extension", device) << QString(device) + ".txt" << NameProblem::DeviceName;
        }
        // A device name still counts when a blank comes before the extension or when there are
        // several extensions. It does not count when it is only a prefix, has a leading blank, or
        // carries a number outside 1 to 9.
        QTest::addRow("a device name, a blank, an extension") << "NUL .txt" << NameProblem::DeviceName;
        QTest::addRow("a device name with two extensions") << "con.tar.gz" << NameProblem::DeviceName;
        QTest::addRow("COM0 is no device") << "COM0" << NameProblem::None;
        QTest::addRow("COM10 is no device") << "COM10.txt" << NameProblem::None;
        QTest::addRow("a device name inside a longer one") << "CONFIG.SYS" << NameProblem::None;
        QTest::addRow("a device name after a blank") << " CON" << NameProblem::None;
    }

    void namesWindowsCannotHold()
    {
        QFETCH(QString, name);
        QFETCH(NameProblem, problem);
        QCOMPARE(nameProblemOf(name), problem);
    }

    // A target is looked up as Windows finds it on the disc, in any letter case.
    void targetsFoundInAnyLetterCase_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("rootGiven");
        QTest::addColumn<TargetStatus>("status");
        QTest::addColumn<QString>("found"); // below the root, as the host spells it; empty for none
        // Every row built by this helper has a root. A found value left empty means no host path
        // is expected.
        const auto row = [](const char* name, const char* target, TargetStatus status, const char* found = "") {
            QTest::addRow("%s", name) << target << true << status << found;
        };
        row("the exact spelling", "Setup.exe", TargetStatus::Found, "Setup.exe");
        row("another letter case", "SETUP.EXE", TargetStatus::Found, "Setup.exe");
        // README.txt and Readme.TXT both exist. An exact spelling picks its own file; a spelling
        // matching neither exactly is expected to give README.txt.
        row("the exact spelling over its twin", "README.txt", TargetStatus::Found, "README.txt");
        row("the exact spelling over its twin, the other", "Readme.TXT", TargetStatus::Found, "Readme.TXT");
        row("of twins, the first by exact name", "readme.txt", TargetStatus::Found, "README.txt");
        row("folders in other case on the way", "DOC\\sub\\MANUAL.TXT", TargetStatus::Found, "Doc/Sub/Manual.txt");
        row("a folder in other case", "doc\\SUB\\", TargetStatus::Found, "Doc/Sub");
        // The ".." climbs back from Doc to the root, where setup.EXE still has to be matched in
        // another letter case.
        row("a twin found after \"..\"", "DOC\\..\\setup.EXE", TargetStatus::Found, "Setup.exe");
        row("Japanese and full-width letters", "ＤＡＴＡ\\説明.TXT", TargetStatus::Found, "ｄａｔａ/説明.txt");
        // Inside is a relative link to Doc/Sub, so it resolves within the root. The expected path
        // keeps the link's own name, not Doc/Sub.
        row("a link in other case that stays inside", "INSIDE\\manual.txt", TargetStatus::Found, "Inside/Manual.txt");
        row("a link in other case leading out", "OUT\\x.exe", TargetStatus::LinkOutOfRoot);
        row("a link to a file outside, in other case", "LINK.EXE", TargetStatus::LinkOutOfRoot);
        // Unlike "OUT\x.exe", this spelling needs a case-insensitive match inside the outside
        // folder. That match is not attempted, so the result is Missing, not LinkOutOfRoot.
        row("a folder outside is not searched", "Out\\X.EXE", TargetStatus::Missing);
        // A trailing separator demands a folder, so the file Setup.exe does not match.
        row("a file named as a folder", "SETUP.EXE\\", TargetStatus::Missing);
        row("a pipe in other case", "PIPE.EXE", TargetStatus::NotFileOrFolder);
        row("not there in any case", "Doc\\Gone.txt", TargetStatus::Missing);
        row("below a folder not there", "Gone\\Setup.exe", TargetStatus::Missing);
        row("above the root", "..\\outside\\x.exe", TargetStatus::AboveRoot);
        // Without a root only the text is read: the image's Autorun.inf is read so.
        QTest::addRow("no root: a file there") << "Setup.exe" << false << TargetStatus::Missing << "";
        QTest::addRow("no root: a link out") << "Out\\x.exe" << false << TargetStatus::Missing << "";
        QTest::addRow("no root: above") << "Doc\\..\\..\\x.exe" << false << TargetStatus::AboveRoot << "";
        QTest::addRow("no root: a device name") << "Doc\\CON" << false << TargetStatus::NameNotOnWindows << "";
    }

    void targetsFoundInAnyLetterCase()
    {
        QFETCH(QString, target);
        QFETCH(bool, rootGiven);
        QFETCH(TargetStatus, status);
        QFETCH(QString, found);
        // A fresh QTemporaryDir for each row keeps rows independent; it is removed when the
        // function returns.
        QTemporaryDir dir;
        const QString root = dir.filePath("disc");
        for (const char* file : {"Setup.exe", "README.txt", "Readme.TXT", "Doc/Sub/Manual.txt", "ｄａｔａ/説明.txt"})
            touch(root + '/' + file);
        touch(dir.filePath("outside/x.exe"));
        // QFile::link makes symlinks here, and the row fails early if one cannot be made.
        QVERIFY(QFile::link(dir.filePath("outside"), root + "/Out"));
        QVERIFY(QFile::link(dir.filePath("outside/x.exe"), root + "/link.exe"));
        // The relative link target is read from the link's own folder, so Inside points at
        // root/Doc/Sub.
        QVERIFY(QFile::link("Doc/Sub", root + "/Inside"));
        // The FIFO is neither a regular file nor a folder, which is what the pipe row relies on.
        QCOMPARE(::mkfifo(QFile::encodeName(root + "/pipe.exe").constData(), 0644), 0);

        const QString givenRoot = rootGiven ? root : QString();
        QCOMPARE(statusOfTarget(target, givenRoot), status);
        const std::optional<QString> path = foundHostPath(target, givenRoot);
        QCOMPARE(path.value_or("<none>"), found.isEmpty() ? "<none>" : root + '/' + found);
    }
};

// This macro's main runs the tests without creating an application object.
QTEST_APPLESS_MAIN(TargetPathsTest)
#include "test_target_paths.moc"
