#pragma once

#include <QFont>

namespace platform {

// Maps the font names the windows ask for onto the Japanese fonts installed here.
void installFontSubstitutes();

QFont designFont(const QString& family, double pointSize, bool bold = false);
inline QFont pGothic(double pointSize, bool bold = false)
{
    return designFont(QStringLiteral("ＭＳ Ｐゴシック"), pointSize, bold);
}
inline QFont pMincho(double pointSize, bool bold = false)
{
    return designFont(QStringLiteral("ＭＳ Ｐ明朝"), pointSize, bold);
}

} // namespace platform
