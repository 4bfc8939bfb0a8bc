/*
 * Runs checkRootForDisc against real trees built in temporary folders and compares each finding's
 * level, path and problem text with expected lines. Helpers in the anonymous namespace build the
 * trees from short entry codes (makeTree, folderChain, longPath, makeDeepChain), write Autorun.inf
 * text in code page 932, and damage icon fixtures byte by byte. describe and verifyFindings turn
 * findings into tab-separated lines and match them in order. Data-driven slots pair an X_data
 * function that adds rows with a slot X that fetches them; other slots pass DiscCheckHooks to
 * watch progress, cancel, or move folders and plant links while the walk runs.
 */
#include "model/AutorunText.h"
#include "model/DiscCheck.h"
#include "model/DiscNames.h"
#include "system/CodePage932.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "エラー\tpath\twords of the problem" for each finding expected, in order.
QStringList describe(const QList<DiscFinding>& findings)
{
    // The lines keep the findings' order, which is the order verifyFindings checks against.
    QStringList lines;
    for (const DiscFinding& f : findings)
        lines << levelText(f.level) + u'\t' + f.path + u'\t' + f.problem;
    return lines;
}

// Matches position by position: the counts must be equal, then each level and path must be equal,
// and the problem must contain the expected words, so a row may give only a fragment of a long
// problem text. On a count mismatch the message lists every finding got. Every finding must also
// carry a non-empty remedy.
void verifyFindings(const QList<DiscFinding>& findings, const QStringList& expected)
{
    const QStringList got = describe(findings);
    QVERIFY2(got.size() == expected.size(), qPrintable(got.join(u'\n')));
    for (qsizetype i = 0; i < got.size(); ++i) {
        // Both sides are split at every tab and only the first three fields are compared. A
        // problem text that holds a tab of its own, as the "c\td" identifier row does, is cut at
        // that tab on both sides alike, so only the text before it is checked. value() gives an
        // empty string for a missing field, so an expected line with no problem part matches any
        // problem.
        const QStringList want = expected[i].split(u'\t');
        const QStringList have = got[i].split(u'\t');
        QVERIFY2(have.value(0) == want.value(0) && have.value(1) == want.value(1)
                     && have.value(2).contains(want.value(2)),
                 qPrintable(QStringLiteral("%1\nnot\n%2").arg(got[i], expected[i])));
        QVERIFY(!findings[i].remedy.isEmpty());
    }
}

// A copy of an icon fixture (a source .ico, else a program the build linked), named as
// "NAME[!DAMAGE]": "!N" turns the bits of byte N over (N < 0: from the end), "!version" cuts the
// program's version resource short.
std::optional<QByteArray> iconFixture(const QString& nameAndDamage)
{
    // section(u'!', 0, 0) is the text before the first '!'; section(u'!', 1) is everything after
    // it, empty when there is no '!'.
    const QString name = nameAndDamage.section(u'!', 0, 0);
    // The folders are macros that must expand to string literals, since they are joined to "/" at
    // compile time; the source folder is tried first.
    QFile file(QStringLiteral(PKR_ICON_SOURCES "/") + name);
    if (!file.exists())
        file.setFileName(QStringLiteral(PKR_ICON_PROGRAMS "/") + name);
    // Neither file opening gives no value, which makeTree then reports as an entry it could not
    // make.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    const QString damage = nameAndDamage.section(u'!', 1);
    if (damage == u"version") {
        // The key is searched as raw bytes; sizeof key - 1 drops only the literal's final null, so
        // the embedded zeros stay in the QByteArray, which a plain const char* constructor would
        // stop at.
        const char key[] = "V\0S\0_\0V\0E\0R\0S\0I\0O\0N\0";
        // If the key is absent, indexOf gives -1 and at becomes -7, so the fixture is refused
        // rather than written before the data.
        const qsizetype at = bytes.indexOf(QByteArray(key, sizeof key - 1)) - 6;
        if (at < 0)
            return std::nullopt;
        bytes[at] = char(0xFF); // the root's length, past its data
        bytes[at + 1] = char(0xFF);
    } else if (!damage.isEmpty()) {
        // A negative N counts from the end: in a 1000-byte file "!-20" changes byte 980. A damage
        // text that is no number gives 0 from toLongLong, which changes the first byte.
        const qsizetype at = damage.toLongLong();
        // XOR with 0xFF inverts all eight bits, so the damaged byte always differs from the
        // fixture's.
        bytes[at < 0 ? bytes.size() + at : at] ^= char(0xFF);
    }
    return bytes;
}

// Makes the entries below root: "d:a/b" a folder, "f:a/x" an empty file, "p:a/y" a named pipe,
// "l:a/z>TARGET" a symbolic link ("<outside>" in TARGET stands for outside), "s:a/w>SIZE" a
// sparse file of SIZE bytes, "c:a/v<FIXTURE" a copy of an icon fixture (see iconFixture).
bool makeTree(const QString& root, const QStringList& entries, const QString& outside = QString())
{
    // Entries are made in list order, so a folder must come before anything inside it; the first
    // entry that fails logs a warning and stops the rest.
    for (const QString& entry : entries) {
        // mid(2) drops the one-letter kind and its colon.
        const QString what = entry.mid(2);
        // 's' counts as a link here only because it also carries '>' after the path, so the same
        // split yields the path; the switch below still tells the two apart.
        const bool link = entry[0] == u'l' || entry[0] == u's';
        const bool copy = entry[0] == u'c';
        // The POSIX calls below take the host's bytes, so the path is encoded once here for all
        // kinds.
        const QByteArray path = QFile::encodeName(root + u'/'
                                                  + (link       ? what.section(u'>', 0, 0)
                                                         : copy ? what.section(u'<', 0, 0)
                                                                : what));
        // The lambda yields whether this one entry was made; a kind letter not in the switch falls
        // through to false.
        const bool made = [&] {
            switch (entry[0].unicode()) {
            case u'd':
                return ::mkdir(path.constData(), 0755) == 0;
            case u'f':
                // Opening for writing creates the empty file, and the temporary QFile closes it at
                // the end of the statement.
                return QFile(QFile::decodeName(path)).open(QIODevice::WriteOnly);
            case u'p':
                // The pipe is only created; nothing opens it here, since opening a pipe for
                // writing waits for a reader.
                return ::mkfifo(path.constData(), 0644) == 0;
            case u'c': {
                const std::optional<QByteArray> bytes = iconFixture(what.section(u'<', 1));
                QFile file(QFile::decodeName(path));
                // Fails when the fixture is missing or cannot be damaged as asked, or when fewer
                // bytes are written than it holds.
                return bytes && file.open(QIODevice::WriteOnly) && file.write(*bytes) == bytes->size();
            }
            case u's': {
                QFile file(QFile::decodeName(path));
                // resize on a new, empty file extends it without writing data, so the 4 GiB rows
                // need not fill the disk.
                return file.open(QIODevice::WriteOnly) && file.resize(what.section(u'>', 1).toLongLong());
            }
            case u'l': {
                // The target keeps any other text as written, so "Self>." links to the folder that
                // holds the link.
                const QString target = what.section(u'>', 1).replace(QStringLiteral("<outside>"), outside);
                // symlink takes the target first and the link's own path second; a relative target
                // is resolved from the link's folder.
                return ::symlink(QFile::encodeName(target).constData(), path.constData()) == 0;
            }
            }
            return false;
        }();
        if (!made) {
            qWarning("could not make %s", qPrintable(entry));
            return false;
        }
    }
    return true;
}

bool writeAutorun(const QString& root, const AutorunSettings& settings)
{
    // The name is written in mixed case; rows about other spellings write their files themselves.
    QFile file(root + QStringLiteral("/Autorun.inf"));
    // The text is built with the same functions that produce the program's Autorun.inf, so a check
    // given the same settings finds no difference; the write fails where toCp932 yields no bytes.
    const std::optional<QByteArray> bytes = sys::toCp932(autorunTextAsString(buildAutorunText(settings)));
    return bytes && file.open(QIODevice::WriteOnly) && file.write(*bytes) == bytes->size();
}

// Settings with only the AutoPlay target set, everything else left at its default.
AutorunSettings opening(const QString& target)
{
    AutorunSettings settings;
    settings.autoplayTarget = target;
    return settings;
}

