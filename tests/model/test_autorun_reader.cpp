/*
 * Tests how an Autorun.inf is read and written again. Text is encoded in code page 932 and read
 * against a temporary disc folder built in initTestCase. Each read's settings, notKept, dropped,
 * missingTargets and unusableTargets are compared with expected values: describe flattens settings
 * into one line per value, and checkInvariants holds every successful read to the same rules.
 * Besides the hand-written rows, a seeded SettingsGenerator drives build-then-read round trips,
 * random mutations of a seed file check that no input breaks the rules, and large inputs check
 * refusal and running time. readAutorunIn and autorunFileBytes cover finding the root's file and
 * keeping unmodelled lines.
 */
#include "model/AutorunReader.h"
#include "model/AutorunText.h"
#include "support/Files.h"
#include "system/CodePage932.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Every test needs exact bytes, so a character the code page lacks aborts the run rather than
// letting a test go on with other text.
QByteArray cp932(const QString& text)
{
    const std::optional<QByteArray> bytes = sys::toCp932(text);
    if (!bytes)
        qFatal("test text outside code page 932");
    return *bytes;
}

// The brackets show blanks at either end of a target, and the suffix shows a folder flag even on
// an empty target.
QString target(const QString& text, bool folder) { return "[" + text + "]" + (folder ? " folder" : ""); }

// The settings as one line for each value read, blanks made visible by the brackets.
QStringList describe(const AutorunSettings& s)
{
    QStringList lines;
    // A value is listed when any part of it was read, even a folder flag on an empty target, so
    // stray flags show up in comparisons.
    if (!s.autoplayTarget.isEmpty() || s.autoplayFolderFlag)
        lines << "open " + target(s.autoplayTarget, s.autoplayFolderFlag);
    if (!s.iconFile.isEmpty() || !s.iconIndex.isEmpty())
        lines << "icon [" + s.iconFile + "] index [" + s.iconIndex + "]";
    // Entries are numbered from 1 and listed only when name, target or flag is set; every entry
    // has an identifier, read or not, so an identifier alone does not count.
    for (size_t k = 0; k < s.entries.size(); ++k) {
        const ShortcutEntry& e = s.entries[k];
        if (!e.displayName.isEmpty() || !e.target.isEmpty() || e.folderFlag)
            lines << QString("entry %1 [%2] [%3] %4")
                         .arg(k + 1)
                         .arg(e.identifier, e.displayName, target(e.target, e.folderFlag));
    }
    return lines;
}

// Copies the five identifiers, one per entry slot, for comparison and for the duplicate check.
std::array<QString, 5> identifiersOf(const AutorunSettings& s)
{
    std::array<QString, 5> ids;
    for (size_t k = 0; k < ids.size(); ++k)
        ids[k] = s.entries[k].identifier;
    return ids;
}

// What holds for every file read: the window's switches, its root untouched, five distinct
// identifiers, and the unread entries empty.
void checkInvariants(const ReadAutorun& read)
{
    const AutorunSettings& s = read.settings;
    QVERIFY(s.autoplayOn && s.iconOn && s.shortcutsOn);
    QCOMPARE(s.rootFolder, AutorunSettings().rootFolder);
    const std::array<QString, 5> ids = identifiersOf(s);
    // On failure the message shows all five identifiers joined by bars.
    QVERIFY2(!hasDuplicateIdentifier(ids), qPrintable(QStringList(ids.begin(), ids.end()).join('|')));
    bool emptySeen = false;
    for (const ShortcutEntry& e : s.entries) {
        const bool empty = e.target.isEmpty();
        // A read entry has both a target and a display name, an unread one neither; emptySeen then
        // requires every entry after the first empty one to be empty too.
        QCOMPARE(e.displayName.isEmpty(), empty);
        QVERIFY(!e.identifier.isEmpty());
        QVERIFY(!(emptySeen && !empty)); // read entries come first
        emptySeen = emptySeen || empty;
    }
}

std::optional<ReadAutorun> readBytes(const QByteArray& bytes, const QString& root)
{
    // The refusal starts non-empty, so a read that succeeds without clearing it is seen: it is
    // warned about and returned as nullopt, which fails the caller's check.
    QString refusal = "not cleared";
    std::optional<ReadAutorun> result = readAutorun(bytes, root, refusal);
    if (result && !refusal.isEmpty())
        qWarning("refusal left set on success");
    return result && refusal.isEmpty() ? result : std::nullopt;
}

} // namespace

// Registered so data rows can carry these enums as column values.
Q_DECLARE_METATYPE(TargetStatus)
Q_DECLARE_METATYPE(AutorunFile::State)

class AutorunReaderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void readsTheFile_data();
    void readsTheFile();
    void refusesWhatIsNoCodePage932Text_data();
    void refusesWhatIsNoCodePage932Text();
    void targetsTheChooserRefusesAreNotLoaded_data();
    void targetsTheChooserRefusesAreNotLoaded();
    void emptyEntriesKeepDistinctIdentifiers_data();
    void emptyEntriesKeepDistinctIdentifiers();
    void readsBackWhatTheBuilderWrites();
    void largeAndHostileInputs_data();
    void largeAndHostileInputs();
    void mutatedFilesNeverBreakTheRules();
    void anEmptyRootLooksNothingUp();
    void theRootsFileInAnyLetterCase_data();
    void theRootsFileInAnyLetterCase();
    void aWriteKeepsWhatTheSettingsCannotHold_data();
    void aWriteKeepsWhatTheSettingsCannotHold();
    void aKeptSectionOfThousandsOfLines();

private:
    // Holds the disc tree for every test; QTemporaryDir removes it when the test object goes.
    QTemporaryDir m_dir;
    // Holds Setup.exe, アイコン.ico, Doc/Readme.txt, Data/, and what the chooser would refuse;
    // outside.exe lies beside it.
    QString m_root;
};

void AutorunReaderTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The root is a subfolder, so outside.exe can lie beside it, just above the root.
    m_root = m_dir.filePath("disc");
    touch(m_root + "/Setup.exe");
    touch(m_root + "/アイコン.ico");
    touch(m_root + "/Doc/Readme.txt");
    QVERIFY(QDir().mkpath(m_root + "/Data"));
    touch(m_dir.filePath("outside.exe"));

    // What a Linux folder may hold and a disc may not.
    QVERIFY(QFile::link(m_dir.path(), m_root + "/LinkOut"));
    // A relative link from inside the root to a file above it, whereas LinkOut links to the whole
    // temporary folder.
    QVERIFY(QFile::link("../outside.exe", m_root + "/link.exe"));
    // A link that stays inside the root, which the lookup must accept.
    QVERIFY(QFile::link("Data", m_root + "/LinkIn"));
    touch(m_root + "/Data/in.exe");
    // A folder literally named C: and another named host exist on the host, so those rows are
    // refused for their names, not because nothing is there.
    touch(m_root + "/C:/Windows/evil.exe");
    touch(m_root + "/host/share/x.exe");
    // These names exist on the host, so only the rule about names Windows cannot hold can reject
    // them.
    touch(m_root + "/CON.txt");
    touch(m_root + "/a.");
    // The FIFO is neither file nor folder; mkfifo must succeed, or the NotFileOrFolder row would
    // test nothing.
    QCOMPARE(::mkfifo(QFile::encodeName(m_root + "/pipe.exe").constData(), 0644), 0);
}

