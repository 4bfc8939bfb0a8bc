/*
 * Groups the five shortcut entries into one framed section with a tab for each entry, a switch and
 * a clear button. Each page's signals are sent on again with the page's index, so listeners learn
 * which entry they concern. The switch enables or disables the section's controls and then
 * announces the change. placePages and follow place the pages and size the tabs, and
 * returnToIdentifier moves the focus without letting the move be reported as leaving the box.
 */
#include "windows/ShortcutSection.h"

#include "layout/WindowLayouts.h"
#include "model/AutorunSettings.h"
#include "ui/Controls.h"
#include "ui/FixedWidthTabs.h"
#include "ui/Twips.h"
#include "windows/SectionControls.h"
#include "windows/ShortcutEntryPage.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>

using namespace ui;

ShortcutSection::ShortcutSection(QWidget* container)
    : QGroupBox(container)
{
    setObjectName(QStringLiteral("shortcutSection"));
    placeTw(this, 105, 4320, 7575, 3000);
    setToolTip(QStringLiteral("ショートカットメニューを設定します"));
    // The switch is a child of the container, not of the frame, and it sits at the frame's top so
    // that it stands on the frame's edge.
    m_switch = newSectionSwitch(container, QStringLiteral("ショートカットメニューを使う"),
                                QStringLiteral("ショートカットメニューを使いたい時チェックを入れます"), 360, 4320, 2535,
                                255);
    m_clearButton = newButton(this, QStringLiteral("ｼｮｰﾄｶｯﾄのｸﾘｱ"),
                              QStringLiteral("「ｼｮｰﾄｶｯﾄ」に設定したものを全てクリアします"), 5640, 330, 1575, 285);
    m_tabs = new FixedWidthTabs(this);
    m_tabs->setToolTip(QStringLiteral("ショートカットメニューを設定します"));
    placeTw(m_tabs, 240, 720, 7095, 2055);
    m_switch->setObjectName(QStringLiteral("shortcutSwitch"));
    m_clearButton->setObjectName(QStringLiteral("shortcutClearButton"));
    m_tabs->setObjectName(QStringLiteral("shortcutTabs"));

    const std::array<QString, EntryCount> tabCaptions = {
        QStringLiteral("ショートカット１"), QStringLiteral("ショートカット２"), QStringLiteral("ショートカット３"),
        QStringLiteral("ショートカット４"), QStringLiteral("ショートカット５")};
    for (int entry = 0; entry < EntryCount; ++entry) {
        auto* tab = new QWidget;
        // Each page hangs on a blank tab widget, and placePages later positions it inside that
        // widget.
        ShortcutEntryPage* page = m_pages[size_t(entry)] = new ShortcutEntryPage(entry, tab);
        m_tabs->addTab(tab, tabCaptions[size_t(entry)]);
        // Each lambda captures entry by value, so it keeps its own index.
        connect(page, &ShortcutEntryPage::nameEdited, this,
                [this, entry](const QString& name) { Q_EMIT nameEdited(entry, name); });
        connect(page, &ShortcutEntryPage::identifierEdited, this,
                [this, entry](const QString& identifier) { Q_EMIT identifierEdited(entry, identifier); });
        connect(page, &ShortcutEntryPage::chooseClicked, this, [this, entry] { Q_EMIT chooseClicked(entry); });
        connect(page, &ShortcutEntryPage::clearClicked, this, [this, entry] { Q_EMIT entryClearClicked(entry); });
        // When tabbing reaches a choose button on a hidden page, this brings that page's tab to
        // the front.
        connect(page, &ShortcutEntryPage::chooseFocused, this, [this, entry] { selectTab(entry); });
        connect(page, &ShortcutEntryPage::identifierLeft, this,
                [this, entry](QWidget* receiving) { Q_EMIT identifierLeft(entry, receiving); });
    }

    // toggled fires only on a real change, so showSwitchedOn with the current state leaves the
    // controls as they are.
    connect(m_switch, &QCheckBox::toggled, this, [this](bool on) {
        // The controls are changed first, so any listener to switched already sees them in their
        // new state.
        enableControls(on);
        Q_EMIT switched(on);
    });
    connect(m_clearButton, &QPushButton::clicked, this, &ShortcutSection::clearClicked);
}

void ShortcutSection::showEntries(const std::array<ShortcutEntry, EntryCount>& entries)
{
    // Entry i always goes to page i.
    for (std::size_t i = 0; i < entries.size(); ++i)
        m_pages[i]->showEntry(entries[i]);
}

void ShortcutSection::showSwitchedOn(bool on) { m_switch->setChecked(on); }

void ShortcutSection::enableControls(bool on)
{
    m_clearButton->setEnabled(on);
    m_tabs->tabBar()->setEnabled(on); // the pages behind keep their own state
    // currentIndex is -1 when the tab widget has no tabs, which the range test turns away.
    const int front = m_tabs->currentIndex();
    if (front >= 0 && front < EntryCount)
        m_pages[size_t(front)]->showSwitchedOn(on);
}

// A click on a disabled button does nothing, which is why pressing has no effect while the section
// is off.
void ShortcutSection::pressClear() { m_clearButton->click(); }

void ShortcutSection::selectTab(int entry) { m_tabs->setCurrentIndex(entry); }

int ShortcutSection::frontPage() const { return m_tabs->currentIndex(); }

void ShortcutSection::placePages()
{
    // 120 twips in from the page's edge, 150 below the tabs.
    const QPoint place = QPoint(toPixels(120), m_tabs->tabBar()->sizeHint().height() + toPixels(150))
        - m_tabs->pageOrigin();
    // pageOrigin is subtracted to turn tab-widget coordinates into coordinates on the tab page.
    for (ShortcutEntryPage* page : m_pages)
        page->move(place);
    // The tab width is worked out from the strip's present width in twips.
    m_tabs->setTabWidthTw(tabWidthFor(toTwips(m_tabs->width())));
}

void ShortcutSection::follow(const MainWindowLayout& l)
{
    setWidthTw(this, l.frameWidth);
    setLeftTw(m_clearButton, l.shortcutClearLeft);
    setWidthTw(m_tabs, l.tabStripWidth);
    // Every page is resized, not just the front one, so a page has the right width whenever its
    // tab is chosen.
    for (ShortcutEntryPage* page : m_pages) {
        setWidthTw(page, l.pageWidth);
        // The entries' own rule; it gives the same places again when their width stayed.
        page->followWidth();
    }
    m_tabs->setTabWidthTw(l.tabWidth);
}

void ShortcutSection::returnToIdentifier(int entry)
{
    // Two boxes holding the same identifier would otherwise hand the warning back and forth
    // for ever: the box giving the focus back is not leaving it.
    const QSignalBlocker quiet(this);
    m_pages[size_t(entry)]->focusIdentifier();
}
