#pragma once

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

// Whether area of drawn (focusTaker itself, or a part of it such as a list's viewport) looks
// clearly different while focusTaker holds the focus: a focus frame a user can see, not a
// faint line. The window must be active. focusTaker keeps the focus.
inline bool showsTheFocus(QWidget* focusTaker, QWidget* drawn, const QRect& area)
{
    focusTaker->clearFocus();
    const QImage unfocused = drawn->grab(area).toImage();
    focusTaker->setFocus(Qt::OtherFocusReason);
    const QImage focused = drawn->grab(area).toImage();
    int changed = 0;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            const QRgb a = focused.pixel(x, y);
            const QRgb b = unfocused.pixel(x, y);
            changed += std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                 std::abs(qBlue(a) - qBlue(b))})
                >= 64;
        }
    }
    return focusTaker->hasFocus() && changed >= 10;
}
