// MainWindow follows its size: the sections and the shortcut entries stretch to the right.
#include "windows/MainWindow.h"

#include "layout/WindowLayouts.h"
#include "platform/Label.h"
#include "platform/TabStrip.h"
#include "platform/Twips.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using namespace platform;

void MainWindow::layoutControls()
{
    const MainFormLayout l = layoutMainForm(outerSize(clientWidthTw(), clientHeightTw(), true));
    setWidthTw(rootLabel, l.lblTaisyouWidth);
    for (QWidget* frame : std::initializer_list<QWidget*>{autoplaySection, iconSection, shortcutSection})
        setWidthTw(frame, l.frameWidth);
    setWidthTw(autoplayTarget, l.label3Width);
    setLeftTw(autoplayChooseButton, l.command1Left);
    setLeftTw(autoplayClearButton, l.cmbCrea1Left);
    setWidthTw(iconFileLabel, l.label5Width);
    setLeftTw(iconChooseButton, l.command3Left);
    setLeftTw(iconClearButton, l.cmbCrea2Left);
    setLeftTw(autoplayFolderMarker, l.label17Left);
    setLeftTw(shortcutClearButton, l.command10Left);
    setWidthTw(shortcutTabs, l.tabStripWidth);
    for (const ShortcutEntryControls& entry : entries)
        setWidthTw(entry.page, l.pageWidth);
    // The entries' own rule; it gives the same places again when their width stayed.
    layoutShortcutPages();
    shortcutTabs->setTabWidthTw(l.tabWidth);
}

void MainWindow::layoutShortcutPages()
{
    const ShortcutPageLayout l = layoutShortcutPage(toTwips(entries[0].page->width()));
    for (const ShortcutEntryControls& p : entries) {
        setWidthTw(p.target, l.targetWidth);
        setWidthTw(p.captionLabel, l.targetWidth);
        setLeftTw(p.choose, l.chooseLeft);
        setLeftTw(p.clear, l.clearLeft);
        setLeftTw(p.marker, l.markerLeft);
    }
}
