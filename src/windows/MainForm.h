#pragma once

#include "model/AutorunSettings.h"
#include "platform/Form.h"
#include "platform/SaveDialog.h"

#include <array>

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace platform {
class Label;
class PictureBox;
class TabStrip;
} // namespace platform

// The controls of one shortcut entry, all on its own page of the tab strip.
struct ShortcutPage {
    QWidget* page = nullptr;               // S_Picture(k - 1)
    platform::Label* captionLabel = nullptr;
    platform::Label* target = nullptr;
    platform::Label* marker = nullptr;     // OpenFolder(k - 1)
    QPushButton* choose = nullptr;
    platform::Label* nameCaption = nullptr;
    platform::Label* identifierCaption = nullptr;
    QPushButton* clear = nullptr;
    QLineEdit* nameBox = nullptr;
    QLineEdit* identifierBox = nullptr;

    QList<QWidget*> controls() const;
};

// The window that holds the settings in its controls.
class MainForm : public platform::Form {
    Q_OBJECT

public:
    MainForm();
    void load() override;

    // The settings as the controls hold them now.
    AutorunSettings settings() const;
    // Every setting back to its design value, each change going through its control.
    void ResetSettings();
    // The five entries' targets, names, identifiers and folder markers back to design.
    void clearShortcutEntries();

    // True when all seven target labels are empty.
    bool NoTargetSet() const;
    // Asks before ending when targets are set and changed; ends through CloseAllAndEnd.
    void QuitCommand();

    // Selecting tab k brings page k - 1 to the front.
    void selectTab(int k);
    int frontPage() const;

    bool SettingsChanged = false;
    QString HelpFilePath;
    // The write command's save dialog; it keeps the chosen file for the next write.
    platform::SaveDialog CommonDialog1{QStringLiteral("Autorun.inf")};

    platform::Label* Label4;
    platform::Label* lblTaisyou;

    QCheckBox* Check2;
    QGroupBox* Frame;
    platform::Label* Label2;
    platform::Label* Label3;
    platform::Label* Label17;
    QPushButton* CmbCrea1;
    QPushButton* Command1;

    QCheckBox* Check1;
    QGroupBox* Frame2;
    platform::Label* Label1;
    platform::Label* Label5;
    QGroupBox* Frame1;
    platform::PictureBox* Picture1;
    platform::Label* Label12;
    platform::Label* Label7;
    QPushButton* CmbCrea2;
    QPushButton* Command3;

    QCheckBox* Check3;
    QGroupBox* Frame3;
    QPushButton* Command10;
    platform::TabStrip* TabStrip1;
    std::array<ShortcutPage, 5> pages;
    std::array<QWidget*, 5> S_Picture;

    // Entry k's controls under their own names (entries 1 to 5).
    platform::Label *Label8, *Label13, *Label18, *Label23, *Label28;
    platform::Label *Label6, *Label11, *Label16, *Label21, *Label26;
    platform::Label *OpenFolder0, *OpenFolder1, *OpenFolder2, *OpenFolder3, *OpenFolder4;
    QPushButton *Command4, *Command5, *Command6, *Command7, *Command8;
    platform::Label *Label9, *Label14, *Label19, *Label24, *Label29;
    platform::Label *Label10, *Label15, *Label20, *Label25, *Label30;
    QPushButton *Command11, *Command12, *Command13, *Command14, *Command15;
    QLineEdit *Text1, *Text3, *Text5, *Text7, *Text9;
    QLineEdit *Text2, *Text4, *Text6, *Text8, *Text10;

    QPushButton* CmdBack;
    QPushButton* Command9;
    QPushButton* Command2;
    QPushButton* Command16;
    QPushButton* CmdEnd;

    QAction* Menu_Back;
    std::array<QAction*, 2> Mnu_OutPutItem;
    std::array<QAction*, 2> Mnu_CreaItem;
    QAction* Mnu_End;
    std::array<QAction*, 3> Menu_HelpItem;

protected:
    bool queryClose(CloseReason reason) override;
    void layoutControls() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutShortcutPages();
    void buildControls();
    void buildAutoplaySection();
    void buildIconSection();
    void buildShortcutSection();
    ShortcutPage buildShortcutPage(int k);
    void buildButtons();
    void buildMenus();
    void nameControls();
    void connectHandlers();

    // Output commands (MainFormOutput.cpp).
    void Command2_Click();
    void Command16_Click();

    // Choose buttons (MainFormChoosing.cpp).
    void OpenFilter();
    void Command1_Click();
    void Command3_Click();
    void chooseShortcutTarget(int k);

    void clearEntry(int k);
    void Command9_Click();
    void Command10_Click();
    void CmbCrea1_Click();
    void CmbCrea2_Click();
    bool mayQuit();
    void CmdBack_Click();

    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void TabStrip1_Click();
    void Menu_HelpItem_Click(int index);
    void markChanged() { SettingsChanged = true; }

    QString helpFilePath() const;
};
