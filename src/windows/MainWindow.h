#pragma once

#include "model/AutorunDocument.h"
#include "model/AutorunText.h"
#include "model/TargetChoice.h"
#include "ui/Form.h"
#include "ui/MessageBox.h"
#include "ui/SaveDialog.h"

#include <functional>
#include <optional>

class AutoplaySection;
class IconSection;
class QAction;
class QLabel;
class QPushButton;
class ShortcutSection;

// The settings window: shows the document and sends every edit and every choice into it.
class MainWindow : public ui::Form {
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
        std::function<void(ui::Form& caller)> endProgram;
        // Checks root as the disc will be read, against edited settings where given (else its
        // Autorun.inf as it is), and shows what it found.
        std::function<void(const QString& root, const std::optional<AutorunContent>& edited)> showDiscCheck;
        // Checks the root first, then asks for the image file and makes the disc image.
        std::function<void(const QString& root, const std::optional<AutorunContent>& edited)> makeDiscImage;
        // Checks the root first, then asks for the drive and the options and burns the disc.
        std::function<void(const QString& root, const std::optional<AutorunContent>& edited)> burnDisc;
        // Shows how Windows will show a disc of root that holds content's file.
        std::function<void(const QString& root, const AutorunContent& content)> showWindowsView;
    };

    explicit MainWindow(AutorunDocument& document);
    void setOpeners(Openers openers) { m_openers = std::move(openers); }

    AutorunDocument& document() { return m_document; }
    const AutorunDocument& document() const { return m_document; }
    // Begins again at folder as the root: every setting as it began, nothing written or read
    // there yet.
    void beginAt(const QString& folder);

    // Asks before ending when targets are set and changed, then ends the program.
    void quit();

    // Brings shortcut entry's page to the front; entries count from 0.
    void selectTab(int entry);
    int frontPage() const;

    const QString& helpFile() const { return m_helpFile; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void layoutControls() override;

private:
    void buildControls();
    void buildButtons();
    void buildMenus();
    void connectHandlers();
    // Brings every control in line with the document.
    void showDocument();

    // Output commands (MainWindowOutput.cpp).
    void preview();
    void write();
    // Reads the Autorun.inf of the root back into the document (MainWindowReading.cpp).
    void readBack();
    // Checks the root as the disc will be read, offering to write unsaved settings first.
    void showDiscCheck();
    void makeDiscImage();
    void burnDisc();
    // Shows the disc as Windows will show it, from the settings as they are now.
    void showWindowsView();
    // Asks whether to write unsaved settings before the disc is looked at; false to go no further.
    bool writtenOrLeftAsTheyAre(const QString& title, const QString& question);
    // The settings the disc is checked against: those edited since the start, the last read or
    // the last write, with the lines kept from the file read; nothing when there are none, and
    // the root's Autorun.inf stands as it is.
    std::optional<AutorunContent> editedSettings() const;
    // What a write puts in the file now: the settings and the lines kept.
    AutorunContent content() const;

    // Asks "firstLine" + "宜しいですか？" with Yes and No; style may add NoIsDefault.
    static bool confirmed(const QString& firstLine, ui::MsgStyle::Flags style = {});
    // True while the root folder is there; else the user is told, under title.
    bool rootFolderFound(const QString& title) const;

    // Choose buttons (MainWindowChoosing.cpp).
    std::optional<TargetChoice> openFileChooser(TargetKind kind, const QString& currentTarget, bool folderMarkerShown);
    void chooseAutoplayTarget();
    void chooseIcon();
    void chooseShortcutTarget(int entry);

    void clearAll();
    void clearShortcuts();
    bool mayQuit();
    void goBack();
    void endProgram();

    void showHelp();
    void showAbout();

    AutorunDocument& m_document;
    Openers m_openers;
    QString m_helpFile;
    // The write command's save dialog; it keeps the chosen file for the next write.
    ui::SaveDialog m_saveDialog{QStringLiteral("Autorun.inf")};

    QLabel* rootCaption;
    QLabel* rootLabel;
    AutoplaySection* autoplaySection;
    IconSection* iconSection;
    ShortcutSection* shortcutSection;

    QPushButton* backButton;
    QPushButton* allClearButton;
    QPushButton* previewButton;
    QPushButton* writeButton;
    QPushButton* quitButton;

    QAction* backMenuItem;
    QAction* previewMenuItem;
    QAction* writeMenuItem;
    QAction* readMenuItem;
    QAction* checkDiscSeparator;
    QAction* checkDiscMenuItem;
    QAction* makeImageMenuItem;
    QAction* burnDiscMenuItem;
    QAction* windowsViewMenuItem;
    QAction* shortcutClearMenuItem;
    QAction* allClearMenuItem;
    QAction* quitMenuItem;
    QAction* helpMenuItem;
    QAction* helpMenuSeparator;
    QAction* aboutMenuItem;
};
