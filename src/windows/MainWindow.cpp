/*
 * Builds the settings window around an AutorunDocument and wires it both ways. Section edits,
 * switches and small clear buttons go into the document, and the document's changed signal redraws
 * every control through showDocument. Menu items either press the matching button, so one handler
 * serves both, or call a handler directly. Commands that open other windows go through the Openers
 * callbacks, and showHelp and showAbout do nothing while their opener is unset. The constructor
 * builds the controls, connects handlers, shows the document, and only then places the shortcut
 * pages.
 */
#include "windows/MainWindow.h"

#include "layout/WindowLayouts.h"
#include "system/Application.h"
#include "system/HostPaths.h"
#include "ui/Help.h"
#include "ui/MessageBox.h"
#include "ui/Pictures.h"
#include "ui/SharedMnemonic.h"
#include "ui/Twips.h"
#include "windows/AutoplaySection.h"
#include "windows/ChoiceMessages.h"
#include "windows/IconSection.h"
#include "windows/IdentifierLeaveCheck.h"
#include "windows/ShortcutSection.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

using namespace sys;
using namespace ui;

MainWindow::MainWindow(AutorunDocument& document)
    : m_document(document)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("ポコリン"));
    setWindowIcon(Pictures::programIcon());
    buildControls();
    // The minimum and starting client sizes are both 7800 by 8070 twips, so the window opens at
    // its smallest.
    setClientMinimumTw(7800, 8070);
    setClientSizeTw(7800, 8070);
    connectHandlers();
    // showDocument runs once by hand here; after this it runs on every changed signal connected in
    // connectHandlers.
    showDocument();

    shortcutSection->placePages();
    selectTab(0);

    m_helpFile = HelpHost::current().locate(Application::folder());
}

void MainWindow::connectHandlers()
{
    AutorunDocument* d = &m_document;
    connect(iconSection, &IconSection::switched, d, &AutorunDocument::setIconOn);
    connect(autoplaySection, &AutoplaySection::switched, d, &AutorunDocument::setAutoplayOn);
    connect(shortcutSection, &ShortcutSection::switched, d, &AutorunDocument::setShortcutsOn);

    // Each document change redraws the whole window, not just the part that changed.
    connect(d, &AutorunDocument::changed, this, &MainWindow::showDocument);
    connect(shortcutSection, &ShortcutSection::nameEdited, d, &AutorunDocument::setDisplayName);
    connect(shortcutSection, &ShortcutSection::identifierEdited, d, &AutorunDocument::setIdentifier);

    // Menu items press their buttons: the button's click runs, the focus stays where it is.
    connect(backMenuItem, &QAction::triggered, backButton, &QPushButton::click);
    connect(previewMenuItem, &QAction::triggered, previewButton, &QPushButton::click);
    connect(writeMenuItem, &QAction::triggered, writeButton, &QPushButton::click);
    // These commands have no button, so their menu items call the handlers directly.
    connect(readMenuItem, &QAction::triggered, this, &MainWindow::readBack);
    connect(checkDiscMenuItem, &QAction::triggered, this, &MainWindow::showDiscCheck);
    connect(makeImageMenuItem, &QAction::triggered, this, &MainWindow::makeDiscImage);
    connect(burnDiscMenuItem, &QAction::triggered, this, &MainWindow::burnDisc);
    connect(windowsViewMenuItem, &QAction::triggered, this, &MainWindow::showWindowsView);
    // The shortcut clear button lives in shortcutSection, so its menu item goes through the
    // section's pressClear.
    connect(shortcutClearMenuItem, &QAction::triggered, shortcutSection, &ShortcutSection::pressClear);
    connect(allClearMenuItem, &QAction::triggered, allClearButton, &QPushButton::click);
    connect(quitMenuItem, &QAction::triggered, quitButton, &QPushButton::click);
    // "戻る(&B)" and "終了(&Q)" stand in the menu bar and on the buttons alike.
    pressOnSharedMnemonic(backButton);
    pressOnSharedMnemonic(quitButton);
    connect(helpMenuItem, &QAction::triggered, this, &MainWindow::showHelp);
    connect(aboutMenuItem, &QAction::triggered, this, &MainWindow::showAbout);

    connect(previewButton, &QPushButton::clicked, this, &MainWindow::preview);
    connect(writeButton, &QPushButton::clicked, this, &MainWindow::write);
    connect(autoplaySection, &AutoplaySection::chooseClicked, this, &MainWindow::chooseAutoplayTarget);
    connect(iconSection, &IconSection::chooseClicked, this, &MainWindow::chooseIcon);
    connect(shortcutSection, &ShortcutSection::chooseClicked, this, &MainWindow::chooseShortcutTarget);
    connect(allClearButton, &QPushButton::clicked, this, &MainWindow::clearAll);
    connect(shortcutSection, &ShortcutSection::clearClicked, this, &MainWindow::clearShortcuts);
    // The section clear buttons go straight to the document without asking; only all clear and
    // shortcut clear ask first.
    connect(autoplaySection, &AutoplaySection::clearClicked, d, &AutorunDocument::clearAutoplay);
    connect(iconSection, &IconSection::clearClicked, d, &AutorunDocument::clearIcon);
    connect(shortcutSection, &ShortcutSection::entryClearClicked, d, &AutorunDocument::clearEntry);
    connect(quitButton, &QPushButton::clicked, this, &MainWindow::quit);
    connect(backButton, &QPushButton::clicked, this, &MainWindow::goBack);
    new IdentifierLeaveCheck(*this, m_document, *shortcutSection, {quitButton, allClearButton});
}

