/*
 * Turns AutorunSettings into the lines of an Autorun.inf and reads the builder's own command forms
 * back. launcherPrefix picks the program a command starts, from the folder flag or the target's
 * extension. buildAutorunText writes commands with that prefix, and targetOfCommand takes a prefix
 * off only where launcherPrefix would write the same prefix again, so a read and a write agree.
 * buildAutorunLines places the lines a reader kept around the built [Autorun] block and leaves out
 * kept lines below a verb an entry writes. autorunFileBytes encodes only the built block as code
 * page 932, joins the kept bytes unchanged, and ends each line with CR LF.
 */
#include "model/AutorunText.h"

#include "icons/IconGroupRef.h"
#include "model/TargetPaths.h"
#include "system/CodePage932.h"
#include "system/TextCompare.h"

#include <algorithm>

using sys::sameTextIgnoringCase;

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

QStringView withoutBlanks(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

bool isDecimalDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The value of the icon line: the index is left out where it is the one the file alone reads as.
QString iconLineValue(const QString& file, const QString& index)
{
    if (index.isEmpty())
        return file;
    // Index 0 is the first icon, which Windows takes anyway; but a name such as "pic,12" alone
    // would read as another file and index.
    if (sameTextIgnoringCase(index, QStringLiteral("0")) && iconValueOf(file) == IconValue{file, index})
        return file;
    return file + QLatin1Char(',') + index;
}

} // namespace

QString launcherPrefix(const QString& target, bool folderFlag)
{
    if (folderFlag) {
        // The root is "\" already; a folder below it is relative, so it needs the backslash.
        return sameTextIgnoringCase(target, QStringLiteral("\\")) ? QStringLiteral("Explorer ")
                                                                  : QStringLiteral("Explorer \\");
    }

    // Only the last four characters count, in any letter case: "README.TXT" and "a.txt" both get
    // "Notepad ", while "notes" gets no prefix and is written as the bare target.
    const QString ext = target.right(4);
    if (sameTextIgnoringCase(ext, QStringLiteral(".TXT")))
        return QStringLiteral("Notepad ");
    if (sameTextIgnoringCase(ext, QStringLiteral(".HLP")))
        return QStringLiteral("Winhlp32 ");
    if (opensInWrite(target))
        return QStringLiteral("Write ");
    return QString();
}

