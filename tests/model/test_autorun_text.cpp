/*
 * Checks how AutorunSettings become the lines of an Autorun.inf. It covers which launcher word
 * goes before a target, when menu identifiers clash, which lines buildAutorunText writes and in
 * what order, and how lines kept from an earlier file merge with the new ones. Every expected list
 * here starts with "[Autorun]". autorunTextAsString ends each line with CRLF, and autorunFileBytes
 * gives that same text in code page 932. Each *_data function feeds rows to the slot of the same
 * name through QFETCH.
 */
#include "model/AutorunText.h"
#include "support/WorkedExample.h"
#include "system/CodePage932.h"

#include <QtTest>

// Needed so that AutorunSettings can be a QTest column type and can be read back with QFETCH.
Q_DECLARE_METATYPE(AutorunSettings)

namespace {

// Builds one of the five shortcut entries (entries[0] to entries[4]). With folder set,
// launcherPrefix picks the Explorer launcher whatever the target's extension.
ShortcutEntry entry(const QString& name, const QString& id, const QString& target, bool folder = false)
{
    return ShortcutEntry{name, id, target, folder};
}

} // namespace

class TestAutorunText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void workedExample();
    void prefix_data();
    void prefix();
    void duplicates_data();
    void duplicates();
    void duplicatesOnlyWithShortcutsOn();
    void builder_data();
    void builder();
    void keptLinesOfAVerbTheSettingsNowWrite_data();
    void keptLinesOfAVerbTheSettingsNowWrite();
};

void TestAutorunText::workedExample()
{
    AutorunSettings s;
    s.autoplayTarget = "Setup.exe";
    s.iconFile = "Setup.exe";
    s.iconIndex = "1";
    s.entries[0] = entry("説明書を読む", "Menu1", "Doc\\Readme.txt");
    s.entries[1] = entry("ルートフォルダを表示", "Menu2", "\\", true);
    s.entries[2] = entry("Data\\ を表示", "Menu3", "Data\\", true);

    // The full worked example has the three switches on and three entries, each of which has a
    // name, an identifier and a target.
    QCOMPARE(autorunTextAsString(buildAutorunText(s)), WorkedExampleText);

    // With all three switches off only the section header is written, although every field still
    // holds a value.
    s.autoplayOn = s.iconOn = s.shortcutsOn = false;
    QCOMPARE(autorunTextAsString(buildAutorunText(s)), QString("[Autorun]\r\n"));
}

void TestAutorunText::prefix_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("prefix");

    // A folder flagged as the root gets "Explorer " alone, so that the root target "\\" completes
    // it to "Explorer \\". Any other folder gets "Explorer \\" before its target, so "Data\\"
    // becomes "Explorer \\Data\\", as the builder rows confirm.
    QTest::addRow("root folder") << "\\" << true << "Explorer ";
    QTest::addRow("folder below root") << "Data\\" << true << "Explorer \\";
    QTest::addRow("nested folder") << "Data\\Sub\\" << true << "Explorer \\";
    // The folder flag is tested before the extension, so a .txt name flagged as a folder still
    // opens in Explorer.
    QTest::addRow("folder flag wins over .txt") << "notes.txt" << true << "Explorer \\";
    QTest::addRow("txt mixed case") << "readme.Txt" << false << "Notepad ";
    QTest::addRow("txt in folder") << "Doc\\Readme.TXT" << false << "Notepad ";
    // The extension test looks at the last four characters and ignores letter case. ".txt" is
    // exactly four characters and matches. "txt" and "READMETXT" do not, because the dot has to be
    // among those four.
    QTest::addRow("bare .txt") << ".txt" << false << "Notepad ";
    QTest::addRow("hlp") << "Help\\Guide.HLP" << false << "Winhlp32 ";
    QTest::addRow("doc") << "Manual.doc" << false << "Write ";
    QTest::addRow("wri") << "Letter.WRI" << false << "Write ";
    QTest::addRow("rtf") << "Notes.rtf" << false << "Write ";
    QTest::addRow("exe") << "Setup.exe" << false << "";
    // "page.html" ends in "html" with no dot in its last four characters, so no launcher is
    // chosen; "Manual.docx" fails the same way.
    QTest::addRow("html: last four are html") << "page.html" << false << "";
    QTest::addRow("docx") << "Manual.docx" << false << "";
    QTest::addRow("txt not at end") << "a.txt.exe" << false << "";
    // Targets are not trimmed: one trailing blank pushes ".txt" out of the last four characters.
    QTest::addRow("blank after .txt") << "a.txt " << false << "";
    QTest::addRow("no dot") << "READMETXT" << false << "";
    QTest::addRow("three chars") << "txt" << false << "";
    QTest::addRow("one char") << "a" << false << "";
    QTest::addRow("empty") << "" << false << "";
    // Without the folder flag, "\\" is neither a folder nor a known extension, so it gets no
    // prefix.
    QTest::addRow("root without folder flag") << "\\" << false << "";
    QTest::addRow("short target with folder flag") << "A\\" << true << "Explorer \\";
}

