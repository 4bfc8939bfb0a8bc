/*
 * Checks an autorun file's content and gathers findings in a Rules object, each with a level, a
 * path, a problem and a remedy. checkAutorunContent first checks the settings' command targets and
 * identifiers. It then builds the file's lines, notes open= and icon= among the settings' own
 * lines, and parses the kept lines after them into [Autorun] and the autorun.* sections. Shell-key
 * verbs are checked as they are met, while labels and lines missing from architecture sections are
 * checked last, so those findings come after the others.
 */
#include "model/AutorunFileCheck.h"

#include "model/TargetOnDisc.h"
#include "model/TargetPaths.h"
#include "model/WindowsView.h"
#include "system/CharacterNames.h"
#include "system/CodePage932.h"

namespace {

// The prefix is six characters long, which is what key.mid(6) strips below.
bool isShellKey(const QString& key) { return key.startsWith(QLatin1String("shell\\"), Qt::CaseInsensitive); }

// The parts of the file Windows reads: its first [autorun] section and the architecture
// sections. Only what the rules look at is kept.
struct Section {
    QString header; // as written
    bool architecture = false;
    bool open = false;
    bool icon = false;
    std::optional<QString> label; // the first one
};

class Rules {
public:
    explicit Rules(const QString& autorunName)
        : m_autorunName(autorunName)
    {
    }

    void verb(const QString& verb)
    {
        // An empty result means every character of the verb is accepted, and no finding is added.
        const QString refused = charactersNotInVerb(verb);
        if (refused.isEmpty())
            return;
        add(FindingLevel::Error, m_autorunName,
            QStringLiteral("ショートカット識別名「%1」に%2が含まれています。Windows のメニューのコマンド名には使えない"
                           "ため、このコマンドはメニューに出ないか、選んでも動きません。")
                .arg(verb, sys::namedCharacters(refused)),
            QStringLiteral("識別名を、空白や「\\」「=」を含まない名前（半角英数字など）に変えて下さい。"));
    }

    void label(const Section& s)
    {
        // QString::size counts UTF-16 units, so a character outside the basic plane counts as two.
        if (s.label && s.label->size() > ExplorerLabelLength)
            add(FindingLevel::Notice, m_autorunName,
                QStringLiteral("%1 の label= のディスク名が %2 文字あり、Explorer に表示されるのは最初の %3 "
                               "文字だけです。")
                    .arg(s.header)
                    .arg(s.label->size())
                    .arg(ExplorerLabelLength),
                QStringLiteral("ディスク名を %1 文字以内にして下さい。").arg(ExplorerLabelLength));
    }

    void sections(const Section& autorun, const QList<Section>& architectures)
    {
        label(autorun);
        for (const Section& s : architectures)
            label(s);
        for (const Section& s : architectures) {
            QStringList lacking;
            // Only lines that [Autorun] has and the section lacks are reported. For example, with
            // both lines in [Autorun] and only icon= in a section, lacking is just open=.
            if (autorun.open && !s.open)
                lacking << QStringLiteral("open=");
            if (autorun.icon && !s.icon)
                lacking << QStringLiteral("icon=");
            if (lacking.isEmpty())
                continue;
            add(FindingLevel::Notice, m_autorunName,
                QStringLiteral("%1 セクションに、[autorun] にある %2 がありません。この種類のパソコンの Windows は"
                               "このセクションだけを読み、[autorun] の行を使いません。")
                    .arg(s.header, lacking.join(QStringLiteral("、"))),
                QStringLiteral("テキストエディタで %1 セクションに同じ行を書き足すか、このセクションを取り除いて"
                               "下さい。")
                    .arg(s.header));
        }
    }

