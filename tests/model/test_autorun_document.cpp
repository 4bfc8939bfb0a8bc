/*
 * Tests AutorunDocument, the model the window edits, by driving it through its take, set and clear
 * calls and then checking settings(), isChanged(), hasUnsavedTargets(), keptLines(), lastFile()
 * and how many changed signals a QSignalSpy saw. Many tests start from fillAndMarkWritten, so that
 * "changed" is measured against a written baseline. The rows pin down several rules: changed means
 * different from what was last written or read; the root folder stays the document's own across
 * reads; beginAt forgets everything tied to the old root. Edits stored as std::function values in
 * a data table let one test body check many edits from the same starting point.
 */
#include "model/AutorunDocument.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

using Edit = std::function<void(AutorunDocument&)>;

// Builds a file choice whose suggested name is the target itself, so a shortcut taken with it gets
// its target as display name; the "same display name" row depends on this for entry 1.
TargetChoice fileChoice(const QString& target)
{
    TargetChoice choice;
    choice.target = target;
    choice.suggestedName = target;
    return choice;
}

// Marks the choice as a folder and gives it a suggested name different from its file twin, so
// taking the folder form of the same target can change a display name.
TargetChoice folderChoice(const QString& target)
{
    TargetChoice choice = fileChoice(target);
    choice.isFolder = true;
    choice.suggestedName = target + QStringLiteral(" を表示");
    return choice;
}

// holdsIcons false stands for a file without icons, which the document answers by dropping the
// index (see the row "an icon file without icons loses its index").
TargetChoice iconChoice(const QString& target, const QString& index, bool holdsIcons = true)
{
    TargetChoice choice = fileChoice(target);
    choice.iconIndex = index;
    choice.holdsIcons = holdsIcons;
    return choice;
}

// A document with something in every place, then taken as written.
void fillAndMarkWritten(AutorunDocument& d)
{
    d.setRootFolder(QStringLiteral("/srv/cd"));
    d.takeAutoplay(folderChoice(QStringLiteral("Data\\")));
    d.takeIcon(iconChoice(QStringLiteral("Setup.exe"), QStringLiteral("1")));
    // Entry 1 is filled and entry 3 left empty, so the rows below can clear both a filled and an
    // empty entry.
    d.takeShortcut(1, fileChoice(QStringLiteral("Doc\\Readme.txt")));
    // Recording a write, even with an empty file record, makes the current settings the baseline
    // that isChanged compares against.
    d.markWritten({});
}

} // namespace

// Registers the std::function alias so a QTest data column can carry edits.
Q_DECLARE_METATYPE(Edit)

class AutorunDocumentTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A default document holds default settings, is unchanged and has no target, so closing it at
    // once loses nothing.
    void beginsAsTheWindowDoes()
    {
        AutorunDocument d;
        QCOMPARE(d.settings(), AutorunSettings());
        QVERIFY(!d.isChanged());
        QVERIFY(d.noTargetSet());
        QVERIFY(!d.hasUnsavedTargets());
    }

    // Which edits make the settings "changed since written": each row starts from a filled
    // document just written.
    void whatCountsAsAChange_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<bool>("counts");
        QTest::addColumn<bool>("announced");
        // Each row gives an edit, whether isChanged must then be true, and whether exactly one
        // changed signal must fire. The two flags can differ: an edit may be announced to the
        // window without making the settings differ from those written.
        const auto row = [](const char* name, Edit edit, bool counts, bool announced) {
            QTest::addRow("%s", name) << edit << counts << announced;
        };
        row(
            "another autoplay target", [](AutorunDocument& d) { d.takeAutoplay(fileChoice("setup.exe")); }, true, true);
        // Taking the very folder choice already written leaves every value equal, so it neither
        // counts nor is announced.
        row(
            "the same autoplay target", [](AutorunDocument& d) { d.takeAutoplay(folderChoice("Data\\")); }, false,
            false);
        // The file form of the written folder target is announced, yet isChanged stays false
        // afterwards.
        row(
            "only the folder flag", [](AutorunDocument& d) { d.takeAutoplay(fileChoice("Data\\")); }, false, true);
        row(
            "another icon index", [](AutorunDocument& d) { d.takeIcon(iconChoice("Setup.exe", "0")); }, true, true);
        row(
            "an icon file without icons loses its index",
            [](AutorunDocument& d) { d.takeIcon(iconChoice("Setup.exe", "1", false)); }, true, true);
        row(
            "a chosen shortcut takes its suggested name",
            [](AutorunDocument& d) { d.takeShortcut(2, folderChoice("Data\\")); }, true, true);
        row(
            "a display name typed", [](AutorunDocument& d) { d.setDisplayName(4, "x"); }, true, true);
        // Entry 1's name already equals its target, because fileChoice suggested it; typing it
        // again is no edit at all.
        row(
            "the same display name", [](AutorunDocument& d) { d.setDisplayName(1, "Doc\\Readme.txt"); }, false, false);
        row(
            "an identifier typed", [](AutorunDocument& d) { d.setIdentifier(0, "Go"); }, true, true);
        row(
            "the autoplay switch", [](AutorunDocument& d) { d.setAutoplayOn(false); }, true, true);
        row(
            "the icon switch", [](AutorunDocument& d) { d.setIconOn(false); }, true, true);
        row(
            "the shortcut switch", [](AutorunDocument& d) { d.setShortcutsOn(false); }, true, true);
        // The shortcut switch is still on after fillAndMarkWritten, so switching it on again
        // changes nothing.
        row(
            "a switch set to what it is", [](AutorunDocument& d) { d.setShortcutsOn(true); }, false, false);
        // A new root folder is announced but does not make the settings changed since written.
        row(
            "another root folder", [](AutorunDocument& d) { d.setRootFolder("/srv/other"); }, false, true);
        row(
            "the autoplay clear", [](AutorunDocument& d) { d.clearAutoplay(); }, true, true);
        row(
            "the icon clear", [](AutorunDocument& d) { d.clearIcon(); }, true, true);
        // Entry 3 was never filled, so clearing it leaves everything as it was.
        row(
            "clearing an empty entry", [](AutorunDocument& d) { d.clearEntry(3); }, false, false);
        row(
            "clearing a filled entry", [](AutorunDocument& d) { d.clearEntry(1); }, true, true);
        row(
            "the shortcut clear", [](AutorunDocument& d) { d.clearShortcuts(); }, true, true);
        row(
            "the all clear", [](AutorunDocument& d) { d.clearAll(); }, true, true);
    }

    // The spy is attached only after fillAndMarkWritten, so signals from building the start state
    // are not counted.
    void whatCountsAsAChange()
    {
        QFETCH(Edit, edit);
        QFETCH(bool, counts);
        QFETCH(bool, announced);
        AutorunDocument d;
        fillAndMarkWritten(d);
        QSignalSpy spy(&d, &AutorunDocument::changed);
        edit(d);
        QCOMPARE(d.isChanged(), counts);
        QCOMPARE(spy.size(), announced ? 1 : 0);
    }

    // Each partial clear empties its own part and leaves the switches and the rest alone; only
    // clearAll returns every setting to its default, and even it keeps the root.
    void theClearsEmptyWhatTheyName()
    {
        AutorunDocument d;
        fillAndMarkWritten(d);
        d.setIdentifier(1, QStringLiteral("Read"));
        d.setShortcutsOn(false);

        d.clearEntry(1);
        // The cleared entry gets the slot's default identifier Menu2 back in place of the typed
        // Read, with target, name and folder flag emptied.
        QCOMPARE(d.settings().entries[1], (ShortcutEntry{QString(), QStringLiteral("Menu2"), QString(), false}));
        QCOMPARE(d.settings().autoplayTarget, QStringLiteral("Data\\"));

        d.clearAutoplay();
        QVERIFY(d.settings().autoplayTarget.isEmpty() && !d.settings().autoplayFolderFlag);
        QCOMPARE(d.settings().iconFile, QStringLiteral("Setup.exe"));
        d.clearIcon();
        QVERIFY(d.settings().iconFile.isEmpty() && d.settings().iconIndex.isEmpty());
        QVERIFY(!d.settings().shortcutsOn); // only the all clear ticks the switches again

        d.clearAll();
        AutorunSettings fresh;
        fresh.rootFolder = QStringLiteral("/srv/cd");
        QCOMPARE(d.settings(), fresh);
    }

    // Settings read back equal their file; settings written equal theirs. Either leaves nothing
    // to lose, until the next edit.
    void aReadOrAWriteLeavesNothingUnsaved()
    {
        AutorunDocument d;
        d.setRootFolder(QStringLiteral("/srv/cd"));
        d.takeAutoplay(fileChoice(QStringLiteral("a.exe")));
        QVERIFY(d.hasUnsavedTargets());

        // The read settings carry another root and no autoplay target, which shows what
        // replaceWithRead takes from the file and what it keeps.
        AutorunSettings read;
        read.rootFolder = QStringLiteral("elsewhere");
        read.iconFile = QStringLiteral("b.ico");
        QSignalSpy spy(&d, &AutorunDocument::changed);
        d.replaceWithRead(read, {});
        // The whole replace is announced by exactly one signal, not one per value.
        QCOMPARE(spy.size(), 1);
        QVERIFY(!d.isChanged());
        QCOMPARE(d.rootFolder(), QStringLiteral("/srv/cd")); // the root is the document's, not the file's
        QVERIFY(d.settings().autoplayTarget.isEmpty());
        QCOMPARE(d.settings().iconFile, QStringLiteral("b.ico"));

        // Turning a switch off counts as unsaved here because a target (the read icon) is set;
        // markWritten then makes these settings the baseline.
        d.setIconOn(false);
        QVERIFY(d.hasUnsavedTargets());
        d.markWritten({});
        QVERIFY(!d.hasUnsavedTargets());
    }

    // Changed means different from what was last written or read: an edit undone, or typed
    // back as it was, leaves nothing to lose.
    void anEditUndoneIsNoChange()
    {
        AutorunDocument d;
        fillAndMarkWritten(d);
        const QString name = d.settings().entries[1].displayName;
        d.setDisplayName(1, name + QStringLiteral("!"));
        QVERIFY(d.hasUnsavedTargets());
        // Typing the old name back leaves isChanged false, because values are compared, not edits
        // counted.
        d.setDisplayName(1, name);
        QVERIFY(!d.isChanged());
        // Clearing and then retaking the same folder choice restores both the written target and
        // its folder flag.
        d.clearAutoplay();
        d.takeAutoplay(folderChoice(QStringLiteral("Data\\")));
        QVERIFY(!d.isChanged());

        // From the start too: a choice cleared again is as the window began.
        AutorunDocument fresh;
        // A fresh document's baseline is the default settings, so taking an icon and clearing it
        // again returns to unchanged.
        fresh.takeIcon(iconChoice(QStringLiteral("a.ico"), QString(), false));
        QVERIFY(fresh.isChanged());
        fresh.clearIcon();
        QVERIFY(!fresh.isChanged());
    }

    // The file last written or read is remembered as it was, the later one counting.
    void theLastFileIsRemembered()
    {
        AutorunDocument d;
        // Nothing has been read or written yet, so there is no last file.
        QVERIFY(!d.lastFile());
        d.replaceWithRead(AutorunSettings(), {QStringLiteral("/srv/cd/AUTORUN.INF"), "[autorun]\r\n"});
        QCOMPARE(d.lastFile()->path, QStringLiteral("/srv/cd/AUTORUN.INF"));
        // The later write replaces the record of the read, including its bytes, and leaves the
        // settings unchanged against the new baseline.
        d.takeAutoplay(fileChoice(QStringLiteral("a.exe")));
        d.markWritten({QStringLiteral("/srv/cd/AUTORUN.INF"), "[Autorun]\r\nopen=a.exe\r\n"});
        QCOMPARE(d.lastFile()->bytes, QByteArray("[Autorun]\r\nopen=a.exe\r\n"));
        QVERIFY(!d.isChanged());
    }

    // The lines kept from a file read stay through every edit and go with every setting, which
    // is a change.
    void keptLinesGoOnlyWithEverySetting()
    {
        AutorunDocument d;
        KeptLines kept;
        // kept.autorun holds lines of the autorun section that the settings do not model;
        // otherSections holds lines of the other sections.
        kept.autorun = {{"label=ディスク", ""}};
        kept.otherSections = {"[Content]", "MusicFiles=true"};
        AutorunSettings read;
        read.autoplayTarget = QStringLiteral("a.exe");
        d.replaceWithRead(read, {}, kept);
        QCOMPARE(d.keptLines(), kept);
        // Clears and takes of single parts leave the kept lines as read.
        d.clearAutoplay();
        d.clearShortcuts();
        d.takeIcon(iconChoice(QStringLiteral("Setup.exe"), QStringLiteral("1")));
        QCOMPARE(d.keptLines(), kept);
        d.markWritten({});
        // clearAll drops the kept lines too; measured against the write just made, the result
        // counts as changed.
        d.clearAll();
        QVERIFY(d.keptLines().isEmpty());
        QVERIFY(d.isChanged());
        // A second read without kept lines replaces the first one's lines instead of adding to
        // them.
        d.replaceWithRead(read, {}, kept);
        d.replaceWithRead(read, {});
        QVERIFY(d.keptLines().isEmpty());
    }

    // Another root begins as the program does, with nothing written or read there yet: settings
    // equal to those written under the old root are unsaved under the new one.
    void anotherRootForgetsWhatWasWrittenUnderTheOldOne()
    {
        AutorunDocument d;
        KeptLines kept;
        kept.otherSections = {"[Content]"};
        // A read with kept lines and a last file gives beginAt something to forget.
        d.replaceWithRead(AutorunSettings(), {QStringLiteral("/srv/cd/AUTORUN.INF"), "[autorun]\r\n"}, kept);
        fillAndMarkWritten(d);
        const AutorunSettings written = d.settings();
        QSignalSpy spy(&d, &AutorunDocument::changed);

        // beginAt resets the settings to defaults under the new root, drops the kept lines and the
        // last file, leaves the document unchanged and announces this once.
        d.beginAt(QStringLiteral("/srv/other"));
        AutorunSettings fresh;
        fresh.rootFolder = QStringLiteral("/srv/other");
        QCOMPARE(d.settings(), fresh);
        QVERIFY(d.keptLines().isEmpty());
        QVERIFY(!d.lastFile());
        QVERIFY(!d.isChanged());
        QCOMPARE(spy.size(), 1);

        fillAndMarkWritten(d);
        // The written settings are entered again under the new root: the entries equal the old
        // ones, yet they are unsaved, because beginAt made the default settings the baseline.
        d.beginAt(QStringLiteral("/srv/other"));
        d.takeAutoplay(folderChoice(written.autoplayTarget));
        d.takeIcon(iconChoice(written.iconFile, written.iconIndex));
        d.takeShortcut(1, fileChoice(written.entries[1].target));
        QCOMPARE(d.settings().entries, written.entries);
        QVERIFY(d.hasUnsavedTargets());
    }

    // Without a target nothing is lost by leaving, whatever was typed.
    void typedNamesWithoutTargetsAreNotUnsavedTargets()
    {
        AutorunDocument d;
        d.setDisplayName(0, QStringLiteral("名前"));
        d.setIdentifier(0, QStringLiteral("other"));
        // Names and identifiers alone change the settings, but they give no target to lose.
        QVERIFY(d.isChanged());
        QVERIFY(d.noTargetSet());
        QVERIFY(!d.hasUnsavedTargets());
        // One shortcut target, even in the last slot, is enough to make leaving lose something.
        d.takeShortcut(4, fileChoice(QStringLiteral("x.exe")));
        QVERIFY(d.hasUnsavedTargets());
    }
};

QTEST_GUILESS_MAIN(AutorunDocumentTest)
#include "test_autorun_document.moc"
