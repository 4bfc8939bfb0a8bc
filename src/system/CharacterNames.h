#pragma once

#include <QString>
#include <QStringList>

namespace sys {

// C0 controls and DEL: characters that do not show.
inline bool isControlCharacter(char32_t code) { return code < 0x20 || code == 0x7F; }

// How many UTF-16 units the character at text[at] takes: a surrogate pair is one character of
// two, a lone surrogate one of one.
inline qsizetype characterLength(QStringView text, qsizetype at)
{
    return text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
}

// The characters of text, each as a string of its own: a surrogate pair is one character, a
// lone surrogate one too.
QStringList charactersOf(const QString& text);

// Each character of text as a message names it, in order, joined by "、": "「～」(U+FF5E)", or
// "制御文字(U+0009)" for a character that would not show.
QString namedCharacters(const QString& text);

} // namespace sys
