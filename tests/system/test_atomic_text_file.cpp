/*
 * Tests the code page 932 conversions and AtomicTextFile, which writes a text file line by line
 * and leaves the folder untouched until a successful commit. Most tests go through writeLines,
 * which keeps one failure number for open, for each line and for commit. A test can then check the
 * first failure as well as what later steps reported. AtomicTextFileSeam::failAt injects an errno
 * at the nth call of a chosen step, and cleanup clears it after every test function so no
 * injection carries over. Tests that must act as another user or mount a file system run only as
 * root, doing that work in a forked child.
 */
#include "support/Files.h"
#include "system/AtomicTextFile.h"
#include "system/CodePage932.h"
#include "system/Failure.h"
#include "system/OpenFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace sys;
using Step = AtomicTextFileSeam::Step;

// Lets Step be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(sys::AtomicTextFileSeam::Step)

namespace {

// The permission bits of path, setuid, setgid and sticky included (mask 07777); 0 when stat fails,
// which none of the modes the tests expect equals.
mode_t modeOf(const QString& path)
{
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The number a message shows for what a step gave: 0 where it succeeded.
int numberOf(const Status& step) { return failureOf(step).number; }

// Open, write every line and commit, going on past failures, keeping every step's failure number.
QList<int> writeLines(const QString& path, const QStringList& lines)
{
    AtomicTextFile out;
    // The list starts with open's number and ends with commit's, so n lines give n + 2 numbers:
    // three lines give five.
    QList<int> numbers{numberOf(out.open(path))};
    for (const QString& line : lines)
        numbers << numberOf(out.writeLine(line));
    numbers << numberOf(out.commit());
    return numbers;
}

// The first nonzero number in order, or 0 when every step succeeded, and also for an empty list.
int firstFailure(const QList<int>& numbers)
{
    for (int n : numbers) {
        if (n != 0)
            return n;
    }
    return 0;
}

} // namespace

class AtomicTextFileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test function, whether it passed or failed.
    void cleanup() { AtomicTextFileSeam::clear(); }

