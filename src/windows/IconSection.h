#pragma once

#include <QGroupBox>

class QCheckBox;
class QLabel;
class QPushButton;
struct MainWindowLayout;

namespace ui {
class FittedLabel;
} // namespace ui

// The main window's icon section: the program or icon file whose icon the drive shows, its
// index, the icon itself, its switch, and its choose and clear buttons. Its switch stands on the
// frame's edge, in the frame's container.
class IconSection : public QGroupBox {
    Q_OBJECT

public:
    explicit IconSection(QWidget* container);

    // The file as the settings name it, and its index; the picture shows the icon they pick
    // from the file the root holds under that name.
    void showIcon(const QString& root, const QString& file, const QString& index);
    // Sets the switch; the controls follow it.
    void showSwitchedOn(bool on);
    void follow(const MainWindowLayout& layout);

Q_SIGNALS:
    void switched(bool on);
    void chooseClicked();
    void clearClicked();

private:
    void enableControls(bool on);

    QCheckBox* m_switch;
    QLabel* m_caption;
    QLabel* m_fileLabel;
    QGroupBox* m_frame;
    QLabel* m_picture;
    QLabel* m_indexCaption;
    ui::FittedLabel* m_indexLabel;
    QPushButton* m_clearButton;
    QPushButton* m_chooseButton;
    // What the picture was drawn from: it is read again only when that changes.
    QStringList m_drawnFrom;
};
