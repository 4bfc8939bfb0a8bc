#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The rules a name and a path of the root folder keep to reach Windows unchanged. Windows reads
// a data CD through its Joliet tree, and the mastering tool that makes the tree cuts, replaces
// or leaves out what it cannot hold without a word.

// UTF-16 code units of one Joliet name.
inline constexpr qsizetype JolietNameLimit = 64;
// UTF-16 code units of a root-relative Joliet path, the "\" between names counted.
inline constexpr qsizetype JolietPathLimit = 240;
// Folder levels below the root that a disc without Joliet (ISO 9660 alone) holds.
inline constexpr int FolderLevelLimit = 8;

enum class DiscNameRule {
    NameTooLong,        // over JolietNameLimit: the mastering tool cuts it
    JolietCharacters,   // * / : ; ? \ : the mastering tool replaces them
    WindowsCharacters,  // " < > | and control characters: Windows cannot open the name
    TrailingDotOrBlank, // Windows drops them and looks for another name
    DeviceName,         // CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, with any extension
    OutsideCodePage932, // characters code page 932 cannot hold
    PathTooLong,        // over JolietPathLimit: the mastering tool leaves the entry out
    CaseTwin,           // another name of its folder differs only in letter case
    TooDeep,            // more than FolderLevelLimit folder levels below the root
    NotUtf8,            // the host's bytes are no UTF-8: the mastering tool makes another name of them
};

// The rules that name breaks on its own (the first six above), in that order.
QList<DiscNameRule> rulesBrokenByName(QStringView name);

// The length of relativePath ("Doc\Readme.txt": root-relative, "\" between names) in a Joliet
// tree, where each name is cut to JolietNameLimit.
qsizetype jolietPathLength(QStringView relativePath);
// The same for one more name below a path of jolietPathLength folderLength (0 for the root).
qsizetype jolietPathLength(qsizetype folderLength, QStringView name);

// Whether relativePath is longer than a Joliet tree holds, its names cut as Joliet cuts them.
bool isPathTooLongForJoliet(QStringView relativePath);

// Whether a name's bytes as the host holds them are UTF-8.
bool isUtf8(QByteArrayView bytes);

// What breaking rule does to subject, in Japanese: subject is the name, or for PathTooLong the
// root-relative path.
QString problemText(DiscNameRule rule, const QString& subject);
// What to do about a name that breaks rule, in Japanese.
QString remedyText(DiscNameRule rule);
