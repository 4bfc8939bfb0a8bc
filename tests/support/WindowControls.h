/*
 * Gives each of the program's smaller windows a struct of pointers to its controls, looked up by
 * object name when the struct is built. A controlsOf overload picks that struct from the window's
 * static type. Every lookup goes through childNamed, so a control that is absent, or present under
 * another class, stops the test run with the window's object name in the message. The structs own
 * nothing; their pointers are good only while the window's children live, and every controlsOf
 * call builds a new set.
 */
#pragma once

// The controls of the smaller windows, found by their object names, the way the end-to-end
// tests and a user's tools find them. One controlsOf() for each window; the main window's are
// in MainWindowControls.h.

#include "support/MainWindowControls.h"
#include "ui/DriveList.h"
#include "ui/FileList.h"
#include "ui/FittedLabel.h"
#include "ui/FolderList.h"
#include "ui/PictureBox.h"
#include "windows/AboutBox.h"
#include "windows/DiscBurnWindow.h"
#include "windows/DiscCheckWindow.h"
#include "windows/DiscImageWindow.h"
#include "windows/FileChooser.h"
#include "windows/HelpWindow.h"
#include "windows/IconIndexChooser.h"
#include "windows/PreviewWindow.h"
#include "windows/RootFolderWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTextBrowser>

#include <array>

// The child of window named name; a test without it cannot go on.
template <typename T> T* childNamed(const QWidget& window, const QString& name)
{
    // findChild searches all descendants and casts with qobject_cast, so a child with the name but
    // of an unrelated class is treated as absent.
    T* found = window.findChild<T*>(name);
    // qFatal aborts the process instead of returning null, so no caller has to test the pointer it
    // gets.
    if (!found)
        qFatal("%s has no control named %s", qPrintable(window.objectName()), qPrintable(name));
    return found;
}

struct FileChooserControls {
    // Members are initialized in the order they are declared below. Each lookup is independent of
    // the others, and a window missing several names reports the first one in that order.
    explicit FileChooserControls(const QWidget& w)
        : filesCaption(childNamed<QLabel>(w, "filesCaption"))
        , folderList(childNamed<ui::FolderList>(w, "folderList"))
        , fileList(childNamed<ui::FileList>(w, "fileList"))
        , iconFrame(childNamed<QGroupBox>(w, "iconFrame"))
        , iconPreview(childNamed<QLabel>(w, "iconPreview"))
        , indexCaption(childNamed<QLabel>(w, "indexCaption"))
        , iconIndexLabel(childNamed<QLabel>(w, "iconIndexLabel"))
        , documentNote(childNamed<QLabel>(w, "documentNote"))
        , folderSwitch(childNamed<QCheckBox>(w, "folderSwitch"))
        , indexButton(childNamed<QPushButton>(w, "indexButton"))
        , rootButton(childNamed<QPushButton>(w, "rootButton"))
        , cancelButton(childNamed<QPushButton>(w, "cancelButton"))
        , okButton(childNamed<QPushButton>(w, "okButton"))
    {
    }
    QLabel* filesCaption;
    // ui::FolderList and ui::FileList are the program's own classes, so a plain list widget under
    // these names would not be found.
    ui::FolderList* folderList;
    ui::FileList* fileList;
    QGroupBox* iconFrame;
    QLabel* iconPreview;
    QLabel* indexCaption;
    QLabel* iconIndexLabel;
    QLabel* documentNote;
    QCheckBox* folderSwitch;
    QPushButton* indexButton;
    QPushButton* rootButton;
    QPushButton* cancelButton;
    QPushButton* okButton;
};
// The overload is chosen by the window's static type, so passing a FileChooser through a QWidget
// reference would not reach this one.
inline FileChooserControls controlsOf(const FileChooser& window) { return FileChooserControls(window); }

struct RootFolderWindowControls {
    explicit RootFolderWindowControls(const QWidget& w)
        : promptFirstLine(childNamed<QLabel>(w, "promptFirstLine"))
        , promptSecondLine(childNamed<QLabel>(w, "promptSecondLine"))
        , driveList(childNamed<ui::DriveList>(w, "driveList"))
        , folderList(childNamed<ui::FolderList>(w, "folderList"))
        , pathBox(childNamed<QLineEdit>(w, "pathBox"))
        , okButton(childNamed<QPushButton>(w, "okButton"))
        , cancelButton(childNamed<QPushButton>(w, "cancelButton"))
        , quitButton(childNamed<QPushButton>(w, "quitButton"))
    {
    }
    QLabel* promptFirstLine;
    QLabel* promptSecondLine;
    // Must be a ui::DriveList here, whereas the burn window's driveList must be a plain
    // QListWidget; the name alone does not make one struct fit the other window.
    ui::DriveList* driveList;
    ui::FolderList* folderList;
    QLineEdit* pathBox;
    QPushButton* okButton;
    QPushButton* cancelButton;
    QPushButton* quitButton;
};
inline RootFolderWindowControls controlsOf(const RootFolderWindow& window) { return RootFolderWindowControls(window); }

