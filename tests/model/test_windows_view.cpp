/*
 * Checks windowsViewOf, which reads autorun settings plus kept file lines against a disc folder.
 * From them it derives the drive caption, the context menu, the icon, the program run on insertion
 * per Windows version, and explanatory notes; menuCaptionOf is checked on its own. initTestCase
 * builds one disc tree, reached through m_root and shared by every row. contentWith turns a plain
 * list of lines into the kept-lines form a file read produces, and describe flattens a menu into
 * strings so a whole menu compares in one QCOMPARE. Missing files, unusable targets and ignored
 * keys appear as greyed entries, whyNone text or notes.
 */
#include "model/TargetOnDisc.h"
#include "model/WindowsView.h"
#include "support/Files.h"
#include "system/CodePage932.h"

#include <QTemporaryDir>
#include <QtTest>

// The declaration lets a MenuCaption be stored in a column and fetched by QFETCH.
Q_DECLARE_METATYPE(MenuCaption)

namespace {

// The settings' lines, then lines of the [autorun] section the settings do not hold, as a file
// read would have kept them; from a section's header on, other sections.
AutorunContent contentWith(const AutorunSettings& settings, const QStringList& keptLines)
{
    KeptLines kept;
    for (const QString& line : keptLines) {
        // Once a line starting with "[" has been seen, every later line goes to otherSections,
        // whatever it starts with. For example, "[autorun]" followed by "shell=Readme" puts both
        // there.
        if (line.startsWith(u'[') || !kept.otherSections.isEmpty()) {
            // value() takes the converted bytes, so the lines given here must be convertible to
            // code page 932.
            kept.otherSections << sys::toCp932(line).value();
            continue;
        }
        QString verb;
        // Six is the length of "shell\". For "shell\Zeta\command=Gone.exe" this gives
        // "Zeta\command" before "=" and then "Zeta" before the first backslash. A line like
        // "shell=readme" gets an empty verb.
        if (line.startsWith(QLatin1String("shell\\"), Qt::CaseInsensitive))
            verb = line.mid(6).section(u'=', 0, 0).section(u'\\', 0, 0);
        kept.autorun.append({sys::toCp932(line).value(), verb});
    }
    return {settings, kept};
}

// "caption" for each entry of the menu, "*caption" for the default, "caption (greyed: why)".
QStringList describe(const QList<DriveMenuEntry>& menu)
{
    // A default entry with a greyed reason would read "*caption (greyed: why)"; the expected lists
    // below only need the two parts separately.
    QStringList entries;
    for (const DriveMenuEntry& e : menu)
        entries << (e.isDefault ? QStringLiteral("*") : QString()) + e.caption.text
                + (e.whyGreyed.isEmpty() ? QString() : QStringLiteral(" (greyed: %1)").arg(e.whyGreyed));
    return entries;
}

} // namespace

class TestWindowsView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void captions_data();
    void captions();
    void driveCaption_data();
    void driveCaption();
    void menu_data();
    void menu();
    void icon_data();
    void icon();
    void insertion_data();
    void insertion();

private:
    // m_dir is a member so the disc tree lives until the test object is destroyed, across all rows
    // of all slots.
    QTemporaryDir m_dir;
    QString m_root; // holds Setup.exe, Doc/Readme.txt, Pics/Drive.ICO
};

// QTest runs this once before any test slot, so every row sees the same three files.
void TestWindowsView::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_root = m_dir.filePath(QStringLiteral("MyDisc"));
    touch(m_root + QStringLiteral("/Setup.exe"));
    touch(m_root + QStringLiteral("/Doc/Readme.txt"));
    touch(m_root + QStringLiteral("/Pics/Drive.ICO"));
}

// A single "&" marks the next character, and the index counts positions in the shown text. "&&"
// shows one "&", only the first mark counts, and a final "&" is dropped. In "Q&&&A", "&&" gives
// "&" and "&A" marks A, giving "Q&A" at index 2.
void TestWindowsView::captions_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<MenuCaption>("shown");

    QTest::addRow("plain") << "Setup" << MenuCaption{"Setup", -1};
    QTest::addRow("first letter") << "&Setup" << MenuCaption{"Setup", 0};
    QTest::addRow("inside") << "Re&adme" << MenuCaption{"Readme", 2};
    QTest::addRow("double is a literal") << "A&&B" << MenuCaption{"A&B", -1};
    QTest::addRow("literal then mnemonic") << "Q&&&A" << MenuCaption{"Q&A", 2};
    QTest::addRow("only the first underlines") << "&a&b" << MenuCaption{"ab", 0};
    QTest::addRow("last & shows nothing") << "Go&" << MenuCaption{"Go", -1};
    QTest::addRow("Japanese") << "説明書(&R)" << MenuCaption{"説明書(R)", 4};
}