    void encodesInCodePage932_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("ascii") << "[Autorun]" << QByteArray("[Autorun]");
        QTest::addRow("kanji and kana") << "説明書を読む" << QByteArray::fromHex("90e096be8f9182f093c782de");
        QTest::addRow("trail byte 5C") << "表示" << QByteArray::fromHex("955c8ea6");
        QTest::addRow("fullwidth tilde") << "～" << QByteArray::fromHex("8160");
        QTest::addRow("circled one") << "①" << QByteArray::fromHex("8740");
        QTest::addRow("backslash") << "\\" << QByteArray::fromHex("5c");
        QTest::addRow("halfwidth katakana") << "ﾌｧｲﾙ" << QByteArray::fromHex("cca7b2d9");
        QTest::addRow("ideographic space") << "　" << QByteArray::fromHex("8140");
        // An empty text must encode to an empty array that is present, not to a refusal.
        QTest::addRow("empty") << "" << QByteArray();
    }

    // Checks both directions and that the same text counts as wholly inside the code page, so the
    // three functions agree on every row.
    void encodesInCodePage932()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const std::optional<QByteArray> encoded = toCp932(text);
        QVERIFY(encoded.has_value());
        QCOMPARE(*encoded, bytes);
        QVERIFY(charactersOutsideCp932(text).isEmpty());
        QCOMPARE(fromCp932(bytes), std::optional<QString>(text));
    }

    void decodesTextLongerThanOneBuffer()
    {
        // 3 bytes of UTF-8 for each 2 of the code page: the output fills its buffer many times.
        const QString text = QString(QStringLiteral("表示～①ﾌｧｲﾙ\r\n")).repeated(20000);
        const std::optional<QByteArray> bytes = toCp932(text);
        QVERIFY(bytes.has_value());
        QCOMPARE(fromCp932(*bytes), std::optional<QString>(text));
    }

    void refusesBytesThatAreNoCodePage932Text_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray valid = QByteArray("[Autorun]\r\n") + QByteArray::fromHex("955c8ea6");
        QTest::addRow("undefined byte 80") << valid + QByteArray::fromHex("80");
        QTest::addRow("undefined byte A0") << QByteArray::fromHex("a0") + valid;
        QTest::addRow("undefined byte FF") << valid + QByteArray::fromHex("ff") + valid;
        QTest::addRow("lead byte without trail byte at the end") << valid + QByteArray::fromHex("82");
        QTest::addRow("lead byte before a blank") << valid + QByteArray::fromHex("8120");
        QTest::addRow("NUL byte") << valid + QByteArray(1, '\0') + valid;
        QTest::addRow("UTF-16") << QByteArray::fromHex("fffe5b004100");
        // The bad byte comes after a long valid stretch, so the refusal must come from far into
        // the input, not from its start.
        QTest::addRow("bad byte after several buffers") << valid.repeated(20000) + QByteArray::fromHex("fd") + valid;
        // chopped(1) removes the final byte, cutting the last character in two.
        QTest::addRow("cut inside a character after several buffers") << valid.repeated(20000).chopped(1);
    }

    void refusesBytesThatAreNoCodePage932Text()
    {
        QFETCH(QByteArray, bytes);
        QCOMPARE(fromCp932(bytes), std::optional<QString>());
    }

    void namesTheCharactersCodePage932CannotHold_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("outside");
        QTest::addRow("hot beverage") << "コーヒー☕"
                                      << "☕";
        // Each character outside is named once, in the order it first appears, and the emoji's
        // surrogate pair comes out as one character, not two halves.
        QTest::addRow("each once, in order, a pair kept whole") << QStringLiteral("é☕a😀☕é") << QStringLiteral("é☕😀");
        // A lone high surrogate followed by 'a': only the surrogate is named.
        QTest::addRow("a lone surrogate") << QString(QChar(0xD800)) + u'a' << QString(QChar(0xD800));
    }

    void namesTheCharactersCodePage932CannotHold()
    {
        QFETCH(QString, text);
        QFETCH(QString, outside);
        // One character outside is enough for toCp932 to give no bytes at all, rather than a
        // partial encoding.
        QVERIFY(!toCp932(text).has_value());
        QCOMPARE(charactersOutsideCp932(text), outside);
    }

    void printsLinesWithCrLfAndNoByteOrderMark()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Autorun.inf");
        // The trailing empty line comes out as a bare CRLF; three lines give five numbers, all
        // zero.
        QCOMPARE(writeLines(path, {"[Autorun]", "shell\\Menu1=説明書を読む", ""}), QList<int>({0, 0, 0, 0, 0}));
        QCOMPARE(contents(path),
                 QByteArray("[Autorun]\r\nshell\\Menu1=") + QByteArray::fromHex("90e096be8f9182f093c782de")
                     + QByteArray("\r\n\r\n"));
        // Only the chosen name remains, so no temporary file is left in the folder.
        QCOMPARE(namesIn(dir.path()), QStringList{"Autorun.inf"});
    }

    void replacesAnExistingFileKeepingItsPermissionBits_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addRow("0640") << 0640;
        QTest::addRow("0604") << 0604;
        QTest::addRow("0755") << 0755;
    }

    void replacesAnExistingFileKeepingItsPermissionBits()
    {
        QFETCH(int, mode);
        QTemporaryDir dir;
        const QString path = dir.filePath("Autorun.inf");
        // The older text is longer than the new one, so the comparison below also shows that no
        // old tail survives.
        writeFile(path, "an older and longer text\r\n", mode_t(mode));
        QCOMPARE(firstFailure(writeLines(path, {"[Autorun]"})), 0);
        QCOMPARE(contents(path), QByteArray("[Autorun]\r\n"));
        QCOMPARE(int(modeOf(path)), mode);
        QCOMPARE(namesIn(dir.path()), QStringList{"Autorun.inf"});
    }

    void aNewFileGetsTheUsualPermissionBits()
    {
        QTemporaryDir dir;
        // The expected 0640 equals 0666 & ~027. The umask is put back on the next line before any
        // check runs, since a failing QCOMPARE returns from the function and would leave 027 in
        // force for later tests.
        const mode_t old = ::umask(027);
        const QList<int> numbers = writeLines(dir.filePath("new.inf"), {"[Autorun]"});
        ::umask(old);
        QCOMPARE(firstFailure(numbers), 0);
        QCOMPARE(int(modeOf(dir.filePath("new.inf"))), 0640);
    }

    // A link at the chosen path gives way to a regular file there; whatever it named, inside
    // the folder or elsewhere, or nothing at all, stays exactly as it was.
    void aLinkIsReplacedNotWrittenThrough_data()
    {
        QTest::addColumn<QString>("linkTo");
        QTest::addColumn<bool>("targetExists");
        // The link names a file in another folder, a file in the same folder, or, in the last row,
        // nothing at all.
        QTest::addRow("a file elsewhere") << "elsewhere/passwd" << true;
        QTest::addRow("a file beside it") << "disc/other.inf" << true;
        QTest::addRow("nothing (dangling)") << "elsewhere/new.inf" << false;
    }

    void aLinkIsReplacedNotWrittenThrough()
    {
        QFETCH(QString, linkTo);
        QFETCH(bool, targetExists);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("disc"));
        QVERIFY(QDir(dir.path()).mkdir("elsewhere"));
        const QString named = dir.filePath(linkTo);
        const QByteArray old = "root:x:0:0\n";
        if (targetExists)
            writeFile(named, old, 0640);
        const QString chosen = dir.filePath("disc/Autorun.inf");
        // Makes chosen a symbolic link to named.
        QVERIFY(QFile::link(named, chosen));

        QCOMPARE(firstFailure(writeLines(chosen, {"[Autorun]"})), 0);
        // After the commit the chosen path is a regular file of its own, no longer the link.
        QVERIFY(!QFileInfo(chosen).isSymLink());
        QVERIFY(QFileInfo(chosen).isFile());
        QCOMPARE(contents(chosen), QByteArray("[Autorun]\r\n"));
        if (targetExists) {
            QCOMPARE(contents(named), old);
            QCOMPARE(int(modeOf(named)), 0640);
        } else {
            QVERIFY(!QFileInfo::exists(named));
        }
        // The other folder holds only the original target, when one was made there. For
        // "disc/other.inf" and for the dangling link it must stay empty, showing that nothing was
        // created at the link's target.
        QCOMPARE(namesIn(dir.filePath("elsewhere")),
                 targetExists && linkTo.startsWith("elsewhere") ? QStringList{QFileInfo(named).fileName()}
                                                                : QStringList{});
    }

    // The temporary file beside the chosen one must fit wherever the chosen name fits.
    void aNameAsLongAsTheFolderAllowsIsWritten()
    {
        QTemporaryDir dir;
        // 246 letters plus ".inf" make 250 bytes; an existing file has this name, so replacing it
        // also needs the temporary name beside it.
        const QString name = QString(246, u'a') + QStringLiteral(".inf"); // 250 bytes
        const QString path = dir.filePath(name);
        writeFile(path, "old\r\n");
        QCOMPARE(firstFailure(writeLines(path, {"[Autorun]"})), 0);
        QCOMPARE(contents(path), QByteArray("[Autorun]\r\n"));
        QCOMPARE(namesIn(dir.path()), QStringList{name});
        // 255 one-byte characters, a name that does not exist yet.
        const QString longest = dir.filePath(QString(255, u'b'));
        QCOMPARE(firstFailure(writeLines(longest, {"[Autorun]"})), 0);
        QCOMPARE(contents(longest), QByteArray("[Autorun]\r\n"));
    }

    // Whatever step fails, an earlier file keeps every byte and mode, a new one is not made,
    // and no temporary file stays behind.
    void aFailingStepLeavesTheFolderAsItWas_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<int>("nth");
        QTest::addColumn<int>("err");
        QTest::addColumn<int>("failure");
        QTest::addColumn<bool>("existing");
        // Each of the seven rows runs twice, once over an existing file and once where none
        // exists: 14 rows in all.
        for (bool existing : {true, false}) {
            const char* what = existing ? "replacing" : "new";
            // nth picks which call of the step fails: Write with 3 fails the third line after two
            // good ones. failure is the number the test expects for err: ENOSPC and EDQUOT give
            // 61, EIO gives 57, EPERM and EROFS give 70.
            QTest::addRow("%s: temporary file not created (no room)", what)
                << Step::Open << 1 << ENOSPC << 61 << existing;
            QTest::addRow("%s: first line, disk full", what) << Step::Write << 1 << ENOSPC << 61 << existing;
            QTest::addRow("%s: third line, i/o error", what) << Step::Write << 3 << EIO << 57 << existing;
            QTest::addRow("%s: permission bits refused", what) << Step::Chmod << 1 << EPERM << 70 << existing;
            QTest::addRow("%s: flush, quota", what) << Step::Sync << 1 << EDQUOT << 61 << existing;
            QTest::addRow("%s: close, i/o error", what) << Step::Close << 1 << EIO << 57 << existing;
            QTest::addRow("%s: rename, read-only file system", what) << Step::Rename << 1 << EROFS << 70 << existing;
        }
    }

    void aFailingStepLeavesTheFolderAsItWas()
    {
        QFETCH(Step, step);
        QFETCH(int, nth);
        QFETCH(int, err);
        QFETCH(int, failure);
        QFETCH(bool, existing);
        QTemporaryDir dir;
        const QString path = dir.filePath("Autorun.inf");
        const QByteArray old = "[Autorun]\r\nopen=old.exe\r\n";
        if (existing)
            writeFile(path, old, 0640);

        AtomicTextFileSeam::failAt(step, nth, err);
        // Four lines, so numbers holds six entries: open, four writes, commit.
        const QList<int> numbers = writeLines(path, {"[Autorun]", "open=Setup.exe", "icon=Setup.exe", "shell\\a=b"});
        QCOMPARE(firstFailure(numbers), failure);
        if (step == Step::Open) // the lines then go to a file that is not open
            QCOMPARE(numbers.mid(1, 4), QList<int>({52, 52, 52, 52}));
        // An existing file keeps its bytes, its mode and its place as the only name. Where none
        // existed the folder stays empty, so neither the target nor a temporary file appears.
        if (existing) {
            QCOMPARE(contents(path), old);
            QCOMPARE(int(modeOf(path)), 0640);
            QCOMPARE(namesIn(dir.path()), QStringList{"Autorun.inf"});
        } else {
            QVERIFY(namesIn(dir.path()).isEmpty());
        }
    }

    void afterAFailureNothingMoreIsWritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Autorun.inf");
        // Only the second write is made to fail.
        AtomicTextFileSeam::failAt(Step::Write, 2, ENOSPC);
        AtomicTextFile out;
        QCOMPARE(numberOf(out.open(path)), 0);
        QCOMPARE(numberOf(out.writeLine("[Autorun]")), 0);
        QCOMPARE(numberOf(out.writeLine("open=a.exe")), 61);
        // The third write would succeed; it is not tried, and the file is discarded, not committed.
        QCOMPARE(numberOf(out.writeLine("icon=a.exe")), 61);
        // Commit after a failed write reports 0 yet leaves the folder empty and the file closed;
        // the failure is known only from the writes.
        QCOMPARE(numberOf(out.commit()), 0);
        QVERIFY(!out.isOpen());
        QVERIFY(namesIn(dir.path()).isEmpty());
    }

    void refusesALineItCannotWriteAsItStands_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addRow("line feed") << "shell\\Menu1=a\nb";
        QTest::addRow("carriage return") << "shell\\Menu1=a\rb";
        QTest::addRow("outside code page 932") << "shell\\Menu1=コーヒー☕";
    }

    void refusesALineItCannotWriteAsItStands()
    {
        QFETCH(QString, line);
        QTemporaryDir dir;
        const QString path = dir.filePath("Autorun.inf");
        writeFile(path, "old\r\n");
        const QList<int> numbers = writeLines(path, {"[Autorun]", line});
        // Index 2 is the second line: index 0 is open and 1 the first line. Commit's number is not
        // checked, but the old file must stay as it was.
        QCOMPARE(numbers.at(2), 5);
        QCOMPARE(contents(path), QByteArray("old\r\n"));
        QCOMPARE(namesIn(dir.path()), QStringList{"Autorun.inf"});
    }

    // A line kept from a file read goes out as its bytes: a character with two codes keeps its
    // own, a lone CR stays; only a line feed, which would make two lines, is refused.
    void writesALinesBytesAsTheyStand()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Autorun.inf");
        AtomicTextFile out;
        QCOMPARE(numberOf(out.open(path)), 0);
        QCOMPARE(numberOf(out.writeLine("[Autorun]")), 0);
        // writeLineBytes takes bytes rather than a QString, so they go out unconverted; the lone
        // CR stays and CRLF is added after the line.
        QCOMPARE(numberOf(out.writeLineBytes("label=\xED\x40\ra")), 0);
        QCOMPARE(numberOf(out.commit()), 0);
        QCOMPARE(contents(path), QByteArray("[Autorun]\r\nlabel=\xED\x40\ra\r\n"));

        // The same object is opened again after its commit, over a file rewritten between the two
        // uses.
        writeFile(path, "old\r\n");
        QCOMPARE(numberOf(out.open(path)), 0);
        // A line feed is refused with 5, the same number writeLine gives.
        QCOMPARE(numberOf(out.writeLineBytes("a\nb")), 5);
        out.commit(); // only discards
        QCOMPARE(contents(path), QByteArray("old\r\n"));
    }

    void writingBeforeOpening()
    {
        AtomicTextFile out;
        // 52 is what a write gets with nothing open, as after a failed open; commit with nothing
        // open gives 0.
        QCOMPARE(numberOf(out.writeLine("x")), 52);
        QCOMPARE(numberOf(out.commit()), 0);
    }

    // A second open drops the first file unwritten, leaving no temporary file behind.
    void openingAgainStartsAnew()
    {
        QTemporaryDir dir;
        AtomicTextFile out;
        QCOMPARE(numberOf(out.open(dir.filePath("a"))), 0);
        QCOMPARE(numberOf(out.writeLine("one")), 0);
        QCOMPARE(numberOf(out.open(dir.filePath("b"))), 0);
        QCOMPARE(numberOf(out.writeLine("two")), 0);
        // Only b's line is committed, and "a" is never created.
        QCOMPARE(numberOf(out.commit()), 0);
        QCOMPARE(contents(dir.filePath("b")), QByteArray("two\r\n"));
        QCOMPARE(namesIn(dir.path()), QStringList{"b"});
    }

    void aFileLeftUncommittedIsDiscarded()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Autorun.inf");
        writeFile(path, "old\r\n");
        {
            // Leaving the block destroys out without a commit.
            AtomicTextFile out;
            QCOMPARE(numberOf(out.open(path)), 0);
            QCOMPARE(numberOf(out.writeLine("[Autorun]")), 0);
        }
        QCOMPARE(contents(path), QByteArray("old\r\n"));
        QCOMPARE(namesIn(dir.path()), QStringList{"Autorun.inf"});
    }

    // Opened once, the folder is the one written into, whatever its path names by the commit;
    // and it can tell that its path now names another folder.
    void aHeldFolderIsWrittenIntoWhereverItsPathLeads()
    {
        QTemporaryDir dir;
        const QString disc = dir.filePath("disc"), moved = dir.filePath("moved"), other = dir.filePath("other");
        QVERIFY(QDir().mkpath(disc) && QDir().mkpath(other));
        // From open on, OpenFolder holds the folder itself, not just its path.
        OpenFolder folder;
        QCOMPARE(numberOf(folder.open(disc)), 0);
        QVERIFY(folder.stillAtItsPath());
        // After the rename, the old path becomes a link to another folder, so the path and the
        // held folder now differ.
        QVERIFY(QDir().rename(disc, moved));
        QVERIFY(QFile::link(other, disc));
        QVERIFY(!folder.stillAtItsPath());

        AtomicTextFile out;
        // This open takes the held folder and a name inside it, not a path.
        QCOMPARE(numberOf(out.open(folder, "Autorun.inf")), 0);
        QCOMPARE(numberOf(out.writeLine("[Autorun]")), 0);
        QCOMPARE(numberOf(out.commit()), 0);
        QCOMPARE(contents(moved + "/Autorun.inf"), QByteArray("[Autorun]\r\n"));
        // Nothing went through the link now at the old path.
        QVERIFY(namesIn(other).isEmpty());
    }

    // A folder the user may not write to, around a file they may: the file is written in place,
    // keeping its inode, mode and group, and cut to its new length. Only an ordinary user meets
    // this, so the write runs in a child process as "nobody".
    void aFileInAFolderTheUserCannotWriteIsWrittenInPlace_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("failure");
        QTest::addRow("a file anyone may write") << 0666 << 0;
        QTest::addRow("a file nobody else may write") << 0644 << 70;
    }

    void aFileInAFolderTheUserCannotWriteIsWrittenInPlace()
    {
        QFETCH(int, mode);
        QFETCH(int, failure);
        // Skipped rather than failed for an ordinary user, who cannot change user.
        if (::geteuid() != 0)
            QSKIP("needs root to act as another user");
        QTemporaryDir dir;
        // The folder belongs to root with mode 0755, so nobody cannot create a file beside
        // Autorun.inf and must write it in place or fail.
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        const QString path = dir.filePath("Autorun.inf");
        const QByteArray old = "[Autorun]\r\nopen=a much longer old line.exe\r\n";
        // The old text is longer than the new one, so a write in place must also shorten the file.
        writeFile(path, old, mode_t(mode));
        struct stat before { };
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);

        const pid_t child = ::fork();
        if (child == 0) {
            // Supplementary groups go first, then the group id, then the user id, because once the
            // user id is dropped the process may no longer change the others. The child exits with
            // 100 when the switch fails, distinct from the 0 and 70 the rows expect.
            if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0
                || ::setresuid(65534, 65534, 65534) != 0)
                ::_exit(100);
            ::_exit(firstFailure(writeLines(path, {"[Autorun]", "open=b.exe"})));
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        // The child's exit status carries its first failure number.
        QCOMPARE(WEXITSTATUS(status), failure);

        struct stat after { };
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
        QCOMPARE(contents(path), failure ? old : QByteArray("[Autorun]\r\nopen=b.exe\r\n"));
        // Same inode, mode and group: the file was written where it lay, not replaced by a new
        // one.
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_gid, before.st_gid);
        QCOMPARE(namesIn(dir.path()), QStringList{"Autorun.inf"});
    }

    // A full file system, for each way of writing: the old file stays whole, and the failure says
    // the disk is full. The child mounts a small file system of its own (only root can), fills
    // it, and writes as "nobody"; it tells what it found through a pipe.
    void aFullDiskLeavesTheOldFileWhole_data()
    {
        QTest::addColumn<int>("folderMode");
        QTest::addRow("beside, then renamed") << 0777;
        QTest::addRow("in place") << 0755;
    }

    void aFullDiskLeavesTheOldFileWhole()
    {
        QFETCH(int, folderMode);
        if (::geteuid() != 0)
            QSKIP("needs root to mount a file system and act as another user");
        QTemporaryDir dir;
        // The child writes one report into the pipe; the parent reads it to the end before waiting
        // for the child.
        int report[2];
        QCOMPARE(::pipe(report), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(report[0]);
            // Writes the report and ends the child at once with _exit, so it never runs the rest
            // of the test or any exit handling; every report, a skip too, exits with 0.
            const auto tell = [&report](const QByteArray& what) {
                (void)!::write(report[1], what.constData(), size_t(what.size()));
                ::_exit(0);
            };
            const QByteArray mountPoint = QFile::encodeName(dir.path());
            // unshare gives the child its own mount namespace, and the recursive private remount
            // keeps its mounts from reaching the parent; the 64k tmpfs then covers dir.path() only
            // in the child.
            if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
                || ::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k,mode=0755") != 0)
                tell("skip: cannot mount a file system here: " + QByteArray(::strerror(errno)));
            const QString folder = dir.filePath("disc");
            const QString path = folder + "/Autorun.inf";
            QByteArray old;
            // 150 lines make the old file that must survive.
            for (int i = 1; i <= 150; ++i)
                old += "shell\\Menu" + QByteArray::number(i) + "\\command=Doc\\Readme.txt\r\n";
            // The folder's mode picks the route: 0777 lets nobody create a temporary file beside
            // the old one, while 0755 leaves only the write in place.
            QDir().mkdir(folder);
            ::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode));
            // Mode 0666 so that nobody may write the file itself in both rows.
            writeFile(path, old, 0666);
            // Every block the file system has left goes to another file.
            QFile filler(dir.filePath("filler"));
            filler.open(QIODevice::WriteOnly);
            // Stops at the first short write or failed flush, once the file system has no block
            // left.
            while (filler.write(QByteArray(4096, 'x')) == 4096 && filler.flush()) { }
            filler.close();
            if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0
                || ::setresuid(65534, 65534, 65534) != 0)
                tell("skip: cannot act as nobody");
            QStringList longer;
            // 300 lines, each longer than the old file's, so the new text needs more room than the
            // old one held.
            for (int i = 1; i <= 300; ++i)
                longer << QStringLiteral("shell\\Menu%1\\command=Doc\\Readme and more.txt").arg(i);
            const int failure = firstFailure(writeLines(path, longer));
            // Reports the failure number, whether the old bytes are intact and the names left in
            // the folder, for example "failure 61, old file whole, names Autorun.inf".
            tell("failure " + QByteArray::number(failure)
                 + (contents(path) == old ? ", old file whole" : ", old file lost") + ", names "
                 + namesIn(folder).join(u' ').toUtf8());
        }
        ::close(report[1]);
        QByteArray told;
        char buffer[512];
        // Reads until end of file, which comes only once every write end is closed; this is why
        // the parent closed its own copy first.
        for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;)
            told.append(buffer, n);
        ::close(report[0]);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        // A skip reported by the child becomes a skip of this row.
        if (told.startsWith("skip: "))
            QSKIP(told.constData());
        QCOMPARE(told, QByteArray("failure 61, old file whole, names Autorun.inf"));
    }

    void openingWhatCannotBeAFile_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<int>("failure");
        // The folder named Autorun.inf is made below, so the first row aims at it. The second row
        // names a missing folder, and the third puts the file below the regular file plain.
        QTest::addRow("a folder of that name") << "Autorun.inf" << 75;
        QTest::addRow("in a folder that does not exist") << "missing/Autorun.inf" << 76;
        QTest::addRow("below a file") << "plain/Autorun.inf" << 76;
    }

    void openingWhatCannotBeAFile()
    {
        QFETCH(QString, relative);
        QFETCH(int, failure);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("Autorun.inf"));
        writeFile(dir.filePath("plain"), "p");
        const QStringList before = namesIn(dir.path());
        const QList<int> numbers = writeLines(dir.filePath(relative), {"[Autorun]"});
        QCOMPARE(numbers.first(), failure);
        // The one line then gets 52, as a write with nothing open does.
        QCOMPARE(numbers.at(1), 52);
        QCOMPARE(namesIn(dir.path()), before);
        // The folder named Autorun.inf also stays empty inside.
        QVERIFY(namesIn(dir.filePath("Autorun.inf")).isEmpty());
    }
};

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(AtomicTextFileTest)
#include "test_atomic_text_file.moc"
