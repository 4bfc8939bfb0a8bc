/*
 * Keeps a plain-text label on one line by narrowing its font's stretch whenever its text or its
 * width changes.
 */
#include "ui/FittedLabel.h"

namespace ui {

FittedLabel::FittedLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setMargin(0);
    setIndent(0);
}

void FittedLabel::setText(const QString& text)
{
    // The same text again skips the refit, so setting an unchanged number measures nothing.
    if (text == QLabel::text())
        return;
    QLabel::setText(text);
    fitText();
}

void FittedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    fitText();
}

void FittedLabel::fitText()
{
    QFont fitted = font();
    fitted.setStretch(QFont::Unstretched);
    // Steps down by 5 from 100 while the text is wider than this room, ending at stretch 50 after
    // ten steps at most.
    const int room = contentsRect().width();
    // Condensed no further than half width: beyond that it no longer reads.
    for (int stretch = 100; stretch > 50 && QFontMetrics(fitted).horizontalAdvance(text()) > room; stretch -= 5)
        fitted.setStretch(stretch - 5);
    if (fitted != font())
        setFont(fitted);
}

} // namespace ui
