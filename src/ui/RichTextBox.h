#pragma once

#include <QPlainTextEdit>

namespace ui {

// A text box of several lines whose text, set and read, has its lines ended by CR LF, as the
// windows hand text around; the box itself holds plain text only.
class RichTextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit RichTextBox(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
};

} // namespace ui
