/*
 * A plain widget that paints its stored pixmap at the top-left over the window colour, with a
 * one-pixel Mid frame and, while it has the focus, the style's focus rectangle inside that frame.
 * Mouse and key events become clicked and doubleClicked; setPicture and clear only store the
 * picture and schedule a repaint.
 */
#include "ui/PictureBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace ui {

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent)
{
}

void PictureBox::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

void PictureBox::clear()
{
    m_picture = QPixmap();
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    // A picture larger than the box is cut off at its edges; a smaller one leaves window colour
    // around it.
    if (!m_picture.isNull())
        painter.drawPixmap(0, 0, m_picture);
    painter.setPen(palette().color(QPalette::Mid));
    // Shrunk by one so the frame's right and bottom lines land on the last pixel column and row,
    // not past them.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Shown however the focus came, by mouse as well as by keyboard.
        focus.state |= QStyle::State_KeyboardFocusChange;
        focus.rect = rect().adjusted(1, 1, -1, -1);
        focus.backgroundColor = palette().color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the box, after the press was dragged off it, is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
}

void PictureBox::keyPressEvent(QKeyEvent* event)
{
    // The keypad modifier counts as none, so keypad Enter acts like Return; with Shift or Ctrl
    // held, the key goes to the base class.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && event->key() == Qt::Key_Space)
        Q_EMIT clicked();
    else if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        Q_EMIT doubleClicked();
    else
        QWidget::keyPressEvent(event);
}

} // namespace ui
