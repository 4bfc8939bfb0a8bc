// MainForm follows its size: the sections and the shortcut pages stretch to the right.
#include "windows/MainForm.h"

#include "layout/WindowLayouts.h"
#include "platform/Label.h"
#include "platform/TabStrip.h"
#include "platform/Twips.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using namespace platform;

void MainForm::layoutControls()
{
    // layoutMainForm works out every width and left edge from the outer window size, which is
    // derived from the client size in twips.
    const MainFormLayout l = layoutMainForm(outerSize(clientWidthTw(), clientHeightTw(), true));
    setWidthTw(lblTaisyou, l.lblTaisyouWidth);
    for (QWidget* frame : std::initializer_list<QWidget*>{Frame, Frame2, Frame3})
        setWidthTw(frame, l.frameWidth);
    setWidthTw(Label3, l.label3Width);
    setLeftTw(Command1, l.command1Left);
    setLeftTw(CmbCrea1, l.cmbCrea1Left);
    setWidthTw(Label5, l.label5Width);
    setLeftTw(Command3, l.command3Left);
    setLeftTw(CmbCrea2, l.cmbCrea2Left);
    setLeftTw(Label17, l.label17Left);
    setLeftTw(Command10, l.command10Left);
    setWidthTw(TabStrip1, l.tabStripWidth);
    // Page widths must be set before layoutShortcutPages, which reads the new width back from
    // S_Picture[0].
    for (QWidget* page : S_Picture)
        setWidthTw(page, l.pageWidth);
    // The pages' own rule; it gives the same places again when their width stayed.
    layoutShortcutPages();
    TabStrip1->setTabWidthTw(l.tabWidth);
}

void MainForm::layoutShortcutPages()
{
    // All five pages have the same width, so the first page's width, converted to twips, stands
    // for all of them.
    const ShortcutPageLayout l = layoutShortcutPage(toTwips(S_Picture[0]->width()));
    for (const ShortcutPage& p : pages) {
        setWidthTw(p.target, l.targetWidth);
        setWidthTw(p.captionLabel, l.targetWidth);
        setLeftTw(p.choose, l.chooseLeft);
        setLeftTw(p.clear, l.clearLeft);
        setLeftTw(p.marker, l.markerLeft);
    }
}
