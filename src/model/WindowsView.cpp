/*
 * Works out what Windows shows for a disc from its autorun content, in several stages. The text is
 * first cut down to the key/value lines of the first [autorun] section. Every later question reads
 * the first value of a key from those lines. From them it derives the drive caption, the icon, the
 * program run or offered on insertion, what each Windows version does, the drive's shortcut menu
 * and notes on lines Windows ignores. A single TargetLookup serves the whole call, so a folder
 * searched for a name in other case is listed once for the icon, the program and every verb
 * together.
 */
#include "model/WindowsView.h"

#include "model/AutorunReader.h"
#include "model/DiscImage.h"
#include "model/TargetOnDisc.h"
#include "system/CharacterNames.h"
#include "system/TextCompare.h"

#include <algorithm>

using sys::sameTextIgnoringCase;

namespace {

// The target a command runs, as the settings would hold it; a command no setting holds is taken
// whole, as the disc check takes it.
QString targetOfSetting(const QString& command)
{
    // settingOfCommand splits a command into target and arguments where it can; otherwise the
    // whole command becomes the target.
    return settingOfCommand(command).value_or(CommandTarget{command}).target;
}

// Only space and tab count as blanks here.
bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Only leading blanks are dropped, so a value keeps any blanks at its end.
QString withoutLeadingBlanks(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    return text.mid(start);
}

bool sameKey(const QString& key, QLatin1StringView word) { return key.compare(word, Qt::CaseInsensitive) == 0; }

// A key of the [autorun] section and its value, the first of each key standing.
struct Line {
    QString key;
    QString value;
};

// The lines of the first [autorun] section of text, in file order. Windows reads no other.
QList<Line> autorunSectionOf(const QString& text)
{
    QList<Line> lines;
    bool inside = false;
    bool seen = false;
    // Lines are split at CRLF only; a lone LF stays inside a line.
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            // Section names are compared trimmed and in any letter case, so "[ AutoRun ]" opens
            // the section.
            const bool autorun = sameKey(trimmed.mid(1, trimmed.size() - 2).trimmed(), QLatin1String("autorun"));
            // A second [autorun] section sets inside back to false, because seen is already true.
            inside = autorun && !seen;
            seen = seen || autorun;
            continue;
        }
        // Lines without "=" and lines starting with ";" are skipped; the key is everything before
        // the first "=", trimmed.
        const qsizetype equals = line.indexOf(u'=');
        if (!inside || equals < 0 || trimmed.startsWith(u';'))
            continue;
        lines.append({line.left(equals).trimmed(), withoutLeadingBlanks(line.mid(equals + 1))});
    }
    return lines;
}

// The first line with the key wins, whatever the key's letter case.
std::optional<QString> firstValue(const QList<Line>& lines, QLatin1StringView key)
{
    for (const Line& line : lines) {
        if (sameKey(line.key, key))
            return line.value;
    }
    return std::nullopt;
}

// A verb of the shell\ keys: its caption and its command, the first of each.
struct Verb {
    QString name; // as first written
    std::optional<QString> caption;
    std::optional<QString> command;
};

// Keys after "shell\" (6 characters) give a caption when no further "\" follows ("shell\install")
// and a command when exactly "\command" follows ("shell\install\command", whose rest.mid(7) is
// "\command"); "shell\a\b" is skipped. Verbs equal but for letter case merge into one, kept in
// order of first appearance.
QList<Verb> verbsOf(const QList<Line>& lines)
{
    QList<Verb> verbs;
    for (const Line& line : lines) {
        if (!line.key.startsWith(QLatin1String("shell\\"), Qt::CaseInsensitive))
            continue;
        const QString rest = line.key.mid(6);
        const QString name = rest.section(u'\\', 0, 0);
        const bool isCaption = name == rest;
        const bool isCommand = sameKey(rest.mid(name.size()), QLatin1String("\\command"));
        if (name.isEmpty() || (!isCaption && !isCommand))
            continue;
        auto verb = std::find_if(verbs.begin(), verbs.end(), [&name](const Verb& v) {
            return sameTextIgnoringCase(v.name, name);
        });
        if (verb == verbs.end())
            verb = verbs.insert(verbs.end(), Verb{name, {}, {}});
        std::optional<QString>& part = isCaption ? verb->caption : verb->command;
        if (!part)
            part = line.value;
    }
    return verbs;
}

// Why a target of the file does not work on the disc; empty when it is there.
QString whyTargetFails(TargetLookup& lookup, const QString& target)
{
    // Found gives no reason; Missing names the target; other statuses get their general reason.
    const TargetStatus status = lookup.statusOf(target);
    if (status == TargetStatus::Found)
        return {};
    if (status == TargetStatus::Missing)
        return QStringLiteral("「%1」がディスクにありません。").arg(target);
    return reasonTargetIsUnusable(status);
}

