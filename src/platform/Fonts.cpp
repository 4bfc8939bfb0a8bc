/*
 * Registers fallback families for the two font names the windows use, so that Qt takes the first
 * one installed, and builds fonts from a family, a fractional point size and a weight.
 */
#include "platform/Fonts.h"

#include <QStringList>

namespace platform {

void installFontSubstitutes()
{
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                               QStringList() << QStringLiteral("IPAPGothic") << QStringLiteral("Noto Sans CJK JP"));
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐ明朝"),
                               QStringList() << QStringLiteral("IPAPMincho") << QStringLiteral("Noto Serif CJK JP"));
}

QFont designFont(const QString& family, double pointSize, bool bold)
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace platform
