#pragma once

#include <QRect>
#include <QWidget>

#include <cmath>

namespace ui {

// Places and sizes of the windows are given in twips: 15 to a logical pixel.
constexpr int TwipsPerPixel = 15;

constexpr int toPixels(int twips)
{
    // Round half away from zero so that 7 twips is 0 px and 8 twips is 1 px.
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}

// Computed places may fall on half twips; they are rounded only when they become pixels.
inline int toPixels(double twips) { return static_cast<int>(std::lround(twips / TwipsPerPixel)); }

constexpr int toTwips(int pixels) { return pixels * TwipsPerPixel; }

// Moves or sizes one side of a control, in twips; the other sides stay.
inline void setLeftTw(QWidget* w, double left) { w->move(toPixels(left), w->y()); }
inline void setTopTw(QWidget* w, double top) { w->move(w->x(), toPixels(top)); }
inline void setWidthTw(QWidget* w, double width) { w->resize(toPixels(width), w->height()); }
inline void setHeightTw(QWidget* w, double height) { w->resize(w->width(), toPixels(height)); }

inline QRect twipRect(int left, int top, int width, int height)
{
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}

inline void placeTw(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(twipRect(left, top, width, height));
}

} // namespace ui
