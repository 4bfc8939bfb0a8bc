#pragma once

#include "platform/Form.h"

class QPushButton;

namespace platform {
class RichTextBox;
}

// The preview: the autorun text as it would be written, with a command to copy it.
class PreviewWindow : public platform::Form {
    Q_OBJECT

public:
    PreviewWindow();

    platform::RichTextBox* textBox;
    QPushButton* copyButton; // copy to the clipboard
    QPushButton* backButton; // back

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void layoutControls() override;

private:
    void backClicked();
    void copyClicked();
};
