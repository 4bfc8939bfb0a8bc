/*
 * Judges single names and root-relative paths against the rules a Joliet disc read by Windows
 * imposes, and words each rule's problem and remedy in Japanese. rulesBrokenByName finds the rules
 * one name breaks on its own, the two jolietPathLength functions measure paths with each name cut
 * to the Joliet limit, and isUtf8 checks a name's host bytes. problemText finds the offending
 * characters again from its subject with the same helpers rulesBrokenByName uses, so the text
 * names the characters that set the rule off.
 */
#include "model/DiscNames.h"

#include "model/TargetPaths.h"
#include "system/CharacterNames.h"
#include "system/CodePage932.h"

#include <algorithm>

namespace {

bool isJolietForbidden(QChar c)
{
    switch (c.unicode()) {
    case u'*':
    case u'/':
    case u':':
    case u';':
    case u'?':
    case u'\\':
        return true;
    default:
        return false;
    }
}

// Each forbidden character is kept once, in the order first met: "a?b*?" gives "?*".
QString jolietCharactersOf(QStringView name)
{
    QString found;
    for (const QChar c : name) {
        if (isJolietForbidden(c) && !found.contains(c))
            found += c;
    }
    return found;
}

// Neither Joliet nor Windows minds any character of it.
bool isPlain(QStringView name)
{
    return std::none_of(name.begin(), name.end(),
                        [](QChar c) { return isJolietForbidden(c) || isCharacterWindowsCannotHold(c); });
}

// The characters Windows cannot hold that Joliet can: Joliet's own are told apart, since the
// mastering tool replaces those before Windows ever sees them.
QString windowsOnlyCharactersOf(QStringView name)
{
    QString found = charactersWindowsCannotHold(name);
    found.removeIf(isJolietForbidden);
    return found;
}

} // namespace

QList<DiscNameRule> rulesBrokenByName(QStringView name)
{
    QList<DiscNameRule> broken;
    if (name.size() > JolietNameLimit)
        broken << DiscNameRule::NameTooLong;
    // Most names hold no character either minds: nothing to replace.
    const bool plain = isPlain(name);
    const QString joliet = plain ? QString() : jolietCharactersOf(name);
    const QString windows = plain ? QString() : windowsOnlyCharactersOf(name);
    if (!joliet.isEmpty())
        broken << DiscNameRule::JolietCharacters;
    if (!windows.isEmpty())
        broken << DiscNameRule::WindowsCharacters;
    // The ending and the device name as they read once the tool has replaced the characters:
    // "CON.?" stays a device name, "x.?" no longer ends in a dot.
    QString replaced;
    // Every Joliet and Windows-only character becomes "_" before the ending and device name are
    // judged; a plain name is judged as it stands, with no copy made.
    if (!plain) {
        replaced = name.toString();
        for (const QChar c : joliet + windows)
            replaced.replace(c, u'_');
    }
    switch (nameProblemOf(plain ? name : QStringView(replaced))) {
    case NameProblem::TrailingDotOrBlank:
        broken << DiscNameRule::TrailingDotOrBlank;
        break;
    case NameProblem::DeviceName:
        broken << DiscNameRule::DeviceName;
        break;
    case NameProblem::Characters:
    case NameProblem::None:
        break;
    }
    // A name of ASCII alone is taken as inside code page 932 without asking
    // sys::charactersOutsideCp932.
    const bool ascii = std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (!ascii && !sys::charactersOutsideCp932(name.toString()).isEmpty())
        broken << DiscNameRule::OutsideCodePage932;
    return broken;
}

qsizetype jolietPathLength(qsizetype folderLength, QStringView name)
{
    // The "\" before the name is counted only below the root: a folder of length 10 and a name of
    // 70 units give 10 + 1 + 64 = 75, while the same name in the root gives 64.
    return folderLength + (folderLength > 0 ? 1 : 0) + std::min(name.size(), JolietNameLimit);
}

qsizetype jolietPathLength(QStringView relativePath)
{
    qsizetype length = -1; // no "\\" before the first name
    // Each name adds its cut length and one for the "\" before it, and starting at -1 cancels the
    // first one: "Doc\Readme.txt" gives -1 + 4 + 11 = 14.
    for (const QStringView name : relativePath.tokenize(u'\\'))
        length += 1 + std::min(name.size(), JolietNameLimit);
    // The clamp keeps an empty path at 0.
    return std::max(length, qsizetype(0));
}

bool isPathTooLongForJoliet(QStringView relativePath) { return jolietPathLength(relativePath) > JolietPathLimit; }