void TestWindowsView::captions()
{
    QFETCH(QString, caption);
    QFETCH(MenuCaption, shown);
    QCOMPARE(menuCaptionOf(caption), shown);
}

void TestWindowsView::driveCaption_data()
{
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("fromLabel");

    // The text is exactly 32 characters long (26 letters, a dash and five digits), the most a
    // label keeps.
    const QString label32 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ-12345");
    // The label key matches in any letter case, blanks around the key and the value are trimmed,
    // longer labels are cut to 32 characters, and the first label line wins.
    QTest::addRow("label") << QStringList{"label=ポコリン"} << "MyDisc" << "ポコリン" << true;
    QTest::addRow("32 characters whole") << QStringList{"label=" + label32} << "MyDisc" << label32 << true;
    QTest::addRow("cut at 32") << QStringList{"label=" + label32 + "6789"} << "MyDisc" << label32 << true;
    QTest::addRow("blanks around") << QStringList{"Label =  Disc  "} << "MyDisc" << "Disc" << true;
    QTest::addRow("first label stands") << QStringList{"label=One", "label=Two"} << "MyDisc" << "One" << true;
    // Without a label, the volume label the image and the burn propose, as the Joliet tree holds it.
    QTest::addRow("none: volume label") << QStringList{} << "MyDisc" << "MYDISC" << false;
    QTest::addRow("empty: volume label") << QStringList{"label="} << "MyDisc" << "MYDISC" << false;
    // Without a usable label, the caption comes from the folder name, in capitals with blanks
    // turned to underscores and cut to 16 characters. "Holiday pictures 2026" gives
    // "HOLIDAY_PICTURES", which is exactly 16.
    QTest::addRow("none: Joliet's 16") << QStringList{} << "Holiday pictures 2026" << "HOLIDAY_PICTURES" << false;
}

void TestWindowsView::driveCaption()
{
    QFETCH(QStringList, kept);
    QFETCH(QString, root);
    QFETCH(QString, caption);
    QFETCH(bool, fromLabel);
    // Empty settings isolate the label handling to the kept lines alone.
    const WindowsView view = windowsViewOf(contentWith({}, kept), m_dir.filePath(root));
    QCOMPARE(view.driveCaption, caption);
    QCOMPARE(view.captionFromLabel, fromLabel);
}

