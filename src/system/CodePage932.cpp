#include "system/CodePage932.h"

#include "system/CharacterNames.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <iconv.h>

namespace sys {

namespace {

// bytes from one encoding into another, whole or not at all. glibc's "CP932" is Microsoft's
// table (81 60 for U+FF5E, 87 40 for circled one, 5C for the backslash), not plain JIS
// Shift_JIS. A fixed buffer emptied as it fills: a large input costs no buffer several times
// its size before its first bad byte is found.
std::optional<QByteArray> recode(const char* to, const char* from, const QByteArray& bytes)
{
    iconv_t cd = ::iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::array<char, 65536> buffer;
    QByteArray out;
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    bool ok = true;
    while (ok) {
        char* outPtr = buffer.data();
        size_t outLeft = buffer.size();
        // The last call, with no input, ends any shift state the encoding keeps.
        const bool done = ::iconv(cd, &in, &inLeft, &outPtr, &outLeft) != size_t(-1)
            && ::iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != size_t(-1);
        const bool full = !done && errno == E2BIG;
        out.append(buffer.data(), qsizetype(outPtr - buffer.data()));
        if (done)
            break;
        // EILSEQ: no such character; EINVAL: the input ends inside one.
        ok = full;
    }
    ::iconv_close(cd);
    if (!ok)
        return std::nullopt;
    return out;
}

} // namespace

std::optional<QByteArray> toCp932(const QString& text)
{
    // UTF-8 would turn a lone surrogate into "?", which the code page then holds.
    if (!text.isValidUtf16())
        return std::nullopt;
    return recode("CP932", "UTF-8", text.toUtf8());
}

std::optional<QString> fromCp932(const QByteArray& bytes)
{
    if (bytes.contains('\0'))
        return std::nullopt;
    const std::optional<QByteArray> utf8 = recode("UTF-8", "CP932", bytes);
    if (!utf8)
        return std::nullopt;
    return QString::fromUtf8(*utf8);
}

QString charactersOutsideCp932(const QString& text)
{
    // The code page holds all of ASCII, most file names: no converter needed.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return {};
    if (toCp932(text))
        return {};
    QString outside;
    for (const QString& character : charactersOf(text)) {
        if (!toCp932(character) && !outside.contains(character))
            outside += character;
    }
    return outside;
}

} // namespace sys
