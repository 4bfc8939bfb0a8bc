#pragma once

#include "ui/Form.h"

class QPlainTextEdit;
class QPushButton;

// The preview: the autorun text as it would be written, with a command to copy it.
class PreviewWindow : public ui::Form {
    Q_OBJECT

public:
    PreviewWindow();

    // The text shown, its lines ended by CR LF as the file has them.
    void showText(const QString& text);
    QString text() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void layoutControls() override;

private:
    void backClicked();
    void copyClicked();

    QPlainTextEdit* textBox;
    QPushButton* copyButton; // copy to the clipboard
    QPushButton* backButton; // back
};
