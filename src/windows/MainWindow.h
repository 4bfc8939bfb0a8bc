#pragma once

#include "model/AutorunSettings.h"
#include "model/TargetChoice.h"
#include "platform/Form.h"
#include "platform/SaveDialog.h"

#include <array>
#include <functional>
#include <optional>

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
struct ShortcutEntryControls {
    QWidget* page = nullptr;
    platform::Label* captionLabel = nullptr;
    platform::Label* target = nullptr;
    platform::Label* marker = nullptr; // the folder marker
    QPushButton* choose = nullptr;
    platform::Label* nameCaption = nullptr;
    platform::Label* identifierCaption = nullptr;
    QPushButton* clear = nullptr;
    QLineEdit* nameBox = nullptr;
    QLineEdit* identifierBox = nullptr;

    QList<QWidget*> controls() const;
};

// The window that holds the settings in its controls.
class MainWindow : public platform::Form {
    Q_OBJECT

public:
    // The other windows this one opens, given by whoever knows them all.
    struct Openers {
        // The root folder window, opened again at root: the folder accepted there, if any.
        std::function<std::optional<QString>(const QString& root)> chooseRoot;
        std::function<std::optional<TargetChoice>(const ChooserRequest& request)> chooseTarget;
        std::function<void(const QString& text)> showPreview;
        std::function<void()> showAbout;
        // The help document, shown inside the program where the desktop cannot show it.
        std::function<void(const QString& document)> showHelpDocument;
        // Closes every window, this one last, and ends the program.
        std::function<void(platform::Form& caller)> endProgram;
    };

    MainWindow();
    void load() override;
    void setOpeners(Openers openers) { m_openers = std::move(openers); }

    // Takes folder as the root, for every target chosen from now on.
    void setRoot(const QString& folder);

    // The settings as the controls hold them now.
    AutorunSettings settings() const;
    // Every setting back to its design value, each change going through its control.
    void resetSettings();
    // The five entries' targets, names, identifiers and folder markers back to design.
    void clearShortcutEntries();

    // True when all seven target labels are empty.
    bool noTargetSet() const;
    // Asks before ending when targets are set and changed, then ends the program.
    void quit();

    // Selecting tab k brings page k - 1 to the front.
    void selectTab(int k);
    int frontPage() const;

    bool settingsChanged = false;
    QString helpFile;
    // The write command's save dialog; it keeps the chosen file for the next write.
    platform::SaveDialog saveDialog{QStringLiteral("Autorun.inf")};

    platform::Label* rootCaption;
    platform::Label* rootLabel;

    QCheckBox* autoplaySwitch;
    QGroupBox* autoplaySection;
    platform::Label* autoplayCaption;
    platform::Label* autoplayTarget;
    platform::Label* autoplayFolderMarker;
    QPushButton* autoplayClearButton;
    QPushButton* autoplayChooseButton;

    QCheckBox* iconSwitch;
    QGroupBox* iconSection;
    platform::Label* iconCaption;
    platform::Label* iconFileLabel;
    QGroupBox* iconFrame;
    platform::PictureBox* iconPicture;
    platform::Label* iconIndexCaption;
    platform::Label* iconIndexLabel;
    QPushButton* iconClearButton;
    QPushButton* iconChooseButton;

    QCheckBox* shortcutSwitch;
    QGroupBox* shortcutSection;
    QPushButton* shortcutClearButton;
    platform::TabStrip* shortcutTabs;
    std::array<ShortcutEntryControls, 5> entries;

    QPushButton* backButton;
    QPushButton* allClearButton;
    QPushButton* previewButton;
    QPushButton* writeButton;
    QPushButton* quitButton;

    QAction* backMenuItem;
    QAction* previewMenuItem;
    QAction* writeMenuItem;
    QAction* readMenuItem;
    QAction* shortcutClearMenuItem;
    QAction* allClearMenuItem;
    QAction* quitMenuItem;
    QAction* helpMenuItem;
    QAction* helpMenuSeparator;
    QAction* aboutMenuItem;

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
    ShortcutEntryControls buildShortcutPage(int k);
    void buildButtons();
    void buildMenus();
    void nameControls();
    void connectHandlers();

    // Output commands (MainWindowOutput.cpp).
    void preview();
    void write();
    // Reads the Autorun.inf of the root back into the controls (MainWindowReading.cpp).
    void readBack();
    void apply(const AutorunSettings& read);

    // Targets are set and changed since they were last written or read: replacing them asks.
    bool hasUnsavedTargets() const;
    // Asks "firstLine" + "宜しいですか？" with Yes and No.
    static bool confirmed(const QString& firstLine);

    // Choose buttons (MainWindowChoosing.cpp).
    std::optional<TargetChoice> openFileChooser(TargetKind kind, const platform::Label* target,
                                                const platform::Label* marker);
    void chooseAutoplayTarget();
    void chooseIcon();
    void chooseShortcutTarget(int k);

    void clearEntry(int k);
    void clearAll();
    void clearShortcuts();
    void clearAutoplay();
    void clearIcon();
    bool mayQuit();
    void goBack();
    void endProgram();

    void iconSwitchClicked();
    void autoplaySwitchClicked();
    void shortcutSwitchClicked();
    void tabClicked();
    void showHelp();
    void showAbout();
    void markChanged() { settingsChanged = true; }

    Openers m_openers;
};
