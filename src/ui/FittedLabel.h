#pragma once

#include <QLabel>

namespace ui {

// A label that keeps its text on one line within its width, condensing the letters where the
// installed font draws them wider than the label was made for. QLabel would cut or wrap it.
class FittedLabel : public QLabel {
    Q_OBJECT

public:
    explicit FittedLabel(QWidget* parent);

    void setText(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitText();
};

} // namespace ui
