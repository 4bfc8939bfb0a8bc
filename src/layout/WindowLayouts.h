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

// Round half to even, as the tab width rule wants, into a 16-bit integer.
short roundHalfEven(double value);

struct MainFormLayout {
    OuterSize size;             // after the minimum
    double lblTaisyouWidth;
    double frameWidth;          // Frame, Frame2 and Frame3
    double label3Width, command1Left, cmbCrea1Left;
    double label5Width, command3Left, cmbCrea2Left;
    double label17Left;
    double command10Left;
    double tabStripWidth;
    double pageWidth;           // the five shortcut pages
    short tabWidth;
};
constexpr double MainFormMinWidth = 7920;
constexpr double MainFormMinHeight = 8760;
MainFormLayout layoutMainForm(OuterSize size);

// The controls of the five shortcut pages, from the pages' width.
struct ShortcutPageLayout {
    double targetWidth;         // Label6, Label11, ... and the caption labels Label8, Label13, ...
    double chooseLeft;          // Command4 ... Command8
    double clearLeft;           // Command11 ... Command15
    double markerLeft;          // OpenFolder0 ... OpenFolder4
};
ShortcutPageLayout layoutShortcutPage(double pageWidth);

struct SelectDirFormLayout {
    OuterSize size;
    double label1Width;
    double dir1Width, dir1Height;
    double file1Left, file1Width, file1Height;
    double label4Width, label4Top;
    double buttonsTop;          // Command1, Command2, Command3
    double command4Top;
    double frame1Top;
    double check1Top;
};
constexpr double SelectDirFormMinHeight = 3000;
SelectDirFormLayout layoutSelectDirForm(OuterSize size);

struct RootFolderFormLayout {
    OuterSize size;
    double label1Left, label2Left;
    double cmdCancelLeft;
    double listsWidth;          // TxtRootPath, Drive1, Dir1
    double command2Left;
    double buttonsTop;          // Command1, Command2, CmdCancel
    double txtRootPathTop;
    double dir1Height;
};
constexpr double RootFolderFormMinWidth = 3765;
constexpr double RootFolderFormMinHeight = 3315;
RootFolderFormLayout layoutRootFolderForm(OuterSize size, double label1Width, double cmdCancelWidth);

// Below 2000 twips of height the vertical places stay as they were (tall is false).
struct PrevewFormLayout {
    bool tall;
    double richTextBoxHeight, command1Top, command2Top;
    double richTextBoxWidth, command1Left, command2Left;
};
PrevewFormLayout layoutPrevewForm(OuterSize size);
