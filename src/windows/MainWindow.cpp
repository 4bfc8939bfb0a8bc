#include "windows/MainWindow.h"

#include "layout/WindowLayouts.h"
#include "system/Application.h"
#include "system/HostPaths.h"
#include "ui/Colors.h"
#include "ui/FittedLabel.h"
#include "ui/FixedWidthTabs.h"
#include "ui/Help.h"
#include "ui/MessageBox.h"
#include "ui/Pictures.h"
#include "ui/SharedMnemonic.h"
#include "ui/Twips.h"
#include "windows/ChoiceMessages.h"
#include "windows/IdentifierLeaveCheck.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

using namespace sys;
using namespace ui;

namespace {

const QColor SectionOn(224, 224, 224);
const QColor SectionOff(192, 192, 192);
const QColor BoxOn(255, 255, 255);

} // namespace

MainWindow::MainWindow(AutorunDocument& document)
    : m_document(document)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("ポコリン"));
    setWindowIcon(Pictures::programIcon());
    buildControls();
    setClientMinimumTw(7800, 8070);
    setClientSizeTw(7800, 8070);
    connectHandlers();
    showDocument();

    // Each entry where the design puts it: 120 twips in from the page's edge, 150 below the tabs.
    const QPoint place = QPoint(toPixels(120), shortcutTabs->tabBar()->sizeHint().height() + toPixels(150))
        - shortcutTabs->pageOrigin();
    for (const ShortcutEntryControls& entry : entries)
        entry.page->move(place);
    shortcutTabs->setTabWidthTw(tabWidthFor(toTwips(shortcutTabs->width())));
    selectTab(1);

    m_helpFile = HelpHost::current().locate(Application::folder());
}

void MainWindow::connectHandlers()
{
    connect(iconSwitch, &QCheckBox::toggled, this, &MainWindow::iconSwitchClicked);
    connect(autoplaySwitch, &QCheckBox::toggled, this, &MainWindow::autoplaySwitchClicked);
    connect(shortcutSwitch, &QCheckBox::toggled, this, &MainWindow::shortcutSwitchClicked);

    connect(&m_document, &AutorunDocument::changed, this, &MainWindow::showDocument);
    for (int k = 1; k <= 5; ++k) {
        const ShortcutEntryControls& p = entries[k - 1];
        // The box's text as it is now: a change made inside another (a pasted line break taken
        // out) announces the text from before it afterwards.
        connect(p.nameBox, &QLineEdit::textChanged, this,
                [this, k, box = p.nameBox] { m_document.setDisplayName(k, box->text()); });
        connect(p.identifierBox, &QLineEdit::textChanged, this,
                [this, k, box = p.identifierBox] { m_document.setIdentifier(k, box->text()); });
        for (QWidget* control : std::initializer_list<QWidget*>{p.nameBox, p.identifierBox, p.choose})
            control->installEventFilter(this);
    }

    // Menu items press their buttons: the button's click runs, the focus stays where it is.
    connect(backMenuItem, &QAction::triggered, backButton, &QPushButton::click);
    connect(previewMenuItem, &QAction::triggered, previewButton, &QPushButton::click);
    connect(writeMenuItem, &QAction::triggered, writeButton, &QPushButton::click);
    connect(readMenuItem, &QAction::triggered, this, &MainWindow::readBack);
    connect(checkDiscMenuItem, &QAction::triggered, this, &MainWindow::checkDisc);
    connect(makeImageMenuItem, &QAction::triggered, this, &MainWindow::makeDiscImage);
    connect(burnDiscMenuItem, &QAction::triggered, this, &MainWindow::burnDisc);
    connect(shortcutClearMenuItem, &QAction::triggered, shortcutClearButton, &QPushButton::click);
    connect(allClearMenuItem, &QAction::triggered, allClearButton, &QPushButton::click);
    connect(quitMenuItem, &QAction::triggered, quitButton, &QPushButton::click);
    // "戻る(&B)" and "終了(&Q)" stand in the menu bar and on the buttons alike.
    pressOnSharedMnemonic(backButton);
    pressOnSharedMnemonic(quitButton);
    connect(helpMenuItem, &QAction::triggered, this, &MainWindow::showHelp);
    connect(aboutMenuItem, &QAction::triggered, this, &MainWindow::showAbout);

    connect(previewButton, &QPushButton::clicked, this, &MainWindow::preview);
    connect(writeButton, &QPushButton::clicked, this, &MainWindow::write);
    connect(autoplayChooseButton, &QPushButton::clicked, this, &MainWindow::chooseAutoplayTarget);
    connect(iconChooseButton, &QPushButton::clicked, this, &MainWindow::chooseIcon);
    for (int k = 1; k <= 5; ++k)
        connect(entries[k - 1].choose, &QPushButton::clicked, this, [this, k] { chooseShortcutTarget(k); });
    connect(allClearButton, &QPushButton::clicked, this, &MainWindow::clearAll);
    connect(shortcutClearButton, &QPushButton::clicked, this, &MainWindow::clearShortcuts);
    connect(autoplayClearButton, &QPushButton::clicked, &m_document, &AutorunDocument::clearAutoplay);
    connect(iconClearButton, &QPushButton::clicked, &m_document, &AutorunDocument::clearIcon);
    for (int k = 1; k <= 5; ++k)
        connect(entries[k - 1].clear, &QPushButton::clicked, this, [this, k] { m_document.clearEntry(k); });
    connect(quitButton, &QPushButton::clicked, this, &MainWindow::quit);
    connect(backButton, &QPushButton::clicked, this, &MainWindow::goBack);
    new IdentifierLeaveCheck(*this);
}

