#pragma once

#include <QFont>

namespace ui {

// Maps the font names the windows ask for onto the Japanese fonts installed here, and finds
// once which of those are installed, for designFont to ask for them by their own names.
void installFontSubstitutes();

// The font the windows name family (a design name such as "ＭＳ Ｐゴシック"), as installed here.
QFont designFont(const QString& family, double pointSize, bool bold = false);
inline QFont pGothic(double pointSize, bool bold = false)
{
    return designFont(QStringLiteral("ＭＳ Ｐゴシック"), pointSize, bold);
}
inline QFont pMincho(double pointSize, bool bold = false)
{
    return designFont(QStringLiteral("ＭＳ Ｐ明朝"), pointSize, bold);
}

} // namespace ui
