#include "layout/WindowLayouts.h"

#include <algorithm>
#include <cmath>

OuterSize outerSize(double clientWidth, double clientHeight, bool withMenuBar)
{
    return {clientWidth + 120, clientHeight + (withMenuBar ? 690 : 405)};
}

short roundHalfEven(double value) { return static_cast<short>(std::nearbyint(value)); }

MainFormLayout layoutMainForm(OuterSize size)
{
    MainFormLayout l{};
    l.size = {std::max(size.width, MainFormMinWidth), std::max(size.height, MainFormMinHeight)};
    const double w = l.size.width;
    l.lblTaisyouWidth = w - 825;
    l.frameWidth = w - 345;
    l.label3Width = l.frameWidth - 240;
    l.command1Left = l.frameWidth - 1095;
    l.cmbCrea1Left = l.frameWidth - 1695;
    l.label5Width = l.frameWidth - 240;
    l.command3Left = l.frameWidth - 1095;
    l.cmbCrea2Left = l.frameWidth - 1695;
    l.label17Left = l.label3Width - 1320;
    l.command10Left = l.frameWidth - 1935;
    l.tabStripWidth = l.frameWidth - 480;
    l.pageWidth = l.tabStripWidth - 360;
    l.tabWidth = roundHalfEven(l.tabStripWidth / 5 - 17);
    return l;
}

ShortcutPageLayout layoutShortcutPage(double pageWidth)
{
    return {pageWidth, pageWidth - 855, pageWidth - 240, pageWidth - 1455};
}

SelectDirFormLayout layoutSelectDirForm(OuterSize size)
{
    SelectDirFormLayout l{};
    l.size = {size.width, std::max(size.height, SelectDirFormMinHeight)};
    const double w = l.size.width;
    const double h = l.size.height;
    l.label1Width = w - 135;
    l.dir1Width = w / 2;
    l.file1Left = w / 2 + 15;
    l.file1Width = w - (w / 2 + 15) - 105;
    l.label4Width = w - 255;
    l.dir1Height = h - 2040;
    l.file1Height = h - 1980;
    l.buttonsTop = h - 975;
    l.command4Top = h - 1410;
    l.frame1Top = h - 1650;
    l.label4Top = h - 1575;
    l.check1Top = h - 810;
    return l;
}

RootFolderFormLayout layoutRootFolderForm(OuterSize size, double label1Width, double cmdCancelWidth)
{
    RootFolderFormLayout l{};
    l.size = {std::max(size.width, RootFolderFormMinWidth), std::max(size.height, RootFolderFormMinHeight)};
    const double w = l.size.width;
    const double h = l.size.height;
    l.label1Left = w / 2 - label1Width / 2;
    l.label2Left = w / 2 - label1Width / 2; // both labels centre on Label1's width
    l.cmdCancelLeft = w / 2 - cmdCancelWidth / 2 + 100;
    l.listsWidth = w - 375;
    l.command2Left = w - 1230;
    l.buttonsTop = h - 855;
    l.txtRootPathTop = h - 1275;
    l.dir1Height = h - 2400;
    return l;
}

PrevewFormLayout layoutPrevewForm(OuterSize size)
{
    PrevewFormLayout l{};
    l.tall = size.height > 2000;
    l.richTextBoxHeight = size.height - 1095;
    l.command1Top = size.height - 990;
    l.command2Top = size.height - 900;
    l.richTextBoxWidth = size.width - 135;
    l.command1Left = size.width - 1710;
    l.command2Left = size.width - 4110;
    return l;
}