void TestAutorunText::prefix()
{
    QFETCH(QString, target);
    QFETCH(bool, folder);
    QFETCH(QString, prefix);
    QCOMPARE(launcherPrefix(target, folder), prefix);
}

void TestAutorunText::duplicates_data()
{
    using Ids = std::array<QString, 5>;
    QTest::addColumn<Ids>("ids");
    QTest::addColumn<bool>("duplicate");

    const Ids distinct{"Menu1", "Menu2", "Menu3", "Menu4", "Menu5"};
    QTest::addRow("all distinct") << distinct << false;

    // Each of the ten pairs on its own, the second in other letter case.
    for (int i = 0; i < 5; ++i) {
        for (int j = i + 1; j < 5; ++j) {
            // Copies the distinct set and puts the lower-cased identifier i at position j. For
            // example, i=0 and j=3 puts "menu1" at index 3. The two loops give 5×4/2 = 10 rows.
            Ids ids = distinct;
            ids[j] = ids[i].toLower();
            QTest::addRow("pair %d,%d", i + 1, j + 1) << ids << true;
        }
    }

    // Two empty identifiers compare as equal and count as a clash.
    QTest::addRow("two empty") << Ids{"Menu1", "", "Menu3", "", "Menu5"} << true;
    // The comparison folds letter case for full-width Latin letters as well.
    QTest::addRow("full-width letters, other case") << Ids{"Ｍｅｎｕ", "Menu2", "ｍｅｎｕ", "Menu4", "Menu5"} << true;
    QTest::addRow("kanji equal") << Ids{"説明", "Menu2", "Menu3", "Menu4", "説明"} << true;
    // A blank " " differs from "", and a single empty identifier has nothing to clash with.
    QTest::addRow("blank is not empty") << Ids{"", " ", "Menu3", "Menu4", "Menu5"} << false;
    // Identifiers are compared as they stand, without trimming, so "Menu1 " differs from "Menu1".
    QTest::addRow("trailing blank counts") << Ids{"Menu1", "Menu1 ", "Menu3", "Menu4", "Menu5"} << false;
}

void TestAutorunText::duplicates()
{
    using Ids = std::array<QString, 5>;
    QFETCH(Ids, ids);
    QFETCH(bool, duplicate);
    QCOMPARE(hasDuplicateIdentifier(ids), duplicate);
}

void TestAutorunText::duplicatesOnlyWithShortcutsOn()
{
    AutorunSettings s;
    // The default identifiers are distinct. Setting entries[3] to "menu1" clashes with
    // entries[0]'s default "Menu1" when letter case is ignored.
    QVERIFY(!hasDuplicateIdentifiers(s));

    s.entries[3].identifier = "menu1";
    QVERIFY(hasDuplicateIdentifiers(s));

    // With shortcuts off no shell lines are written, so clashing identifiers no longer count.
    s.shortcutsOn = false;
    QVERIFY(!hasDuplicateIdentifiers(s));
}

