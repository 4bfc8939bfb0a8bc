/*
 * Checks the helpers in the sys namespace against real files built fresh in scratch folders:
 * grouping digits, what a path names and its marks, reading a plain file under a size limit,
 * turning errno values and faults into numbered failures, shaping and comparing host paths,
 * deciding containment under a root, and finding a folder's file in any letter case. Most checks
 * are data-driven: each *_data slot declares columns and rows, and the slot of the same name
 * fetches one row per run and rebuilds its fixtures from nothing. Each QTemporaryDir removes its
 * folder when it goes out of scope, so no row sees another's files.
 */
#include "support/Files.h"
#include "system/Failure.h"
#include "system/FileReading.h"
#include "system/HostPaths.h"
#include "system/NumberText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace sys;

// These registrations let the enum and struct types serve as QTest data columns; addColumn and
// QFETCH need a declared metatype.
Q_DECLARE_METATYPE(HostPaths::Containment)
Q_DECLARE_METATYPE(HostPaths::EntryType)
Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(FileInFolder::Outcome)

class SystemTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Groups of three counted from the right, e.g. 2165047296 gives 2,165,047,296; a minus sign
    // stays ahead of the first group, and 999 and 0 need no separator.
    void numbersInDigitGroups_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("text");
        QTest::addRow("none needed") << qint64(999) << "999";
        QTest::addRow("one") << qint64(1000) << "1,000";
        QTest::addRow("an image") << qint64(2165047296) << "2,165,047,296";
        QTest::addRow("negative") << qint64(-123456) << "-123,456";
        QTest::addRow("zero") << qint64(0) << "0";
    }

    void numbersInDigitGroups()
    {
        QFETCH(qint64, n);
        QFETCH(QString, text);
        QCOMPARE(withDigitGroups(n), text);
    }

    // What a path names, a link taken as what it leads to, and the marks the windows look at.
    void entryOfTellsTypeAndMarks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<HostPaths::EntryType>("type");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("link");
        using T = HostPaths::EntryType;
        QTest::addRow("plain file") << "plain.txt" << T::File << false << false << false;
        QTest::addRow("read-only file") << "ro.txt" << T::File << false << true << false;
        QTest::addRow("hidden file") << ".hidden" << T::File << true << false << false;
        QTest::addRow("folder") << "folder" << T::Folder << false << false << false;
        // A folder made with mode 0555 is marked readOnly, so the mark follows the owner's write
        // bit for folders as well as files.
        QTest::addRow("folder without write bit") << "locked" << T::Folder << false << true << false;
        QTest::addRow("a pipe") << "pipe" << T::Other << false << false << false;
        // A link reports the type and readOnly mark of what it leads to, while link marks the name
        // itself.
        QTest::addRow("a link to a read-only file") << "toRo" << T::File << false << true << true;
        QTest::addRow("a link to a folder") << "toFolder" << T::Folder << false << false << true;
        QTest::addRow("a link to nothing") << "dangling" << T::None << false << false << true;
        QTest::addRow("missing") << "missing" << T::None << false << false << false;
        // Wildcards are not expanded: the name is looked up as written, so these two find nothing
        // although plain.txt is there.
        QTest::addRow("a name holding * is no pattern") << "PL*.TXT" << T::None << false << false << false;
        QTest::addRow("a name holding ? is no pattern") << "plain.tx?" << T::None << false << false << false;
        QTest::addRow("a name holding * found as itself") << "a*b?.txt" << T::File << false << false << false;
    }

    void entryOfTellsTypeAndMarks()
    {
        QFETCH(QString, name);
        QFETCH(HostPaths::EntryType, type);
        QFETCH(bool, hidden);
        QFETCH(bool, readOnly);
        QFETCH(bool, link);
        QTemporaryDir dir;
        touch(dir.filePath("plain.txt"));
        touch(dir.filePath("ro.txt"), 0444);
        touch(dir.filePath(".hidden"));
        touch(dir.filePath("a*b?.txt"));
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        QVERIFY(QDir(dir.path()).mkdir("locked"));
        // The mode is set after mkdir, which gives a default mode with the write bit set.
        QCOMPARE(::chmod(QFile::encodeName(dir.filePath("locked")).constData(), 0555), 0);
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
        // Link targets are relative, so they resolve against the scratch folder that holds the
        // link.
        QVERIFY(QFile::link("ro.txt", dir.filePath("toRo")));
        QVERIFY(QFile::link("folder", dir.filePath("toFolder")));
        QVERIFY(QFile::link("nowhere", dir.filePath("dangling")));
        const HostPaths::Entry entry = HostPaths::entryOf(dir.filePath(name));
        QCOMPARE(entry.type, type);
        QCOMPARE(entry.hidden, hidden);
        QCOMPARE(entry.readOnly, readOnly);
        QCOMPARE(entry.link, link);
        // exists() holds for any link, dangling or not, and otherwise only when the type is not
        // None.
        QCOMPARE(entry.exists(), link || type != HostPaths::EntryType::None);
        QCOMPARE(HostPaths::entryTypeOf(dir.filePath(name)), type);
    }

    // Reading never waits on a file: a pipe with no writer is refused at once.
    void readRegularFileRefusesWhatIsNoPlainFile_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QByteArray>("bytes");
        // Failure 0 means success; the bytes must come back exactly as written, CR and LF
        // included.
        QTest::addRow("a plain file") << "file" << 0 << QByteArray("[Autorun]\r\n");
        QTest::addRow("a named pipe") << "pipe" << 75 << QByteArray();
        QTest::addRow("a folder") << "folder" << 75 << QByteArray();
        QTest::addRow("larger than the limit") << "large" << 7 << QByteArray();
        QTest::addRow("missing") << "missing" << 76 << QByteArray();
    }

    void readRegularFileRefusesWhatIsNoPlainFile()
    {
        QFETCH(QString, what);
        QFETCH(int, failure);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(what);
        if (what == QLatin1String("file") || what == QLatin1String("large")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // f is closed when it leaves this block, so the bytes are on disk before the read.
            f.write(what == QLatin1String("file") ? QByteArray("[Autorun]\r\n") : QByteArray(2048, 'x'));
        }
        if (what == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (what == QLatin1String("folder"))
            QVERIFY(QDir(dir.path()).mkdir(what));
        const Result<QByteArray> read = readRegularFile(path, 1024);
        QCOMPARE(failureOf(read).number, failure);
        // valueOr gives the fallback only on failure, so a failed read must leave no partial
        // contents behind.
        QCOMPARE(read.valueOr("untouched"), failure ? QByteArray("untouched") : bytes);
    }

    void entryMarksReadTheOwnersWriteBit()
    {
        QTemporaryDir dir;
        touch(dir.filePath("ro.txt"), 0444);
        // A leading dot alone makes the name hidden; mode 0600 keeps the owner's write bit, so it
        // is not readOnly.
        touch(dir.filePath(".rw"), 0600);
        QVERIFY(HostPaths::entryOf(dir.filePath("ro.txt")).readOnly);
        QVERIFY(!HostPaths::entryOf(dir.filePath("ro.txt")).hidden);
        QVERIFY(HostPaths::entryOf(dir.filePath(".rw")).hidden);
        QVERIFY(!HostPaths::entryOf(dir.filePath(".rw")).readOnly);
        QCOMPARE(HostPaths::entryOf(dir.path()).type, HostPaths::EntryType::Folder);
        QVERIFY(!HostPaths::entryOf(dir.filePath("none")).exists());
    }

    // The readers' typed results, and the number each gives a message: a file read by its path,
    // and the same entry met as a folder's Autorun.inf.
    void readersTellWhatKeptThemFromReading_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("number");
        QTest::addColumn<FileInFolder::Outcome>("inFolder");
        using O = FileInFolder::Outcome;
        QTest::addRow("missing") << "missing" << Fault::NotFound << 76 << O::None;
        QTest::addRow("a folder") << "folder" << Fault::IsFolder << 75 << O::None;
        QTest::addRow("a named pipe, never waited on") << "pipe" << Fault::NotRegular << 75 << O::None;
        // The folder reader finds this entry as a file and then fails to read it, so the same
        // fault shows up in its contents.
        QTest::addRow("a file nobody may read") << "unreadable" << Fault::PermissionDenied << 70 << O::Failed;
        QTest::addRow("over the size limit") << "large" << Fault::TooLarge << 7 << O::Failed;
        // readRegularFile follows the link and finds nothing, while the folder reader stops at the
        // link itself and reports NotAFile.
        QTest::addRow("a link to nothing") << "dangling" << Fault::NotFound << 76 << O::NotAFile;
    }

    void readersTellWhatKeptThemFromReading()
    {
        QFETCH(QString, what);
        QFETCH(Fault, fault);
        QFETCH(int, number);
        QFETCH(FileInFolder::Outcome, inFolder);
        QTemporaryDir dir;
        const QString path = dir.filePath("Autorun.inf");
        const QByteArray hostPath = QFile::encodeName(path);
        if (what == QLatin1String("folder"))
            QCOMPARE(::mkdir(hostPath.constData(), 0755), 0);
        if (what == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(hostPath.constData(), 0600), 0);
        if (what == QLatin1String("unreadable"))
            writeFile(path, "[Autorun]\r\n", 0);
        if (what == QLatin1String("large"))
            writeFile(path, QByteArray(1025, 'x'));
        if (what == QLatin1String("dangling"))
            QVERIFY(QFile::link("nowhere", path));

        // Root reads every file; the file's mode stops an ordinary user.
        const bool asUser = what == QLatin1String("unreadable") && ::geteuid() == 0;
        // QTemporaryDir makes its folder 0700, so it is opened up for a non-root user to reach the
        // file inside; the !asUser guard makes this and the seteuid calls happen only in that one
        // row, and only when running as root.
        QVERIFY(!asUser || ::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        QVERIFY(!asUser || ::seteuid(65534) == 0);
        const Result<QByteArray> read = readRegularFile(path, 1024);
        const FileInFolder found = readFileInFolder(dir.path(), "autorun.INF", 1024);
        // Both reads happen while switched, and root is restored before any check below can end
        // the slot early and leave the process as another user.
        QVERIFY(!asUser || ::seteuid(0) == 0);

        QVERIFY(!read.ok());
        QCOMPARE(read.fault(), fault);
        QCOMPARE(failureOf(read).number, number);
        QCOMPARE(found.outcome(), inFolder);
        // A name is given whenever something was found, even if it was refused or failed to read.
        QCOMPARE(found.name, inFolder == FileInFolder::Outcome::None ? QString() : QStringLiteral("Autorun.inf"));
        QVERIFY(!found.contents.ok());
        if (inFolder == FileInFolder::Outcome::Failed)
            QCOMPARE(found.contents.fault(), fault);
    }

    void failuresCarryTheirNumbers_data()
    {
        QTest::addColumn<int>("err");
        QTest::addColumn<int>("number");
        QTest::addRow("not found") << ENOENT << 76;
        QTest::addRow("denied") << EACCES << 70;
        QTest::addRow("read-only file system") << EROFS << 70;
        QTest::addRow("disk full") << ENOSPC << 61;
        QTest::addRow("no medium") << ENOMEDIUM << 68;
        // EINVAL stands for any errno not listed above; it falls to the general number.
        QTest::addRow("bad file number") << EBADF << 52;
        QTest::addRow("anything else") << EINVAL << 75;
    }

    void failuresCarryTheirNumbers()
    {
        QFETCH(int, err);
        QFETCH(int, number);
        // The errno becomes a Fault and then a Failure carrying a number and a non-empty
        // description.
        const Failure failure = failureOf(faultFromErrno(err));
        QCOMPARE(failure.number, number);
        QVERIFY(!failure.description.isEmpty());
        // A Status holding Done is no failure at all.
        QVERIFY(!failureOf(Status(Done{})).isFailure());
    }

    void hostPaths_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("form");
        QTest::addRow("root") << "/"
                              << "/";
        // A doubled slash at the root collapses to one.
        QTest::addRow("root twice") << "//"
                                    << "/";
        QTest::addRow("trailing") << "/srv/cd/"
                                  << "/srv/cd";
        // '.' is dropped and 'x/..' cancels out, leaving /srv/cd.
        QTest::addRow("dots") << "/srv/./cd/x/.."
                              << "/srv/cd";
        // A relative path is taken against the base passed as the second argument, here /srv.
        QTest::addRow("relative") << "cd"
                                  << "/srv/cd";
    }

    void hostPaths()
    {
        QFETCH(QString, typed);
        QFETCH(QString, form);
        QCOMPARE(HostPaths::absoluteFolder(typed, QStringLiteral("/srv")), form);
        QVERIFY(HostPaths::isWithin(form, QStringLiteral("/")));
    }

    // A folder gone: the nearest one above it that is still there; a file names its folder.
    void nearestFolderIsTheClosestThatIsThere_data()
    {
        QTest::addColumn<QString>("path"); // below a scratch folder
        QTest::addColumn<QString>("nearest");
        QTest::addRow("a folder that is there") << "disc/cd"
                                                << "disc/cd";
        QTest::addRow("one level gone") << "disc/gone"
                                        << "disc";
        QTest::addRow("several levels gone, trailing separator") << "gone/deeper/cd/"
                                                                 << "";
        // A file is no folder, so the folder holding it is returned.
        QTest::addRow("a file") << "disc/cd/setup.exe"
                                << "disc/cd";
    }

    void nearestFolderIsTheClosestThatIsThere()
    {
        QFETCH(QString, path);
        QFETCH(QString, nearest);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("disc/cd")));
        writeFile(dir.filePath(QStringLiteral("disc/cd/setup.exe")), "MZ");
        QCOMPARE(HostPaths::nearestFolder(dir.filePath(path)), nearest.isEmpty() ? dir.path() : dir.filePath(nearest));
        // When nothing under the root exists, the walk ends at "/".
        QCOMPARE(HostPaths::nearestFolder(QStringLiteral("/no-such-folder/below")), QStringLiteral("/"));
    }

    void withinComparesWholeComponents()
    {
        QVERIFY(HostPaths::isWithin("/data/cd", "/data/cd"));
        QVERIFY(HostPaths::isWithin("/data/cd/x", "/data/cd"));
        // A plain string prefix would accept /data/cdrom; comparing whole components does not.
        QVERIFY(!HostPaths::isWithin("/data/cdrom", "/data/cd"));
        QCOMPARE(HostPaths::driveOf("/"), QStringLiteral("/"));
    }

    // The one rule for "inside the root": every link followed, the root's own too.
    void containment_data()
    {
        QTest::addColumn<QString>("path"); // below the test folder
        QTest::addColumn<QString>("root");
        QTest::addColumn<HostPaths::Containment>("containment");
        using C = HostPaths::Containment;
        QTest::addRow("a file inside") << "root/Doc/a.txt"
                                       << "root" << C::Inside;
        QTest::addRow("the root itself") << "root"
                                         << "root" << C::Inside;
        QTest::addRow("a link that stays inside") << "root/ToDoc/a.txt"
                                                  << "root" << C::Inside;
        QTest::addRow("a link to a file outside") << "root/out.txt"
                                                  << "root" << C::Outside;
        // Out leads to "..", the scratch folder above root, so it lies outside.
        QTest::addRow("a link to a folder outside") << "root/Out"
                                                    << "root" << C::Outside;
        QTest::addRow("a name sharing the root's beginning") << "root2/x.txt"
                                                             << "root" << C::Outside;
        // The root is given as a link and resolved too, so a path through the real root still
        // counts as inside.
        QTest::addRow("the root reached through a link") << "root/Doc/a.txt"
                                                         << "linkToRoot" << C::Inside;
        QTest::addRow("a link to nothing") << "root/dangling"
                                           << "root" << C::Unresolved;
        QTest::addRow("nothing there") << "root/gone.txt"
                                       << "root" << C::Unresolved;
        QTest::addRow("the root gone") << "root/Doc/a.txt"
                                       << "gone" << C::Unresolved;
        // A link that points at itself cannot be resolved and is reported Unresolved rather than
        // outside.
        QTest::addRow("a loop of links") << "root/loop"
                                         << "root" << C::Unresolved;
    }

    void containment()
    {
        QFETCH(QString, path);
        QFETCH(QString, root);
        QFETCH(HostPaths::Containment, containment);
        QTemporaryDir dir;
        touch(dir.filePath("root/Doc/a.txt"));
        touch(dir.filePath("root2/x.txt"));
        touch(dir.filePath("outside.txt"));
        QVERIFY(QFile::link("Doc", dir.filePath("root/ToDoc")));
        QVERIFY(QFile::link("../outside.txt", dir.filePath("root/out.txt")));
        QVERIFY(QFile::link("..", dir.filePath("root/Out")));
        QVERIFY(QFile::link("nowhere", dir.filePath("root/dangling")));
        QVERIFY(QFile::link("loop", dir.filePath("root/loop")));
        QVERIFY(QFile::link("root", dir.filePath("linkToRoot")));
        QCOMPARE(HostPaths::containmentIn(dir.filePath(path), dir.filePath(root)), containment);
    }

    // The file of a folder found in any letter case and read from the folder's descriptor.
    void fileInFolder_data()
    {
        // "f:" a file holding its name, "F:" one a byte over the limit, "d:" a folder, "p:" a pipe,
        // "l:NAME>TARGET" a link.
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("name");
        using O = FileInFolder::Outcome;
        const auto row = [](const char* what, const QStringList& entries, O outcome, const char* name) {
            // Passing the row name through "%s" keeps it from being read as a format string.
            QTest::addRow("%s", what) << entries << int(outcome) << name;
        };
        row("the exact name", {"f:Autorun.inf"}, O::Read, "Autorun.inf");
        row("capitals", {"f:AUTORUN.INF"}, O::Read, "AUTORUN.INF");
        // Twins: the first as a disc lists them, capitals before small letters.
        row("of three twins, the first on the disc", {"f:autorun.inf", "f:Autorun.inf", "f:AUTORUN.INF"}, O::Read,
            "AUTORUN.INF");
        row("of twins, the first on the disc", {"f:autorun.inf", "f:AutoRun.Inf"}, O::Read, "AutoRun.Inf");
        row("a folder of the name passed over", {"d:Autorun.inf", "f:AUTORUN.INF"}, O::Read, "AUTORUN.INF");
        row("a pipe passed over, never waited on", {"p:Autorun.inf"}, O::None, "");
        row("a pipe passed over for its twin", {"p:Autorun.inf", "f:autorun.INF"}, O::Read, "autorun.INF");
        // A link is reported as NotAFile even when it leads to a plain file in the same folder, so
        // links are never followed here.
        row("a link inside the folder", {"f:real.inf", "l:Autorun.inf>real.inf"}, O::NotAFile, "Autorun.inf");
        row("a link in capitals", {"f:real.inf", "l:AUTORUN.INF>real.inf"}, O::NotAFile, "AUTORUN.INF");
        row("a link to a pipe", {"p:pipe", "l:Autorun.inf>pipe"}, O::NotAFile, "Autorun.inf");
        row("a link to nothing", {"l:Autorun.inf>nowhere"}, O::NotAFile, "Autorun.inf");
        row("none", {"f:Setup.exe", "f:Autorun.inf.bak"}, O::None, "");
        row("larger than the limit", {"F:Autorun.inf"}, O::Failed, "Autorun.inf");
    }

    void fileInFolder()
    {
        QFETCH(QStringList, entries);
        QFETCH(int, outcome);
        QFETCH(QString, name);
        QTemporaryDir dir;
        for (const QString& entry : entries) {
            // mid(2) drops the two-character tag; the part before '>' is the entry's name and for
            // links the part after it is the target, e.g. "l:Autorun.inf>real.inf" makes
            // Autorun.inf point at real.inf.
            const QString what = entry.mid(2);
            const QString path = dir.filePath(what.section('>', 0, 0));
            const QByteArray hostPath = QFile::encodeName(path);
            if (entry.startsWith("f:") || entry.startsWith("F:"))
                writeFile(path, entry.startsWith("F:") ? QByteArray(1025, 'x') : what.toUtf8());
            else if (entry.startsWith("d:"))
                QCOMPARE(::mkdir(hostPath.constData(), 0755), 0);
            else if (entry.startsWith("p:"))
                QCOMPARE(::mkfifo(hostPath.constData(), 0600), 0);
            else
                QCOMPARE(::symlink(QFile::encodeName(what.section('>', 1)).constData(), hostPath.constData()), 0);
        }

        const FileInFolder file = readFileInFolder(dir.path(), "Autorun.inf", 1024);
        QCOMPARE(int(file.outcome()), outcome);
        QCOMPARE(file.name, name);
        // Every twin is named, the one read first.
        QStringList twins;
        // The expected twins are every entry matching Autorun.inf in any case, links included,
        // folders and pipes left out.
        for (const QString& entry : entries) {
            const QString n = entry.mid(2).section('>', 0, 0);
            if (!entry.startsWith("d:") && !entry.startsWith("p:")
                && n.compare("autorun.inf", Qt::CaseInsensitive) == 0)
                twins << n;
        }
        // std::sort on QString compares UTF-16 code units, giving the same capitals-first order
        // the reader uses.
        std::sort(twins.begin(), twins.end());
        QCOMPARE(file.twins, twins);
        // What is read is the file found, and only that.
        QCOMPARE(file.contents.valueOr({}),
                 file.outcome() == FileInFolder::Outcome::Read ? name.toUtf8() : QByteArray());
        if (file.outcome() == FileInFolder::Outcome::Failed)
            QCOMPARE(failureOf(file.contents).number, 7);
    }

    // A link to a file outside is refused without the file or its folder ever being opened.
    void aLinkOutIsNeverOpened()
    {
        QTemporaryDir root;
        // A second scratch folder puts the link's target outside the folder being searched.
        QTemporaryDir outside;
        writeFile(outside.filePath("secret.inf"), "[Autorun]\r\nopen=secret.exe\r\n");
        QVERIFY(QFile::link(outside.filePath("secret.inf"), root.filePath("AUTORUN.INF")));
        // Non-blocking, so reading the queue with no events returns at once instead of waiting.
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watch >= 0);
        // The watch on the outside folder reports opens and reads of the folder and of files in
        // it.
        QVERIFY(::inotify_add_watch(watch, QFile::encodeName(outside.path()).constData(), IN_OPEN | IN_ACCESS) >= 0);
        const auto opensSeen = [watch] {
            char events[4096];
            // With nothing queued the read fails with EAGAIN; any failure or empty read counts as
            // no events.
            const ssize_t n = ::read(watch, events, sizeof events);
            return n > 0 ? int(n) : 0;
        };

        const FileInFolder file = readFileInFolder(root.path(), "Autorun.inf", 1024);
        QCOMPARE(file.outcome(), FileInFolder::Outcome::NotAFile);
        QCOMPARE(file.name, QStringLiteral("AUTORUN.INF"));
        QVERIFY(!file.contents.ok());
        // No event means neither secret.inf nor its folder was opened by the lookup.
        QCOMPARE(opensSeen(), 0);
        // The watch sees an open where there is one.
        QCOMPARE(contents(root.filePath("AUTORUN.INF")), QByteArray("[Autorun]\r\nopen=secret.exe\r\n"));
        QVERIFY(opensSeen() > 0);
        ::close(watch);
    }
};

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(SystemTest)
#include "test_system.moc"