struct IconIndexChooserControls {
    explicit IconIndexChooserControls(const QWidget& w)
        : programCaption(childNamed<QLabel>(w, "programCaption"))
        , programPathBox(childNamed<QLineEdit>(w, "programPathBox"))
        , decideButton(childNamed<QPushButton>(w, "decideButton"))
        , cancelButton(childNamed<QPushButton>(w, "cancelButton"))
        , iconsFrame(childNamed<QGroupBox>(w, "iconsFrame"))
        , chosenFrame(childNamed<QGroupBox>(w, "chosenFrame"))
        , chosenPicture(childNamed<QLabel>(w, "chosenPicture"))
        , chosenIndexCaption(childNamed<QLabel>(w, "chosenIndexCaption"))
        , chosenIndexLabel(childNamed<QLabel>(w, "chosenIndexLabel"))
        , countCaption(childNamed<QLabel>(w, "countCaption"))
        , countLabel(childNamed<ui::FittedLabel>(w, "countLabel"))
    {
        // Fills the sixteen slots from "icon0" to "icon15" in order. A window with fewer picture
        // boxes stops the run at the first name it lacks.
        for (int i = 0; i < 16; ++i)
            icons[size_t(i)] = childNamed<ui::PictureBox>(w, QStringLiteral("icon%1").arg(i));
    }
    QLabel* programCaption;
    QLineEdit* programPathBox;
    QPushButton* decideButton;
    QPushButton* cancelButton;
    QGroupBox* iconsFrame;
    // Declared among the initializer-list fields but filled only in the constructor body, after
    // all of them; until then it holds null pointers from the empty braces.
    std::array<ui::PictureBox*, 16> icons{};
    QGroupBox* chosenFrame;
    QLabel* chosenPicture;
    QLabel* chosenIndexCaption;
    QLabel* chosenIndexLabel;
    QLabel* countCaption;
    // A ui::FittedLabel here, while the disc check window's countLabel must be a plain QLabel.
    ui::FittedLabel* countLabel;
};
inline IconIndexChooserControls controlsOf(const IconIndexChooser& window) { return IconIndexChooserControls(window); }

struct PreviewWindowControls {
    explicit PreviewWindowControls(const QWidget& w)
        : textBox(childNamed<QPlainTextEdit>(w, "textBox"))
        , copyButton(childNamed<QPushButton>(w, "copyButton"))
        , backButton(childNamed<QPushButton>(w, "backButton"))
    {
    }
    // The preview's text, held in a plain-text editor, with its two buttons.
    QPlainTextEdit* textBox;
    QPushButton* copyButton;
    QPushButton* backButton;
};
inline PreviewWindowControls controlsOf(const PreviewWindow& window) { return PreviewWindowControls(window); }

struct AboutBoxControls {
    explicit AboutBoxControls(const QWidget& w)
        : titleFrame(childNamed<QGroupBox>(w, "titleFrame"))
        , titleLabel(childNamed<QLabel>(w, "titleLabel"))
        , versionLabel(childNamed<QLabel>(w, "versionLabel"))
        , programIcon(childNamed<QLabel>(w, "programIcon"))
        , linkPicture(childNamed<QLabel>(w, "linkPicture"))
        , addressLabel(childNamed<QLabel>(w, "addressLabel"))
        , noticeLabel(childNamed<QLabel>(w, "noticeLabel"))
        , okButton(childNamed<QPushButton>(w, "okButton"))
    {
    }
    // A group box framing the title, then the labels and the single button.
    QGroupBox* titleFrame;
    QLabel* titleLabel;
    QLabel* versionLabel;
    QLabel* programIcon;
    QLabel* linkPicture;
    QLabel* addressLabel;
    QLabel* noticeLabel;
    QPushButton* okButton;
};
inline AboutBoxControls controlsOf(const AboutBox& window) { return AboutBoxControls(window); }