void TestWindowsView::menu_data()
{
    QTest::addColumn<AutorunSettings>("settings");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QStringList>("menu");
    QTest::addColumn<QStringList>("notes");

    AutorunSettings entries;
    // Targets are written in another letter case than the disc files, and the captions carry marks
    // that menuCaptionOf strips: "&Install" shows "Install" and "Read&&Me" shows "Read&Me".
    entries.entries[0] = {QStringLiteral("&Install"), QStringLiteral("Install"), QStringLiteral("setup.EXE"), false};
    entries.entries[1] = {QStringLiteral("Read&&Me"), QStringLiteral("Readme"), QStringLiteral("Doc\\Readme.txt"),
                          false};
    const QString missing = QStringLiteral("「Gone.exe」がディスクにありません。");

    // The first entry is always AutoPlay, and it is the default unless a shell= line names an
    // existing entry. Here "readme" selects Readme in another letter case.
    QTest::addRow("no entries: AutoPlay default") << AutorunSettings{} << QStringList{} << QStringList{"*自動再生"}
                                                  << QStringList{};
    QTest::addRow("entries in order, found in any letter case")
        << entries << QStringList{} << QStringList{"*自動再生", "Install", "Read&Me"} << QStringList{};
    QTest::addRow("shell= makes the default") << entries << QStringList{"shell=readme"}
                                              << QStringList{"自動再生", "Install", "*Read&Me"} << QStringList{};
    QTest::addRow("shell= naming nothing")
        << entries << QStringList{"shell=Other"} << QStringList{"*自動再生", "Install", "Read&Me"}
        << QStringList{"shell= の「Other」という項目がないため、既定は自動再生のままです。"};
    // Kept verbs follow the settings' entries, in the order their first line appears, so Zeta
    // precedes Alpha. Zeta is greyed because Gone.exe is missing, and "A&lpha" shows "Alpha".
    QTest::addRow("kept entries after, in file order")
        << entries
        << QStringList{"shell\\Zeta\\command=Gone.exe", "shell\\Alpha=A&lpha", "shell\\Alpha\\command=Setup.exe",
                       "shell\\Zeta=Zeta"}
        << QStringList{"*自動再生", "Install", "Read&Me", "Zeta (greyed: " + missing + ")", "Alpha"} << QStringList{};
    QTest::addRow("verb without caption shows its name")
        << AutorunSettings{} << QStringList{"shell\\Run\\command=Setup.exe"} << QStringList{"*自動再生", "Run"}
        << QStringList{};
    // A verb needs a command line to appear at all; a verb with only a command shows its own name
    // as the caption.
    QTest::addRow("caption without command: no entry")
        << AutorunSettings{} << QStringList{"shell\\Run=Run it"} << QStringList{"*自動再生"} << QStringList{};
    QTest::addRow("verb with a blank")
        << AutorunSettings{} << QStringList{"shell\\Run it=Run", "shell\\Run it\\command=Setup.exe"}
        << QStringList{"*自動再生", "Run (greyed: コマンド名「Run it」に「 」(U+0020)が含まれているため、Windows "
                                    "では動きません。)"}
        << QStringList{};
    QTest::addRow("empty command")
        << AutorunSettings{} << QStringList{"shell\\Run=Run", "shell\\Run\\command="}
        << QStringList{"*自動再生", "Run (greyed: 実行するコマンドが空です。)"} << QStringList{};
    QTest::addRow("target above the root")
        << AutorunSettings{} << QStringList{"shell\\Up=Up", "shell\\Up\\command=..\\x.exe"}
        << QStringList{"*自動再生", "Up (greyed: " + reasonTargetIsUnusable(TargetStatus::AboveRoot) + ")"}
        << QStringList{};
    // An Explorer command naming a folder is checked as a folder, found here in another letter
    // case, so the entry is not greyed.
    QTest::addRow("a folder opened by Explorer")
        << AutorunSettings{} << QStringList{"shell\\Docs=Docs", "shell\\Docs\\command=Explorer \\DOC\\"}
        << QStringList{"*自動再生", "Docs"} << QStringList{};
    // Windows reads the first [autorun] section only.
    QTest::addRow("shell\\ of a later section") << entries << QStringList{"[autorun]", "shell=Readme"}
                                                << QStringList{"*自動再生", "Install", "Read&Me"} << QStringList{};
}

void TestWindowsView::menu()
{
    QFETCH(AutorunSettings, settings);
    QFETCH(QStringList, kept);
    QFETCH(QStringList, menu);
    QFETCH(QStringList, notes);
    const WindowsView view = windowsViewOf(contentWith(settings, kept), m_root);
    QCOMPARE(describe(view.menu), menu);
    QCOMPARE(view.notes, notes);
    // Every view starts with the AutoPlay entry, which has an empty verb, and always lists system
    // entries after it.
    QCOMPARE(view.menu.first().verb, QString());
    QVERIFY(!view.systemEntries.isEmpty());
}

void TestWindowsView::icon_data()
{
    QTest::addColumn<AutorunSettings>("settings");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<bool>("named");
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("hostPath");
    QTest::addColumn<QString>("whyNone");

    AutorunSettings setup;
    setup.iconFile = QStringLiteral("SETUP.exe");
    setup.iconIndex = QStringLiteral("3");
    AutorunSettings ico;
    ico.iconFile = QStringLiteral("pics\\drive.ico");
    AutorunSettings gone;
    gone.iconFile = QStringLiteral("Gone.ico");

    // hostPath is relative to m_root, and an empty value means no file was found. The files are
    // matched in any letter case, so "SETUP.exe" resolves to "/Setup.exe".
    QTest::addRow("none") << AutorunSettings{} << QStringList{} << false << "" << "" << "";
    QTest::addRow("program and index, any letter case")
        << setup << QStringList{} << true << "3" << "/Setup.exe" << "";
    QTest::addRow("icon file") << ico << QStringList{} << true << "" << "/Pics/Drive.ICO" << "";
    QTest::addRow("not on the disc") << gone << QStringList{} << true << "" << ""
                                     << "「Gone.ico」がディスクにありません。";
    // A negative index names a group by its identifier; the settings cannot hold one, a file can.
    AutorunSettings off;
    // With the icon setting off, only the kept icon= line names an icon. A blank after the comma
    // is accepted, and a leading plus sign makes the line unreadable, which leaves the icon named
    // but without a file.
    off.iconOn = false;
    QTest::addRow("resource identifier") << off << QStringList{"icon=Setup.exe, -101"} << true << "-101"
                                         << "/Setup.exe" << "";
    QTest::addRow("a signed index") << off << QStringList{"icon=Setup.exe,+1"} << true << "" << ""
                                           << "icon= の「Setup.exe,+1」は、ファイルとインデックスとして読めません。";
}

