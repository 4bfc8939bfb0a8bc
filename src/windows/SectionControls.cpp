/*
 * Builds the controls that the main window's sections repeat. Each is returned already parented,
 * placed in twips and styled, so a caller only needs to keep the pointer. Each call creates a new,
 * independent control, with nothing shared between calls.
 */
#include "windows/SectionControls.h"

#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Pictures.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QLineEdit>

#include <algorithm>

using namespace ui;

QLabel* newTargetLabel(QWidget* parent, int left, int top, int width, int height)
{
    QLabel* label = newLabel(parent, QString(), left, top, width, height);
    setSingleBorder(label);
    setBackColor(label, SectionOn);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QLabel* newFolderMarker(QWidget* parent, int left, int top, int width, int height)
{
    QLabel* label = newLabel(parent, QStringLiteral("　フォルダを表示　"), left, top, width, height);
    setSingleBorder(label);
    setBackColor(label, QColor(255, 255, 192));
    label->setAlignment(Qt::AlignCenter);
    label->setToolTip(QStringLiteral("フォルダ名が ”￥” 一文字の場合はﾙｰﾄﾌｫﾙﾀﾞを開きます"));
    label->hide();
    return label;
}

QPushButton* newPictureButton(QWidget* parent, const char* picture, const QString& tip, int left, int top, int width,
                              int height)
{
    QPushButton* button = newButton(parent, QString(), tip, left, top, width, height);
    // The picture is looked up among the built-in pictures by its Latin-1 name. The icon size is
    // set to the pixmap's own size, so the picture is shown unscaled.
    const QPixmap pixmap = Pictures::builtIn(QString::fromLatin1(picture));
    button->setIcon(pixmap);
    button->setIconSize(pixmap.size());
    return button;
}

QCheckBox* newSectionSwitch(QWidget* parent, const QString& caption, const QString& tip, int left, int top, int width,
                            int height)
{
    auto* box = new QCheckBox(caption, parent);
    box->setToolTip(tip);
    box->setChecked(true);
    // Lets the switch paint its own background colour.
    box->setAutoFillBackground(true);
    placeTw(box, left, top, width, height);
    return box;
}

QLineEdit* newOneLineBox(QWidget* parent, const QString& text, const QString& tip, int left, int top, int width,
                         int height)
{
    auto* box = new QLineEdit(text, parent);
    box->setToolTip(tip);
    // So that a box can never add a line to the file.
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& edited) {
        if (!edited.contains(u'\n') && !edited.contains(u'\r'))
            return;
        QString oneLine = edited;
        oneLine.remove(u'\r').remove(u'\n');
        // For example, pasting "ab\r\ncd" into an empty box leaves the cursor at 6. Two characters
        // are removed, so the cursor goes back to 4, the end of "abcd", and the floor of 0 keeps
        // it in range.
        const int cursor = box->cursorPosition() - int(edited.size() - oneLine.size());
        box->setText(oneLine);
        box->setCursorPosition(std::max(0, cursor));
    });
    placeTw(box, left, top, width, height);
    return box;
}
