// MainWindow follows its size: the sections and the shortcut entries stretch to the right.
#include "layout/WindowLayouts.h"
#include "ui/FixedWidthTabs.h"
#include "ui/Twips.h"
#include "windows/MainWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace ui;

// Turns the client size in twips into the outer window size. layoutMainWindow then derives every
// width and left edge from it. Only horizontal measures are set here, so heights and tops keep
// their design values.
void MainWindow::layoutControls()
{
    const MainWindowLayout l = layoutMainWindow(outerSize(clientWidthTw(), clientHeightTw(), true));
    setWidthTw(rootLabel, l.rootLabelWidth);
    for (QWidget* frame : std::initializer_list<QWidget*>{autoplaySection, iconSection, shortcutSection})
        setWidthTw(frame, l.frameWidth);
    setWidthTw(autoplayTarget, l.autoplayTargetWidth);
    setLeftTw(autoplayChooseButton, l.autoplayChooseLeft);
    setLeftTw(autoplayClearButton, l.autoplayClearLeft);
    setWidthTw(iconFileLabel, l.iconFileWidth);
    setLeftTw(iconChooseButton, l.iconChooseLeft);
    setLeftTw(iconClearButton, l.iconClearLeft);
    setLeftTw(autoplayFolderMarker, l.autoplayMarkerLeft);
    setLeftTw(shortcutClearButton, l.shortcutClearLeft);
    setWidthTw(shortcutTabs, l.tabStripWidth);
    // Every page must get its new width before layoutShortcutPages runs, because that method reads
    // the first page's width back from the widget.
    for (const ShortcutEntryControls& entry : entries)
        setWidthTw(entry.page, l.pageWidth);
    // The entries' own rule; it gives the same places again when their width stayed.
    layoutShortcutPages();
    shortcutTabs->setTabWidthTw(l.tabWidth);
}

void MainWindow::layoutShortcutPages()
{
    // One layout, computed from entries[0], serves every page, since all pages were just given the
    // same width. entries is indexed without a check, so it must hold at least one entry.
    const ShortcutPageLayout l = layoutShortcutPage(toTwips(entries[0].page->width()));
    for (const ShortcutEntryControls& p : entries) {
        setWidthTw(p.target, l.targetWidth);
        // The caption label takes the target's width so that the two line up.
        setWidthTw(p.captionLabel, l.targetWidth);
        setLeftTw(p.choose, l.chooseLeft);
        setLeftTw(p.clear, l.clearLeft);
        setLeftTw(p.marker, l.markerLeft);
    }
}