CommandTarget targetOfCommand(const QString& command)
{
    static const QString prefixes[] = {QStringLiteral("Explorer "), QStringLiteral("Explorer \\"),
                                       QStringLiteral("Notepad "), QStringLiteral("Winhlp32 "),
                                       QStringLiteral("Write ")};
    // Prefixes are tried in this order. "Explorer \docs" first matches "Explorer " but fails the
    // check, because launcherPrefix of "\docs" is "Explorer \"; it then reads as folder "docs"
    // through "Explorer \". "Explorer \" alone reads as the root "\" through the first prefix.
    for (const QString& prefix : prefixes) {
        // A write gives the launcher's name as the builder does.
        if (command.size() <= prefix.size() || !command.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QString rest = command.mid(prefix.size());
        const bool folder = prefix.startsWith(QLatin1String("Explorer"));
        // The prefix matched without regard to letter case, so "notepad readme.txt" is also
        // reported as kept here.
        if (launcherPrefix(rest, folder) == prefix)
            return {rest, folder, true};
    }
    // Without its prefix, "readme.txt" would come back as "Notepad readme.txt".
    return {command, false, launcherPrefix(command, false).isEmpty()};
}

bool opensInWrite(const QString& target)
{
    const QString ext = target.right(4);
    return sameTextIgnoringCase(ext, QStringLiteral(".DOC")) || sameTextIgnoringCase(ext, QStringLiteral(".WRI"))
        || sameTextIgnoringCase(ext, QStringLiteral(".RTF"));
}

bool sharesIdentifier(const std::array<QString, 5>& identifiers, std::size_t index)
{
    for (std::size_t other = 0; other < identifiers.size(); ++other) {
        // Compared without regard to letter case, so "Menu1" and "MENU1" share an identifier; an
        // entry is never compared with itself.
        if (other != index && sameTextIgnoringCase(identifiers[index], identifiers[other]))
            return true;
    }
    return false;
}

bool hasDuplicateIdentifier(const std::array<QString, 5>& identifiers)
{
    for (std::size_t index = 0; index < identifiers.size(); ++index) {
        if (sharesIdentifier(identifiers, index))
            return true;
    }
    return false;
}

bool hasDuplicateIdentifiers(const AutorunSettings& settings)
{
    // With shortcuts off no shell line is written, so no identifier can clash.
    if (!settings.shortcutsOn)
        return false;
    // Every entry's identifier counts, also those of entries that isWritten passes over.
    std::array<QString, 5> identifiers;
    for (std::size_t k = 0; k < identifiers.size(); ++k)
        identifiers[k] = settings.entries[k].identifier;
    return hasDuplicateIdentifier(identifiers);
}

bool isWritten(const ShortcutEntry& entry)
{
    return !entry.target.isEmpty() && !entry.displayName.isEmpty() && !entry.identifier.isEmpty();
}

QStringList buildAutorunText(const AutorunSettings& settings)
{
    // The header is written even when every switch is off or nothing is set, so the built text
    // always holds an [Autorun] section.
    QStringList lines{QStringLiteral("[Autorun]")};

    if (settings.autoplayOn && !settings.autoplayTarget.isEmpty()) {
        lines << QStringLiteral("open=") + launcherPrefix(settings.autoplayTarget, settings.autoplayFolderFlag)
                + settings.autoplayTarget;
    }

    if (settings.iconOn && !settings.iconFile.isEmpty()) {
        lines << QStringLiteral("icon=") + iconLineValue(settings.iconFile, settings.iconIndex);
    }

    if (settings.shortcutsOn) {
        for (const ShortcutEntry& entry : settings.entries) {
            if (!isWritten(entry))
                continue;
            const QString prefix = launcherPrefix(entry.target, entry.folderFlag);
            const QString key = QStringLiteral("shell\\") + entry.identifier;
            // Each written entry gives two lines under one key: {"Read me", "Menu1", "readme.txt"}
            // writes "shell\Menu1=Read me" and "shell\Menu1\command=Notepad readme.txt".
            lines << key + QLatin1Char('=') + entry.displayName;
            lines << key + QStringLiteral("\\command=") + prefix + entry.target;
        }
    }

    return lines;
}

QList<WrittenTarget> writtenTargets(const AutorunSettings& settings)
{
    QList<WrittenTarget> targets;
    // Same conditions and order as buildAutorunText, so each target listed is one the built text
    // names.
    if (settings.autoplayOn && !settings.autoplayTarget.isEmpty())
        targets.append({QStringLiteral("「自動再生する」"), settings.autoplayTarget});
    if (settings.iconOn && !settings.iconFile.isEmpty())
        targets.append({QStringLiteral("「アイコンを表示する」"), settings.iconFile});
    if (settings.shortcutsOn) {
        for (size_t k = 0; k < settings.entries.size(); ++k) {
            if (!isWritten(settings.entries[k]))
                continue;
            // Labels number entries by their slot, not by how many are written: slot k = 2 gives
            // full-width "３" even when the first two entries are empty.
            const QChar fullWidthDigit(char16_t(u'０' + k + 1));
            targets.append({QStringLiteral("「ショートカット") + fullWidthDigit + QStringLiteral("」"),
                            settings.entries[k].target});
        }
    }
    return targets;
}

std::optional<IconValue> iconValueOf(const QString& value)
{
    // The last comma splits the value: "icons.dll,4" reads as file "icons.dll" and index "4" where
    // iconGroupRefOf takes "4". Blanks around the index are trimmed.
    const qsizetype comma = value.lastIndexOf(u',');
    if (comma >= 0) {
        const QStringView after = withoutBlanks(QStringView(value).mid(comma + 1));
        const bool isSigned = after.startsWith(u'-') || after.startsWith(u'+');
        if (isDecimalDigits(isSigned ? after.mid(1) : after)) {
            // "-N" names the icon group of resource identifier N; a "+" or a number past what
            // an index holds, nothing.
            if (!icons::iconGroupRefOf(after) || comma == 0)
                return std::nullopt;
            return IconValue{value.left(comma), after.toString()};
        }
    }
    // Without a numeric tail the whole value is the file, commas and all: "a,b.ico" names file
    // "a,b.ico" with no index.
    if (value.isEmpty())
        return std::nullopt;
    // A program file reads with index "0", which iconLineValue leaves out again when writing.
    const bool program = sameTextIgnoringCase(fileExtension(value), QStringLiteral("exe"));
    return IconValue{value, program ? QStringLiteral("0") : QString()};
}

QString autorunTextAsString(const QStringList& lines)
{
    QString text;
    // Every line ends in CR LF, the last one too.
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

bool writesShellVerb(const AutorunSettings& settings, const QString& verb)
{
    // Only the part of an identifier before its first backslash is the verb: identifier "Go\Sub"
    // writes verb "Go", which also matches "go".
    return settings.shortcutsOn
        && std::any_of(settings.entries.begin(), settings.entries.end(), [&verb](const ShortcutEntry& e) {
               return isWritten(e) && sameTextIgnoringCase(e.identifier.section(u'\\', 0, 0), verb);
           });
}

namespace {

QByteArray joinedWithLineEnds(const QList<QByteArray>& lines)
{
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// Kept lines come from a file read as code page 932 text.
QString keptText(const QList<QByteArray>& lines)
{
    // Where decoding fails, that part shows as empty text.
    return sys::fromCp932(joinedWithLineEnds(lines)).value_or(QString());
}

} // namespace

AutorunLines buildAutorunLines(const AutorunContent& content)
{
    // The parts are before, own and after, in this order. Kept [Autorun] lines follow the built
    // block, so they stay in the section its header opens; other sections come last.
    AutorunLines lines{content.kept.beforeSections, buildAutorunText(content.settings), {}};
    lines.after.reserve(content.kept.autorun.size() + content.kept.otherSections.size());
    for (const KeptAutorunLine& line : content.kept.autorun) {
        // The setting stands: with the kept line too, the menu would show a verb twice or mixed.
        if (line.verb.isEmpty() || !writesShellVerb(content.settings, line.verb))
            lines.after << line.bytes;
    }
    lines.after << content.kept.otherSections;
    return lines;
}

QString autorunTextAsString(const AutorunContent& content)
{
    const AutorunLines lines = buildAutorunLines(content);
    // Text for showing; the kept parts are decoded back from their bytes.
    return keptText(lines.before) + autorunTextAsString(lines.own) + keptText(lines.after);
}

std::optional<QByteArray> autorunFileBytes(const AutorunContent& content)
{
    const AutorunLines lines = buildAutorunLines(content);
    // Only the built lines are encoded; kept lines go out as the bytes they were read as. Where
    // toCp932 gives nothing, no file bytes are made.
    const std::optional<QByteArray> own = sys::toCp932(autorunTextAsString(lines.own));
    if (!own)
        return std::nullopt;
    return joinedWithLineEnds(lines.before) + *own + joinedWithLineEnds(lines.after);
}
