#pragma once

#include <QColor>
#include <QWidget>

namespace ui {

// The two text colours the windows use: plain, and the blue of a link or a prompt.
inline const QColor TextBlack(0, 0, 0);
inline const QColor TextBlue(0, 0, 255);

// The background of a label or another control that fills its own.
inline void setBackColor(QWidget* control, const QColor& color)
{
    QPalette p = control->palette();
    p.setColor(QPalette::Window, color);
    control->setPalette(p);
    control->setAutoFillBackground(true);
}

inline QColor backColorOf(const QWidget* control) { return control->palette().color(QPalette::Window); }

inline void setForeColor(QWidget* control, const QColor& color)
{
    QPalette p = control->palette();
    p.setColor(QPalette::WindowText, color);
    control->setPalette(p);
}

// The background of a text box.
inline void setBoxBackColor(QWidget* box, const QColor& color)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, color);
    box->setPalette(p);
}

inline QColor boxBackColor(const QWidget* box) { return box->palette().color(QPalette::Base); }

} // namespace ui
