/*
 * Names characters for messages by their code point, written as upper-case hex padded to at least
 * four digits, so a character that would not show can still be told apart; charactersOf splits
 * text so that a surrogate pair stays one character.
 */
#include "platform/CharacterNames.h"

namespace platform {

QString namedCharacter(const QString& character)
{
    // Only the first code point counts; an empty string gives 0 and is named as a control
    // character.
    const char32_t code = character.toUcs4().value(0);
    // U+9 becomes "0009", while U+1F600 keeps all five digits as "1F600".
    const QString hex = QString::number(quint32(code), 16).toUpper().rightJustified(4, u'0');
    if (code < 0x20 || code == 0x7F)
        return QStringLiteral("制御文字(U+") + hex + u')';
    return QStringLiteral("「") + character + QStringLiteral("」(U+") + hex + u')';
}

QStringList charactersOf(const QString& text)
{
    QStringList characters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        characters << text.mid(i, pair ? 2 : 1);
        i += pair ? 1 : 0;
    }
    return characters;
}

QString namedCharacters(const QString& text)
{
    QStringList named;
    for (const QString& character : charactersOf(text))
        named << namedCharacter(character);
    return named.join(QStringLiteral("、"));
}

} // namespace platform
