#pragma once

#include <QLabel>

namespace ui {

// A label whose caption change is announced, also when the program sets it; setting the
// caption it already has announces nothing.
class Label : public QLabel {
    Q_OBJECT

public:
    explicit Label(QWidget* parent, const QString& caption = QString());

    QString caption() const { return text(); }
    void setCaption(const QString& caption);

    void setBackColor(const QColor& color);
    QColor backColor() const;
    void setSingleBorder();
    void setForeColor(const QColor& color);

    // The label's own visibility, whatever its window's.
    bool isShownProperty() const { return !isHidden(); }

    // Keeps the caption on one line within the label, condensing its letters where the
    // installed font draws them wider than the label was made for.
    void keepOnOneLine();

Q_SIGNALS:
    void captionChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitCaption();

    bool m_oneLine = false;
};

} // namespace ui
