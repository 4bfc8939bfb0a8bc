#include "model/AutorunText.h"

#include "platform/TextCompare.h"

using platform::sameTextIgnoringCase;

QString launcherPrefix(const QString& target, bool folderFlag)
{
    if (folderFlag) {
        // The root is "\" already; a folder below it is relative, so it needs the backslash.
        return sameTextIgnoringCase(target, QStringLiteral("\\")) ? QStringLiteral("Explorer ")
                                                                  : QStringLiteral("Explorer \\");
    }

    const QString ext = target.right(4);
    if (sameTextIgnoringCase(ext, QStringLiteral(".TXT")))
        return QStringLiteral("Notepad ");
    if (sameTextIgnoringCase(ext, QStringLiteral(".HLP")))
        return QStringLiteral("Winhlp32 ");
    if (opensInWrite(target))
        return QStringLiteral("Write ");
    return QString();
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
    if (!settings.shortcutsOn)
        return false;
    std::array<QString, 5> identifiers;
    for (std::size_t k = 0; k < identifiers.size(); ++k)
        identifiers[k] = settings.entries[k].identifier;
    return hasDuplicateIdentifier(identifiers);
}

QStringList buildAutorunText(const AutorunSettings& settings)
{
    QStringList lines{QStringLiteral("[Autorun]")};

    if (settings.autoplayOn && !settings.autoplayTarget.isEmpty()) {
        lines << QStringLiteral("open=") + launcherPrefix(settings.autoplayTarget, settings.autoplayFolderFlag)
                + settings.autoplayTarget;
    }

    if (settings.iconOn && !settings.iconFile.isEmpty()) {
        QString line = QStringLiteral("icon=") + settings.iconFile;
        // Index 0 is the first icon, which Windows takes anyway.
        if (!settings.iconIndex.isEmpty() && !sameTextIgnoringCase(settings.iconIndex, QStringLiteral("0")))
            line += QLatin1Char(',') + settings.iconIndex;
        lines << line;
    }

    if (settings.shortcutsOn) {
        for (const ShortcutEntry& entry : settings.entries) {
            if (entry.target.isEmpty() || entry.displayName.isEmpty() || entry.identifier.isEmpty())
                continue;
            const QString prefix = launcherPrefix(entry.target, entry.folderFlag);
            const QString key = QStringLiteral("shell\\") + entry.identifier;
            lines << key + QLatin1Char('=') + entry.displayName;
            lines << key + QStringLiteral("\\command=") + prefix + entry.target;
        }
    }

    return lines;
}

QString autorunTextAsString(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}
