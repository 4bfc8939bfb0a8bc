#pragma once

#include <QPixmap>
#include <QWidget>

namespace ui {

// A picture box: what is drawn into it stays until it is cleared. A click is announced when
// the left button is released over it. One that takes the focus shows it, and takes Space as a
// click and Enter as a double click.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent);

    void setPicture(const QPixmap& picture);
    void clear();
    bool isEmpty() const { return m_picture.isNull(); }
    QPixmap picture() const { return m_picture; }

Q_SIGNALS:
    void clicked();
    // Follows the click that began it.
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPixmap m_picture;
};

} // namespace ui
