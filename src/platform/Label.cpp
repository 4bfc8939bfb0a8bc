/*
 * A plain-text, top-left aligned, word-wrapped label whose colours are set through its palette and
 * whose caption change is signalled only when the text really differs.
 */
#include "platform/Label.h"

namespace platform {

Label::Label(QWidget* parent, const QString& caption)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    // Goes through QLabel itself rather than setCaption, so construction emits no captionChanged.
    QLabel::setText(caption);
    show();
}

void Label::setCaption(const QString& caption)
{
    // Setting the same caption again does nothing, so listeners hear only real changes.
    if (caption == text())
        return;
    QLabel::setText(caption);
    Q_EMIT captionChanged();
}

void Label::setBackColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    // Without auto-fill the label leaves its background unpainted and the Window colour never
    // shows.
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

} // namespace platform