void AutorunReaderTest::readsTheFile_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("settings");
    // notKept lists, in file order, the lines that a write from the settings would not give back
    // as they stand; missing lists targets not found below m_root.
    QTest::addColumn<QStringList>("notKept");
    QTest::addColumn<QStringList>("missing");

    // The builder's own form reads back with nothing left out: Notepad and Explorer prefixes are
    // removed, and an Explorer target becomes a folder target, with the root as "\".
    QTest::addRow("what the builder writes")
        << "[Autorun]\r\nopen=Setup.exe\r\nicon=Setup.exe,1\r\nshell\\Menu1=説明書を読む\r\n"
           "shell\\Menu1\\command=Notepad Doc\\Readme.txt\r\nshell\\Menu2=ルートフォルダを表示\r\n"
           "shell\\Menu2\\command=Explorer \\\r\nshell\\Menu3=Data\\ を表示\r\nshell\\Menu3\\command=Explorer "
           "\\Data\\\r\n"
        << QStringList{"open [Setup.exe]", "icon [Setup.exe] index [1]",
                       "entry 1 [Menu1] [説明書を読む] [Doc\\Readme.txt]",
                       "entry 2 [Menu2] [ルートフォルダを表示] [\\] folder",
                       "entry 3 [Menu3] [Data\\ を表示] [Data\\] folder"}
        << QStringList() << QStringList();
    // Keys match in any letter case and blanks around = are dropped, but the display name keeps
    // its trailing blank; a program icon without index reads as index 0.
    QTest::addRow("LF only, letter case and blanks around =")
        << "[AUTORUN]\n  Open =  Notepad Doc\\Readme.txt\nICON\t= setup.EXE\n"
           "SHELL\\Go = Start it \n shell\\GO\\Command=Explorer \\Data\\\n"
        << QStringList{"open [Doc\\Readme.txt]", "icon [setup.EXE] index [0]",
                       "entry 1 [Go] [Start it ] [Data\\] folder"}
        << QStringList() << QStringList();
    // Blanks inside and around the header brackets are accepted, and the last line needs no line
    // end.
    QTest::addRow("blanks around the header, no line end at the end")
        << " [ Autorun ]\t\r\nopen=Explorer \\" << QStringList{"open [\\] folder"} << QStringList() << QStringList();
    // Characters whose trail byte is 5C must not be cut at that byte as if it were a separator;
    // the target is not on the disc, so it is also reported missing.
    QTest::addRow("trail byte 5C and the code page's own characters")
        << "[Autorun]\r\nshell\\表示=①～ﾌｧｲﾙ\r\nshell\\表示\\command=表示\\ソフト.exe\r\n"
        << QStringList{"entry 1 [表示] [①～ﾌｧｲﾙ] [表示\\ソフト.exe]"} << QStringList()
        << QStringList{"表示\\ソフト.exe"};

    // The prefix is dropped only when it is the one the builder would put before the rest,
    // in whatever letter case Windows reads it.
    QTest::addRow("launchers in other letter cases")
        << "[Autorun]\r\nopen=notepad Doc\\Readme.txt\r\nshell\\h=Help\r\nshell\\h\\command=WINHLP32 Doc\\x.HLP\r\n"
           "shell\\w=Doc\r\nshell\\w\\command=wRITE Doc\\x.rtf\r\nshell\\f=Folder\r\n"
           "shell\\f\\command=explorer \\Data\\\r\nshell\\r=Root\r\nshell\\r\\command=EXPLORER \\\r\n"
        << QStringList{"open [Doc\\Readme.txt]", "entry 1 [h] [Help] [Doc\\x.HLP]", "entry 2 [w] [Doc] [Doc\\x.rtf]",
                       "entry 3 [f] [Folder] [Data\\] folder", "entry 4 [r] [Root] [\\] folder"}
        << QStringList() << QStringList{"Doc\\x.HLP", "Doc\\x.rtf"};
    // A text file without the Notepad prefix still loads, but the line is not kept, since a write
    // would put the prefix before it.
    QTest::addRow("a text file without its prefix")
        << "[Autorun]\r\nopen=Doc\\Readme.txt\r\n"
        << QStringList{"open [Doc\\Readme.txt]"} << QStringList{"open=Doc\\Readme.txt"} << QStringList();
    // Notepad is removed only before a file it would open; before a program it stays in the
    // target, which then names nothing on the disc.
    QTest::addRow("Notepad before a program is part of the target")
        << "[Autorun]\r\nopen=Notepad Setup.exe\r\n"
        << QStringList{"open [Notepad Setup.exe]"} << QStringList() << QStringList{"Notepad Setup.exe"};
    QTest::addRow("Write before a text file is part of the target")
        << "[Autorun]\r\nopen=Write Doc\\Readme.txt\r\n"
        << QStringList{"open [Write Doc\\Readme.txt]"} << QStringList{"open=Write Doc\\Readme.txt"}
        << QStringList{"Write Doc\\Readme.txt"};
    // A name ending in a blank, which Windows cannot hold.
    QTest::addRow("prefix alone") << "[Autorun]\r\nopen=Winhlp32 \r\n"
                                  << QStringList() << QStringList{"open=Winhlp32 "} << QStringList();
    // Read as the name "Explorer " below the root, which Windows cannot hold.
    QTest::addRow("Explorer and two backslashes")
        << "[Autorun]\r\nopen=Explorer \\\\\r\n"
        << QStringList() << QStringList{"open=Explorer \\\\"} << QStringList();
    // Explorer before a target without a final backslash still makes a folder target; the Winhlp32
    // and Write targets load but are missing here.
    QTest::addRow("other launchers")
        << "[Autorun]\r\nshell\\h=Help\r\nshell\\h\\command=Winhlp32 Doc\\x.HLP\r\nshell\\w=Doc\r\n"
           "shell\\w\\command=Write Doc\\x.rtf\r\nshell\\f=Folder\r\nshell\\f\\command=Explorer \\Data\r\n"
        << QStringList{"entry 1 [h] [Help] [Doc\\x.HLP]", "entry 2 [w] [Doc] [Doc\\x.rtf]",
                       "entry 3 [f] [Folder] [Data] folder"}
        << QStringList() << QStringList{"Doc\\x.HLP", "Doc\\x.rtf"};

    // Each icon row holds a single icon line; a row not kept expects exactly that line in notKept
    // and no icon setting.
    const auto iconRow = [](const char* name, const QString& value, const QStringList& settings, bool kept) {
        const QString line = "icon=" + value;
        QTest::addRow("icon %s", name) << "[Autorun]\r\n" + line + "\r\n"
                                       << settings << (kept ? QStringList() : QStringList{line}) << QStringList();
    };
    iconRow("file", "アイコン.ico", {"icon [アイコン.ico] index []"}, true);
    // Without an index a program gets 0 and an icon file gets none, as "file" above shows.
    iconRow("program without index", "Setup.exe", {"icon [Setup.exe] index [0]"}, true);
    iconRow("index 0", "Setup.exe,0", {"icon [Setup.exe] index [0]"}, true);
    iconRow("index 0 on an icon file", "アイコン.ico,0", {"icon [アイコン.ico] index [0]"}, true);
    iconRow("index with blanks", "Setup.exe, 12 ", {"icon [Setup.exe] index [12]"}, true);
    iconRow("negative index: the group of that resource identifier", "Setup.exe, -3 ",
            {"icon [Setup.exe] index [-3]"}, true);
    // The index must fit in 32 bits and may carry a minus but not a plus, and a file name is
    // required before the comma.
    iconRow("index past 32 bits", "Setup.exe,4294967296", {}, false);
    iconRow("index with a plus", "Setup.exe,+3", {}, false);
    iconRow("index without file", ",3", {}, false);
    iconRow("empty", "", {}, false);
    // Without a valid index after it, a comma stays part of the file name.
    QTest::addRow("icon comma inside the name")
        << "[Autorun]\r\nicon=a,b.ico\r\n"
        << QStringList{"icon [a,b.ico] index []"} << QStringList() << QStringList{"a,b.ico"};
    // Only the text after the last comma is tried as an index, so a name may itself end in a comma
    // and digits.
    QTest::addRow("icon index 0 after a name ending in a comma and digits")
        << "[Autorun]\r\nicon=pic,12,0\r\n"
        << QStringList{"icon [pic,12] index [0]"} << QStringList() << QStringList{"pic,12"};
    QTest::addRow("icon comma inside the name and an index")
        << "[Autorun]\r\nicon=a,1.exe,2\r\n"
        << QStringList{"icon [a,1.exe] index [2]"} << QStringList() << QStringList{"a,1.exe"};

    // Keys the settings do not hold, comments and malformed lines go to notKept in file order,
    // while the open line after them is still read.
    QTest::addRow("keys the program does not write")
        << "[Autorun]\r\nlabel=ディスク\r\naction=インストール\r\nshellexecute=Setup.exe\r\nUseAutoPlay=1\r\n"
           "; a comment\r\nno equals sign\r\n=value\r\nopen\r\nshell=x\r\nopen=Setup.exe\r\n"
        << QStringList{"open [Setup.exe]"}
        << QStringList{"label=ディスク",
                       "action=インストール",
                       "shellexecute=Setup.exe",
                       "UseAutoPlay=1",
                       "; a comment",
                       "no equals sign",
                       "=value",
                       "open",
                       "shell=x"}
        << QStringList();
    // Only the first [Autorun] section, matched in any letter case, feeds the settings; lines
    // before it, other sections, [Autorun.Amd64] and a second [autorun] all land in notKept.
    QTest::addRow("lines before the header, other sections, a second [Autorun]")
        << "; by hand\r\nopen=before.exe\r\n\r\n[Autorun]\r\nopen=Setup.exe\r\n[DeviceInstall]\r\n"
           "DriverPath=drivers\r\n[autorun]\r\nicon=late.ico\r\n[Autorun.Amd64]\r\nopen=x64.exe\r\n"
        << QStringList{"open [Setup.exe]"}
        << QStringList{"; by hand", "open=before.exe", "[DeviceInstall]", "DriverPath=drivers",
                       "[autorun]", "icon=late.ico",   "[Autorun.Amd64]", "open=x64.exe"}
        << QStringList();
    // Keys are compared without letter case, so each later OPEN, icon, name or command line
    // repeats a key already read and is not kept.
    QTest::addRow("duplicate keys: the first stands")
        << "[Autorun]\r\nopen=Setup.exe\r\nOPEN=Other.exe\r\nicon=Setup.exe,1\r\nicon=Other.exe\r\nshell\\Menu1=A\r\n"
           "shell\\menu1=B\r\nshell\\Menu1\\command=Setup.exe\r\nSHELL\\MENU1\\COMMAND=Other.exe\r\n"
        << QStringList{"open [Setup.exe]", "icon [Setup.exe] index [1]", "entry 1 [Menu1] [A] [Setup.exe]"}
        << QStringList{"OPEN=Other.exe", "icon=Other.exe", "shell\\menu1=B", "SHELL\\MENU1\\COMMAND=Other.exe"}
        << QStringList();
    // An empty open line still claims the key, so the second is a repeat; since neither gives a
    // target, nothing is read.
    QTest::addRow("an empty first line hides the second")
        << "[Autorun]\r\nopen=\r\nopen=Setup.exe\r\n"
        << QStringList() << QStringList{"open=", "open=Setup.exe"} << QStringList();
    {
        // Six complete entries: the first five fill the array, and both lines of the sixth are not
        // kept.
        QString text = "[Autorun]\r\n";
        QStringList settings;
        for (int n = 1; n <= 6; ++n) {
            text += QString("shell\\M%1=名前%1\r\nshell\\M%1\\command=Setup.exe\r\n").arg(n);
            if (n <= 5)
                settings << QString("entry %1 [M%1] [名前%1] [Setup.exe]").arg(n);
        }
        QTest::addRow("a sixth entry") << text << settings
                                       << QStringList{"shell\\M6=名前6", "shell\\M6\\command=Setup.exe"}
                                       << QStringList();
    }
    // A and a are one verb, and the identifier is spelled as on the name line; B comes first, as
    // in the file, not as in the alphabet.
    QTest::addRow("entries in the order of their names")
        << "[Autorun]\r\nshell\\B\\command=Setup.exe\r\nshell\\A\\command=Explorer "
           "\\\r\nshell\\B=Bee\r\nshell\\a=Ay\r\n"
        << QStringList{"entry 1 [B] [Bee] [Setup.exe]", "entry 2 [a] [Ay] [\\] folder"} << QStringList()
        << QStringList();
    // An entry needs a non-empty verb, a non-empty name and a non-empty command; each half entry
    // or empty value is left out, and only ok is read.
    QTest::addRow("halves and empty values of entries")
        << "[Autorun]\r\nshell\\Lonely\\command=Setup.exe\r\nshell\\Nameless=名前だけ\r\nshell\\Empty=\r\n"
           "shell\\Empty\\command=Setup.exe\r\nshell\\NoCmd=x\r\nshell\\NoCmd\\command=\r\nshell\\=x\r\n"
           "shell\\\\command=y\r\nshell\\ok=OK\r\nshell\\ok\\command=Setup.exe\r\n"
        << QStringList{"entry 1 [ok] [OK] [Setup.exe]"}
        << QStringList{"shell\\Lonely\\command=Setup.exe",
                       "shell\\Nameless=名前だけ",
                       "shell\\Empty=",
                       "shell\\Empty\\command=Setup.exe",
                       "shell\\NoCmd=x",
                       "shell\\NoCmd\\command=",
                       "shell\\=x",
                       "shell\\\\command=y"}
        << QStringList();
    // As with open, a command without its Notepad prefix loads but is not kept as it stands.
    QTest::addRow("an entry's command without its prefix")
        << "[Autorun]\r\nshell\\R=Read\r\nshell\\R\\command=Doc\\Readme.txt\r\n"
        << QStringList{"entry 1 [R] [Read] [Doc\\Readme.txt]"} << QStringList{"shell\\R\\command=Doc\\Readme.txt"}
        << QStringList();
    // A CR without LF does not end a line, so the two keys form one line that yields no setting
    // and is kept out whole.
    QTest::addRow("a lone CR inside a line")
        << "[Autorun]\r\nopen=Setup.exe\ricon=Setup.exe\r\n"
        << QStringList() << QStringList{"open=Setup.exe\ricon=Setup.exe"} << QStringList();
    // Empty and blank input reads without refusal and gives no settings; without the header every
    // line is left out.
    QTest::addRow("empty file") << "" << QStringList() << QStringList() << QStringList();
    QTest::addRow("blank lines only") << "\r\n  \r\n\t\n\n \r\r\n" << QStringList() << QStringList() << QStringList();
    QTest::addRow("no [Autorun] header") << "open=Setup.exe\r\nicon=Setup.exe\r\n"
                                         << QStringList() << QStringList{"open=Setup.exe", "icon=Setup.exe"}
                                         << QStringList();

    // Targets are looked up below the root as the host names them, each reported once.
    QTest::addRow("targets that name nothing on the disc")
        << "[Autorun]\r\nopen=Gone.exe\r\nicon=Gone.exe\r\nshell\\a=A\r\nshell\\a\\command=Explorer "
           "\\Setup.exe\\\r\n"
           "shell\\b=B\r\nshell\\b\\command=Explorer "
           "\\Nothing\\\r\nshell\\c=C\r\nshell\\c\\command=Doc\\..\\Setup.exe\r\n"
           "shell\\d=D\r\nshell\\d\\command=\\Doc\\\\Readme.txt\r\n"
        << QStringList{"open [Gone.exe]",
                       "icon [Gone.exe] index [0]",
                       "entry 1 [a] [A] [Setup.exe\\] folder",
                       "entry 2 [b] [B] [Nothing\\] folder",
                       "entry 3 [c] [C] [Doc\\..\\Setup.exe]",
                       "entry 4 [d] [D] [\\Doc\\\\Readme.txt]"}
        << QStringList{"shell\\d\\command=\\Doc\\\\Readme.txt"} << QStringList{"Gone.exe", "Setup.exe\\", "Nothing\\"};
}