    // The first folder below the root on the way to a command's target.
    void commandTarget(const QString& target, bool folderFlag)
    {
        const QStringList names = namesOfTarget(target).value_or(QStringList());
        // A single name is a folder only when the flag says so. With names {"my tools", "a.exe"},
        // the first name is a folder, and its space yields a notice naming "my tools".
        const bool inFolder = names.size() >= 2 || (folderFlag && names.size() == 1);
        if (inFolder && names.first().contains(u' '))
            add(FindingLevel::Notice, names.first(), TopFolderSpaceWarning,
                QStringLiteral("フォルダ名の半角スペースを取り除くか、全角スペースや「_」に変えて下さい。"));
    }

    QList<DiscFinding> findings;

private:
    void add(FindingLevel level, const QString& path, const QString& problem, const QString& remedy)
    {
        findings.append({level, path, problem, remedy});
    }

    QString m_autorunName;
};

} // namespace

QList<DiscFinding> checkAutorunContent(const AutorunContent& content, const QString& autorunName)
{
    const AutorunSettings& settings = content.settings;
    Rules rules(autorunName);

    if (settings.autoplayOn && !settings.autoplayTarget.isEmpty())
        rules.commandTarget(settings.autoplayTarget, settings.autoplayFolderFlag);
    for (const ShortcutEntry& e : settings.entries) {
        // Identifiers and targets are not checked for entries that are not written, nor for any
        // entry while shortcuts are off.
        if (!settings.shortcutsOn || !isWritten(e))
            continue;
        rules.verb(e.identifier);
        rules.commandTarget(e.target, e.folderFlag);
    }

    const AutorunLines lines = buildAutorunLines(content);
    Section autorun{QStringLiteral("[Autorun]")};
    for (const QString& line : lines.own) {
        // The settings' own lines are matched case-sensitively at their start, without trimming.
        autorun.open = autorun.open || line.startsWith(QLatin1String("open="));
        autorun.icon = autorun.icon || line.startsWith(QLatin1String("icon="));
    }
    // The kept lines after the settings' own: the rest of [Autorun], then the other sections.
    QList<Section> architectures;
    // Kept lines before any header belong to [Autorun]; lines of any other section go to ignored
    // and are dropped.
    Section* section = &autorun;
    Section ignored;
    QByteArray bytes;
    for (const QByteArray& line : lines.after)
        bytes += line + "\r\n";
    // The lines are decoded together from code page 932. When decoding fails the text is empty,
    // the split gives one empty string, and once that is removed no kept line is checked.
    QStringList after = sys::fromCp932(bytes).value_or(QString()).split(QStringLiteral("\r\n"));
    after.removeLast(); // after the last line end
    for (const QString& line : std::as_const(after)) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            const QString name = trimmed.mid(1, trimmed.size() - 2).trimmed();
            // The name is trimmed inside the brackets and compared case-insensitively, so [
            // AUTORUN.amd64 ] counts as an architecture section.
            if (name.startsWith(QLatin1String("autorun."), Qt::CaseInsensitive)) {
                architectures.append({trimmed, true});
                section = &architectures.last();
            } else {
                section = &ignored; // another [autorun] too: Windows reads the first
            }
            continue;
        }
        // The first = on the untrimmed line splits key from value; for "label = My Disc" the key
        // is "label" and the label is "My Disc".
        const qsizetype equals = line.indexOf(u'=');
        if (section == &ignored || equals < 0 || trimmed.startsWith(u';'))
            continue;
        const QString key = line.left(equals).trimmed();
        if (key.compare(QLatin1String("open"), Qt::CaseInsensitive) == 0)
            section->open = true;
        else if (key.compare(QLatin1String("icon"), Qt::CaseInsensitive) == 0)
            section->icon = true;
        else if (key.compare(QLatin1String("label"), Qt::CaseInsensitive) == 0 && !section->label)
            section->label = line.mid(equals + 1).trimmed();
        else if (isShellKey(key))
            rules.verb(key.mid(6).section(u'\\', 0, 0));
    }
    rules.sections(autorun, architectures);
    return rules.findings;
}
