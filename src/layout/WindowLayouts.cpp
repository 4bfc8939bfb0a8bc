/*
 * Turns a window's outer size into the places and widths of its controls. Each value is a fixed
 * twip offset from the width or height after any minimum is applied, and nothing keeps state, so a
 * caller can recompute on every resize.
 */
#include "layout/WindowLayouts.h"

#include <algorithm>
#include <cmath>

OuterSize outerSize(double clientWidth, double clientHeight, bool withMenuBar)
{
    // Example: a client area of 7800 by 8070 with a menu bar gives 7920 by 8760, the main window's
    // minimum.
    return {clientWidth + 120, clientHeight + (withMenuBar ? 690 : 405)};
}

short tabWidthFor(double tabStripWidth) { return static_cast<short>(std::nearbyint(tabStripWidth / 5 - 17)); }

MainWindowLayout layoutMainWindow(OuterSize size)
{
    MainWindowLayout l{};
    // The minimum is applied first, so no place falls below its value at the minimum, and only the
    // width drives the controls. At 7920 twips: frameWidth 7575, tabStripWidth 7095, pageWidth
    // 6735, tabWidth 1402.
    l.size = {std::max(size.width, MainWindowMinWidth), std::max(size.height, MainWindowMinHeight)};
    const double w = l.size.width;
    l.rootLabelWidth = w - 825;
    l.frameWidth = w - 345;
    l.autoplayTargetWidth = l.frameWidth - 240;
    l.autoplayChooseLeft = l.frameWidth - 1095;
    l.autoplayClearLeft = l.frameWidth - 1695;
    l.iconFileWidth = l.frameWidth - 240;
    l.iconChooseLeft = l.frameWidth - 1095;
    l.iconClearLeft = l.frameWidth - 1695;
    l.autoplayMarkerLeft = l.autoplayTargetWidth - 1320;
    l.shortcutClearLeft = l.frameWidth - 1935;
    l.tabStripWidth = l.frameWidth - 480;
    l.pageWidth = l.tabStripWidth - 360;
    l.tabWidth = tabWidthFor(l.tabStripWidth);
    return l;
}

ShortcutPageLayout layoutShortcutPage(double pageWidth)
{
    // The values fill targetWidth, chooseLeft, clearLeft and markerLeft, in that order.
    return {pageWidth, pageWidth - 855, pageWidth - 240, pageWidth - 1455};
}

FileChooserLayout layoutFileChooser(OuterSize size)
{
    FileChooserLayout l{};
    // Only the height has a minimum. At a width of 6000 the folder list takes 3000, and the file
    // list starts at 3015 and is 2880 wide.
    l.size = {size.width, std::max(size.height, FileChooserMinHeight)};
    const double w = l.size.width;
    const double h = l.size.height;
    l.filesCaptionWidth = w - 135;
    l.folderListWidth = w / 2;
    l.fileListLeft = w / 2 + 15;
    l.fileListWidth = w - (w / 2 + 15) - 105;
    l.documentNoteWidth = w - 255;
    l.folderListHeight = h - 2040;
    l.fileListHeight = h - 1980;
    l.buttonsTop = h - 975;
    l.indexButtonTop = h - 1410;
    l.iconFrameTop = h - 1650;
    l.documentNoteTop = h - 1575;
    l.folderSwitchTop = h - 810;
    return l;
}

RootFolderWindowLayout layoutRootFolderWindow(OuterSize size, double firstPromptWidth, double cancelWidth)
{
    RootFolderWindowLayout l{};
    l.size = {std::max(size.width, RootFolderWindowMinWidth), std::max(size.height, RootFolderWindowMinHeight)};
    const double w = l.size.width;
    const double h = l.size.height;
    l.firstPromptLeft = w / 2 - firstPromptWidth / 2;
    l.secondPromptLeft = w / 2 - firstPromptWidth / 2; // both lines centre on the first line's width
    // Centred on the cancel text's own width, then moved 100 twips to the right.
    l.cancelLeft = w / 2 - cancelWidth / 2 + 100;
    l.listsWidth = w - 375;
    l.quitLeft = w - 1230;
    l.buttonsTop = h - 855;
    l.pathBoxTop = h - 1275;
    l.folderListHeight = h - 2400;
    return l;
}

PreviewWindowLayout layoutPreviewWindow(OuterSize size)
{
    PreviewWindowLayout l{};
    // No minimum is applied here, and the vertical places are computed whatever the height;
    // exactly 2000 still gives tall false. At 2400 high: textBoxHeight 1305, backTop 1410, copyTop
    // 1500.
    l.tall = size.height > 2000;
    l.textBoxHeight = size.height - 1095;
    l.backTop = size.height - 990;
    l.copyTop = size.height - 900;
    l.textBoxWidth = size.width - 135;
    l.backLeft = size.width - 1710;
    l.copyLeft = size.width - 4110;
    return l;
}