void AutorunReaderTest::readsTheFile()
{
    QFETCH(QString, text);
    QFETCH(QStringList, settings);
    QFETCH(QStringList, notKept);
    QFETCH(QStringList, missing);

    // Each row is read against the shared disc built in initTestCase.
    const std::optional<ReadAutorun> result = readBytes(cp932(text), m_root);
    QVERIFY(result.has_value());
    checkInvariants(*result);
    QCOMPARE(describe(result->settings), settings);
    QCOMPARE(result->notKept, notKept);
    QCOMPARE(result->missingTargets, missing);
}

void AutorunReaderTest::refusesWhatIsNoCodePage932Text_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Each row must be refused as a whole: no partial result is returned.
    const QByteArray start = "[Autorun]\r\nopen=";
    QTest::addRow("undefined byte") << start + QByteArray::fromHex("a0") + "\r\n";
    QTest::addRow("lead byte at the end") << start + QByteArray::fromHex("955c8e");
    QTest::addRow("lead byte before a line end") << start + QByteArray::fromHex("82") + "\r\n";
    QTest::addRow("NUL byte") << start + QByteArray(1, '\0') + "Setup.exe\r\n";
    QTest::addRow("UTF-16 with its mark") << QByteArray::fromHex("fffe5b0041007500");
    QTest::addRow("UTF-8 that cuts a two-byte character") << start + QString("説明").toUtf8() + "\r\n";
    // The limit counts bytes, so one byte more refuses even plain ASCII.
    QTest::addRow("one byte too many") << QByteArray(AutorunReadLimit + 1, 'a');
}

