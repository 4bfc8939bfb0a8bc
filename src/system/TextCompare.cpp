/*
 * Folds UTF-16 text in place, one character at a time, so that names compare ignoring case without
 * a copy being made.
 */
#include "system/TextCompare.h"

#include "system/CharacterNames.h"

namespace sys {

void foldCase(QChar* text, qsizetype length)
{
    const QStringView all(text, length);
    for (qsizetype i = 0; i < length; i += characterLength(all, i)) {
        const char16_t unit = text[i].unicode();
        // ASCII takes a shortcut: A to Z become lowercase by adding 0x20.
        if (unit < 0x80) {
            if (unit >= u'A' && unit <= u'Z')
                text[i] = QChar(char16_t(unit + 0x20));
        } else if (characterLength(all, i) == 2) {
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(unit, text[i + 1].unicode()));
            text[i] = QChar(QChar::highSurrogate(folded));
            text[i + 1] = QChar(QChar::lowSurrogate(folded));
        } else {
            text[i] = QChar(char16_t(QChar::toCaseFolded(char32_t(unit))));
        }
    }
}

} // namespace sys
