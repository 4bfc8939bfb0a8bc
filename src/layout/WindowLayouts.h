#pragma once

// The resize rules of the four resizable windows, as pure functions from a window's outer size
// to the places and sizes of the controls that follow it. All amounts are twips. The outer
// size is the client area plus the frame of the design (see outerSize), so that the design
// places come out at the design size whatever frame the window manager draws.

struct OuterSize {
    double width = 0;
    double height = 0;
};

// The frame the amounts were made for: 4 px borders, a 19 px title bar and, with a menu bar,
// 19 px more.
OuterSize outerSize(double clientWidth, double clientHeight, bool withMenuBar = false);

// The width of each of the five shortcut tabs on a tab strip this wide: a fifth of it less 17,
// halves rounded to even.
short tabWidthFor(double tabStripWidth);

struct MainWindowLayout {
    OuterSize size; // after the minimum
    double rootLabelWidth;
    double frameWidth; // the three sections
    double autoplayTargetWidth, autoplayChooseLeft, autoplayClearLeft;
    double iconFileWidth, iconChooseLeft, iconClearLeft;
    double autoplayMarkerLeft;
    double shortcutClearLeft;
    double tabStripWidth;
    double pageWidth; // the five shortcut pages
    short tabWidth;
};
constexpr double MainWindowMinWidth = 7920;
constexpr double MainWindowMinHeight = 8760;
MainWindowLayout layoutMainWindow(OuterSize size);

// The controls of the five shortcut pages, from the pages' width.
struct ShortcutPageLayout {
    double targetWidth; // the target labels and the caption labels
    double chooseLeft;  // the choose buttons
    double clearLeft;   // the clear buttons
    double markerLeft;  // the folder markers
};
ShortcutPageLayout layoutShortcutPage(double pageWidth);

struct FileChooserLayout {
    OuterSize size;
    double filesCaptionWidth;
    double folderListWidth, folderListHeight;
    double fileListLeft, fileListWidth, fileListHeight;
    double documentNoteWidth, documentNoteTop;
    double buttonsTop; // OK, cancel and "ルート へ"
    double indexButtonTop;
    double iconFrameTop;
    double folderSwitchTop;
};
constexpr double FileChooserMinHeight = 3000;
FileChooserLayout layoutFileChooser(OuterSize size);

struct RootFolderWindowLayout {
    OuterSize size;
    double firstPromptLeft, secondPromptLeft;
    double cancelLeft;
    double listsWidth; // the path box, the drive list and the folder list
    double quitLeft;
    double buttonsTop; // OK, cancel and quit
    double pathBoxTop;
    double folderListHeight;
};
constexpr double RootFolderWindowMinWidth = 3765;
constexpr double RootFolderWindowMinHeight = 3315;
RootFolderWindowLayout layoutRootFolderWindow(OuterSize size, double firstPromptWidth, double cancelWidth);

// Below 2000 twips of height the vertical places stay as they were (tall is false). The window
// keeps both buttons whole and a few lines of text: no smaller than its minimum.
constexpr double PreviewWindowMinWidth = 4230;
constexpr double PreviewWindowMinHeight = 2400;
struct PreviewWindowLayout {
    bool tall;
    double textBoxHeight, backTop, copyTop;
    double textBoxWidth, backLeft, copyLeft;
};
PreviewWindowLayout layoutPreviewWindow(OuterSize size);
