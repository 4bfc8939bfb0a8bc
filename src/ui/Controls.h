#pragma once

#include "ui/Label.h"
#include "ui/Twips.h"

#include <QGroupBox>
#include <QPushButton>

// Controls made as the windows describe them: caption, tooltip and place in twips.
namespace ui {

inline Label* newLabel(QWidget* parent, const QString& caption, int left, int top, int width, int height)
{
    auto* label = new Label(parent, caption);
    placeTw(label, left, top, width, height);
    return label;
}

// A single-bordered label with its text centred, for a number shown in a box.
inline Label* newBoxedLabel(QWidget* parent, int left, int top, int width, int height)
{
    Label* label = newLabel(parent, QString(), left, top, width, height);
    label->setSingleBorder();
    label->setAlignment(Qt::AlignCenter);
    label->keepOnOneLine();
    return label;
}

inline QPushButton* newButton(QWidget* parent, const QString& caption, const QString& tip, int left, int top, int width,
                              int height)
{
    auto* button = new QPushButton(caption, parent);
    button->setToolTip(tip);
    placeTw(button, left, top, width, height);
    return button;
}

inline QGroupBox* newFrame(QWidget* parent, const QString& caption, int left, int top, int width, int height)
{
    auto* frame = new QGroupBox(caption, parent);
    placeTw(frame, left, top, width, height);
    return frame;
}

} // namespace ui