void AutorunReaderTest::refusesWhatIsNoCodePage932Text()
{
    QFETCH(QByteArray, bytes);
    QString refusal;
    QVERIFY(!readAutorun(bytes, m_root, refusal).has_value());
    QVERIFY(!refusal.isEmpty());
    // Every refusal is a message for the user and must contain this phrase.
    QVERIFY(refusal.contains("読み込めません"));
}

void AutorunReaderTest::targetsTheChooserRefusesAreNotLoaded_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<TargetStatus>("status");
    // Each row pairs a target with the status the lookup must give; only statuses that isUsable
    // accepts load the target.
    QTest::addRow("in the root") << "Setup.exe" << TargetStatus::Found;
    QTest::addRow("through a link that stays inside") << "LinkIn\\in.exe" << TargetStatus::Found;
    QTest::addRow("up and down again") << "Doc\\..\\Setup.exe" << TargetStatus::Found;
    QTest::addRow("above the root") << "..\\outside.exe" << TargetStatus::AboveRoot;
    QTest::addRow("far above the root") << "..\\..\\outside\\x.exe" << TargetStatus::AboveRoot;
    QTest::addRow("down, then above the root") << "Doc\\..\\..\\outside.exe" << TargetStatus::AboveRoot;
    QTest::addRow("a network path") << "\\\\host\\share\\x.exe" << TargetStatus::AboveRoot;
    QTest::addRow("through a link to a folder outside") << "LinkOut\\outside.exe" << TargetStatus::LinkOutOfRoot;
    QTest::addRow("a link to a file outside") << "link.exe" << TargetStatus::LinkOutOfRoot;
    QTest::addRow("a drive letter") << "C:\\Windows\\evil.exe" << TargetStatus::NameNotOnWindows;
    QTest::addRow("a device name") << "CON.txt" << TargetStatus::NameNotOnWindows;
    QTest::addRow("a name ending in a dot") << "a." << TargetStatus::NameNotOnWindows;
    // A bad name is refused even if a later .. climbs back into the root.
    QTest::addRow("a bad name later climbed out of") << "C:\\..\\Setup.exe" << TargetStatus::NameNotOnWindows;
    QTest::addRow("a named pipe") << "pipe.exe" << TargetStatus::NotFileOrFolder;
    QTest::addRow("not there") << "Doc\\Gone.txt" << TargetStatus::Missing;
}

// Read as the open line, the icon and an entry: a target the chooser would refuse is not
// loaded anywhere, and is reported once with why.
void AutorunReaderTest::targetsTheChooserRefusesAreNotLoaded()
{
    QFETCH(QString, target);
    QFETCH(TargetStatus, status);
    // The same target is named by open, by icon and by both lines of one entry.
    const QString text = "[Autorun]\r\nopen=" + target + "\r\nicon=" + target
        + "\r\nshell\\a=A\r\nshell\\a\\command=" + target + "\r\n";
    const std::optional<ReadAutorun> result = readBytes(cp932(text), m_root);
    QVERIFY(result.has_value());
    checkInvariants(*result);
    const AutorunSettings& s = result->settings;
    const bool loaded = isUsable(status);
    QCOMPARE(s.autoplayTarget, loaded ? target : QString());
    QCOMPARE(s.iconFile, loaded ? target : QString());
    QCOMPARE(s.entries[0].target, loaded ? target : QString());
    // A missing target is listed once even though three lines name it.
    QCOMPARE(result->missingTargets, status == TargetStatus::Missing ? QStringList{target} : QStringList());
    QCOMPARE(result->unusableTargets.size(), loaded ? 0 : 1);
    if (!loaded) {
        QCOMPARE(result->unusableTargets[0].target, target);
        QCOMPARE(result->unusableTargets[0].status, status);
        QVERIFY(!reasonTargetIsUnusable(status).isEmpty());
        // All four lines naming a refused target are left out: open, icon and the entry's name and
        // command.
        QCOMPARE(result->notKept.size(), 4);
    }
}

void AutorunReaderTest::emptyEntriesKeepDistinctIdentifiers_data()
{
    QTest::addColumn<QStringList>("readIdentifiers");
    QTest::addColumn<QStringList>("identifiers");
    // An unread slot keeps its own MenuN (N being slot plus 1) when no read identifier equals it
    // without regard to letter case, else it takes the lowest free MenuN.
    QTest::addRow("none read") << QStringList() << QStringList{"Menu1", "Menu2", "Menu3", "Menu4", "Menu5"};
    QTest::addRow("own identifiers") << QStringList{"Go", "説明"}
                                     << QStringList{"Go", "説明", "Menu3", "Menu4", "Menu5"};
    // menu3 read into slot 1 matches Menu3 without regard to case, so slot 3 falls back to the
    // lowest free Menu1.
    QTest::addRow("a later design identifier taken")
        << QStringList{"menu3"} << QStringList{"menu3", "Menu2", "Menu1", "Menu4", "Menu5"};
    QTest::addRow("design identifiers swapped")
        << QStringList{"Menu2", "MENU1"} << QStringList{"Menu2", "MENU1", "Menu3", "Menu4", "Menu5"};
    QTest::addRow("the first free ones") << QStringList{"Menu5", "Menu4", "Menu3"}
                                         << QStringList{"Menu5", "Menu4", "Menu3", "Menu1", "Menu2"};
    QTest::addRow("full-width letters fold too")
        << QStringList{"ＭＥＮＵ２"} << QStringList{"ＭＥＮＵ２", "Menu2", "Menu3", "Menu4", "Menu5"};
}

void AutorunReaderTest::emptyEntriesKeepDistinctIdentifiers()
{
    QFETCH(QStringList, readIdentifiers);
    QFETCH(QStringList, identifiers);
    QString text = "[Autorun]\r\n";
    for (const QString& id : readIdentifiers)
        text += "shell\\" + id + "=x\r\nshell\\" + id + "\\command=Setup.exe\r\n";
    const std::optional<ReadAutorun> result = readBytes(cp932(text), m_root);
    QVERIFY(result.has_value());
    checkInvariants(*result);
    const std::array<QString, 5> ids = identifiersOf(result->settings);
    QCOMPARE(QStringList(ids.begin(), ids.end()), identifiers);
}

namespace {

// Settings as the window holds them: chooser-made targets, distinct identifiers, code page 932.
class SettingsGenerator {
public:
    // The same seed gives the same settings, so a failing case number can be replayed.
    explicit SettingsGenerator(quint32 seed)
        : m_random(seed)
    {
    }

    // Draws one settings value: switches on four times in five, targets in the chooser's forms,
    // and five identifiers that are distinct after case folding.
    AutorunSettings next()
    {
        AutorunSettings s;
        s.autoplayOn = chance(4, 5);
        s.iconOn = chance(4, 5);
        s.shortcutsOn = chance(4, 5);
        if (chance(3, 4))
            std::tie(s.autoplayTarget, s.autoplayFolderFlag) = anyTarget();
        if (chance(3, 4)) {
            const bool program = chance(1, 2);
            s.iconFile = file(program ? pick({".exe", ".EXE", ".Exe"}) : pick({".ico", ".ICO"}));
            // Only program icons get an index, among them empty, 0 and 007, to test how the
            // written index reads back.
            s.iconIndex = program ? pick({"", "0", "1", "2", "12", "105", "007"}) : QString();
        }
        QSet<QString> folded;
        for (ShortcutEntry& e : s.entries) {
            // Draws again until the case-folded identifier is new, so at most one empty identifier
            // appears among the five.
            do
                e.identifier = identifier();
            while (folded.contains(e.identifier.toCaseFolded()));
            folded.insert(e.identifier.toCaseFolded());
            if (chance(4, 5))
                e.displayName = displayName();
            if (chance(4, 5))
                std::tie(e.target, e.folderFlag) = anyTarget();
        }
        return s;
    }

private:
    // True with probability n / of.
    bool chance(int n, int of) { return int(m_random.bounded(of)) < n; }
    QString pick(const QStringList& list) { return list[int(m_random.bounded(int(list.size())))]; }