void MainWindow::selectTab(int k) { shortcutTabs->setCurrentIndex(k - 1); }

int MainWindow::frontPage() const { return shortcutTabs->currentIndex(); }

void MainWindow::autoplaySwitchClicked()
{
    const bool on = autoplaySwitch->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{autoplayCaption, autoplayTarget, autoplayChooseButton,
                                                            autoplayClearButton, autoplayFolderMarker})
        control->setEnabled(on);
    setBackColor(autoplayTarget, on ? SectionOn : SectionOff);
    m_document.setAutoplayOn(on);
}

void MainWindow::iconSwitchClicked()
{
    const bool on = iconSwitch->isChecked();
    for (QWidget* control :
         std::initializer_list<QWidget*>{iconCaption, iconFileLabel, iconChooseButton, iconClearButton, iconFrame,
                                         iconPicture, iconIndexCaption, iconIndexLabel})
        control->setEnabled(on);
    setBackColor(iconFileLabel, on ? SectionOn : SectionOff);
    m_document.setIconOn(on);
}

void MainWindow::shortcutSwitchClicked()
{
    const bool on = shortcutSwitch->isChecked();
    shortcutClearButton->setEnabled(on);
    shortcutTabs->tabBar()->setEnabled(on); // the pages behind keep their own state
    const int tab = shortcutTabs->currentIndex();
    if (tab >= 0 && tab < 5) {
        const ShortcutEntryControls& p = entries[tab];
        for (QWidget* control : p.controls())
            control->setEnabled(on);
        setBackColor(p.target, on ? SectionOn : SectionOff);
        setBoxBackColor(p.nameBox, on ? BoxOn : SectionOff);
        setBoxBackColor(p.identifierBox, on ? BoxOn : SectionOff);
    }
    m_document.setShortcutsOn(on);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        for (int k = 1; k <= 5; ++k) {
            const ShortcutEntryControls& p = entries[k - 1];
            if (watched == p.choose)
                selectTab(k);
            if (watched == p.nameBox || watched == p.identifierBox)
                static_cast<QLineEdit*>(watched)->selectAll();
        }
    }
    return Form::eventFilter(watched, event);
}

void MainWindow::showDocument()
{
    const AutorunSettings& s = m_document.settings();
    const auto showText = [](QLineEdit* box, const QString& text) {
        if (box->text() != text)
            box->setText(text);
    };
    // In the order a reset has always changed them: targets, entries, markers, then switches.
    rootLabel->setText(s.rootFolder);
    autoplayTarget->setText(s.autoplayTarget);
    iconFileLabel->setText(s.iconFile);
    iconIndexLabel->setText(s.iconIndex);
    if (s.iconFile.isEmpty())
        iconPicture->clear();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ShortcutEntry& entry = s.entries[i];
        entries[i].target->setText(entry.target);
        showText(entries[i].nameBox, entry.displayName);
        showText(entries[i].identifierBox, entry.identifier);
        entries[i].marker->setVisible(entry.folderFlag);
    }
    autoplayFolderMarker->setVisible(s.autoplayFolderFlag);
    iconSwitch->setChecked(s.iconOn);
    autoplaySwitch->setChecked(s.autoplayOn);
    shortcutSwitch->setChecked(s.shortcutsOn);
}

void MainWindow::showHelp()
{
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
    if (HostPaths::entryTypeOf(root) == HostPaths::EntryType::Folder)
        return true;
    MsgBox(rootFolderNotFoundMessage(root), MsgStyle::Exclamation, title);
    return false;
}

void MainWindow::setRoot(const QString& folder)
{
    // The file kept from a write lies in the old root; the next write belongs in the new one.
    if (folder != m_document.rootFolder())
        m_saveDialog.setFileName(QStringLiteral("Autorun.inf"));
    m_document.setRootFolder(folder);
}
