/*
 * A widget that holds one pixmap, paints it at its top-left over the Window colour inside a
 * one-pixel Mid-coloured frame, and signals left-button clicks and double-clicks.
 */
#include "platform/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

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
    if (!m_picture.isNull())
        painter.drawPixmap(0, 0, m_picture);
    painter.setPen(palette().color(QPalette::Mid));
    // Shrunk by one pixel, because a one-pixel rectangle of full size would put its right and
    // bottom edges outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside the widget counts as no click, so dragging off cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
}

} // namespace platform
