/*
 * Splits text into characters, keeping surrogate pairs whole, and names each one for messages,
 * either as its glyph in corner brackets or as a control character, always with its code point.
 */
#include "system/CharacterNames.h"

namespace sys {

namespace {

QString namedCharacter(const QString& character)
{
    const char32_t code = character.toUcs4().value(0);
    // The code point is shown in upper-case hex padded to four digits: tab gives 0009, while
    // U+1F600 keeps all five digits.
    const QString hex = QString::number(quint32(code), 16).toUpper().rightJustified(4, u'0');
    if (isControlCharacter(code))
        return QStringLiteral("制御文字(U+") + hex + u')';
    return QStringLiteral("「") + character + QStringLiteral("」(U+") + hex + u')';
}

} // namespace

QStringList charactersOf(const QString& text)
{
    QStringList characters;
    for (qsizetype i = 0; i < text.size(); i += characterLength(text, i))
        characters << text.mid(i, characterLength(text, i));
    return characters;
}

QString namedCharacters(const QString& text)
{
    QStringList named;
    for (const QString& character : charactersOf(text))
        named << namedCharacter(character);
    return named.join(QStringLiteral("、"));
}

} // namespace sys
