#pragma once

#include "ui/FittedLabel.h"
#include "ui/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <initializer_list>
#include <utility>

// Controls made as the windows describe them: caption, tooltip and place in twips.
namespace ui {

// A caption of plain text from the top left, wrapped at its width. Shown at once, so that its
// own visibility reads as shown before its window is.
inline QLabel* newCaption(QWidget* parent, const QString& text = QString())
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->show();
    return label;
}

inline QLabel* newLabel(QWidget* parent, const QString& caption, int left, int top, int width, int height)
{
    QLabel* label = newCaption(parent, caption);
    placeTw(label, left, top, width, height);
    return label;
}

inline void setSingleBorder(QFrame* frame)
{
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Plain);
    frame->setLineWidth(1);
}

// A single-bordered label with its text centred, for a number shown in a box.
inline FittedLabel* newBoxedLabel(QWidget* parent, int left, int top, int width, int height)
{
    auto* label = new FittedLabel(parent);
    setSingleBorder(label);
    label->setAlignment(Qt::AlignCenter);
    label->show();
    placeTw(label, left, top, width, height);
    return label;
}

// A picture in a thin frame, drawn from its top left.
inline QLabel* newPicture(QWidget* parent, int left, int top, int width, int height)
{
    auto* picture = new QLabel(parent);
    setSingleBorder(picture);
    QPalette p = picture->palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::Mid)); // the frame's colour
    picture->setPalette(p);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeTw(picture, left, top, width, height);
    return picture;
}

inline QPushButton* newButton(QWidget* parent, const QString& caption, const QString& tip, int left, int top, int width,
                              int height)
{
    auto* button = new QPushButton(caption, parent);
    button->setToolTip(tip);
    placeTw(button, left, top, width, height);
    return button;
}

// The caption of a box beside it, on one line, for a window that places its controls by
// layout.
inline QLabel* newBoxCaption(QWidget* parent, const QString& text)
{
    QLabel* label = newCaption(parent, text);
    label->setWordWrap(false);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// Gives each control its object name: the name tests and the accessibility tree find it by.
inline void nameObjects(std::initializer_list<std::pair<QObject*, const char*>> names)
{
    for (const auto& [object, name] : names)
        object->setObjectName(QString::fromLatin1(name));
}

// A control whose room its layout keeps while it is hidden, so nothing moves when it shows.
inline void keepRoomWhenHidden(QWidget* control)
{
    QSizePolicy policy = control->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    control->setSizePolicy(policy);
}

// A button for a window that places its controls by layout: as wide as its caption needs.
inline QPushButton* newButton(QWidget* parent, const QString& caption, const QString& tip)
{
    auto* button = new QPushButton(caption, parent);
    button->setToolTip(tip);
    return button;
}

inline QGroupBox* newFrame(QWidget* parent, const QString& caption, int left, int top, int width, int height)
{
    auto* frame = new QGroupBox(caption, parent);
    placeTw(frame, left, top, width, height);
    return frame;
}

} // namespace ui
