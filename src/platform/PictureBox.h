#pragma once

#include <QPixmap>
#include <QWidget>

namespace platform {

// A picture box: what is drawn into it stays until it is cleared.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent);

    void setPicture(const QPixmap& picture);
    void clear();
    bool isEmpty() const { return m_picture.isNull(); }
    QPixmap picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};

} // namespace platform