// Entries come in XP, Vista and 7, 8 to 11 order; UseAutoPlay changes only XP's outcome.
QList<Insertion> insertionsOf(const std::optional<AutorunProgram>& program, bool useAutoPlay)
{
    if (!program) {
        return {
            {WindowsVersion::Xp, Insertion::Outcome::Nothing,
             QStringLiteral("実行されるプログラムはありません。ディスクの中身によっては自動再生の画面が開きます。")},
            {WindowsVersion::VistaAnd7, Insertion::Outcome::Nothing,
             QStringLiteral("実行されるプログラムはありません。自動再生の画面には、ディスクの中身に合わせた選択肢だけ"
                            "が出ます。")},
            {WindowsVersion::EightTo11, Insertion::Outcome::Nothing,
             QStringLiteral("実行されるプログラムはありません。通知を選ぶと、ディスクの中身に合わせた選択肢だけが"
                            "出ます。")},
        };
    }
    const QString& command = program->command;
    const Insertion xp = useAutoPlay
        ? Insertion{WindowsVersion::Xp, Insertion::Outcome::Offered,
                    QStringLiteral("UseAutoPlay=1 のため、自動再生の画面が開き、「%1」の実行が選択肢に出ます。"
                                   "選ばれるまで何も実行されません。")
                        .arg(command)}
        : Insertion{WindowsVersion::Xp, Insertion::Outcome::RunsAtOnce,
                    QStringLiteral("ディスクを入れるとすぐに「%1」が実行されます。").arg(command)};
    return {
        xp,
        {WindowsVersion::VistaAnd7, Insertion::Outcome::Offered,
         QStringLiteral("自動再生の画面が開き、「%1」の実行が、プログラムの名前・発行元とディスクのアイコンを添えて"
                        "選択肢に出ます。選ばれるまで何も実行されません。")
             .arg(command)},
        {WindowsVersion::EightTo11, Insertion::Outcome::Offered,
         QStringLiteral("通知が出て、それを選ぶと Vista・7 と同じように「%1」の実行が選択肢に出ます。選ばれるまで"
                        "何も実行されません。")
             .arg(command)},
    };
}

} // namespace

// Each refused character is reported once, in order of first appearance.
QString charactersNotInVerb(const QString& verb)
{
    QString found;
    for (const QChar c : verb) {
        const bool refused = c == u' ' || sys::isControlCharacter(c.unicode()) || c == u'\\' || c == u'=';
        if (refused && !found.contains(c))
            found += c;
    }
    return found;
}

// "&&Save &As" shows "&Save As" with mnemonic 6: the "&&" adds one "&", "Save " brings text to 6
// characters, and the next "&" marks the 'A'. Only the first marked letter is kept.
MenuCaption menuCaptionOf(const QString& caption)
{
    MenuCaption shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != u'&') {
            shown.text += caption[i];
            continue;
        }
        if (++i == caption.size())
            break; // a last "&" underlines nothing
        if (caption[i] != u'&' && shown.mnemonic < 0)
            shown.mnemonic = shown.text.size();
        shown.text += caption[i];
    }
    return shown;
}

QString windowsVersionName(WindowsVersion version)
{
    switch (version) {
    case WindowsVersion::Xp:
        return QStringLiteral("XP");
    case WindowsVersion::VistaAnd7:
        return QStringLiteral("Vista・7");
    case WindowsVersion::EightTo11:
        return QStringLiteral("8・10・11");
    }
    return {};
}

