#pragma once

#include <QColor>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The kinds of control the main window's sections share, placed in twips in their container.

// A target's background while its section is switched on, and while it is off.
inline const QColor SectionOn(224, 224, 224);
inline const QColor SectionOff(192, 192, 192);
// A text box's background while its section is switched on.
inline const QColor BoxOn(255, 255, 255);

inline const QString ChooseTip = QStringLiteral("ファイルを選択します");
inline const QString ClearTip = QStringLiteral("設定した内容をクリアします");

// A single-bordered label showing a chosen target.
QLabel* newTargetLabel(QWidget* parent, int left, int top, int width, int height);
// The marker shown over a target that is a folder; hidden at first.
QLabel* newFolderMarker(QWidget* parent, int left, int top, int width, int height);
// A button showing one of the built-in pictures and no caption.
QPushButton* newPictureButton(QWidget* parent, const char* picture, const QString& tip, int left, int top, int width,
                              int height);
// The check box that switches a section on and off; on at first.
QCheckBox* newSectionSwitch(QWidget* parent, const QString& caption, const QString& tip, int left, int top, int width,
                            int height);
// A text box that holds one line: a line break pasted into it is dropped.
QLineEdit* newOneLineBox(QWidget* parent, const QString& text, const QString& tip, int left, int top, int width,
                         int height);