struct HelpWindowControls {
    explicit HelpWindowControls(const QWidget& w)
        : browser(childNamed<QTextBrowser>(w, "browser"))
    {
    }
    // The help window is reached through its browser alone.
    QTextBrowser* browser;
};
inline HelpWindowControls controlsOf(const HelpWindow& window) { return HelpWindowControls(window); }

struct DiscCheckWindowControls {
    explicit DiscCheckWindowControls(const QWidget& w)
        : progressLabel(childNamed<QLabel>(w, "progressLabel"))
        , cancelButton(childNamed<QPushButton>(w, "cancelButton"))
        , countLabel(childNamed<QLabel>(w, "countLabel"))
        , findingsTable(childNamed<QTableView>(w, "findingsTable"))
        , findingDetail(childNamed<QPlainTextEdit>(w, "findingDetail"))
        , closeButton(childNamed<QPushButton>(w, "closeButton"))
    {
    }
    // progressLabel and cancelButton, then countLabel, findingsTable, findingDetail and
    // closeButton; every one of them must exist for the struct to be built.
    QLabel* progressLabel;
    QPushButton* cancelButton;
    QLabel* countLabel;
    QTableView* findingsTable;
    QPlainTextEdit* findingDetail;
    QPushButton* closeButton;
};
inline DiscCheckWindowControls controlsOf(const DiscCheckWindow& window) { return DiscCheckWindowControls(window); }

struct DiscImageWindowControls {
    explicit DiscImageWindowControls(const QWidget& w)
        : imagePathBox(childNamed<QLineEdit>(w, "imagePathBox"))
        , browseButton(childNamed<QPushButton>(w, "browseButton"))
        , labelBox(childNamed<QLineEdit>(w, "labelBox"))
        , labelNote(childNamed<QLabel>(w, "labelNote"))
        , longNamesSwitch(childNamed<QCheckBox>(w, "longNamesSwitch"))
        , progressBar(childNamed<QProgressBar>(w, "progressBar"))
        , makeButton(childNamed<QPushButton>(w, "makeButton"))
        , cancelButton(childNamed<QPushButton>(w, "cancelButton"))
    {
    }
    // The image path, its label text and the long-names switch, with the progress bar and the two
    // buttons.
    QLineEdit* imagePathBox;
    QPushButton* browseButton;
    QLineEdit* labelBox;
    QLabel* labelNote;
    QCheckBox* longNamesSwitch;
    QProgressBar* progressBar;
    QPushButton* makeButton;
    QPushButton* cancelButton;
};
inline DiscImageWindowControls controlsOf(const DiscImageWindow& window) { return DiscImageWindowControls(window); }

struct DiscBurnWindowControls {
    explicit DiscBurnWindowControls(const QWidget& w)
        : driveList(childNamed<QListWidget>(w, "driveList"))
        , searchButton(childNamed<QPushButton>(w, "searchButton"))
        , driveNote(childNamed<QLabel>(w, "driveNote"))
        , labelBox(childNamed<QLineEdit>(w, "labelBox"))
        , labelNote(childNamed<QLabel>(w, "labelNote"))
        , testWriteSwitch(childNamed<QCheckBox>(w, "testWriteSwitch"))
        , testWriteNote(childNamed<QLabel>(w, "testWriteNote"))
        , verifySwitch(childNamed<QCheckBox>(w, "verifySwitch"))
        , ejectSwitch(childNamed<QCheckBox>(w, "ejectSwitch"))
        , closeDiscSwitch(childNamed<QCheckBox>(w, "closeDiscSwitch"))
        , progressBar(childNamed<QProgressBar>(w, "progressBar"))
        , progressNote(childNamed<QLabel>(w, "progressNote"))
        , burnButton(childNamed<QPushButton>(w, "burnButton"))
        , cancelButton(childNamed<QPushButton>(w, "cancelButton"))
    {
    }
    // A QListWidget, unlike the root window's ui::DriveList of the same name.
    QListWidget* driveList;
    QPushButton* searchButton;
    QLabel* driveNote;
    QLineEdit* labelBox;
    QLabel* labelNote;
    QCheckBox* testWriteSwitch;
    QLabel* testWriteNote;
    QCheckBox* verifySwitch;
    QCheckBox* ejectSwitch;
    QCheckBox* closeDiscSwitch;
    QProgressBar* progressBar;
    QLabel* progressNote;
    QPushButton* burnButton;
    QPushButton* cancelButton;
};
// Like every overload here, it builds the struct anew on each call.
inline DiscBurnWindowControls controlsOf(const DiscBurnWindow& window) { return DiscBurnWindowControls(window); }