// The Autorun.inf of check_data: fileOpen is the open= target, or the whole text where it begins
// with "[".
bool writeAutorunOf(const QString& root, const QString& fileOpen)
{
    // Anything not starting with "[" is taken as a target, so an empty fileOpen writes the
    // settings' text with an empty target.
    if (!fileOpen.startsWith(u'['))
        return writeAutorun(root, opening(fileOpen));
    QFile file(root + QStringLiteral("/Autorun.inf"));
    // The whole text is written as given, so rows can hold lines the settings could never produce,
    // such as identifiers with blanks or lower-case keys.
    const std::optional<QByteArray> bytes = sys::toCp932(fileOpen);
    return bytes && file.open(QIODevice::WriteOnly) && file.write(*bytes) == bytes->size();
}

// Folders a/b/c/... levels deep, as make-tree entries.
QStringList folderChain(int levels)
{
    // Names are successive letters from 'a': folderChain(3) gives "d:a", "d:a/b" and "d:a/b/c".
    QStringList entries;
    QString path;
    for (int i = 0; i < levels; ++i) {
        path += (path.isEmpty() ? QString() : QStringLiteral("/")) + QChar(u'a' + i);
        entries << QStringLiteral("d:") + path;
    }
    return entries;
}

// Folders of names 60 long, then a file, so that the file's path is length long.
QStringList longPath(qsizetype length, const QString& below = QString())
{
    // Three folders of 60 letters make a path of 3 × 60 + 2 slashes = 182 characters, measured
    // from the root without a leading separator.
    QStringList entries;
    QString path;
    for (const char letter : {'a', 'b', 'c'}) {
        path += (path.isEmpty() ? QString() : QStringLiteral("/")) + QString(60, QLatin1Char(letter));
        entries << QStringLiteral("d:") + path;
    }
    // The last name fills the rest: for length 240 it is 240 − 182 − 1 = 57 'd's, the 1 being the
    // slash before it, so the whole path is 182 + 1 + 57 = 240.
    const QString last = path + u'/' + QString(length - path.size() - 1, u'd');
    if (below.isEmpty())
        return entries << QStringLiteral("f:") + last;
    // With below, the last name becomes a folder of the given length and below is put inside it,
    // so only the folder's path is exactly length long and the file's is longer.
    return entries << QStringLiteral("d:") + last << QStringLiteral("f:") + last + u'/' + below;
}

// Findings write paths with '\', so expected paths built from make-tree entries are converted.
QString windowsPath(QString path) { return path.replace(u'/', u'\\'); }

// Each finding's level, path and problem, one a line.
QString allFound(const DiscCheckResult& result) { return describe(result.findings()).join(u'\n'); }

// A chain of folders named "d", levels deep below root, made from each folder's descriptor (the
// paths grow longer than the host takes), with file at the bottom.
bool makeDeepChain(const QString& root, int levels, const char* file)
{
    // Each level is made with mkdirat and opened with openat relative to the folder above, so no
    // call takes a path longer than "d" and the host's path limit never applies.
    int fd = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY);
    // On the first failure below becomes -1, the old descriptor is still closed, and the loop ends
    // with nothing left open.
    for (int i = 0; fd >= 0 && i < levels; ++i) {
        const int below = ::mkdirat(fd, "d", 0755) == 0 ? ::openat(fd, "d", O_RDONLY | O_DIRECTORY) : -1;
        ::close(fd);
        fd = below;
    }
    // O_EXCL fails if the file already exists; true comes back only when every level and the file
    // were made, and every descriptor opened is closed.
    const int made = fd >= 0 ? ::openat(fd, file, O_WRONLY | O_CREAT | O_EXCL, 0644) : -1;
    if (fd >= 0)
        ::close(fd);
    if (made >= 0)
        ::close(made);
    return made >= 0;
}

// Removes what makeDeepChain made, going down and up by the working folder, whose paths stay
// short.
void removeDeepChain(const QString& root, const char* file)
{
    // A descriptor to the current working folder lets fchdir come back even after descending far
    // deeper than any path could spell.
    const int home = ::open(".", O_RDONLY | O_DIRECTORY);
    int levels = 0;
    if (::chdir(QFile::encodeName(root).constData()) != 0)
        return;
    // Counts the levels by stepping into "d" until that fails, which leaves the working folder at
    // the bottom where the file is.
    while (::chdir("d") == 0)
        ++levels;
    ::unlink(file);
    // On each step up, the folder just left is removed; the first failing step ends the climb.
    for (; levels > 0; --levels) {
        if (::chdir("..") != 0 || ::rmdir("d") != 0)
            break;
    }
    // The working folder is shared by every test that runs after this one, so it must be restored.
    if (::fchdir(home) != 0)
        qWarning("could not return to the working folder");
    ::close(home);
}

} // namespace

