#pragma once

#include <QRect>
#include <QWidget>

namespace platform {

// Places and sizes of the windows are given in twips: 15 to a logical pixel.
constexpr int TwipsPerPixel = 15;

constexpr int toPixels(int twips)
{
    // Round half away from zero so that 7 twips is 0 px and 8 twips is 1 px.
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel
                      : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}

constexpr int toTwips(int pixels) { return pixels * TwipsPerPixel; }

inline QRect twipRect(int left, int top, int width, int height)
{
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}

inline void placeTw(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(twipRect(left, top, width, height));
}

} // namespace platform
