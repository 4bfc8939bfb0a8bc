#pragma once

#include "ui/Form.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace ui {
class Label;
}

// The About box: the program's title and version, the authorship notice and the link to the
// author's web page.
class AboutBox : public ui::Form {
    Q_OBJECT

public:
    AboutBox();
    void load() override;

    QGroupBox* titleFrame;
    ui::Label* titleLabel;
    ui::Label* versionLabel;
    QLabel* programIcon;
    QLabel* linkPicture;
    ui::Label* addressLabel;
    ui::Label* noticeLabel;
    QPushButton* okButton;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Button: left 1, right 2, middle 4. Shift: Shift 1, Ctrl 2, Alt 4, added.
    void linkReleased(int Button, int Shift);
    void iconReleased(int Button, int Shift);
    void showLinkLit(bool lit);
    void okClicked();
};