// Each private slot is a test that Qt Test runs in declaration order; a slot with a matching _data
// slot runs once per row that slot adds.
class DiscCheckTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a name and the exact list of rules it breaks, in the order rulesBrokenByName
    // returns them.
    void nameRules_data()
    {
        using R = DiscNameRule;
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<DiscNameRule>>("rules");
        // 64 characters pass and 65 break NameTooLong, which puts the limit at 64.
        QTest::addRow("64 Japanese characters") << QString(64, u'あ') << QList<R>{};
        QTest::addRow("65 Japanese characters") << QString(65, u'あ') << QList<R>{R::NameTooLong};
        // 33 characters of two UTF-16 units each, which code page 932 cannot hold either.
        QTest::addRow("66 units in 33 characters")
            << QStringLiteral("𠮷").repeated(33) << QList<R>{R::NameTooLong, R::OutsideCodePage932};
        // Each of these characters alone, between two letters, breaks JolietCharacters and nothing
        // else.
        for (const char c : {'*', '/', ':', ';', '?', '\\'})
            QTest::addRow("Joliet cannot hold %c", c)
                << QStringLiteral("a%1b").arg(QLatin1Char(c)) << QList<R>{R::JolietCharacters};
        // Quotes, angle brackets, the bar and control characters break WindowsCharacters; "%02x"
        // names each by its byte in the row name.
        for (const char c : {'"', '<', '>', '|', '\x01', '\t', '\x1f'})
            QTest::addRow("Windows cannot open 0x%02x", c)
                << QStringLiteral("a%1b").arg(QLatin1Char(c)) << QList<R>{R::WindowsCharacters};
        QTest::addRow("characters of both kinds") << "a:b|c" << QList<R>{R::JolietCharacters, R::WindowsCharacters};
        // The dot is followed by '?', so the name doesn't end in a dot and only the replaced
        // character is reported.
        QTest::addRow("a dot replaced is no trailing dot") << "x.?" << QList<R>{R::JolietCharacters};
        QTest::addRow("a device name with a replaced extension")
            << "CON.?" << QList<R>{R::JolietCharacters, R::DeviceName};
        // Device names match in any letter case and with any extension, even a double one.
        for (const char* device : {"CON", "prn", "Aux", "NUL.txt", "com1", "COM9.exe", "lpt1", "LPT9.tar.gz"})
            QTest::addRow("device %s", device) << device << QList<R>{R::DeviceName};
        // Only the exact stems match: COM0 and LPT10 are outside the numbers 1 to 9, while
        // CONSOLE, CON_ and xNUL are different stems.
        for (const char* name : {"CONSOLE.txt", "COM0", "LPT10", "CON_.txt", "xNUL"})
            QTest::addRow("no device: %s", name) << name << QList<R>{};
        QTest::addRow("trailing dot") << "readme." << QList<R>{R::TrailingDotOrBlank};
        QTest::addRow("trailing blank") << "readme " << QList<R>{R::TrailingDotOrBlank};
        // With a trailing blank the name is reported only for the blank, not as a device.
        QTest::addRow("a device name with a trailing blank") << "NUL " << QList<R>{R::TrailingDotOrBlank};
        // Only the half-width blank counts; the full-width blank (U+3000) at the end breaks no
        // rule.
        QTest::addRow("a full-width blank at the end stays") << "readme　" << QList<R>{};
        QTest::addRow("code page 932 cannot hold ☕") << "☕.txt" << QList<R>{R::OutsideCodePage932};
        // Half-width katakana, the wave dash, circled digits and this variant kanji are all held
        // by code page 932.
        QTest::addRow("code page 932 holds these") << "ｶﾅ～①髙.txt" << QList<R>{};
    }

    // QCOMPARE on the whole list checks the order of the rules as well as which ones; every rule
    // reported must also have a problem and a remedy text.
    void nameRules()
    {
        QFETCH(QString, name);
        QFETCH(QList<DiscNameRule>, rules);
        QCOMPARE(rulesBrokenByName(name), rules);
        for (const DiscNameRule rule : rules)
            QVERIFY(!problemText(rule, name).isEmpty() && !remedyText(rule).isEmpty());
    }

    // The problem names the characters themselves, each once.
    void charactersAreNamed()
    {
        // ';' appears twice yet is named once, and the names follow their first appearance in the
        // name: ';' before '?'.
        const QString problem = problemText(DiscNameRule::JolietCharacters, QStringLiteral("a;b;c?"));
        QVERIFY2(problem.contains(QStringLiteral("「;」(U+003B)、「?」(U+003F)")), qPrintable(problem));
        // A control character is named by a word and its code point rather than drawn.
        QVERIFY(problemText(DiscNameRule::WindowsCharacters, QStringLiteral("a\tb")).contains(u"制御文字(U+0009)"));
    }

    // Each row builds a tree, optionally writes an Autorun.inf, checks with or without settings,
    // and lists every expected finding in order.
    void check_data()
    {
        QTest::addColumn<QStringList>("entries"); // see makeTree
        QTest::addColumn<QString>("fileOpen"); // the open= target of the root's Autorun.inf, or its text; "-": no file
        QTest::addColumn<bool>("settingsGiven");   // else the file's own settings are checked
        QTest::addColumn<QString>("settingsOpen"); // the open= target of the settings given
        QTest::addColumn<QStringList>("findings"); // level, path and words of the problem, by tabs

        // A tree that breaks no rule and whose Autorun.inf matches the settings yields no finding
        // at all.
        QTest::addRow("a clean tree") << QStringList{"d:Doc", "f:Doc/Readme.txt", "f:Setup.exe"} << "Setup.exe" << true
                                      << "Setup.exe" << QStringList{};
        // The 64-character name is not reported; the 65-character one is a notice that gives its
        // length.
        QTest::addRow("a name of 65 characters")
            << QStringList{"f:" + QString(64, u'あ'), "f:" + QString(65, u'い')} << "" << true << ""
            << QStringList{"注意\t" + QString(65, u'い') + "\t名前が 65 文字あり"};
        // A path of exactly 240 characters from the root is accepted.
        QTest::addRow("a path of 240 characters") << longPath(240) << "" << true << "" << QStringList{};
        // One character more is a notice, given with the Windows form of the file's path.
        QTest::addRow("a path of 241 characters")
            << longPath(241) << "" << true << ""
            << QStringList{"注意\t" + windowsPath(longPath(241).last().mid(2)) + "\tルートからのパスが 241 文字"};
        // Joliet cuts each name to 64 characters before the path is measured.
        QTest::addRow("a name of 255 characters")
            << QStringList{"f:" + QString(255, u'x')} << "" << true << ""
            << QStringList{"注意\t" + QString(255, u'x') + "\t名前が 255 文字あり"};
        // Each 100-letter name is cut to 64 before measuring, so the path counts 3 × 64 + 45 + 3
        // separators = 240 and passes, although it is 3 × 100 + 45 + 3 = 348 long; each long
        // folder name is still a notice.
        QTest::addRow("a path of 348 characters, 240 once its names are cut")
            << QStringList{"d:" + QString(100, u'a'), "d:" + QString(100, u'a') + "/" + QString(100, u'b'),
                           "d:" + QString(100, u'a') + "/" + QString(100, u'b') + "/" + QString(100, u'c'),
                           "f:" + QString(100, u'a') + "/" + QString(100, u'b') + "/" + QString(100, u'c') + "/"
                               + QString(45, u'd')}
            << "" << true << ""
            << QStringList{"注意\t" + QString(100, u'a') + "\t名前が 100 文字あり",
                           "注意\t" + QString(100, u'a') + "\\" + QString(100, u'b') + "\t名前が 100 文字あり",
                           "注意\t" + QString(100, u'a') + "\\" + QString(100, u'b') + "\\" + QString(100, u'c')
                               + "\t名前が 100 文字あり"};
        // With 46 'd's the cut path reaches 241 and is reported, under its full, uncut path.
        QTest::addRow("a path of 241 characters once its names are cut")
            << QStringList{"d:" + QString(100, u'a'), "d:" + QString(100, u'a') + "/" + QString(100, u'b'),
                           "d:" + QString(100, u'a') + "/" + QString(100, u'b') + "/" + QString(100, u'c'),
                           "f:" + QString(100, u'a') + "/" + QString(100, u'b') + "/" + QString(100, u'c') + "/"
                               + QString(46, u'd')}
            << "" << true << ""
            << QStringList{"注意\t" + QString(100, u'a') + "\t名前が 100 文字あり",
                           "注意\t" + QString(100, u'a') + "\\" + QString(100, u'b') + "\t名前が 100 文字あり",
                           "注意\t" + QString(100, u'a') + "\\" + QString(100, u'b') + "\\" + QString(100, u'c')
                               + "\t名前が 100 文字あり",
                           "注意\t" + QString(100, u'a') + "\\" + QString(100, u'b') + "\\" + QString(100, u'c') + "\\"
                               + QString(46, u'd') + "\tルートからのパスが 241 文字"};
        // The file below the over-long folder, though its path is longer still, adds no finding of
        // its own.
        QTest::addRow("below a folder left out, only the folder is told")
            << longPath(241, "x.txt") << "" << true << ""
            << QStringList{"注意\t" + windowsPath(longPath(241).last().mid(2)) + "\tルートからのパスが 241 文字"};
        // The expected lines are sorted by path: the control character first, then '"', '*', ':'
        // and on in order of code point.
        QTest::addRow("each forbidden character")
            << QStringList{"f:a*", "f:a:", "f:a;", "f:a?", "f:a\\", "f:a\"", "f:a<", "f:a>", "f:a|", "f:a\x01"} << ""
            << true << ""
            << QStringList{"注意\ta\x01\t制御文字(U+0001)",
                           "注意\ta\"\t「\"」",
                           "注意\ta*\t「*」",
                           "注意\ta:\t「:」",
                           "注意\ta;\t「;」",
                           "注意\ta<\t「<」",
                           "注意\ta>\t「>」",
                           "注意\ta?\t「?」",
                           "注意\ta\\\t「\\」",
                           "注意\ta|\t「|」"};
        // "Console.txt" is not reported, since its stem is not exactly a device name.
        QTest::addRow("device names with and without extension")
            << QStringList{"f:con", "f:LPT1.txt", "f:Console.txt"} << "" << true << ""
            << QStringList{"注意\tcon\t装置名", "注意\tLPT1.txt\t装置名"};
        // "Data " comes before "readme.", following the sort by path.
        QTest::addRow("a trailing dot and blank")
            << QStringList{"f:readme.", "d:Data "} << "" << true << ""
            << QStringList{"注意\tData \t終わっています", "注意\treadme.\t終わっています"};
        // Both names of each pair are reported, and full-width letters that differ only in case
        // count as twins too.
        QTest::addRow("case twins") << QStringList{"f:Readme.txt", "f:README.TXT", "d:ｄｏｃ", "d:ＤＯＣ"} << "" << true
                                    << ""
                                    << QStringList{"注意\tREADME.TXT\t大文字と小文字",
                                                   "注意\tReadme.txt\t大文字と小文字", "注意\tＤＯＣ\t大文字と小文字",
                                                   "注意\tｄｏｃ\t大文字と小文字"};
        // The same broken rule is an error on the folder the Autorun.inf target passes through,
        // with an extra sentence saying so, and a notice on the folder no setting names.
        QTest::addRow("a target inside a folder that breaks a rule, a non-target with the same problem")
            << QStringList{"d:Doc;1", "f:Doc;1/Setup.exe", "d:Old;1", "f:Old;1/Setup.exe"} << "Doc;1\\Setup.exe" << true
            << "Doc;1\\Setup.exe"
            << QStringList{
                   "エラー\tDoc;1\t「;」(U+003B)を含んでいます。焼くときに別の文字に置き換えられます。この名前は "
                   "Autorun.inf の設定で使われています。",
                   "注意\tOld;1\t「;」(U+003B)を含んでいます。焼くときに別の文字に置き換えられます。"};
        // A broken rule in the target's own name, not only in a folder above it, is an error.
        QTest::addRow("a target whose own name breaks a rule")
            << QStringList{"f:Setup;1.exe"} << "Setup;1.exe" << true << "Setup;1.exe"
            << QStringList{"エラー\tSetup;1.exe\tJoliet で使えない文字"};
        // Nor can the Autorun.inf name it.
        QTest::addRow("a target code page 932 cannot hold, a non-target likewise")
            << QStringList{"f:☕.txt", "d:☕", "f:☕/x.txt"} << "" << true << "☕.txt"
            << QStringList{"エラー\tAutorun.inf\t違います（「自動再生する」）", "エラー\t☕.txt\t「☕」(U+2615)",
                           "注意\t☕\t「☕」(U+2615)"};
        // With nine levels the ninth folder is reported as deeper than eight.
        QTest::addRow("9 folder levels") << folderChain(9) << "" << true << ""
                                         << QStringList{"注意\ta\\b\\c\\d\\e\\f\\g\\h\\i\t8 段より深い"};
        // Eight levels are allowed.
        QTest::addRow("8 folder levels") << folderChain(8) << "" << true << "" << QStringList{};
        // Depth stays a notice even when the target lies below the deep folder, unlike a broken
        // name rule on the target's path.
        QTest::addRow("a target 9 levels deep is a notice")
            << folderChain(9) + QStringList{"f:a/b/c/d/e/f/g/h/i/x.exe"} << "a\\b\\c\\d\\e\\f\\g\\h\\i\\x.exe" << true
            << "a\\b\\c\\d\\e\\f\\g\\h\\i\\x.exe" << QStringList{"注意\ta\\b\\c\\d\\e\\f\\g\\h\\i\t8 段より深い"};
        // Links are reported but never followed: outside holds a name with '?', a CON folder and a
        // pipe, and none of them appears; "Self" leads back to the root and causes no loop.
        QTest::addRow("a link out of the root is not followed")
            << QStringList{"l:Out><outside>", "l:Self>."} << "" << true << ""
            << QStringList{"注意\tOut\tシンボリックリンク", "注意\tSelf\tシンボリックリンク"};
        // When the target's path goes through such a link, both the link and the target are
        // errors.
        QTest::addRow("a target through a link out of the root")
            << QStringList{"l:Out><outside>"} << "Out\\x.exe" << true << "Out\\x.exe"
            << QStringList{"エラー\tOut\tシンボリックリンク",
                           "エラー\tOut\\x.exe\tルートフォルダの外へのリンクを通っています"};
        // Pipes are reported as neither file nor folder, whether in the root or in a folder and
        // whatever their extension.
        QTest::addRow("a named pipe is never opened")
            << QStringList{"p:pipe", "d:Doc", "p:Doc/fifo.exe"} << "" << true << ""
            << QStringList{"注意\tDoc\\fifo.exe\tファイルでもフォルダでもありません",
                           "注意\tpipe\tファイルでもフォルダでもありません"};
        // A target absent from the tree is an error under the target's own path.
        QTest::addRow("a target missing from the root")
            << QStringList{} << "Setup.exe" << true << "Setup.exe"
            << QStringList{"エラー\tSetup.exe\t「自動再生する」の対象がルートフォルダにありません。"};
        // A folder on a missing target's path is still checked by its name, so the ';' in it is an
        // error even though no such folder exists.
        QTest::addRow("a missing target below a folder the root lacks, told by its text")
            << QStringList{} << "Old;1\\Gone.exe" << true << "Old;1\\Gone.exe"
            << QStringList{
                   "エラー\tOld;1\t「;」(U+003B)を含んでいます。焼くときに別の文字に置き換えられます。この名前は",
                   "エラー\tOld;1\\Gone.exe\t「自動再生する」の対象がルートフォルダにありません。"};
        // The target is looked up ignoring letter case, so a differently cased setting still finds
        // it.
        QTest::addRow("a target in another letter case is found")
            << QStringList{"d:Doc", "f:Doc/Setup.exe"} << "DOC\\setup.EXE" << true << "DOC\\setup.EXE" << QStringList{};
        // A missing Autorun.inf is an error; when settings are given the problem names the root
        // folder.
        QTest::addRow("no Autorun.inf") << QStringList{"f:Setup.exe"} << "-" << true << "Setup.exe"
                                        << QStringList{
                                               "エラー\tAutorun.inf\tルートフォルダに Autorun.inf がありません。"};
        // Without settings the missing file is reported with a different text.
        QTest::addRow("no Autorun.inf and no settings")
            << QStringList{} << "-" << false << "" << QStringList{"エラー\tAutorun.inf\tAutorun.inf がありません"};
        // The image keeps no link: a link in its place is no Autorun.inf, wherever it leads.
        QTest::addRow("a link in capitals as the Autorun.inf")
            << QStringList{"f:real.inf", "l:AUTORUN.INF>real.inf"} << "-" << false << ""
            << QStringList{"エラー\tAutorun.inf\tAutorun.inf がありません", "注意\tAUTORUN.INF\tシンボリックリンク"};
        // Windows reads one of them; which one, the disc's order decides.
        QTest::addRow("three Autorun.inf in letter case")
            << QStringList{"f:AUTORUN.INF", "f:autorun.inf", "f:Setup.exe"} << "Setup.exe" << false << ""
            << QStringList{
                   "エラー\tAUTORUN.INF、Autorun.inf、autorun.inf\tルートフォルダに Autorun.inf が 3 個あります",
                   "注意\tAUTORUN.INF\t大文字と小文字", "注意\tAutorun.inf\t大文字と小文字",
                   "注意\tautorun.inf\t大文字と小文字"};
        // The file's target differs from the settings' target, and the check reports the
        // difference rather than the file's own target.
        QTest::addRow("settings differing from the file")
            << QStringList{"f:Setup.exe", "f:Old.exe"} << "Old.exe" << true << "Setup.exe"
            << QStringList{"エラー\tAutorun.inf\tAutorun.inf が編集中の設定と違います（「自動再生する」）。"};
        // Without settings, the target read from the file is the one checked.
        QTest::addRow("without settings, the file's target is checked")
            << QStringList{} << "Gone.exe" << false << ""
            << QStringList{"エラー\tGone.exe\t「自動再生する」の対象がルートフォルダにありません。"};
        // The CON folder on the file's target path is an error, since the file names it.
        QTest::addRow("without settings, a file's target Windows cannot hold")
            << QStringList{"d:CON", "f:CON/x.exe"} << "CON\\x.exe" << false << "" << QStringList{"エラー\tCON\t装置名"};
        // What Windows ignores or shortens, in the file as it will be written.
        QTest::addRow("an identifier with a blank")
            << QStringList{"f:Setup.exe"} << "[autorun]\r\nshell\\my verb=Go\r\nshell\\my verb\\command=Setup.exe\r\n"
            << false << "" << QStringList{"エラー\tAutorun.inf\tショートカット識別名「my verb」に「 」(U+0020)"};
        // The '\\' inside an identifier is reported, and the tab in the second identifier is
        // reported as a control character.
        QTest::addRow("an identifier with a backslash, and a tab in a verb kept")
            << QStringList{"f:Setup.exe"}
            << "[autorun]\r\nshell\\a\\b=Go\r\nshell\\a\\b\\command=Setup.exe\r\nshell\\c\td\\command=Setup.exe\r\n"
            << false << ""
            << QStringList{"エラー\tAutorun.inf\tショートカット識別名「a\\b」に「\\」(U+005C)",
                           "エラー\tAutorun.inf\tショートカット識別名「c\td」に制御文字(U+0009)"};
        // 32 characters in the label are accepted.
        QTest::addRow("a label of 32 characters")
            << QStringList{} << "[autorun]\r\nlabel=" + QString(32, u'あ') + "\r\n"
            << false << "" << QStringList{};
        // The value has a blank on each side and still counts 33, so the blanks around it are not
        // counted.
        QTest::addRow("a label of 33 characters")
            << QStringList{} << "[autorun]\r\nlabel= " + QString(33, u'あ') + " \r\n"
            << false << "" << QStringList{"注意\tAutorun.inf\t[Autorun] の label= のディスク名が 33 文字あり"};
        // Only the folder the target lies in directly below the root is reported; "Doc\My Files",
        // the file "My Setup.exe" and the folder with a full-width blank are not.
        QTest::addRow("a first folder with a half-width blank")
            << QStringList{"d:My Docs",        "f:My Docs/Setup.exe",   "d:Doc",
                           "d:Doc/My Files",   "f:Doc/My Files/x.exe",  "f:My Setup.exe",
                           "d:全角　フォルダ", "f:全角　フォルダ/y.exe"}
            << "My Docs\\Setup.exe" << true << "My Docs\\Setup.exe"
            << QStringList{"注意\tMy Docs\t先頭フォルダに、半角スペースが入ってると自動再生等が\r\n"
                           "実行できない可能性があります。"};
        // 4,294,967,296 is 2 to the 32nd; the target of that size is a notice, while other.iso of
        // the same size only adds to the total, which is reported once under "\".
        QTest::addRow("a target of 4 GiB")
            << QStringList{"d:Video", "s:Video/big.mpg>4294967296", "s:other.iso>4294967296"} << "Video\\big.mpg"
            << true << "Video\\big.mpg"
            << QStringList{"注意\t\\\tファイルの大きさの合計",
                           "注意\tVideo\\big.mpg\t4 GiB（4,294,967,296 バイト）以上のファイルです。"};
        // One byte under 4 GiB gives no notice for the target; only the total that no disc holds
        // is reported.
        QTest::addRow("a target of a byte less than 4 GiB")
            << QStringList{"s:small.mpg>4294967295"} << "small.mpg" << true << "small.mpg"
            << QStringList{"注意\t\\\tファイルの大きさの合計"};
        // Setup.exe holds icons, so that only the sections are told.
        QTest::addRow("an architecture section without what [autorun] has")
            << QStringList{"c:Setup.exe<groups184-64.exe", "f:Setup64.exe"}
            << "[autorun]\r\nopen=Setup.exe\r\nicon=Setup.exe\r\n[AutoRun.Amd64]\r\nopen=Setup64.exe\r\n"
               "[autorun.x86]\r\nOPEN=Setup.exe\r\nIcon = Setup.exe\r\n[AutoRun.Ia64]\r\n"
            << false << ""
            << QStringList{
                   "注意\tAutorun.inf\t[AutoRun.Amd64] セクションに、[autorun] にある icon= がありません。",
                   "注意\tAutorun.inf\t[AutoRun.Ia64] セクションに、[autorun] にある open=、icon= がありません。"};
        // An architecture section with no [autorun] section to compare with yields nothing.
        QTest::addRow("an architecture section alone") << QStringList{} << "[AutoRun.Amd64]\r\nlabel=x\r\n"
                                                       << false << "" << QStringList{};
        // The icon as Explorer's views draw it, from the group the index names.
        const auto icon = [](const QString& value) { return "[autorun]\r\nicon=" + value + "\r\n"; };
        // Two fragments of the notices for a missing image size, one for the small views and one
        // for the large; %1 is the icon path and %2 the sizes.
        const QString lacksSmall = "注意\t%1\tアイコンに %2 の画像がありません。Explorer は大きい画像を縮小";
        const QString lacksLarge = "注意\t%1\tアイコンに %2 の画像がありません。Explorer の大きい表示";
        // An icon holding every size the views draw yields nothing.
        QTest::addRow("an icon of every size")
            << QStringList{"c:full.ico<full.ico"} << icon("full.ico") << false << "" << QStringList{};
        QTest::addRow("an icon without 256") << QStringList{"c:multi.ico<multi.ico"} << icon("multi.ico") << false << ""
                                             << QStringList{lacksLarge.arg("multi.ico", "256×256")};
        // The file is found though the setting spells it in another case, and every finding uses
        // the setting's spelling.
        QTest::addRow("an icon of 32 only, in 16 colours")
            << QStringList{"d:Icons", "c:Icons/old.ico<depth-4.ico"} << icon("ICONS\\Old.ico") << false << ""
            << QStringList{lacksSmall.arg("ICONS\\Old.ico", "16×16"),
                           lacksLarge.arg("ICONS\\Old.ico", "48×48、256×256"),
                           "注意\tICONS\\Old.ico\tアイコンの画像がすべて 16 色以下です。"};
        // A negative index names a resource identifier: -100 is identifier 100.
        QTest::addRow("a program's group by its identifier")
            << QStringList{"c:Setup.exe<groups184-64.exe"} << icon("Setup.exe,-100") << false << "" << QStringList{};
        // A non-negative index counts groups by position, and this group lacks the sizes named.
        QTest::addRow("a program's group by position")
            << QStringList{"c:Setup.exe<groups184-32.exe"} << icon("Setup.exe,2") << false << ""
            << QStringList{lacksSmall.arg("Setup.exe", "32×32"), lacksLarge.arg("Setup.exe", "256×256")};
        // Identifier 101 is reported with both the identifier and the index as written.
        QTest::addRow("an identifier no group has")
            << QStringList{"c:Setup.exe<groups184-64.exe"} << icon("Setup.exe,-101") << false << ""
            << QStringList{"エラー\tSetup.exe\tアイコン（リソース ID 101、インデックス -101）がファイルにありません。"};
        // A non-negative index beyond the program's groups is reported as an index only.
        QTest::addRow("a position past the last group")
            << QStringList{"c:Setup.exe<groups184-64.exe"} << icon("Setup.exe,184") << false << ""
            << QStringList{"エラー\tSetup.exe\tアイコン（インデックス 184）がファイルにありません。"};
        // The icon setting's file is checked for presence like any other target.
        QTest::addRow("an icon file not on the disc")
            << QStringList{} << icon("Setup.exe,-100") << false << ""
            << QStringList{"エラー\tSetup.exe\t「アイコンを表示する」の対象がルートフォルダにありません。"};
        // A file that is neither a program nor an icon file is an error under its own path.
        QTest::addRow("an icon file that is none")
            << QStringList{"c:Readme.ico<not-a-program.exe"} << icon("Readme.ico") << false << ""
            << QStringList{"エラー\tReadme.ico\tプログラムでもアイコンファイルでもないか"};
        // full.ico's directory: its third entry's width, its count; its last frame, a PNG, near its
        // end.
        QTest::addRow("a frame whose size lies")
            << QStringList{"c:full.ico<full.ico!38"} << icon("full.ico") << false << ""
            << QStringList{"注意\tfull.ico\tアイコンの 207×48 32 ビット の画像が使えません。画像の実際の大きさが",
                           lacksLarge.arg("full.ico", "48×48")};
        // The byte 20 from the end lies inside the PNG frame, which is then reported as broken.
        QTest::addRow("a PNG frame damaged")
            << QStringList{"c:full.ico<full.ico!-20"} << icon("full.ico") << false << ""
            << QStringList{"注意\tfull.ico\tアイコンの 256×256 32 ビット PNG の画像が使えません。PNG の画像が壊れて"};
        // Damaging the group's frame count makes the whole icon at index 0 an error instead of a
        // notice about one frame.
        QTest::addRow("a group listing more frames than the file holds")
            << QStringList{"c:full.ico<full.ico!4"} << icon("full.ico") << false << ""
            << QStringList{"エラー\tfull.ico\tアイコン（インデックス 0）が壊れています"};
        // AutoPlay names the program from its version resource.
        QTest::addRow("a program whose version resource is cut short")
            << QStringList{"c:Setup.exe<version-64.exe!version"} << "Setup.exe" << false << ""
            << QStringList{"注意\tSetup.exe\tプログラムのバージョン情報が壊れていて読めません。"};
        // The same program with its version resource intact yields nothing.
        QTest::addRow("a program with a version resource")
            << QStringList{"c:Setup.exe<version-64.exe"} << "Setup.exe" << false << "" << QStringList{};
        // The missing target is listed first, as an error, though "Zed.exe" would sort last by
        // path.
        QTest::addRow("errors first, then by path ignoring case")
            << QStringList{"f:b?.txt", "f:A?.txt"} << "Zed.exe" << true << "Zed.exe"
            << QStringList{"エラー\tZed.exe\tありません", "注意\tA?.txt\t「?」", "注意\tb?.txt\t「?」"};
    }

    // Each row gets a fresh root and a separate outside folder holding names that break rules, so
    // any finding from outside would show that a link was followed.
    void check()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, fileOpen);
        QFETCH(bool, settingsGiven);
        QFETCH(QString, settingsOpen);
        QFETCH(QStringList, findings);
        QTemporaryDir root;
        QTemporaryDir outside; // what a link leads to: a name the check must never see, and a pipe
        QVERIFY(makeTree(outside.path(), {"f:x.exe", "f:bad?.txt", "p:pipe", "d:CON"}));
        QVERIFY(makeTree(root.path(), entries, outside.path()));
        // "-" leaves the root without an Autorun.inf.
        if (fileOpen != u"-")
            QVERIFY(writeAutorunOf(root.path(), fileOpen));

        // settingsGiven false passes no settings, so the check compares against nothing and reads
        // its targets from the file.
        const DiscCheckResult result = checkRootForDisc(
            root.path(), settingsGiven ? std::optional(opening(settingsOpen)) : std::nullopt);
        QVERIFY(!result.cancelled);
        // entriesSeen counts each entry made plus the Autorun.inf when written: the root itself is
        // not counted, and a link counts once without what it leads to.
        QCOMPARE(result.entriesSeen, entries.size() + (fileOpen == u"-" ? 0 : 1));
        verifyFindings(result.findings(), findings);
    }

    // Each control's target is told by the control's name; a folder target ends in "\".
    void everyTargetOfTheSettings()
    {
        QTemporaryDir root;
        QVERIFY(makeTree(root.path(), {"d:Data"}));
        AutorunSettings settings;
        settings.iconFile = QStringLiteral("Icons\\Disc.ico");
        // This control's target is an existing folder written with a trailing '\', so it yields
        // nothing.
        settings.entries[1] = {QStringLiteral("Go"), QStringLiteral("Menu2"), QStringLiteral("Data\\"), true};
        // Its last field is false, yet its missing target is reported as shortcut four, so the
        // controls are named counting from one.
        settings.entries[3] = {QStringLiteral("Read"), QStringLiteral("Menu4"), QStringLiteral("Doc\\Read.txt"), false};
        // Left out of the file: no name, or its switch off.
        settings.entries[4] = {QString(), QStringLiteral("Menu5"), QStringLiteral("Nothing.exe"), false};
        // With AutoPlay off, Off.exe is not reported though it is missing.
        settings.autoplayOn = false;
        settings.autoplayTarget = QStringLiteral("Off.exe");
        QVERIFY(writeAutorun(root.path(), settings));
        // The same settings are passed to the check, so the file matches them and only the two
        // missing targets remain, sorted by path.
        verifyFindings(checkRootForDisc(root.path(), settings).findings(),
                       {"エラー\tDoc\\Read.txt\t「ショートカット４」の対象がルートフォルダにありません。",
                        "エラー\tIcons\\Disc.ico\t「アイコンを表示する」の対象がルートフォルダにありません。"});
    }

    // The settings being edited are compared with the file with the lines they keep: a file read
    // and left as it was is no different, whatever its spelling.
    void keptLinesAreComparedToo_data()
    {
        QTest::addColumn<QByteArray>("keptLabel"); // "-": the lines kept from the file as read
        QTest::addColumn<QStringList>("findings");
        QTest::addRow("as read") << QByteArray("-") << QStringList{};
        QTest::addRow("another label") << QByteArray("LABEL=Other")
                                       << QStringList{"エラー\tAUTORUN.INF\t違います（設定以外の行）"};
    }

    void keptLinesAreComparedToo()
    {
        QFETCH(QByteArray, keptLabel);
        QFETCH(QStringList, findings);
        QTemporaryDir root;
        QVERIFY(makeTree(root.path(), {"f:SETUP.EXE"}));
        QFile file(root.filePath(QStringLiteral("AUTORUN.INF")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is spelt in capitals, with blanks around '=', and holds a section the settings
        // have no field for.
        file.write("[AUTORUN]\r\nOPEN = SETUP.EXE\r\nLABEL=Disc\r\n[Content]\r\nMusicFiles=true\r\n");
        file.close();
        // Checked without settings, the file alone yields no finding.
        const DiscCheckResult asItIs = checkRootForDisc(root.path());
        QCOMPARE(asItIs.count(), 0);

        AutorunSettings settings = opening(QStringLiteral("SETUP.EXE"));
        KeptLines kept;
        // "-" rebuilds the label line just as the file has it; the other row puts a different
        // label among the kept lines.
        kept.autorun = {{keptLabel == "-" ? QByteArray("LABEL=Disc") : keptLabel, ""}};
        kept.otherSections = {"[Content]", "MusicFiles=true"};
        // A difference is reported under the file's name on disk, "AUTORUN.INF", and the settings
        // compared are the settings and the kept lines together.
        verifyFindings(checkRootForDisc(root.path(), AutorunContent(settings, kept)).findings(), findings);
    }

    void totalSize_data()
    {
        QTest::addColumn<QList<qint64>>("sizes");
        QTest::addColumn<QString>("finding"); // empty: none
        // The sizes add up to exactly the CD-R capacity, which is accepted.
        QTest::addRow("a CD-R full") << QList<qint64>{CdrCapacity - 100, 100} << "";
        // One byte more gives a notice with both figures and says a DVD-R would hold it.
        QTest::addRow("a byte over a CD-R")
            << QList<qint64>{CdrCapacity - 100, 101}
            << "注意\t\\\tファイルの大きさの合計 737,280,001 バイトが、CD-R の容量 737,280,000 バイトを超えています。"
               "DVD-R（4,700,372,992 バイト）には収まります。";
        // Exactly a DVD-R's worth is over a CD-R but still fits a DVD-R.
        QTest::addRow("a DVD-R full") << QList<qint64>{DvdrCapacity} << "注意\t\\\tには収まります。";
        // One byte more than a DVD-R fits neither disc.
        QTest::addRow("over a DVD-R") << QList<qint64>{DvdrCapacity, 1}
                                      << "注意\t\\\tDVD-R（4,700,372,992 バイト）にも収まりません。";
    }

    // Sparse files: the sizes are the files', not the disk's.
    void totalSize()
    {
        QFETCH(QList<qint64>, sizes);
        QFETCH(QString, finding);
        QTemporaryDir root;
        // Empty settings are written and passed to the check below, so the file matches them and
        // adds no finding of its own.
        QVERIFY(writeAutorun(root.path(), {}));
        const qint64 autorunBytes = QFileInfo(root.filePath(QStringLiteral("Autorun.inf"))).size();
        qint64 total = autorunBytes;
        for (qsizetype i = 0; i < sizes.size(); ++i) {
            QFile file(root.filePath(QStringLiteral("f%1.bin").arg(i)));
            // The Autorun.inf counts too.
            const qint64 size = i == 0 ? sizes[i] - autorunBytes : sizes[i];
            // resize on new files keeps them sparse, so even the DVD-R rows use little disk.
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(size));
            total += size;
        }
        const DiscCheckResult result = checkRootForDisc(root.path(), AutorunSettings{});
        // The total holds every regular file, the Autorun.inf included.
        QCOMPARE(result.totalBytes, total);
        verifyFindings(result.findings(), finding.isEmpty() ? QStringList{} : QStringList{finding});
    }

    // A link to a file is counted as a link, never as the file's size; a pipe has no size.
    void onlyRegularFilesCount()
    {
        QTemporaryDir root;
        QFile big(root.filePath(QStringLiteral("big.bin")));
        // Half a CD-R, so the two links and the pipe adding anything would show in the total.
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(CdrCapacity / 2));
        big.close();
        QVERIFY(makeTree(root.path(), {"l:again.bin>big.bin", "l:more.bin>big.bin", "p:pipe"}));
        // No Autorun.inf and no settings are involved; only the total is compared.
        QCOMPARE(checkRootForDisc(root.path()).totalBytes, CdrCapacity / 2);
    }

    void unreadableFolder()
    {
        // A process running as root can list a folder of mode 0, so the test would find nothing to
        // report.
        if (::geteuid() == 0)
            QSKIP("root reads every folder");
        QTemporaryDir root;
        QVERIFY(makeTree(root.path(), {"d:Locked", "f:Locked/x.txt"}));
        // Mode 0 denies listing the folder, which the check reports as unreadable.
        QVERIFY(::chmod(QFile::encodeName(root.filePath(QStringLiteral("Locked"))).constData(), 0) == 0);
        const DiscCheckResult result = checkRootForDisc(root.path(), AutorunSettings{});
        ::chmod(QFile::encodeName(root.filePath(QStringLiteral("Locked"))).constData(), 0755);
        verifyFindings(
            result.findings(),
            {"エラー\tAutorun.inf\tありません", "注意\tLocked\tフォルダの中の読み取りが許可されていません。"});
    }

    // Progress counts up to every entry; a cancel stops the walk between entries and nothing
    // after the walk is looked at.
    void progressAndCancel_data()
    {
        // The check cancels once the last count reported reaches cancelAfter.
        QTest::addColumn<qint64>("cancelAfter"); // entries; 0: never
        QTest::addRow("to the end") << qint64(0);
        // The row expects the first report to come at 256 entries, so the walk must stop with
        // exactly 256 seen.
        QTest::addRow("cancelled at the first report") << qint64(256);
    }

    void progressAndCancel()
    {
        QFETCH(qint64, cancelAfter);
        QTemporaryDir root;
        QStringList entries{"d:Sub"};
        // 700 files alternate between Sub and the root ("." keeps them in the root), giving 701
        // entries with Sub itself.
        for (int i = 0; i < 700; ++i)
            entries << QStringLiteral("f:%1/f%2.txt").arg(i % 2 ? "Sub" : ".").arg(i);
        QVERIFY(makeTree(root.path(), entries));
        QList<qint64> reported;
        DiscCheckHooks hooks;
        hooks.progress = [&reported](qint64 seen) { reported << seen; };
        hooks.cancelled = [&reported, cancelAfter] {
            // cancelled is polled by the walk; it answers true only after a report has reached the
            // limit.
            return cancelAfter > 0 && !reported.isEmpty() && reported.last() >= cancelAfter;
        };
        const DiscCheckResult result = checkRootForDisc(root.path(), std::nullopt, hooks);
        QVERIFY(!reported.isEmpty());
        // Reported counts must never go down.
        QVERIFY(std::is_sorted(reported.begin(), reported.end()));
        if (cancelAfter > 0) {
            QVERIFY(result.cancelled);
            QCOMPARE(result.entriesSeen, cancelAfter);
            QVERIFY(result.findings().isEmpty()); // the missing Autorun.inf is not looked for
        } else {
            QVERIFY(!result.cancelled);
            // Every entry is seen and the last report equals the total.
            QCOMPARE(result.entriesSeen, qint64(701));
            QCOMPARE(reported.last(), qint64(701));
            verifyFindings(result.findings(), {"エラー\tAutorun.inf\tありません"});
        }
    }

    // Whatever is put in a folder's place while the check runs, the walk stays in the tree it
    // started in: a folder above the one read, the folder about to be read, the root itself.
    void aFolderSwappedForALinkIsNotFollowed_data()
    {
        QTest::addColumn<QString>("swapped");   // root-relative, "" for the root
        QTest::addColumn<QString>("whenAt");    // the folder about to be opened when it is swapped
        QTest::addColumn<QStringList>("found"); // as check_data's findings
        const QStringList inside{"注意\ta\\b\\inside?.txt\t「?」"};
        QTest::addRow("a folder above") << "a"
                                        << "a\\b" << inside;
        QTest::addRow("the folder about to be read")
            << "a"
            << "a" << QStringList{"注意\ta\t検査の間に移されたか置き換えられたため、中を調べていません。"};
        QTest::addRow("the root after the start") << ""
                                                  << "" << inside;
    }

    void aFolderSwappedForALinkIsNotFollowed()
    {
        QFETCH(QString, swapped);
        QFETCH(QString, whenAt);
        QFETCH(QStringList, found);
        QTemporaryDir scratch;
        const QString root = scratch.filePath(QStringLiteral("root"));
        const QString outside = scratch.filePath(QStringLiteral("outside"));
        QVERIFY(QDir().mkpath(root) && QDir().mkpath(outside));
        QVERIFY(makeTree(root, {"d:a", "d:a/b", "f:a/b/inside?.txt"}));
        // What the link leads to holds the same folders, with names of its own below them.
        QVERIFY(makeTree(outside, {"d:a", "d:b", "f:b/outside?.txt", "d:a/b", "f:a/b/outside?.txt", "p:a/b/pipe"}));
        // Fifty more folders with ';' names lie outside, so following the link would bring many
        // findings that name "outside".
        for (int i = 0; i < 50; ++i)
            QVERIFY(makeTree(outside, {QStringLiteral("d:b/outside-%1;").arg(i)}));

        DiscCheckHooks hooks;
        int swaps = 0;
        // beforeFolder runs just before the walk opens the named folder; the counter makes the
        // swap happen only the first time.
        hooks.beforeFolder = [&](const QString& relativeFolder) {
            if (relativeFolder != whenAt || swaps++ > 0)
                return;
            // The folder, or the root itself when swapped is empty, is renamed to "moved" in
            // scratch, and a link to the matching place outside takes its name.
            const QString place = swapped.isEmpty() ? root : root + u'/' + QString(swapped).replace(u'\\', u'/');
            QVERIFY(QDir().rename(place, scratch.filePath(QStringLiteral("moved"))));
            const QString target = swapped.isEmpty() ? outside : outside + u'/' + swapped;
            QVERIFY(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(place).constData()) == 0);
        };
        const DiscCheckResult result = checkRootForDisc(root, AutorunSettings{}, hooks);
        QCOMPARE(swaps, 1);
        QVERIFY(!result.cancelled);
        // No finding may name anything from the outside tree.
        QVERIFY2(!allFound(result).contains(QStringLiteral("outside")), qPrintable(allFound(result)));
        // The Autorun.inf is looked for by its path, before the walk.
        verifyFindings(result.findings(), QStringList{"エラー\tAutorun.inf\tありません"} + found);
        // When "a" itself is swapped, only "a" is seen; otherwise "a", "a\b" and the file inside
        // make 3, the missing Autorun.inf not counting.
        QCOMPARE(result.entriesSeen, whenAt == u"a" ? 1 : 3);
    }

    // Deep below a folder, the folders far above are closed and opened again on the way up,
    // from below or else from the nearest one open: each only where it is still the folder it
    // was, else it is told as moved and the rest of it left unread.
    void foldersFarAboveAreOpenedAgain_data()
    {
        // Moves are done in order at the moment the bottom of the chain is about to be read.
        QTest::addColumn<QStringList>("moves"); // "from>to" (root-relative), "from=>link" a link in its place
        QTest::addColumn<bool>("zRead");        // the folder a\z read, after the chain
        QTest::addRow("nothing moved") << QStringList{} << true;
        QTest::addRow("the chain moved out of its folder") << QStringList{"a/d>x"} << true;
        QTest::addRow("the folder moved and a link put in its place") << QStringList{"a>gone", "a=>link"} << true;
        QTest::addRow("the chain moved out, and a link in the folder's place")
            << QStringList{"a/d>x", "a>gone", "a=>link"} << false;
    }

    void foldersFarAboveAreOpenedAgain()
    {
        QFETCH(QStringList, moves);
        QFETCH(bool, zRead);
        // The chain is 40 "d" levels below "a".
        constexpr int Levels = 40; // more than the walk keeps open
        QTemporaryDir scratch;
        const QString root = scratch.filePath(QStringLiteral("root"));
        const QString outside = scratch.filePath(QStringLiteral("outside"));
        QVERIFY(QDir().mkpath(root) && QDir().mkpath(outside));
        QStringList chain{"d:a"};
        QString bottom = QStringLiteral("a");
        // bottom grows by "/d" each time, so the last entry is the deepest folder.
        for (int i = 0; i < Levels; ++i)
            chain << "d:" + (bottom += QStringLiteral("/d"));
        // "z" and its file come after the chain in "a", with a name breaking a rule in "a" and in
        // "z", so each shows whether that folder was read.
        QVERIFY(makeTree(root, chain + QStringList{"d:a/z", "f:a/z?.txt", "f:a/z/x;.txt"}));
        // The outside tree holds a "z" and names of its own, which must never be reported.
        QVERIFY(makeTree(outside, {"d:z", "f:outside?.txt", "f:z/outside;.txt"}));

        DiscCheckHooks hooks;
        const QString bottomFolder = windowsPath(bottom);
        bool moved = false;
        hooks.beforeFolder = [&](const QString& relativeFolder) {
            if (relativeFolder != bottomFolder)
                return;
            moved = true;
            for (const QString& move : moves) {
                // Removing '=' turns "a=>link" into the path "a", where the link is put.
                const QString from = root + u'/' + move.section(u'>', 0, 0).remove(u'=');
                if (move.contains(QStringLiteral("=>")))
                    QVERIFY(::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(from).constData())
                            == 0);
                else
                    QVERIFY(QDir().rename(from, root + u'/' + move.section(u'>', 1)));
            }
        };
        const DiscCheckResult result = checkRootForDisc(root, AutorunSettings{}, hooks);
        QVERIFY(moved);
        QVERIFY(!result.cancelled);
        QVERIFY2(!allFound(result).contains(QStringLiteral("outside")), qPrintable(allFound(result)));
        // a's own entries were listed before the chain was gone down.
        QStringList expected{"エラー\tAutorun.inf\tありません"};
        // Only when both the chain and "a" have left their places can "a" be reached neither from
        // below nor from the root, so it is reported as moved and "z" is not read.
        if (!zRead)
            expected << "注意\ta\t検査の間に移されたか置き換えられたため、中を調べていません。";
        // "a" plus eight "d" levels is the ninth level, the first deeper than eight.
        expected << "注意\ta" + QStringLiteral("\\d").repeated(8) + "\t8 段より深い"
                 << "注意\ta\\z?.txt\t「?」";
        if (zRead)
            expected << "注意\ta\\z\\x;.txt\t「;」";
        verifyFindings(result.findings(), expected);
    }

    // The walk goes down any number of levels: the host's path limit is no limit to it.
    void aDeepTreeIsCheckedToTheBottom()
    {
        // 3000 levels of "d", far deeper than the host's path limit.
        constexpr int Levels = 3000;
        QTemporaryDir root;
        const bool made = makeDeepChain(root.path(), Levels, "bottom?.txt");
        // The check runs only on a complete chain; otherwise an empty result stands in and the
        // verifications below fail.
        const DiscCheckResult result = made ? checkRootForDisc(root.path(), AutorunSettings{}) : DiscCheckResult{};
        // The chain is removed before any verification, so a failing one cannot leave it behind.
        removeDeepChain(root.path(), "bottom?.txt");
        QVERIFY(made);
        QVERIFY(!result.cancelled);
        // 3000 folders and the file.
        QCOMPARE(result.entriesSeen, Levels + 1);
        const QString deepest = QStringLiteral("d\\").repeated(Levels) + QStringLiteral("bottom?.txt");
        // 120 "d\" and a final "d" make 241 characters, the first folder on the chain whose path
        // passes the limit.
        const QString chain = QStringLiteral("d\\").repeated(120) + u'd';
        // Past the long path the walk still goes on, so the file at the bottom is reported for its
        // '?'.
        verifyFindings(result.findings(),
                       {"エラー\tAutorun.inf\tありません", "注意\td\\d\\d\\d\\d\\d\\d\\d\\d\t8 段より深い",
                        "注意\t" + chain + "\tルートからのパスが 241 文字", "注意\t" + deepest + "\t「?」"});
    }

    // Names the host holds as bytes that are no UTF-8 are told apart by those bytes.
    void namesThatAreNoUtf8_data()
    {
        QTest::addColumn<QByteArrayList>("names");
        QTest::addColumn<int>("twins");   // case-twin findings
        QTest::addColumn<int>("notUtf8"); // findings that the name is no UTF-8
        // Two names that differ by one byte are not twins, and each is reported as no UTF-8.
        QTest::addRow("two bytes no UTF-8 knows") << QByteArrayList{"bad\xff", "bad\xfe"} << 0 << 2;
        // The same invalid bytes in another letter case make twins, and both are still no UTF-8.
        QTest::addRow("the same bytes in another letter case") << QByteArrayList{"bad\xff", "BAD\xff"} << 2 << 2;
        // Only the cut sequence is reported; the whole one decodes.
        QTest::addRow("a cut sequence beside a whole one") << QByteArrayList{"caf\xc3", "caf\xc3\xa9x"} << 0 << 1;
        // A surrogate encoded in UTF-8 is not accepted as UTF-8.
        QTest::addRow("a surrogate written as UTF-8") << QByteArrayList{"x\xed\xa0\x80"} << 0 << 1;
        // An over-long encoding is not accepted as UTF-8.
        QTest::addRow("a longer form than needed") << QByteArrayList{"x\xc0\xaf"} << 0 << 1;
        // Valid UTF-8 names that differ only in case are twins and nothing else.
        QTest::addRow("UTF-8 in both letter cases") << QByteArrayList{"Äpfel", "äpfel"} << 2 << 0;
    }

    void namesThatAreNoUtf8()
    {
        QFETCH(QByteArrayList, names);
        QFETCH(int, twins);
        QFETCH(int, notUtf8);
        QTemporaryDir root;
        for (const QByteArray& name : names) {
            // The names are raw bytes, so the file is created with open on the encoded folder path
            // joined to those bytes.
            const int fd = ::open((QFile::encodeName(root.path()) + '/' + name).constData(), O_WRONLY | O_CREAT, 0644);
            QVERIFY(fd >= 0);
            ::close(fd);
        }
        const QList<DiscFinding> findings = checkRootForDisc(root.path(), AutorunSettings{}).findings();
        for (const QByteArray& name : names) // QTemporaryDir removes by decoded names
            ::unlink((QFile::encodeName(root.path()) + '/' + name).constData());
        // problemText is called with an empty name, so a finding counts only when its text equals
        // that; for these two rules the test relies on the text not naming the file.
        const auto counted = [&findings](DiscNameRule rule) {
            return int(std::count_if(findings.begin(), findings.end(), [rule](const DiscFinding& f) {
                return f.problem == problemText(rule, QString()) && f.remedy == remedyText(rule);
            }));
        };
        QCOMPARE(counted(DiscNameRule::CaseTwin), twins);
        QCOMPARE(counted(DiscNameRule::NotUtf8), notUtf8);
        // The NotUtf8 remedy is compared word for word.
        QCOMPARE(remedyText(DiscNameRule::NotUtf8), QStringLiteral("名前を付け直して下さい。"));
        // No Autorun.inf was written, so that error comes first.
        QCOMPARE(findings.value(0).path, QStringLiteral("Autorun.inf"));
        // Everything after it is a notice with a path.
        for (const DiscFinding& f : findings.mid(1))
            QVERIFY(f.level == FindingLevel::Notice && !f.path.isEmpty());
    }

    // Checked for the image, what cannot be read is an error: xorriso fails on it.
    void unreadableForTheImage_data()
    {
        QTest::addColumn<bool>("forImage");
        QTest::addRow("for the check") << false;
        QTest::addRow("for the image") << true;
    }

    void unreadableForTheImage()
    {
        QFETCH(bool, forImage);
        // A process running as root reads files and folders of mode 0 anyway.
        if (::geteuid() == 0)
            QSKIP("root reads everything");
        QTemporaryDir root;
        QVERIFY(makeTree(root.path(), {"d:Locked", "f:Locked/x.txt", "f:secret.txt", "f:Setup.exe"}));
        QVERIFY(writeAutorun(root.path(), opening(QStringLiteral("Setup.exe"))));
        const QByteArray locked = QFile::encodeName(root.filePath(QStringLiteral("Locked")));
        const QByteArray secret = QFile::encodeName(root.filePath(QStringLiteral("secret.txt")));
        // Both a folder and a file are made unreadable, and both must be reported.
        QVERIFY(::chmod(locked.constData(), 0) == 0 && ::chmod(secret.constData(), 0) == 0);
        DiscCheckHooks hooks;
        hooks.forImage = forImage;
        const DiscCheckResult result = checkRootForDisc(root.path(), std::nullopt, hooks);
        ::chmod(locked.constData(), 0755);
        const QString level = forImage ? QStringLiteral("エラー") : QStringLiteral("注意");
        const QString image = forImage ? QStringLiteral("ディスクイメージを作れません。") : QString();
        verifyFindings(result.findings(),
                       {level + "\tLocked\tフォルダの中の読み取りが許可されていません。" + image,
                        level + "\tsecret.txt\tファイルの読み取りが許可されていません。" + image});
        // The Autorun.inf and Setup.exe exist, so the two unreadable entries are the only findings
        // that can be errors.
        QCOMPARE(result.errors(), forImage ? 2 : 0);
    }

    // A result is read one finding at a time or all at once, alike, and copies share it.
    void findingsReadOneByOneOrAll()
    {
        QTemporaryDir root;
        // "a b;" sorts before "A?.txt" and "a\c;" after it, since the blank and '?' come before
        // the '\' in the folder's path.
        QVERIFY(makeTree(root.path(), {"f:b?.txt", "f:A?.txt", "d:a", "f:a/c;", "f:a b;"}));
        // No Autorun.inf is written and Gone.exe does not exist, so two errors are expected.
        const DiscCheckResult result = checkRootForDisc(root.path(), opening(QStringLiteral("Gone.exe")));
        // The copy is read for the list, and the original for counts and single findings, so both
        // must see the same findings.
        const DiscCheckResult copy = result;
        const QList<DiscFinding> all = copy.findings();
        QCOMPARE(result.count(), all.size());
        QCOMPARE(result.errors(), 2);
        for (qsizetype i = 0; i < all.size(); ++i)
            QCOMPARE(result.finding(i), all[i]);
        // By the whole path: the blank and "?" are less than the "\" after the folder's name.
        verifyFindings(all,
                       {"エラー\tAutorun.inf\tありません", "エラー\tGone.exe\tありません", "注意\ta b;\t「;」",
                        "注意\tA?.txt\t「?」", "注意\ta\\c;\t「;」", "注意\tb?.txt\t「?」"});
        // A default result has no finding, whether counted or listed.
        QCOMPARE(DiscCheckResult().count(), 0);
        QVERIFY(DiscCheckResult().findings().isEmpty());
    }
};

// Qt Test's main without a GUI application; the moc output is included because the class declares
// Q_OBJECT in this source file.
QTEST_GUILESS_MAIN(DiscCheckTest)
#include "test_disc_check.moc"