    // Names with no dot, so that a folder never takes a file's name.
    QString name()
    {
        return pick({"Setup", "説明書", "Read Me", "ﾃﾞｰﾀ", "表示", "①～", "髙橋", "ソフト 2", "a,b", "Data", "data"});
    }
    // One or more names, each followed by a backslash, the form of a folder target.
    QString folderPath()
    {
        QString path = name() + "\\";
        while (chance(1, 3))
            path += name() + "\\";
        return path;
    }
    // Half the files lie below a folder.
    QString file(const QString& extension) { return (chance(1, 2) ? folderPath() : QString()) + name() + extension; }
    // The root is chosen 1/8 of the time and a folder 7/32 (a quarter of the rest); the remaining
    // 21/32 are files, with extensions of every launcher kind.
    std::pair<QString, bool> anyTarget()
    {
        if (chance(1, 8))
            return {"\\", true};
        if (chance(1, 4))
            return {folderPath(), true};
        return {file(pick({".exe", ".txt", ".Txt", ".hlp", ".DOC", ".wri", ".rtf", ".html", ".ico", ".bat", ".docx"})),
                false};
    }
    // One identifier in ten is empty, which the builder leaves out; the others include a leading
    // blank and a backslash.
    QString identifier()
    {
        if (chance(1, 10))
            return QString();
        return pick({"Menu", "menu", "説明", "ｲﾝｽﾄｰﾙ", "Open Me", " lead", "a\\b", "MENU"})
            + QString::number(m_random.bounded(8));
    }
    // Names include =, a doubled blank, and one time in five a trailing blank.
    QString displayName()
    {
        QString text = pick({"説明書を読む", "ルートフォルダを表示", "Data\\ を表示", "a=b", "①～", "Read  me"});
        if (chance(1, 3))
            text += " " + pick({"です", "ﾃｽﾄ", "表"});
        if (chance(1, 5))
            text += " ";
        return text;
    }

    QRandomGenerator m_random;
};

// The targets this test expects in the file: a switch must be on, and an entry needs target, name
// and identifier. A target named twice is listed twice.
QStringList targetsTheBuilderWrites(const AutorunSettings& s)
{
    QStringList targets;
    if (s.autoplayOn && !s.autoplayTarget.isEmpty())
        targets << s.autoplayTarget;
    if (s.iconOn && !s.iconFile.isEmpty())
        targets << s.iconFile;
    for (const ShortcutEntry& e : s.entries) {
        if (s.shortcutsOn && !e.target.isEmpty() && !e.displayName.isEmpty() && !e.identifier.isEmpty())
            targets << e.target;
    }
    return targets;
}

// A folder target's final backslash becomes a final slash, which mkpath accepts.
QString hostPath(const QString& root, const QString& target) { return root + "/" + QString(target).replace('\\', '/'); }

} // namespace

namespace {

// Whether target names something in a tree of the created targets, each name found as Windows
// finds it on a disc: the exact spelling first, else the first twin in other letter case by
// exact name. A folder exists also when something was created inside it.
bool foundAmong(const QString& target, const QStringList& created)
{
    // Every prefix of a created path becomes an entry: "Doc\a.txt" gives "Doc" and "Doc\a.txt".
    QSet<QString> entries;
    for (const QString& c : created) {
        QString path;
        for (const QString& name : c.split('\\', Qt::SkipEmptyParts))
            entries.insert(path += (path.isEmpty() ? "" : "\\") + name);
    }
    QString path;
    // Empty parts are skipped, so "\" and final backslashes add no step, and the root itself is
    // always found.
    for (const QString& name : target.split('\\', Qt::SkipEmptyParts)) {
        const QString prefix = path.isEmpty() ? QString() : path + '\\';
        if (entries.contains(prefix + name)) {
            path = prefix + name;
            continue;
        }
        QString twin;
        // Of several twins directly below the path, the smallest string wins.
        for (const QString& e : entries) {
            const QString own = e.mid(prefix.size());
            if (e.startsWith(prefix) && !own.contains('\\') && own.toCaseFolded() == name.toCaseFolded()
                && (twin.isEmpty() || e < twin))
                twin = e;
        }
        if (twin.isEmpty())
            return false;
        path = twin;
    }
    return true;
}

} // namespace

void AutorunReaderTest::readsBackWhatTheBuilderWrites()
{
    // A fixed seed makes the 500 cases the same on every run.
    SettingsGenerator generator(20240611);
    int someFound = 0;
    int someMissing = 0;
    for (int n = 0; n < 500; ++n) {
        const AutorunSettings s = generator.next();
        const QStringList lines = buildAutorunText(s);
        // The case number and the written text go into every failure message.
        const QString context = QString("case %1:\n%2").arg(n).arg(autorunTextAsString(lines));

        // Every other case gets a disc of its own on which about half the targets exist.
        const QString root = m_dir.filePath(QString("case%1").arg(n));
        QVERIFY(QDir().mkpath(root));
        // The root counts as created, since its folder always exists.
        QStringList created{"\\"};
        if (n % 2 == 0) {
            // Seeding by n makes each case's choice of created targets reproducible; about half
            // are skipped, and a repeated target is created once.
            QRandomGenerator pickCreated(n);
            for (const QString& t : targetsTheBuilderWrites(s)) {
                if (created.contains(t) || pickCreated.bounded(2) == 0)
                    continue;
                // Folder targets end in a backslash and are made as folders, the rest as files.
                if (t.endsWith('\\'))
                    QVERIFY(QDir().mkpath(hostPath(root, t)));
                else
                    touch(hostPath(root, t));
                created << t;
            }
        }
        QStringList missing;
        // The expected missing list: each written target not found among those created, once, in
        // first-seen order.
        for (const QString& t : targetsTheBuilderWrites(s)) {
            if (!foundAmong(t, created) && !missing.contains(t))
                missing << t;
        }
        someFound += int(targetsTheBuilderWrites(s).size() - missing.size());
        someMissing += int(missing.size());

        const std::optional<ReadAutorun> result = readBytes(cp932(autorunTextAsString(lines)), root);
        QVERIFY2(result.has_value(), qPrintable(context));
        checkInvariants(*result);
        const AutorunSettings& r = result->settings;
        // Settings read back must build exactly the same lines, and no line of the file may be
        // left out.
        QVERIFY2(buildAutorunText(r) == lines, qPrintable(context + autorunTextAsString(buildAutorunText(r))));
        QVERIFY2(result->notKept.isEmpty(), qPrintable(context + result->notKept.join('\n')));
        QVERIFY2(result->missingTargets == missing, qPrintable(context + result->missingTargets.join('\n')));

        // A target the builder did not write, because of its switch or an empty value, must read
        // back empty.
        if (s.autoplayOn && !s.autoplayTarget.isEmpty()) {
            QCOMPARE(r.autoplayTarget, s.autoplayTarget);
            QCOMPARE(r.autoplayFolderFlag, s.autoplayFolderFlag);
        } else {
            QVERIFY(r.autoplayTarget.isEmpty());
        }
        if (s.iconOn && !s.iconFile.isEmpty()) {
            QCOMPARE(r.iconFile, s.iconFile);
            // An index of 0 or none is not written; on reading, a program then gets "0" and an
            // icon file nothing. So Setup.exe with "" reads as "0", while "007" reads back as
            // "007".
            const bool indexWritten = !s.iconIndex.isEmpty() && s.iconIndex != "0";
            const bool program = s.iconFile.endsWith(".exe", Qt::CaseInsensitive);
            QCOMPARE(r.iconIndex, indexWritten ? s.iconIndex : program ? QString("0") : QString());
        } else {
            QVERIFY(r.iconFile.isEmpty());
        }
        // Written entries fill the first slots in order, skipping those the builder left out.
        size_t k = 0;
        for (const ShortcutEntry& e : s.entries) {
            if (!s.shortcutsOn || e.target.isEmpty() || e.displayName.isEmpty() || e.identifier.isEmpty())
                continue;
            QVERIFY2(k < r.entries.size(), qPrintable(context));
            QCOMPARE(r.entries[k].displayName, e.displayName);
            QCOMPARE(r.entries[k].identifier, e.identifier);
            QCOMPARE(r.entries[k].target, e.target);
            QCOMPARE(r.entries[k].folderFlag, e.folderFlag);
            ++k;
        }
        // After them the next slot, if there is one, must be empty.
        QVERIFY(k == r.entries.size() || r.entries[k].target.isEmpty());
    }
    // Both sides of the lookup were tried many times.
    QVERIFY2(someFound > 200 && someMissing > 200,
             qPrintable(QString("%1 found, %2 missing").arg(someFound).arg(someMissing)));
}

