#include "model/AutorunReader.h"

#include "model/AutorunText.h"
#include "model/TargetOnDisc.h"
#include "system/CodePage932.h"
#include "system/Failure.h"
#include "system/FileReading.h"
#include "system/TextCompare.h"

#include <QHash>

#include <algorithm>
#include <utility>
#include <vector>

using sys::sameTextIgnoringCase;

namespace {

const QString TooLargeMessage = QStringLiteral("ファイルが大きすぎるため、読み込めません（1 MB まで）。");
const QString NotCodePage932Message = QStringLiteral(
    "シフトJIS（コードページ932）のテキストファイルではないため、読み込めません。");

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

QStringView withoutLeadingBlanks(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    return text.mid(start);
}

QStringView withoutBlanks(QStringView text)
{
    text = withoutLeadingBlanks(text);
    qsizetype end = text.size();
    while (end > 0 && isBlank(text[end - 1]))
        --end;
    return text.left(end);
}

char16_t asciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

// Section and key names are ASCII words; only their ASCII letters fold.
bool sameWord(QStringView text, QLatin1StringView word)
{
    if (text.size() != word.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (asciiLower(text[i].unicode()) != asciiLower(char16_t(uchar(word[i].toLatin1()))))
            return false;
    }
    return true;
}

bool startsWithWord(QStringView text, QLatin1StringView word)
{
    return text.size() >= word.size() && sameWord(text.left(word.size()), word);
}

bool endsWithWord(QStringView text, QLatin1StringView word)
{
    return text.size() >= word.size() && sameWord(text.right(word.size()), word);
}

// The lines of text without their line ends (CR LF or LF); a last line end opens no line.
template <typename Text> QList<Text> linesOf(const Text& text)
{
    QList<Text> lines = text.split('\n');
    if (text.endsWith('\n'))
        lines.removeLast();
    for (Text& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

// The verb of a shell key: "shell\Go\command" is "Go".
QString verbOf(QStringView key) { return key.mid(6).toString().section(u'\\', 0, 0); }

// The programs of the launcher prefixes the builder writes.
const QLatin1StringView Launchers[] = {QLatin1StringView("Explorer"), QLatin1StringView("Notepad"),
                                       QLatin1StringView("Winhlp32"), QLatin1StringView("Write")};

// A command as people write it: a launcher's program with or without ".exe", in any letter
// case, then blanks and the target; the target in double quotes, with or without a launcher.
struct HandWritten {
    QLatin1StringView launcher; // empty without one
    QString target;
    bool quoted = false;
};

// Nothing where neither ".exe" nor a quoted target marks the form, or where the double quotes
// do not enclose the whole target.
std::optional<HandWritten> handWrittenFormOf(QStringView value)
{
    HandWritten hand;
    bool exe = false;
    QStringView argument = value;
    for (const QLatin1StringView launcher : Launchers) {
        if (!startsWithWord(value, launcher))
            continue;
        QStringView rest = value.mid(launcher.size());
        const bool withExe = startsWithWord(rest, QLatin1StringView(".exe"));
        if (withExe)
            rest = rest.mid(4);
        if (rest.isEmpty() || !isBlank(rest.front()))
            continue;
        hand.launcher = launcher;
        exe = withExe;
        argument = withoutLeadingBlanks(rest);
        break;
    }
    hand.quoted = argument.startsWith(u'"');
    if (hand.quoted) {
        argument = withoutBlanks(argument).mid(1);
        if (!argument.endsWith(u'"'))
            return std::nullopt;
        argument.chop(1);
    }
    if (!(exe || hand.quoted) || argument.isEmpty() || argument.contains(u'"'))
        return std::nullopt;
    hand.target = argument.toString();
    return hand;
}

} // namespace

std::optional<CommandTarget> settingOfCommand(const QString& value)
{
    // No name holds a double quote: a command that holds one is not the builder's.
    const bool quotes = value.contains(u'"');
    const CommandTarget built = targetOfCommand(value);
    if (built.target != value && !quotes)
        return built;
    if (const std::optional<HandWritten> hand = handWrittenFormOf(value)) {
        CommandTarget command{hand->target, false, false};
        if (hand->launcher == QLatin1StringView("Explorer")) {
            // Explorer opens a folder of the disc by its path from the disc's root.
            command.folderFlag = true;
            if (command.target != QStringLiteral("\\"))
                command.target = command.target.startsWith(u'\\') ? command.target.mid(1) : QString();
        }
        const QString prefix = launcherPrefix(command.target, command.folderFlag);
        const QString written = prefix + command.target;
        // The line's value is read without its leading blanks.
        const CommandTarget again = targetOfCommand(withoutLeadingBlanks(written).toString());
        if (!command.target.isEmpty() && prefix.startsWith(hand->launcher) && again.target == command.target
            && again.folderFlag == command.folderFlag)
            return command;
    }
    if (quotes)
        return std::nullopt;
    return built;
}

namespace {

// The lines of one shell entry, found by its identifier in either line.
struct ShellLines {
    QString identifier; // as its name line writes it
    qsizetype nameLine = -1;
    qsizetype commandLine = -1;
    QString name;
    QString command;
};

// Each target read is looked up once below the root: one that breaks the chooser's rules is not
// loaded, one that names nothing there is loaded and reported.
struct ReadTargets {
    TargetLookup lookup;
    QHash<QString, TargetStatus> seen;
    QStringList missing;
    QList<UnusableTarget> unusable;

    bool admit(const QString& target)
    {
        auto known = seen.constFind(target);
        if (known == seen.cend()) {
            const TargetStatus status = lookup.statusOf(target);
            if (status == TargetStatus::Missing)
                missing << target;
            else if (!isUsable(status))
                unusable.append({target, status});
            known = seen.insert(target, status);
        }
        return isUsable(*known);
    }
};

} // namespace

std::optional<ReadAutorun> readAutorun(const QByteArray& bytes, const QString& root, QString& refusal)
{
    refusal.clear();
    if (bytes.size() > AutorunReadLimit) {
        refusal = TooLargeMessage;
        return std::nullopt;
    }
    const std::optional<QString> text = sys::fromCp932(bytes);
    if (!text) {
        refusal = NotCodePage932Message;
        return std::nullopt;
    }

    ReadAutorun read;
    AutorunSettings& settings = read.settings;
    // The window's design values, whatever the file says.
    settings.autoplayOn = settings.iconOn = settings.shortcutsOn = true;

    const QStringList lines = linesOf(*text);
    // No character of the code page holds a CR or an LF byte: the lines are those of the bytes.
    const QList<QByteArray> byteLines = linesOf(bytes);
    Q_ASSERT(byteLines.size() == lines.size());
    std::vector<bool> held(size_t(lines.size()), false); // the settings write it, or there is nothing to lose

    // Where each line goes in a write: the settings' own, kept in its part of the file, or dropped.
    enum class Part : quint8 { Before, Autorun, Other };
    struct Fate {
        Part part = Part::Before;
        bool own = false;
        std::optional<DropReason> dropped;
        qsizetype shell = -1; // the shell entry it belongs to
    };
    std::vector<Fate> fates(size_t(lines.size()));

    ReadTargets targets{TargetLookup(root), {}, {}, {}};

    enum class Section { None, Autorun, Other } section = Section::None;
    bool autorunSeen = false;
    bool openSeen = false;
    bool iconSeen = false;
    std::vector<ShellLines> shells;
    QHash<QString, size_t> shellByIdentifier; // case-folded identifier

    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        Fate& fate = fates[size_t(i)];
        fate.part = section == Section::None ? Part::Before : section == Section::Autorun ? Part::Autorun : Part::Other;
        if (std::all_of(line.begin(), line.end(), [](QChar c) { return isBlank(c) || c == u'\r'; })) {
            held[size_t(i)] = true; // nothing to lose
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        const QStringView key = withoutBlanks(QStringView(line).left(equals < 0 ? 0 : equals));
        const bool settingsKey = equals >= 0
            && (sameWord(key, QLatin1String("open")) || sameWord(key, QLatin1String("icon"))
                || startsWithWord(key, QLatin1String("shell\\")));
        // A lone CR is a line break no control holds.
        if (line.contains(u'\r')) {
            if (section == Section::Autorun)
                fate.dropped = DropReason::LoneCarriageReturn;
            continue;
        }
        const QStringView trimmed = withoutBlanks(line);
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            const bool autorun = sameWord(withoutBlanks(trimmed.mid(1, trimmed.size() - 2)), QLatin1String("autorun"));
            // Windows reads the first [autorun] section: a later one is another section.
            section = autorun && !autorunSeen ? Section::Autorun : Section::Other;
            read.autorunSectionAgain = read.autorunSectionAgain || (autorun && autorunSeen);
            autorunSeen = autorunSeen || autorun;
            held[size_t(i)] = section == Section::Autorun;
            fate.part = section == Section::Autorun ? Part::Autorun : Part::Other;
            fate.own = section == Section::Autorun; // the settings write their own header
            continue;
        }
        if (section != Section::Autorun || !settingsKey)
            continue;

        const QString value = withoutLeadingBlanks(QStringView(line).mid(equals + 1)).toString();

        if (sameWord(key, QLatin1String("open"))) {
            if (std::exchange(openSeen, true)) {
                fate.dropped = DropReason::SameKey;
                continue;
            }
            if (value.isEmpty()) {
                fate.dropped = DropReason::NoSetting;
                continue;
            }
            const std::optional<CommandTarget> command = settingOfCommand(value);
            if (!command) {
                fate.dropped = DropReason::NoSetting;
                continue;
            }
            if (!targets.admit(command->target)) {
                fate.dropped = DropReason::TargetUnusable;
                continue;
            }
            settings.autoplayTarget = command->target;
            settings.autoplayFolderFlag = command->folderFlag;
            held[size_t(i)] = command->kept;
            fate.own = true;
            if (!command->kept)
                fate.dropped = DropReason::Rewritten;
        } else if (sameWord(key, QLatin1String("icon"))) {
            if (std::exchange(iconSeen, true)) {
                fate.dropped = DropReason::SameKey;
                continue;
            }
            const std::optional<IconValue> icon = iconValueOf(value);
            if (icon && targets.admit(icon->file)) {
                settings.iconFile = icon->file;
                settings.iconIndex = icon->index;
                held[size_t(i)] = true;
                fate.own = true;
            } else {
                fate.dropped = icon ? DropReason::TargetUnusable : DropReason::NoSetting;
            }
        } else {
            QStringView identifier = key.mid(6);
            const bool isCommand = endsWithWord(identifier, QLatin1String("\\command"));
            if (isCommand)
                identifier.chop(8);
            if (identifier.isEmpty())
                continue;
            const QString folded = identifier.toString().toCaseFolded();
            auto found = shellByIdentifier.constFind(folded);
            if (found == shellByIdentifier.cend()) {
                found = shellByIdentifier.insert(folded, shells.size());
                shells.emplace_back();
            }
            fate.shell = qsizetype(*found);
            ShellLines& shell = shells[*found];
            // A key met again is a duplicate: the first line stands.
            if (isCommand && shell.commandLine < 0) {
                shell.commandLine = i;
                shell.command = value;
            } else if (!isCommand && shell.nameLine < 0) {
                shell.nameLine = i;
                shell.name = value;
                shell.identifier = identifier.toString();
            }
        }
    }

    // Entries in the order their names stand in the file; the builder writes only those with
    // a name and a command.
    std::vector<const ShellLines*> pairs;
    for (const ShellLines& shell : shells) {
        if (shell.nameLine >= 0 && shell.commandLine >= 0 && !shell.name.isEmpty() && !shell.command.isEmpty())
            pairs.push_back(&shell);
    }
    std::sort(pairs.begin(), pairs.end(),
              [](const ShellLines* a, const ShellLines* b) { return a->nameLine < b->nameLine; });
    size_t filled = 0;
    // The entries no setting holds, kept as their lines.
    QHash<const ShellLines*, EntryKeptReason> keptShells;
    // Whether one of the first n entries has identifier already.
    const auto taken = [&settings](size_t n, const QString& identifier) {
        return std::any_of(settings.entries.begin(), settings.entries.begin() + n,
                           [&](const ShortcutEntry& e) { return sameTextIgnoringCase(e.identifier, identifier); });
    };
    for (const ShellLines* shell : pairs) {
        if (filled == settings.entries.size())
            break;
        if (taken(filled, shell->identifier))
            continue;
        const std::optional<CommandTarget> command = settingOfCommand(shell->command);
        if (!command) {
            keptShells.insert(shell, EntryKeptReason::CommandForm);
            continue;
        }
        if (!targets.admit(command->target)) {
            keptShells.insert(shell, EntryKeptReason::TargetUnusable);
            continue;
        }
        settings.entries[filled++] = {shell->name, shell->identifier, command->target, command->folderFlag};
        held[size_t(shell->nameLine)] = true;
        held[size_t(shell->commandLine)] = command->kept;
        fates[size_t(shell->nameLine)].own = true;
        fates[size_t(shell->commandLine)].own = true;
        if (!command->kept)
            fates[size_t(shell->commandLine)].dropped = DropReason::Rewritten;
    }
    // The entries left empty keep their design identifiers where no read entry took them.
    for (size_t k = filled; k < settings.entries.size(); ++k) {
        QString identifier = defaultIdentifier(int(k) + 1);
        for (int m = 1; taken(k, identifier); ++m)
            identifier = defaultIdentifier(m);
        settings.entries[k] = {QString(), identifier, QString(), false};
    }

    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!held[size_t(i)])
            read.notKept << lines[i];
        Fate& fate = fates[size_t(i)];
        QString verb;
        if (fate.part == Part::Autorun && !fate.own && !fate.dropped) {
            const qsizetype equals = lines[i].indexOf(u'=');
            const QStringView key = withoutBlanks(QStringView(lines[i]).left(equals < 0 ? 0 : equals));
            if (equals >= 0 && startsWithWord(key, QLatin1String("shell\\")))
                verb = verbOf(key);
            // Below a verb an entry writes, the entry's lines stand.
            if (!verb.isEmpty() && writesShellVerb(settings, verb))
                fate.dropped = DropReason::SameKey;
        }
        if (fate.dropped) {
            read.dropped.append({lines[i], *fate.dropped});
            continue;
        }
        if (fate.own)
            continue;
        switch (fate.part) {
        case Part::Before:
            read.kept.beforeSections << byteLines[i];
            break;
        case Part::Autorun:
            if (fate.shell >= 0) {
                const ShellLines& shell = shells[size_t(fate.shell)];
                const auto kept = keptShells.constFind(&shell);
                if (kept != keptShells.cend() && shell.commandLine == i)
                    read.keptEntries.append({read.kept.autorun.size(), *kept});
            }
            read.kept.autorun.append({byteLines[i], verb});
            break;
        case Part::Other:
            read.kept.otherSections << byteLines[i];
            break;
        }
    }
    read.missingTargets = targets.missing;
    read.unusableTargets = targets.unusable;
    return read;
}

