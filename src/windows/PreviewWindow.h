#pragma once

#include "ui/Form.h"

class QPushButton;

namespace ui {
class RichTextBox;
}

// The preview: the autorun text as it would be written, with a command to copy it.
class PreviewWindow : public ui::Form {
    Q_OBJECT

public:
    PreviewWindow();

    ui::RichTextBox* textBox;
    QPushButton* copyButton; // copy to the clipboard
    QPushButton* backButton; // back

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void layoutControls() override;

private:
    void backClicked();
    void copyClicked();
};