void TestAutorunText::builder_data()
{
    QTest::addColumn<AutorunSettings>("settings");
    QTest::addColumn<QStringList>("lines");

    {
        AutorunSettings s;
        // The defaults write only the header: no entry has a name or target, and no icon file or
        // autoplay target is set.
        QTest::addRow("defaults") << s << QStringList{"[Autorun]"};
        // Keeps the default identifier, which the expected lines show to be "Menu1". Each entry is
        // written as a name line followed by a command line.
        s.entries[0] = entry("Go", s.entries[0].identifier, "go.bat");
        QTest::addRow("default identifier used")
            << s << QStringList{"[Autorun]", "shell\\Menu1=Go", "shell\\Menu1\\command=go.bat"};
    }
    {
        AutorunSettings s;
        s.autoplayTarget = "Setup.exe";
        s.iconFile = "Setup.exe";
        s.iconIndex = "1";
        s.entries[0] = entry("A", "Menu1", "a.exe");
        s.autoplayOn = s.iconOn = s.shortcutsOn = false;
        // The switches decide what is written, even when the fields behind them are filled.
        QTest::addRow("all switches off") << s << QStringList{"[Autorun]"};

        s.iconOn = true;
        // With only the icon switch on, the icon file is written with its index after a comma.
        QTest::addRow("only icon on") << s << QStringList{"[Autorun]", "icon=Setup.exe,1"};
    }
    {
        AutorunSettings s;
        s.iconFile = "App.exe";
        s.iconIndex = "2";
        // Autoplay is on by default, but an empty target writes no open line.
        QTest::addRow("autoplay on, empty target") << s << QStringList{"[Autorun]", "icon=App.exe,2"};
    }
    {
        AutorunSettings s;
        s.autoplayTarget = "Data\\";
        s.autoplayFolderFlag = true;
        // The open target follows the prefix that launcherPrefix picks for it, using
        // autoplayFolderFlag as the folder flag.
        QTest::addRow("autoplay folder") << s << QStringList{"[Autorun]", "open=Explorer \\Data\\"};
        s.autoplayTarget = "\\";
        QTest::addRow("autoplay root") << s << QStringList{"[Autorun]", "open=Explorer \\"};
        s.autoplayTarget = "Doc\\Read Me.TXT";
        s.autoplayFolderFlag = false;
        QTest::addRow("autoplay text file") << s << QStringList{"[Autorun]", "open=Notepad Doc\\Read Me.TXT"};
        s.autoplayTarget = " ";
        // A blank target is not empty, so it is written exactly as given.
        QTest::addRow("autoplay blank target kept") << s << QStringList{"[Autorun]", "open= "};
    }
    {
        AutorunSettings s;
        s.iconFile = "App.exe";
        s.iconIndex = "0";
        // An index of "0" or an empty index leaves ",index" off the icon line.
        QTest::addRow("icon index 0") << s << QStringList{"[Autorun]", "icon=App.exe"};
        s.iconIndex = "";
        QTest::addRow("icon index empty") << s << QStringList{"[Autorun]", "icon=App.exe"};
        s.iconIndex = "15";
        QTest::addRow("icon index 15") << s << QStringList{"[Autorun]", "icon=App.exe,15"};
        s.iconFile = "readme.txt";
        s.iconIndex = "";
        QTest::addRow("icon gets no prefix") << s << QStringList{"[Autorun]", "icon=readme.txt"};
        // Left out, the index would read back otherwise: an icon file alone has none, and a
        // name ending in a comma and digits would lend them to the index.
        s.iconFile = "Icon.ico";
        s.iconIndex = "0";
        QTest::addRow("icon index 0 on an icon file") << s << QStringList{"[Autorun]", "icon=Icon.ico,0"};
        s.iconFile = "pic,12";
        QTest::addRow("icon index 0 after a comma and digits") << s << QStringList{"[Autorun]", "icon=pic,12,0"};
        s.iconFile = "pic,-1";
        QTest::addRow("icon index 0 after a comma and a sign") << s << QStringList{"[Autorun]", "icon=pic,-1,0"};
        s.iconFile = "a,1.exe";
        // Here the comma and digits are not at the end of the name, so index 0 is still left off.
        QTest::addRow("icon index 0 on a program with a comma") << s << QStringList{"[Autorun]", "icon=a,1.exe"};
        s.iconFile = "";
        s.iconIndex = "2";
        // Without an icon file no icon line is written, whatever the index holds.
        QTest::addRow("icon index without file") << s << QStringList{"[Autorun]"};
    }
    {
        AutorunSettings s;
        s.entries[0] = entry("One", "Menu1", "one.exe");
        s.entries[1] = entry("", "Menu2", "two.exe");
        s.entries[2] = entry("Three", "", "three.exe");
        s.entries[3] = entry("Four", "Menu4", "");
        s.entries[4] = entry("Five", "Menu5", "five.txt");
        const QStringList expected{"[Autorun]", "shell\\Menu1=One", "shell\\Menu1\\command=one.exe",
                                   "shell\\Menu5=Five", "shell\\Menu5\\command=Notepad five.txt"};
        // An entry is written only when its name, identifier and target are all non-empty. Entries
        // 2, 3 and 4 each lack one of these, so only Menu1 and Menu5 appear, and five.txt gets the
        // Notepad prefix.
        QTest::addRow("incomplete entries skipped") << s << expected;

        s.shortcutsOn = false;
        // Turning shortcuts off drops every shell line.
        QTest::addRow("shortcuts off") << s << QStringList{"[Autorun]"};
    }
    {
        AutorunSettings s;
        s.entries[1] = entry("  説明 書 ", " Menu 2", "My Docs\\read me.txt");
        s.entries[3] = entry(" ", " ", "Folder With Space\\", true);
        const QStringList expected{"[Autorun]", "shell\\ Menu 2=  説明 書 ",
                                   "shell\\ Menu 2\\command=Notepad My Docs\\read me.txt",
                                   "shell\\ = ", "shell\\ \\command=Explorer \\Folder With Space\\"};
        QTest::addRow("blanks kept") << s << expected;
    }
    {
        // Identifiers out of alphabetical order show that the entry number decides.
        AutorunSettings s;
        // The order is: header, open, icon, then a name line and a command line per entry, giving
        // 1+1+1+2×5 = 13 lines. "tools\\run.com" and "Setup.exe" get no prefix, and the empty icon
        // index adds nothing.
        s.autoplayTarget = "Setup.exe";
        s.iconFile = "Icon.ico";
        s.entries[0] = entry("E", "Zeta", "guide.hlp");
        s.entries[1] = entry("D", "Delta", "manual.DOC");
        s.entries[2] = entry("C", "Gamma", "tools\\run.com");
        s.entries[3] = entry("B", "Beta", "Sub\\", true);
        s.entries[4] = entry("A", "Alpha", "\\", true);
        const QStringList expected{"[Autorun]",
                                   "open=Setup.exe",
                                   "icon=Icon.ico",
                                   "shell\\Zeta=E",
                                   "shell\\Zeta\\command=Winhlp32 guide.hlp",
                                   "shell\\Delta=D",
                                   "shell\\Delta\\command=Write manual.DOC",
                                   "shell\\Gamma=C",
                                   "shell\\Gamma\\command=tools\\run.com",
                                   "shell\\Beta=B",
                                   "shell\\Beta\\command=Explorer \\Sub\\",
                                   "shell\\Alpha=A",
                                   "shell\\Alpha\\command=Explorer \\"};
        QTest::addRow("all five in order, thirteen lines") << s << expected;
    }
}