bool isUtf8(QByteArrayView bytes)
{
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* const end = at + bytes.size();
    while (at < end) {
        const unsigned char lead = *at++;
        if (lead < 0x80)
            continue;
        int more = 0;
        char32_t code = 0;
        char32_t least = 0;
        // C0 and C1 are left out as lead bytes, since they could only start a two-byte form of a
        // code below 0x80; F5 to FF and the continuation bytes 80 to BF never lead.
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1, code = lead & 0x1F, least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2, code = lead & 0x0F, least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3, code = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // A sequence cut short by the end of the bytes fails before any continuation byte is read.
        if (end - at < more)
            return false;
        for (int i = 0; i < more; ++i, ++at) {
            if ((*at & 0xC0) != 0x80)
                return false;
            // Six bits come from each continuation byte: C3 A9 gives 0x03 << 6 | 0x29 = 0xE9,
            // which passes; E0 80 80 gives 0, below its least of 0x800, and fails as a longer form
            // than needed; ED A0 80 gives the surrogate 0xD800 and fails too.
            code = code << 6 | (*at & 0x3F);
        }
        // Neither a longer form than needed, nor a surrogate, nor beyond Unicode.
        if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return false;
    }
    // Empty bytes, and bytes of ASCII alone, count as UTF-8.
    return true;
}

QString problemText(DiscNameRule rule, const QString& subject)
{
    switch (rule) {
    case DiscNameRule::NameTooLong:
        return QStringLiteral("名前が %1 文字あり、Joliet の上限の %2 文字を超えています。焼くときに切り詰められます。")
            .arg(subject.size())
            .arg(JolietNameLimit);
    // The characters are found again from the subject, so for the character rules the subject must
    // be the name itself.
    case DiscNameRule::JolietCharacters:
        return QStringLiteral("Joliet で使えない文字%1を含んでいます。焼くときに別の文字に置き換えられます。")
            .arg(sys::namedCharacters(jolietCharactersOf(subject)));
    case DiscNameRule::WindowsCharacters:
        return QStringLiteral("Windows のファイル名に使えない文字%1を含んでいます。Windows からは開けません。")
            .arg(sys::namedCharacters(windowsOnlyCharactersOf(subject)));
    case DiscNameRule::TrailingDotOrBlank:
        return QStringLiteral("名前が「.」か空白で終わっています。Windows は終わりの「.」と空白を読み飛ばすため、"
                              "開けません。");
    case DiscNameRule::DeviceName:
        return QStringLiteral("Windows の装置名（CON、PRN、AUX、NUL、COM1～COM9、LPT1～LPT9）です。"
                              "拡張子があっても Windows からは開けません。");
    case DiscNameRule::OutsideCodePage932:
        return QStringLiteral("コードページ932（シフトJIS）で表せない文字%1を含んでいます。Joliet を使わずに"
                              "焼いたときや、日本語の古いプログラムからは正しく読めません。")
            .arg(sys::namedCharacters(sys::charactersOutsideCp932(subject)));
    // The length shown is the Joliet length, each name cut to 64, not the subject's own size, so
    // it matches what isPathTooLongForJoliet measured.
    case DiscNameRule::PathTooLong:
        return QStringLiteral("ルートからのパスが %1 文字あり、Joliet の上限の %2 "
                              "文字を超えています。焼くときにディスクから外されます。")
            .arg(jolietPathLength(subject))
            .arg(JolietPathLimit);
    case DiscNameRule::CaseTwin:
        return QStringLiteral("同じフォルダに、大文字と小文字だけが違う名前があります。Windows は見分けられず、"
                              "片方しか開けません。");
    case DiscNameRule::TooDeep:
        return QStringLiteral("ルートから %1 段より深いフォルダです。Joliet を使わずに焼くと読めません。")
            .arg(FolderLevelLimit);
    case DiscNameRule::NotUtf8:
        return QStringLiteral("名前が UTF-8 の文字として読めません。焼くときに別の名前になります。");
    }
    // Reached only for a value outside the enumeration, which gets an empty text.
    return {};
}

QString remedyText(DiscNameRule rule)
{
    switch (rule) {
    case DiscNameRule::NameTooLong:
        return QStringLiteral("名前を %1 文字以内に縮めて下さい。").arg(JolietNameLimit);
    case DiscNameRule::JolietCharacters:
    case DiscNameRule::WindowsCharacters:
    case DiscNameRule::OutsideCodePage932:
        return QStringLiteral("その文字を含まない名前に変えて下さい。");
    case DiscNameRule::TrailingDotOrBlank:
        return QStringLiteral("名前の終わりの「.」と空白を取り除いて下さい。");
    case DiscNameRule::DeviceName:
        return QStringLiteral("装置名でない名前に変えて下さい。");
    case DiscNameRule::PathTooLong:
        return QStringLiteral("フォルダを浅くするか名前を短くして、パスを %1 文字以内にして下さい。")
            .arg(JolietPathLimit);
    case DiscNameRule::CaseTwin:
        return QStringLiteral("どちらかの名前を変えて下さい。");
    case DiscNameRule::TooDeep:
        return QStringLiteral("Joliet を使わずに焼くときは、フォルダを %1 段以内にまとめて下さい。")
            .arg(FolderLevelLimit);
    case DiscNameRule::NotUtf8:
        return QStringLiteral("名前を付け直して下さい。");
    }
    return {};
}
