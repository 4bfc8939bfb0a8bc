#include "model/TargetPaths.h"

#include "system/CharacterNames.h"

namespace {

const QChar TargetSeparator = u'\\';

// The part of full after root and the separator that follows it, in the host's form.
QString belowRoot(const QString& full, const QString& root, const sys::PathStyle& style)
{
    // A drive's root already ends in its separator; a deeper root is followed by one in full.
    const qsizetype n = full.size() - root.size() - (style.isDriveRoot(root) ? 0 : 1);
    return n > 0 ? full.right(n) : QString();
}

} // namespace

QString startFolder(const QString& target, const QString& root, const sys::PathStyle& style)
{
    const int last = target.lastIndexOf(TargetSeparator);
    if (target.isEmpty() || last < 0 || target == QString(TargetSeparator))
        return root;
    return hostPathOfTarget(target.left(last + 1), root, style);
}

QString hostPathOfTarget(const QString& target, const QString& root, const sys::PathStyle& style)
{
    const QStringList names = target.split(TargetSeparator, Qt::SkipEmptyParts);
    if (names.isEmpty())
        return root;
    // Joined once: a target of many parts must not copy the growing path for each part.
    QString path = style.join(root, names.join(style.separator));
    if (target.endsWith(TargetSeparator))
        path += style.separator;
    return path;
}

QString rootRelativePath(const QString& full, const QString& root, const sys::PathStyle& style)
{
    QString relative = belowRoot(full, root, style);
    relative.replace(style.separator, TargetSeparator);
    return relative;
}

bool needsTopFolderSpaceWarning(const QString& folder, const QString& root, const sys::PathStyle& style)
{
    const QString s = rootRelativePath(style.join(folder, QString()), root, style);
    if (s.isEmpty())
        return false;
    const qsizetype first = s.indexOf(TargetSeparator);
    const QString topName = s.left(first);
    return topName.contains(u' ') && first == s.size() - 1;
}

QStringList namesBelowRoot(const QString& full, const QString& root, const sys::PathStyle& style)
{
    return belowRoot(full, root, style).split(style.separator, Qt::SkipEmptyParts);
}

bool isCharacterWindowsCannotHold(QChar c)
{
    // Told without a search: every name passes here.
    switch (c.unicode()) {
    case u'\\':
    case u':':
    case u'*':
    case u'?':
    case u'"':
    case u'<':
    case u'>':
    case u'|':
        return true;
    default:
        return sys::isControlCharacter(c.unicode());
    }
}

QString charactersWindowsCannotHold(QStringView name)
{
    QString found;
    for (const QChar c : name) {
        if (isCharacterWindowsCannotHold(c) && !found.contains(c))
            found += c;
    }
    return found;
}

NameProblem nameProblemOf(QStringView name)
{
    if (!charactersWindowsCannotHold(name).isEmpty())
        return NameProblem::Characters;
    if (name.endsWith(u'.') || name.endsWith(u' '))
        return NameProblem::TrailingDotOrBlank;
    // The device names stand for the device whatever extension follows, in any letter case.
    QStringView stem = name.left(name.indexOf(u'.'));
    while (stem.endsWith(u' '))
        stem.chop(1);
    for (const char* device : {"CON", "PRN", "AUX", "NUL"}) {
        if (stem.compare(QLatin1String(device), Qt::CaseInsensitive) == 0)
            return NameProblem::DeviceName;
    }
    const bool numbered = stem.size() == 4 && stem[3] >= u'1' && stem[3] <= u'9';
    if (numbered
        && (stem.startsWith(QLatin1String("COM"), Qt::CaseInsensitive)
            || stem.startsWith(QLatin1String("LPT"), Qt::CaseInsensitive)))
        return NameProblem::DeviceName;
    return NameProblem::None;
}

QString fileExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}