WindowsView windowsViewOf(const AutorunContent& content, const QString& root)
{
    const QList<Line> lines = autorunSectionOf(autorunTextAsString(content));
    TargetLookup lookup(root);
    WindowsView view;

    // A label= that trims to empty falls back to the volume label proposed for the root.
    const QString label = firstValue(lines, QLatin1String("label")).value_or(QString()).trimmed();
    view.captionFromLabel = !label.isEmpty();
    // Explorer reads a CD's Joliet tree, whose label is the shorter one.
    view.driveCaption = view.captionFromLabel ? label.left(ExplorerLabelLength)
                                              : volumeLabelFor(proposedLabel(root)).joliet;

    // An icon= line always yields a DriveIcon, even when its value cannot be read as file and
    // index.
    if (const std::optional<QString> value = firstValue(lines, QLatin1String("icon"))) {
        // A value the settings cannot hold still names a file, whose icon Windows cannot find.
        const std::optional<IconValue> icon = iconValueOf(*value);
        DriveIcon& shown = view.icon.emplace();
        shown.file = icon ? icon->file : *value;
        shown.index = icon ? icon->index : QString();
        const std::optional<icons::IconGroupRef> group = icons::iconGroupRefOf(shown.index);
        shown.group = group.value_or(icons::IconGroupRef());
        // An unreadable value or index is reported before the file is looked up; a lookup happens
        // only when both parse.
        if (!icon || !group)
            shown.whyNone = QStringLiteral("icon= の「%1」は、ファイルとインデックスとして読めません。").arg(*value);
        else
            shown.whyNone = whyTargetFails(lookup, shown.file);
        // hostPath is filled only for a Found file, so an empty hostPath goes with a non-empty
        // whyNone.
        if (shown.whyNone.isEmpty())
            shown.hostPath = lookup.foundHostPath(shown.file).value_or(QString());
    }

    // open= is tried before shellexecute=; an empty open= falls through to shellexecute=. The
    // program is kept even when its target fails, with a note.
    for (const QLatin1StringView key : {QLatin1String("open"), QLatin1String("shellexecute")}) {
        const std::optional<QString> command = firstValue(lines, key);
        if (!command || command->isEmpty())
            continue;
        AutorunProgram program{key, *command, {}};
        // open= is split into target and arguments; shellexecute= is looked up whole.
        const QString target = key == QLatin1String("open") ? targetOfSetting(*command) : *command;
        if (const QString why = whyTargetFails(lookup, target); why.isEmpty())
            program.hostPath = lookup.foundHostPath(target).value_or(QString());
        else
            view.notes << QStringLiteral("%1= の対象は実行できません: %2").arg(key, why);
        view.program = program;
        break;
    }
    // Only a trimmed value of exactly "1" turns UseAutoPlay on.
    const bool useAutoPlay = firstValue(lines, QLatin1String("UseAutoPlay")).value_or(QString()).trimmed()
        == QLatin1String("1");
    view.insertions = insertionsOf(view.program, useAutoPlay);
    if (firstValue(lines, QLatin1String("action")))
        view.notes << QStringLiteral("action= はリムーバブルディスクと固定ディスクだけのもので、CD では使われません。");

    const QString defaultVerb = firstValue(lines, QLatin1String("shell")).value_or(QString()).trimmed();
    // The AutoPlay entry always comes first and is the default until a verb named by shell= takes
    // its place.
    view.menu.append({{QStringLiteral("自動再生"), -1}, {}, true, {},
                      view.program ? QStringLiteral("自動再生を始めます（%1= の「%2」）。")
                                         .arg(view.program->key, view.program->command)
                                   : QStringLiteral("自動再生を始めます。")});
    for (const Verb& verb : verbsOf(lines)) {
        if (!verb.command)
            continue; // without a command Windows adds no entry
        DriveMenuEntry entry;
        entry.verb = verb.name;
        // A missing or empty caption falls back to the verb's own name.
        entry.caption = menuCaptionOf(verb.caption && !verb.caption->isEmpty() ? *verb.caption : verb.name);
        entry.tip = QStringLiteral("「%1」を実行します。").arg(*verb.command);
        // Refused characters are reported first, then an empty command, then a target that does
        // not work.
        const QString refused = charactersNotInVerb(verb.name);
        if (!refused.isEmpty())
            entry.whyGreyed = QStringLiteral("コマンド名「%1」に%2が含まれているため、Windows では動きません。")
                                  .arg(verb.name, sys::namedCharacters(refused));
        else if (verb.command->isEmpty())
            entry.whyGreyed = QStringLiteral("実行するコマンドが空です。");
        else
            entry.whyGreyed = whyTargetFails(lookup, targetOfSetting(*verb.command));
        // verbsOf has merged names equal but for case, so at most one entry can take the default.
        if (!defaultVerb.isEmpty() && sameTextIgnoringCase(verb.name, defaultVerb)) {
            entry.isDefault = true;
            view.menu.first().isDefault = false;
        }
        view.menu.append(entry);
    }
    // AutoPlay still being default means no verb matched shell=.
    if (!defaultVerb.isEmpty() && view.menu.first().isDefault)
        view.notes << QStringLiteral("shell= の「%1」という項目がないため、既定は自動再生のままです。").arg(defaultVerb);

    view.systemEntries = {QStringLiteral("開く"), QStringLiteral("新しいウィンドウで開く"), QStringLiteral("取り出し"),
                          QStringLiteral("コピー"), QStringLiteral("プロパティ")};
    return view;
}