void AutorunReaderTest::largeAndHostileInputs_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("refused");
    // entries is the expected number of filled entries, or -1 where only the invariants are
    // checked.
    QTest::addColumn<int>("entries");

    QRandomGenerator random(932);
    const auto randomBytes = [&](qsizetype size) {
        QByteArray bytes(size, Qt::Uninitialized);
        random.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
        return bytes;
    };
    // Random bytes are refused at any size, including exactly the largest size read.
    QTest::addRow("100 MB of random bytes") << randomBytes(100 * 1024 * 1024) << true << 0;
    QTest::addRow("random bytes of the largest size read") << randomBytes(AutorunReadLimit) << true << 0;

    const QByteArray longName = cp932(QString("表").repeated(100000));
    // A name and a command of 100,000 characters each are read as one entry.
    QTest::addRow("a line of 100,000 characters")
        << "[Autorun]\r\nshell\\Long=" + longName + "\r\nshell\\Long\\command=" + longName + ".exe\r\n"
        << false << 1;
    // Each of these once took minutes: the host path was built again for every part.
    QTest::addRow("a target climbing out 349,500 times") << "[Autorun]\r\nopen=" + QByteArray("..\\").repeated(349500)
            + "x.exe\r\n" << false << 0;
    // These targets climb, descend and nest to great depth; each must be read without refusal and
    // within the time limit.
    QTest::addRow("a target going down and up 170,000 times")
        << "[Autorun]\r\nopen=" + QByteArray("a\\..\\").repeated(170000) + "Setup.exe\r\n"
        << false << 0;
    QTest::addRow("a target 500,000 folders deep") << "[Autorun]\r\nopen=" + QByteArray("a\\").repeated(500000)
            + "x.exe\r\n" << false << 0;
    // A line of backslashes after the Explorer prefix is read without refusal and gives no entry.
    QTest::addRow("a line of 100,000 backslashes") << "[Autorun]\r\nopen=Explorer \\" + QByteArray(100000, '\\')
            + "\r\n" << false << 0;
    {
        // Only five of the thousand entries fit.
        QByteArray text = "[Autorun]\r\n";
        for (int n = 0; n < 1000; ++n)
            text += QString("shell\\M%1=x\r\nshell\\M%1\\command=Setup.exe\r\n").arg(n).toLatin1();
        QTest::addRow("a thousand entries") << text << false << 5;
    }
    {
        QByteArray text = "[Autorun]\n";
        // Adds short lines up to the limit, never past it.
        while (text.size() + 4 <= AutorunReadLimit)
            text += "a=\n\n";
        QTest::addRow("the largest size read in short lines") << text << false << 0;
    }
    {
        QByteArray text = "[Autorun]\n";
        // Names without commands never become entries, however many there are.
        for (int n = 0; text.size() < AutorunReadLimit - 64; ++n)
            text += "shell\\" + QByteArray::number(n) + "=x\n";
        QTest::addRow("many names without commands") << text << false << 0;
    }
    {
        // Random lines of the characters that matter to the reader.
        QByteArray text;
        // Brackets, =, backslashes, commas, blanks, line ends and key fragments, the characters
        // the reader splits and matches on.
        const QByteArray alphabet = "[]=\\, \t\r\nabcOPENICONSHELLcommand.exetxt0123-";
        while (text.size() < AutorunReadLimit)
            text += alphabet[random.bounded(int(alphabet.size()))];
        // -1, since random text may form any number of entries.
        QTest::addRow("random text of the largest size read") << text << false << -1;
    }
}

void AutorunReaderTest::largeAndHostileInputs()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, refused);
    QFETCH(int, entries);

    QElapsedTimer timer;
    timer.start();
    QString refusal;
    // The timer covers only the read.
    const std::optional<ReadAutorun> result = readAutorun(bytes, m_root, refusal);
    // Only an absurd time fails: the machine is shared.
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString("%1 ms").arg(timer.elapsed())));

    // A result and a refusal exclude each other: a refused input gives no result and a non-empty
    // message, any other the reverse.
    QCOMPARE(!result.has_value(), refused);
    QCOMPARE(refusal.isEmpty(), !refused);
    if (!result)
        return;
    checkInvariants(*result);
    if (entries >= 0) {
        const auto filled = std::count_if(result->settings.entries.begin(), result->settings.entries.end(),
                                          [](const ShortcutEntry& e) { return !e.target.isEmpty(); });
        QCOMPARE(int(filled), entries);
    }
}

void AutorunReaderTest::mutatedFilesNeverBreakTheRules()
{
    // A seed in the builder's form, with a Notepad launcher and a root folder entry.
    const QByteArray seed = cp932("[Autorun]\r\nopen=Setup.exe\r\nicon=Setup.exe,1\r\nshell\\Menu1=説明書を読む\r\n"
                                  "shell\\Menu1\\command=Notepad Doc\\Readme.txt\r\nshell\\Menu2=表示\r\n"
                                  "shell\\Menu2\\command=Explorer \\\r\n");
    // The characters the parser splits on, plus four raw bytes given in hex.
    const QByteArray alphabet = "[]=\\,\r\n \tMmOoSs0-" + QByteArray::fromHex("955c8e81");
    QRandomGenerator random(5);
    int readCount = 0;
    for (int n = 0; n < 3000; ++n) {
        QByteArray bytes = seed;
        // One to six edits per case: insert a byte, remove up to eight, or replace one; at may
        // equal the size, where replacing is skipped.
        for (int edits = 1 + int(random.bounded(6)); edits > 0; --edits) {
            const int at = int(random.bounded(int(bytes.size()) + 1));
            const char c = alphabet[random.bounded(int(alphabet.size()))];
            switch (random.bounded(3)) {
            case 0:
                bytes.insert(at, c);
                break;
            case 1:
                bytes.remove(at, 1 + int(random.bounded(8)));
                break;
            default:
                if (at < bytes.size())
                    bytes[at] = c;
            }
        }
        QString refusal;
        const std::optional<ReadAutorun> result = readAutorun(bytes, m_root, refusal);
        // Exactly one of a result and a refusal.
        QVERIFY(result.has_value() != !refusal.isEmpty());
        if (!result)
            continue;
        ++readCount;
        checkInvariants(*result);
        // What is not kept is lines of the file as they stand.
        const QStringList lines = sys::fromCp932(bytes)->split('\n');
        // The text is split on LF only, so a line may still end in CR, and both forms are
        // accepted.
        for (const QString& line : result->notKept)
            QVERIFY(lines.contains(line) || lines.contains(line + '\r'));
        // What is read survives a write and a read again unchanged.
        const QStringList written = buildAutorunText(result->settings);
        // Whatever a mutated file yields must build, read back to the same values and leave
        // nothing out.
        const std::optional<ReadAutorun> again = readBytes(cp932(autorunTextAsString(written)), m_root);
        QVERIFY(again.has_value());
        QCOMPARE(describe(again->settings), describe(result->settings));
        QCOMPARE(identifiersOf(again->settings), identifiersOf(result->settings));
        QVERIFY(again->notKept.isEmpty());
    }
    // Most mutations must still read, or the loop would mainly have tested refusal.
    QVERIFY2(readCount > 1000, qPrintable(QString::number(readCount)));
}