void MainWindow::layoutControls()
{
    // One layout is computed from the outer size and handed to each section, which takes its own
    // widths from it.
    const MainWindowLayout l = layoutMainWindow(outerSize(clientWidthTw(), clientHeightTw(), true));
    setWidthTw(rootLabel, l.rootLabelWidth);
    autoplaySection->follow(l);
    iconSection->follow(l);
    shortcutSection->follow(l);
}

void MainWindow::selectTab(int entry) { shortcutSection->selectTab(entry); }

int MainWindow::frontPage() const { return shortcutSection->frontPage(); }

void MainWindow::showDocument()
{
    const AutorunSettings& s = m_document.settings();
    // In the order a reset has always changed them: targets, entries, then switches.
    rootLabel->setText(s.rootFolder);
    // The root folder is passed to the icon section along with the icon file.
    autoplaySection->showTarget(s.autoplayTarget, s.autoplayFolderFlag);
    iconSection->showIcon(s.rootFolder, s.iconFile, s.iconIndex);
    shortcutSection->showEntries(s.entries);
    iconSection->showSwitchedOn(s.iconOn);
    autoplaySection->showSwitchedOn(s.autoplayOn);
    shortcutSection->showSwitchedOn(s.shortcutsOn);
}

bool MainWindow::confirmed(const QString& firstLine, MsgStyle::Flags style)
{
    // style is combined with YesNo and Question, so a caller can add NoIsDefault while the Yes and
    // No buttons and the question icon always stay.
    return MsgBox(firstLine + QStringLiteral("\r\n宜しいですか？"), style | MsgStyle::YesNo | MsgStyle::Question,
                  QStringLiteral("確認"))
        == MsgAnswer::Yes;
}

void MainWindow::clearAll()
{
    if (confirmed(QStringLiteral("全てのテキストボックスを初期化します。")))
        m_document.clearAll();
}

void MainWindow::clearShortcuts()
{
    if (confirmed(QStringLiteral("ショートカットメニューに書かれたテキストボックスを初期化します。")))
        m_document.clearShortcuts();
}

void MainWindow::showHelp()
{
    // HelpCommand is given a callback for showing the help document inside the program. While
    // showHelpDocument is unset, that callback does nothing.
    HelpCommand::run(m_helpFile, [this](const QString& document) {
        if (m_openers.showHelpDocument)
            m_openers.showHelpDocument(document);
    });
}

void MainWindow::showAbout()
{
    if (m_openers.showAbout)
        m_openers.showAbout();
}

bool MainWindow::rootFolderFound(const QString& title) const
{
    const QString root = m_document.rootFolder();
    // Only a folder counts. A file at the root path, or nothing there, shows the message under
    // title and returns false.
    if (HostPaths::entryTypeOf(root) == HostPaths::EntryType::Folder)
        return true;
    MsgBox(rootFolderNotFoundMessage(root), MsgStyle::Exclamation, title);
    return false;
}

void MainWindow::beginAt(const QString& folder)
{
    // The file kept from a write lies in the old root; the next write belongs in the new one.
    m_saveDialog.setFileName(QStringLiteral("Autorun.inf"));
    m_document.beginAt(folder);
}
