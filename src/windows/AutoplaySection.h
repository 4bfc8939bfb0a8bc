#pragma once

#include <QGroupBox>

class QCheckBox;
class QLabel;
class QPushButton;
struct MainWindowLayout;

// The main window's autoplay section: the file or folder opened when the disc is inserted, its
// switch, and its choose and clear buttons. Its switch stands on the frame's edge, in the
// frame's container.
class AutoplaySection : public QGroupBox {
    Q_OBJECT

public:
    explicit AutoplaySection(QWidget* container);

    void showTarget(const QString& target, bool isFolder);
    // Sets the switch; the controls follow it.
    void showSwitchedOn(bool on);
    // The places the window's width gives.
    void follow(const MainWindowLayout& layout);

Q_SIGNALS:
    void switched(bool on);
    void chooseClicked();
    void clearClicked();

private:
    void enableControls(bool on);

    QCheckBox* m_switch;
    QLabel* m_caption;
    QLabel* m_target;
    QLabel* m_folderMarker;
    QPushButton* m_clearButton;
    QPushButton* m_chooseButton;
};
