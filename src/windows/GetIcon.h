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
class GetIcon : public platform::Form {
    Q_OBJECT

public:
    // The program file whose icons are shown. Set before the window is shown: setting it
    // does not create the window, whose load step reads it.
    static inline QString PathName;

    GetIcon();
    void load() override;

    platform::Label* Label1;
    QLineEdit* Text1;
    QPushButton* Command3;   // "決定"
    QPushButton* Command2;   // "キャンセル"
    QGroupBox* Frame1;
    std::array<platform::PictureBox*, 16> Picture1;
    QGroupBox* Frame2;
    platform::PictureBox* Picture2;
    platform::Label* Label5;
    platform::Label* Label6;
    platform::Label* Label2;
    platform::Label* Label3;

private:
    void Picture1_Click(int index);
    void accept();
};
