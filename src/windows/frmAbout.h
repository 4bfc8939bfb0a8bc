#pragma once

#include "platform/Form.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace platform {
class Label;
}

// The About box: the program's title and version, the authorship notice and the link to the
// author's web page.
class frmAbout : public platform::Form {
    Q_OBJECT

public:
    frmAbout();
    void load() override;

    QGroupBox* Frame1;
    platform::Label* lblTitle;
    platform::Label* lblVersion;
    QLabel* picIcon;
    QLabel* Image1;
    platform::Label* Label1;
    platform::Label* lblDescription;
    QPushButton* cmdOK;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Button: left 1, right 2, middle 4. Shift: Shift 1, Ctrl 2, Alt 4, added.
    void Label1_MouseUp(int Button, int Shift);
    void picIcon_MouseUp(int Button, int Shift);
    void showLinkLit(bool lit);
    void cmdOK_Click();
};