// Without a root, as for an Autorun.inf taken from a disc image: the text alone decides.
void AutorunReaderTest::anEmptyRootLooksNothingUp()
{
    // With an empty root the link and the pipe load and count as missing, while the target above
    // the root and the device name are still refused by their text alone.
    const QString text = "[Autorun]\r\nopen=LinkOut\\outside.exe\r\nicon=..\\outside.exe\r\nshell\\a=A\r\n"
                         "shell\\a\\command=pipe.exe\r\nshell\\b=B\r\nshell\\b\\command=CON.txt\r\n";
    const std::optional<ReadAutorun> result = readBytes(cp932(text), QString());
    QVERIFY(result.has_value());
    QCOMPARE(result->settings.autoplayTarget, QString("LinkOut\\outside.exe"));
    QCOMPARE(result->settings.entries[0].target, QString("pipe.exe"));
    // Without a root, every loaded target counts as missing.
    QCOMPARE(result->missingTargets, QStringList({"LinkOut\\outside.exe", "pipe.exe"}));
    QCOMPARE(result->unusableTargets.size(), 2);
    QCOMPARE(result->unusableTargets[0].status, TargetStatus::AboveRoot);
    QCOMPARE(result->unusableTargets[1].status, TargetStatus::NameNotOnWindows);
}

void AutorunReaderTest::theRootsFileInAnyLetterCase_data()
{
    QTest::addColumn<QStringList>("names"); // files written with the worked example; "link" a link to one
    QTest::addColumn<AutorunFile::State>("state");
    QTest::addColumn<QString>("name");
    QTest::addRow("as written") << QStringList{"Autorun.inf"} << AutorunFile::State::Read << "Autorun.inf";
    QTest::addRow("capitals") << QStringList{"AUTORUN.INF"} << AutorunFile::State::Read << "AUTORUN.INF";
    QTest::addRow("of twins, the first on the disc")
        << QStringList{"Autorun.inf", "AUTORUN.INF"} << AutorunFile::State::Read << "AUTORUN.INF";
    QTest::addRow("none") << QStringList{"Autorun.txt"} << AutorunFile::State::None << "";
    // "link" makes AUTORUN.INF a link to names[0]; the root's file is then reported as not a file,
    // under that name.
    QTest::addRow("a link inside the root")
        << QStringList{"real.inf", "link"} << AutorunFile::State::NotAFile << "AUTORUN.INF";
    QTest::addRow("of twins, the first on the disc is a link")
        << QStringList{"autorun.INF", "link"} << AutorunFile::State::NotAFile << "AUTORUN.INF";
}

// The root's Autorun.inf as Windows finds it; a link is never read, wherever it leads.
void AutorunReaderTest::theRootsFileInAnyLetterCase()
{
    QFETCH(QStringList, names);
    QFETCH(AutorunFile::State, state);
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString root = dir.filePath("disc");
    // The disc holds setup.exe in small letters, while the file names SETUP.EXE.
    touch(root + "/setup.exe");
    const QByteArray text = "[AUTORUN]\r\nOPEN=SETUP.EXE\r\nICON=SETUP.EXE,1\r\n";
    for (const QString& n : names) {
        // The link always points at names[0], by absolute path inside the root.
        if (n == "link")
            QVERIFY(QFile::link(root + "/" + names[0], root + "/AUTORUN.INF"));
        else
            writeFile(root + "/" + n, text);
    }
    const AutorunFile file = readAutorunIn(root);
    QCOMPARE(file.state(), state);
    QCOMPARE(file.name, name);
    // read() gives a result only in the Read state.
    QCOMPARE(file.read() != nullptr, state == AutorunFile::State::Read);
    if (!file.read())
        return;
    // The bytes are kept exactly as on the disc.
    QCOMPARE(file.bytes, text);
    // The text stays as written; the target is found in the root all the same.
    QCOMPARE(file.read()->settings.autoplayTarget, QString("SETUP.EXE"));
    QCOMPARE(file.read()->settings.iconFile, QString("SETUP.EXE"));
    QCOMPARE(file.read()->settings.iconIndex, QString("1"));
    QVERIFY(file.read()->missingTargets.isEmpty());
    QVERIFY(file.read()->unusableTargets.isEmpty());
}

namespace {

// Short labels for the dropped column; "?" covers a value outside the enum.
QString reasonName(DropReason reason)
{
    switch (reason) {
    case DropReason::SameKey:
        return "same key";
    case DropReason::NoSetting:
        return "no setting";
    case DropReason::TargetUnusable:
        return "unusable target";
    case DropReason::Rewritten:
        return "rewritten";
    case DropReason::LoneCarriageReturn:
        return "lone CR";
    }
    return "?";
}

// Each dropped line followed by its reason in brackets, the form the dropped column uses.
QStringList describe(const QList<DroppedLine>& dropped)
{
    QStringList lines;
    for (const DroppedLine& d : dropped)
        lines << d.line + " (" + reasonName(d.reason) + ")";
    return lines;
}

} // namespace

