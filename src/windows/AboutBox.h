#pragma once

#include "ui/Form.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace ui {
class FittedLabel;
}

// The About box: the program's title and version, the authorship notice and the link to the
// author's web page.
class AboutBox : public ui::Form {
    Q_OBJECT

public:
    AboutBox();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The left button opens the page; any other copies its address.
    void linkReleased(Qt::MouseButton button);
    void iconReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void showLinkLit(bool lit);
    void okClicked();

    QGroupBox* titleFrame;
    QLabel* titleLabel;
    QLabel* versionLabel;
    QLabel* programIcon;
    QLabel* linkPicture;
    QLabel* addressLabel;
    QLabel* noticeLabel;
    QPushButton* okButton;
};
