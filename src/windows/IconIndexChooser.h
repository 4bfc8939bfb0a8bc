#pragma once

#include "platform/Form.h"

#include <array>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace platform {
class Label;
class PictureBox;
} // namespace platform

// The icon index chooser: up to 16 icons of one program file in a grid of four by four.
class IconIndexChooser : public platform::Form {
    Q_OBJECT

public:
    // The program file whose icons are shown. Set before the window is shown: setting it
    // does not create the window, whose load step reads it.
    static inline QString programPath;

    IconIndexChooser();
    void load() override;

    platform::Label* programCaption;
    QLineEdit* programPathBox;
    QPushButton* decideButton;   // "決定"
    QPushButton* cancelButton;   // "キャンセル"
    QGroupBox* iconsFrame;
    std::array<platform::PictureBox*, 16> icons;
    QGroupBox* chosenFrame;
    platform::PictureBox* chosenPicture;
    platform::Label* chosenIndexCaption;
    platform::Label* chosenIndexLabel;
    platform::Label* countCaption;
    platform::Label* countLabel;

private:
    void iconClicked(int index);
    void accept();
};