// Files as people write them, read and written again: the lines the settings cannot hold come
// back byte for byte in their sections, after the settings' own lines, which are as always.
void AutorunReaderTest::aWriteKeepsWhatTheSettingsCannotHold_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QStringList>("dropped");
    // autorunAgain is whether the reader met a second [Autorun] header.
    QTest::addColumn<bool>("autorunAgain");

    // The header becomes [Autorun], the settings' lines come first in the builder's order, and the
    // section's other lines follow in file order; the comment before the header stays before it.
    QTest::addRow("label, shellexecute, UseAutoPlay and comments, in small letters")
        << cp932("; Catalogue 2004\r\n[autorun]\r\nopen=Setup.exe\r\nlabel=カタログ 2004\r\nicon=Setup.exe,1\r\n"
                 "shellexecute=Doc\\Readme.txt\r\nUseAutoPlay=1\r\n; the menu\r\nshell\\Menu1=説明書を読む\r\n"
                 "shell\\Menu1\\command=Notepad Doc\\Readme.txt\r\n")
        << cp932("; Catalogue 2004\r\n[Autorun]\r\nopen=Setup.exe\r\nicon=Setup.exe,1\r\nshell\\Menu1=説明書を読む\r\n"
                 "shell\\Menu1\\command=Notepad Doc\\Readme.txt\r\nlabel=カタログ 2004\r\n"
                 "shellexecute=Doc\\Readme.txt\r\nUseAutoPlay=1\r\n; the menu\r\n")
        << QStringList() << false;
    // The [Autorun] section is written first; the Amd64 section, the blank lines and the later
    // sections follow unchanged. Unmodelled keys keep their capitals, and the second OPEN is
    // dropped.
    QTest::addRow("capitals, [AutoRun.Amd64] first, [Content], blank lines, a second open=")
        << cp932("[AutoRun.Amd64]\r\nOPEN=SETUP64.EXE\r\nICON=SETUP.EXE\r\n\r\n[AUTORUN]\r\nOPEN=SETUP.EXE\r\n"
                 "OPEN=OTHER.EXE\r\nICON=SETUP.EXE\r\nLABEL=DISC\r\nACTION=Install the catalogue\r\n\r\n"
                 "[Content]\r\nMusicFiles=false\r\nPictureFiles=true\r\n[IgnoreContentPaths]\r\n\\Data\r\n")
        << cp932("[Autorun]\r\nopen=SETUP.EXE\r\nicon=SETUP.EXE\r\nLABEL=DISC\r\nACTION=Install the catalogue\r\n\r\n"
                 "[AutoRun.Amd64]\r\nOPEN=SETUP64.EXE\r\nICON=SETUP.EXE\r\n\r\n[Content]\r\nMusicFiles=false\r\n"
                 "PictureFiles=true\r\n[IgnoreContentPaths]\r\n\\Data\r\n")
        << QStringList{"OPEN=OTHER.EXE (same key)"} << false;
    // Below a verb an entry writes, the entry's lines stand; a half entry of another verb stays.
    QTest::addRow("a default verb, a verb read twice, a command without a name")
        << cp932("[autorun]\r\nshell=readme\r\nshell\\readme=Read me\r\nshell\\readme\\command=Notepad "
                 "Doc\\Readme.txt\r\n"
                 "shell\\README\\command=Notepad Other.txt\r\nshell\\ReadMe\\DefaultIcon=Setup.exe\r\n"
                 "shell\\lonely\\command=Setup.exe\r\n")
        << cp932("[Autorun]\r\nshell\\readme=Read me\r\nshell\\readme\\command=Notepad Doc\\Readme.txt\r\n"
                 "shell=readme\r\nshell\\lonely\\command=Setup.exe\r\n")
        << QStringList{"shell\\README\\command=Notepad Other.txt (same key)",
                       "shell\\ReadMe\\DefaultIcon=Setup.exe (same key)"}
        << false;
    // The sixth entry's lines are kept, not dropped, so the file comes back whole.
    QTest::addRow("a sixth entry is kept")
        << cp932(
               "[autorun]\r\nshell\\a=A\r\nshell\\a\\command=Setup.exe\r\nshell\\b=B\r\nshell\\b\\command=Setup.exe\r\n"
               "shell\\c=C\r\nshell\\c\\command=Setup.exe\r\nshell\\d=D\r\nshell\\d\\command=Setup.exe\r\n"
               "shell\\e=E\r\nshell\\e\\command=Setup.exe\r\nshell\\f=F\r\nshell\\f\\command=Setup.exe\r\n")
        << cp932(
               "[Autorun]\r\nshell\\a=A\r\nshell\\a\\command=Setup.exe\r\nshell\\b=B\r\nshell\\b\\command=Setup.exe\r\n"
               "shell\\c=C\r\nshell\\c\\command=Setup.exe\r\nshell\\d=D\r\nshell\\d\\command=Setup.exe\r\n"
               "shell\\e=E\r\nshell\\e\\command=Setup.exe\r\nshell\\f=F\r\nshell\\f\\command=Setup.exe\r\n")
        << QStringList() << false;
    // With no [Autorun] section, an empty one is written first.
    QTest::addRow("the only section is [AutoRun.Amd64]")
        << cp932("[AutoRun.Amd64]\r\nopen=Setup.exe\r\nicon=Setup.exe\r\n")
        << cp932("[Autorun]\r\n[AutoRun.Amd64]\r\nopen=Setup.exe\r\nicon=Setup.exe\r\n") << QStringList() << false;
    // The second header and its lines are kept as they stand, and autorunAgain is set.
    QTest::addRow("[autorun] twice: the first holds")
        << cp932("[autorun]\r\nopen=Setup.exe\r\n[Autorun]\r\nopen=Other.exe\r\nlabel=later\r\n")
        << cp932("[Autorun]\r\nopen=Setup.exe\r\n[Autorun]\r\nopen=Other.exe\r\nlabel=later\r\n") << QStringList()
        << true;
    QTest::addRow("lines before the first section stay before it")
        << cp932("; by hand\r\n\r\nopen=before.exe\r\n[autorun]\r\nopen=Setup.exe\r\n")
        << cp932("; by hand\r\n\r\nopen=before.exe\r\n[Autorun]\r\nopen=Setup.exe\r\n") << QStringList() << false;
    // Line ends become CRLF, and a final one is added.
    QTest::addRow("LF line ends, none at the end")
        << cp932("[autorun]\nopen=Setup.exe\nlabel=x\n[Content]\nMusicFiles=true")
        << cp932("[Autorun]\r\nopen=Setup.exe\r\nlabel=x\r\n[Content]\r\nMusicFiles=true\r\n") << QStringList()
        << false;
    // Dropped lines are listed in file order with their reasons; a lone CR drops a line inside
    // [Autorun] but not in another section.
    QTest::addRow("what the settings cannot take is dropped, with why")
        << cp932("[autorun]\r\nopen=..\\outside.exe\r\nicon=Setup.exe,+3\r\nlabel=x\r\nshell\\bad=Bad\r\n"
                 "shell\\bad\\command=CON.txt\r\nopen=Setup.exe\r\nlabel=a\rb\r\n[Other]\r\nx=a\rb\r\n")
        << cp932("[Autorun]\r\nlabel=x\r\n[Other]\r\nx=a\rb\r\n")
        << QStringList{"open=..\\outside.exe (unusable target)",
                       "icon=Setup.exe,+3 (no setting)",
                       "shell\\bad=Bad (unusable target)",
                       "shell\\bad\\command=CON.txt (unusable target)",
                       "open=Setup.exe (same key)",
                       "label=a\rb (lone CR)"}
        << false;
    // The open line is written back in the builder's form with Notepad, and the old form is
    // reported as rewritten.
    QTest::addRow("a command read into the settings is written in the program's form")
        << cp932("[autorun]\r\nopen=Doc\\Readme.txt\r\nlabel=x\r\n")
        << cp932("[Autorun]\r\nopen=Notepad Doc\\Readme.txt\r\nlabel=x\r\n")
        << QStringList{"open=Doc\\Readme.txt (rewritten)"} << false;
    // ED 40 and FA 5C are one character: its bytes are never taken again from the character.
    QTest::addRow("a character the code page holds twice")
        << QByteArray("[autorun]\r\nlabel=\xED\x40\r\n[Content]\r\n; \xED\x40\r\n")
        << QByteArray("[Autorun]\r\nlabel=\xED\x40\r\n[Content]\r\n; \xED\x40\r\n") << QStringList() << false;
}

void AutorunReaderTest::aWriteKeepsWhatTheSettingsCannotHold()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, written);
    QFETCH(QStringList, dropped);
    QFETCH(bool, autorunAgain);

    const std::optional<ReadAutorun> read = readBytes(file, m_root);
    QVERIFY(read.has_value());
    checkInvariants(*read);
    // The settings and the kept lines together are what gets written.
    const AutorunContent content{read->settings, read->kept};
    // The written bytes must equal the expected file exactly.
    QCOMPARE(autorunFileBytes(content), std::optional(written));
    QCOMPARE(describe(read->dropped), dropped);
    QCOMPARE(read->autorunSectionAgain, autorunAgain);
    // The settings' own lines are those a write from them alone gives, and what is shown is
    // what is written.
    QCOMPARE(buildAutorunLines(content).own, buildAutorunText(read->settings));
    QCOMPARE(autorunTextAsString(content), *sys::fromCp932(written));
    // Read again, the file gives the same settings and keeps the same lines.
    const std::optional<ReadAutorun> again = readBytes(written, m_root);
    QVERIFY(again.has_value());
    QCOMPARE(describe(again->settings), describe(read->settings));
    QCOMPARE(again->kept, read->kept);
    // Read again, the written file drops nothing.
    QCOMPARE(describe(again->dropped), QStringList());
}

// A section of thousands of lines is kept whole, in time that grows with its length.
void AutorunReaderTest::aKeptSectionOfThousandsOfLines()
{
    // A [Content] section of numbered keys fills the file to just under the read limit.
    QByteArray file = "[autorun]\r\nopen=Setup.exe\r\n[Content]\r\n";
    for (int n = 0; file.size() < AutorunReadLimit - 32; ++n)
        file += "Key" + QByteArray::number(n) + "=" + cp932("値") + "\r\n";
    QElapsedTimer timer;
    timer.start();
    const std::optional<ReadAutorun> read = readBytes(file, m_root);
    QVERIFY(read.has_value());
    const std::optional<QByteArray> written = autorunFileBytes({read->settings, read->kept});
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString("%1 ms").arg(timer.elapsed())));
    // More than 50,000 lines must be kept.
    QVERIFY(read->kept.otherSections.size() > 50000);
    // The written file differs from the input only in the header's letter case.
    QCOMPARE(written, std::optional(QByteArray(file).replace("[autorun]", "[Autorun]")));
}

QTEST_GUILESS_MAIN(AutorunReaderTest)
#include "test_autorun_reader.moc"
