#include "ui/RichTextBox.h"

namespace ui {

RichTextBox::RichTextBox(QWidget* parent)
    : QPlainTextEdit(parent)
{
}

void RichTextBox::setText(const QString& text) { setPlainText(text); }

QString RichTextBox::text() const
{
    // The document keeps one "\n" between paragraphs, whatever line end came in.
    QString plain = toPlainText();
    plain.replace(u'\n', QStringLiteral("\r\n"));
    return plain;
}

} // namespace ui
