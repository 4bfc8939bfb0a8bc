#pragma once

#include "platform/Form.h"

class QPushButton;

namespace platform {
class RichTextBox;
}

// The preview: the autorun text as it would be written, with a command to copy it.
class PrevewForm : public platform::Form {
    Q_OBJECT

public:
    PrevewForm();

    platform::RichTextBox* RichTextBox1;
    QPushButton* Command2; // copy to the clipboard
    QPushButton* Command1; // back

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void layoutControls() override;

private:
    void Command1_Click();
    void Command2_Click();
};
