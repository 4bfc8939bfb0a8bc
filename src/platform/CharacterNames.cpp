#include "platform/CharacterNames.h"

#include <QStringList>

namespace platform {

QString namedCharacter(const QString& character)
{
    const char32_t code = character.toUcs4().value(0);
    const QString hex = QString::number(quint32(code), 16).toUpper().rightJustified(4, u'0');
    if (code < 0x20 || code == 0x7F)
        return QStringLiteral("制御文字(U+") + hex + u')';
    return QStringLiteral("「") + character + QStringLiteral("」(U+") + hex + u')';
}

QString namedCharacters(const QString& text)
{
    QStringList named;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        named << namedCharacter(text.mid(i, length));
        i += length - 1;
    }
    return named.join(QStringLiteral("、"));
}

} // namespace platform