QString reasonLineIsDropped(DropReason reason)
{
    switch (reason) {
    case DropReason::SameKey:
        return QStringLiteral("設定と同じキーの行です。設定のほうを書き出します");
    case DropReason::NoSetting:
        return QStringLiteral("設定として読めない値です");
    case DropReason::TargetUnusable:
        return QStringLiteral("対象がディスク上で使えません");
    case DropReason::Rewritten:
        return QStringLiteral("設定として読み込み、このプログラムの形で書き出します");
    case DropReason::LoneCarriageReturn:
        return QStringLiteral("行の途中に CR だけの改行があります");
    }
    return {};
}

QString reasonEntryIsKept(EntryKeptReason reason)
{
    switch (reason) {
    case EntryKeptReason::CommandForm:
        return QStringLiteral("設定で表せない形のコマンドです");
    case EntryKeptReason::TargetUnusable:
        return reasonLineIsDropped(DropReason::TargetUnusable);
    }
    return {};
}

QByteArray autorunBytesIn(int rootDescriptor)
{
    const sys::FileInFolder file = sys::readFileInFolder(rootDescriptor, AutorunFileName, AutorunReadLimit);
    return file.outcome() == sys::FileInFolder::Outcome::Read ? file.contents.value() : QByteArray();
}

QString AutorunFile::why() const
{
    if (const Refusal* refusal = std::get_if<Refusal>(&outcome))
        return refusal->why;
    const sys::Fault* fault = std::get_if<sys::Fault>(&outcome);
    if (!fault)
        return {};
    switch (*fault) {
    case sys::Fault::TooLarge:
        return QStringLiteral("大きすぎて、このプログラムが書き出した Autorun.inf ではありません。");
    case sys::Fault::PermissionDenied:
        return QStringLiteral("読み取りが許可されていません。");
    default:
        return sys::failureOf(*fault).description;
    }
}

AutorunFile readAutorunIn(const QString& root)
{
    const sys::FileInFolder found = sys::readFileInFolder(root, AutorunFileName, AutorunReadLimit);
    AutorunFile file;
    file.name = found.name;
    file.twins = found.twins;
    switch (found.outcome()) {
    case sys::FileInFolder::Outcome::None:
        return file;
    case sys::FileInFolder::Outcome::NotAFile:
        file.outcome = AutorunFile::NoPlainFile{};
        return file;
    case sys::FileInFolder::Outcome::Failed:
        file.outcome = found.contents.fault();
        return file;
    case sys::FileInFolder::Outcome::Read:
        break;
    }
    file.bytes = found.contents.value();
    QString refusal;
    if (std::optional<ReadAutorun> read = readAutorun(file.bytes, root, refusal))
        file.outcome = std::move(*read);
    else
        file.outcome = AutorunFile::Refusal{refusal};
    return file;
}