void TestAutorunText::builder()
{
    QFETCH(AutorunSettings, settings);
    QFETCH(QStringList, lines);
    QCOMPARE(buildAutorunText(settings), lines);
}

// A kept shell line stays while no entry writes its verb, whatever the entry's letter case or
// what follows the verb.
void TestAutorunText::keptLinesOfAVerbTheSettingsNowWrite_data()
{
    QTest::addColumn<AutorunSettings>("settings");
    QTest::addColumn<QString>("written");
    // Every variant below is written together with the same KeptLines set up in the slot.
    AutorunSettings none;
    AutorunSettings lonely;
    // Entry 2's identifier "LONELY" writes the verb "lonely" when letter case is ignored, so the
    // kept lines tied to that verb are replaced.
    lonely.entries[2] = entry("一人", "LONELY", "Setup.exe");
    AutorunSettings lonelyOff = lonely;
    lonelyOff.shortcutsOn = false;
    AutorunSettings unnamed = lonely;
    // With no display name the entry is not written, so its verb removes no kept lines.
    unnamed.entries[2].displayName.clear();
    AutorunSettings below;
    // The identifier "lonely\\sub" starts with the verb and a backslash, and that removes the
    // verb's kept lines.
    below.entries[0] = entry("下", "lonely\\sub", "Setup.exe");
    AutorunSettings longer;
    // "lonelyness" merely begins with the same letters and is a different verb, so all kept lines
    // stay.
    longer.entries[0] = entry("別", "lonelyness", "Setup.exe");

    // When nothing writes "lonely", all four kept lines come back unchanged, after any generated
    // lines and before the other sections.
    const QString kept = "shell=lonely\r\nshell\\lonely\\command=Setup.exe\r\nshell\\Lonely\\DefaultIcon=x.ico\r\n"
                         "; shell\\lonely\r\n";
    QTest::addRow("no entry") << none << "[Autorun]\r\n" + kept + "[Content]\r\nMusicFiles=true\r\n";
    // Both verb-tagged lines (command and DefaultIcon) are dropped. The two lines tied to no verb
    // stay, after the entry's own lines.
    QTest::addRow("an entry of the verb")
        << lonely
        << "[Autorun]\r\nshell\\LONELY=一人\r\nshell\\LONELY\\command=Setup.exe\r\nshell=lonely\r\n; shell\\lonely\r\n"
           "[Content]\r\nMusicFiles=true\r\n";
    QTest::addRow("shortcuts off") << lonelyOff << "[Autorun]\r\n" + kept + "[Content]\r\nMusicFiles=true\r\n";
    QTest::addRow("an entry not written") << unnamed << "[Autorun]\r\n" + kept + "[Content]\r\nMusicFiles=true\r\n";
    QTest::addRow("an entry below the verb")
        << below
        << "[Autorun]\r\nshell\\lonely\\sub=下\r\nshell\\lonely\\sub\\command=Setup.exe\r\nshell=lonely\r\n"
           "; shell\\lonely\r\n[Content]\r\nMusicFiles=true\r\n";
    QTest::addRow("another verb that begins alike")
        << longer
        << "[Autorun]\r\nshell\\lonelyness=別\r\nshell\\lonelyness\\command=Setup.exe\r\n" + kept
            + "[Content]\r\nMusicFiles=true\r\n";
}

void TestAutorunText::keptLinesOfAVerbTheSettingsNowWrite()
{
    QFETCH(AutorunSettings, settings);
    QFETCH(QString, written);
    KeptLines kept;
    // Each kept line is paired with the verb it belongs to. An empty verb ties it to none, so it
    // stays in every row here.
    kept.autorun = {{"shell=lonely", ""},
                    {"shell\\lonely\\command=Setup.exe", "lonely"},
                    {"shell\\Lonely\\DefaultIcon=x.ico", "Lonely"},
                    {"; shell\\lonely", ""}};
    // The lines of other sections follow all the Autorun lines, each ending in CRLF.
    kept.otherSections = {"[Content]", "MusicFiles=true"};
    QCOMPARE(autorunTextAsString({settings, kept}), written);
    // The file's bytes must be exactly the CP932 encoding of the same text.
    QCOMPARE(autorunFileBytes({settings, kept}), sys::toCp932(written));
}

QTEST_APPLESS_MAIN(TestAutorunText)
#include "test_autorun_text.moc"