void TestWindowsView::icon()
{
    QFETCH(AutorunSettings, settings);
    QFETCH(QStringList, kept);
    QFETCH(bool, named);
    QFETCH(QString, index);
    QFETCH(QString, hostPath);
    QFETCH(QString, whyNone);
    const WindowsView view = windowsViewOf(contentWith(settings, kept), m_root);
    QCOMPARE(view.icon.has_value(), named);
    if (!named)
        return;
    QCOMPARE(view.icon->index, index);
    if (!index.isEmpty())
        QCOMPARE(view.icon->group, *icons::iconGroupRefOf(index));
    QCOMPARE(view.icon->hostPath, hostPath.isEmpty() ? QString() : m_root + hostPath);
    QCOMPARE(view.icon->whyNone, whyNone);
}

void TestWindowsView::insertion_data()
{
    QTest::addColumn<AutorunSettings>("settings");
    QTest::addColumn<QStringList>("kept");
    // An empty program value means a program is chosen but not found on the disc, so it has no
    // host path.
    QTest::addColumn<QString>("program");     // the program's host path below the root, "-" for none
    QTest::addColumn<QString>("outcomes");    // XP, Vista and 7, 8 to 11: N nothing, R runs, O offered
    QTest::addColumn<QStringList>("notes");

    AutorunSettings setup;
    setup.autoplayTarget = QStringLiteral("setup.exe");
    AutorunSettings off;
    off.autoplayOn = false;

    QTest::addRow("nothing") << AutorunSettings{} << QStringList{} << "-" << "NNN" << QStringList{};
    // open= runs directly on XP and is only offered on later versions. UseAutoPlay=1 makes XP
    // offer it too, and open= is preferred over shellexecute=.
    QTest::addRow("open=") << setup << QStringList{} << "/Setup.exe" << "ROO" << QStringList{};
    QTest::addRow("UseAutoPlay=1 on XP") << setup << QStringList{"UseAutoPlay=1"} << "/Setup.exe" << "OOO"
                                         << QStringList{};
    QTest::addRow("shellexecute=") << off << QStringList{"shellexecute=Doc\\Readme.txt"} << "/Doc/Readme.txt"
                                   << "ROO" << QStringList{};
    QTest::addRow("open= wins over shellexecute=")
        << setup << QStringList{"shellexecute=Doc\\Readme.txt"} << "/Setup.exe" << "ROO" << QStringList{};
    QTest::addRow("action= is not for CDs")
        << setup << QStringList{"action=Install"} << "/Setup.exe" << "ROO"
        << QStringList{"action= はリムーバブルディスクと固定ディスクだけのもので、CD では使われません。"};
    // Even a missing program keeps its outcomes, with the reason added as a note.
    QTest::addRow("program not on the disc")
        << off << QStringList{"open=Gone.exe"} << "" << "ROO"
        << QStringList{"open= の対象は実行できません: 「Gone.exe」がディスクにありません。"};
}

void TestWindowsView::insertion()
{
    QFETCH(AutorunSettings, settings);
    QFETCH(QStringList, kept);
    QFETCH(QString, program);
    QFETCH(QString, outcomes);
    QFETCH(QStringList, notes);
    const WindowsView view = windowsViewOf(contentWith(settings, kept), m_root);
    QCOMPARE(view.program.has_value(), program != QLatin1String("-"));
    if (view.program)
        QCOMPARE(view.program->hostPath, program.isEmpty() ? QString() : m_root + program);
    QString got;
    QList<WindowsVersion> versions;
    for (const Insertion& i : view.insertions) {
        // Outcome values index "NRO", so this relies on the enum order nothing, runs, offered.
        got += QStringLiteral("NRO")[int(i.outcome)];
        versions << i.version;
        QVERIFY(!i.words.isEmpty());
        if (view.program)
            QVERIFY2(i.words.contains(view.program->command), qPrintable(i.words));
    }
    QCOMPARE(got, outcomes);
    // Exactly three insertions are expected, one per version group, in this order.
    QCOMPARE(versions,
             (QList<WindowsVersion>{WindowsVersion::Xp, WindowsVersion::VistaAnd7, WindowsVersion::EightTo11}));
    QCOMPARE(view.notes, notes);
}

// This macro's main creates a core application with no GUI, so the tests run headless.
QTEST_GUILESS_MAIN(TestWindowsView)
#include "test_windows_view.moc"
