/*
 * A word-wrapping plain-text label that can instead be held to one line. keepOnOneLine turns off
 * wrapping and margins, and fitCaption then narrows the font's stretch whenever the caption or the
 * label's width changes. setCaption emits captionChanged only when the text really changes.
 */
#include "ui/Label.h"

namespace ui {

Label::Label(QWidget* parent, const QString& caption)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    QLabel::setText(caption);
    show();
}

void Label::setCaption(const QString& caption)
{
    // Unchanged text returns before the emit, so no listener runs.
    if (caption == text())
        return;
    QLabel::setText(caption);
    fitCaption();
    Q_EMIT captionChanged();
}

void Label::keepOnOneLine()
{
    m_oneLine = true;
    setWordWrap(false);
    setMargin(0);
    setIndent(0);
    fitCaption();
}

void Label::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    fitCaption();
}

void Label::fitCaption()
{
    if (!m_oneLine)
        return;
    QFont fitted = font();
    // Fitting starts from unstretched each time, so a label made wider again gets its full-width
    // letters back.
    fitted.setStretch(QFont::Unstretched);
    const int room = contentsRect().width();
    // Condensed no further than half width: beyond that it no longer reads.
    for (int stretch = 100; stretch > 50 && QFontMetrics(fitted).horizontalAdvance(text()) > room; stretch -= 5)
        fitted.setStretch(stretch - 5);
    if (fitted != font())
        setFont(fitted);
}

void Label::setBackColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAutoFillBackground(true);
}

QColor Label::backColor() const { return palette().color(QPalette::Window); }

void Label::setSingleBorder()
{
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
}

void Label::setForeColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

} // namespace ui
