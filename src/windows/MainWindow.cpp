#include "windows/MainWindow.h"

#include "layout/WindowLayouts.h"
#include "platform/Application.h"
#include "platform/Colors.h"
#include "platform/Help.h"
#include "platform/HostPaths.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "platform/Pictures.h"
#include "platform/SharedMnemonic.h"
#include "platform/TabStrip.h"
#include "platform/Twips.h"
#include "windows/IdentifierLeaveCheck.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>

using namespace platform;

namespace {

const QColor SectionOn(224, 224, 224);
const QColor SectionOff(192, 192, 192);
const QColor BoxOn(255, 255, 255);

} // namespace

MainWindow::MainWindow()
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("ポコリン"));
    setWindowIcon(Pictures::programIcon());
    buildControls();
    setClientMinimumTw(7800, 8070);
    setClientSizeTw(7800, 8070);
    connectHandlers();
}

void MainWindow::connectHandlers()
{
    connect(iconSwitch, &QCheckBox::toggled, this, &MainWindow::iconSwitchClicked);
    connect(autoplaySwitch, &QCheckBox::toggled, this, &MainWindow::autoplaySwitchClicked);
    connect(shortcutSwitch, &QCheckBox::toggled, this, &MainWindow::shortcutSwitchClicked);
    connect(shortcutTabs, &TabStrip::clicked, this, &MainWindow::tabClicked);

    for (Label* target : {autoplayTarget, iconFileLabel, entries[0].target, iconIndexLabel, entries[1].target,
                          entries[2].target, entries[3].target, entries[4].target})
        connect(target, &Label::captionChanged, this, &MainWindow::markChanged);
    for (const ShortcutEntryControls& p : entries) {
        for (QLineEdit* box : {p.nameBox, p.identifierBox}) {
            connect(box, &QLineEdit::textChanged, this, &MainWindow::markChanged);
            box->installEventFilter(this);
        }
        p.choose->installEventFilter(this);
    }

    // Menu items press their buttons: the button's click runs, the focus stays where it is.
    connect(backMenuItem, &QAction::triggered, backButton, &QPushButton::click);
    connect(previewMenuItem, &QAction::triggered, previewButton, &QPushButton::click);
    connect(writeMenuItem, &QAction::triggered, writeButton, &QPushButton::click);
    connect(readMenuItem, &QAction::triggered, this, &MainWindow::readBack);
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
    connect(autoplayClearButton, &QPushButton::clicked, this, &MainWindow::clearAutoplay);
    connect(iconClearButton, &QPushButton::clicked, this, &MainWindow::clearIcon);
    for (int k = 1; k <= 5; ++k)
        connect(entries[k - 1].clear, &QPushButton::clicked, this, [this, k] { clearEntry(k); });
    connect(quitButton, &QPushButton::clicked, this, &MainWindow::quit);
    connect(backButton, &QPushButton::clicked, this, &MainWindow::goBack);
    new IdentifierLeaveCheck(*this);
}

void MainWindow::load()
{
    settingsChanged = false;

    shortcutTabs->setTabCaption(1, QStringLiteral("ショートカット１"));
    shortcutTabs->addTab(2, QStringLiteral("ショートカット２"));
    shortcutTabs->addTab(3, QStringLiteral("ショートカット３"));
    shortcutTabs->addTab(4, QStringLiteral("ショートカット４"));
    shortcutTabs->addTab(5, QStringLiteral("ショートカット５"));

    for (const ShortcutEntryControls& entry : entries)
        entry.page->move(toPixels(shortcutTabs->clientLeftTw() + 120), toPixels(shortcutTabs->clientTopTw() + 150));

    shortcutTabs->setTabWidthTw(tabWidthFor(toTwips(shortcutTabs->width())));
    selectTab(1);
    entries[0].page->raise();

    helpFile = HelpHost::current().locate(Application::folder());
}

void MainWindow::selectTab(int k) { shortcutTabs->selectTab(k); }

int MainWindow::frontPage() const
{
    // The page in front is the last of the five among shortcutSection's children in stacking order.
    const QObjectList children = shortcutSection->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        for (int i = 0; i < 5; ++i) {
            if (*it == entries[i].page)
                return i;
        }
    }
    return -1;
}

void MainWindow::tabClicked()
{
    const int index = shortcutTabs->selectedTab();
    if (index >= 1 && index <= 5)
        entries[index - 1].page->raise();
}

void MainWindow::autoplaySwitchClicked()
{
    const bool on = autoplaySwitch->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{autoplayCaption, autoplayTarget, autoplayChooseButton,
                                                            autoplayClearButton, autoplayFolderMarker})
        control->setEnabled(on);
    autoplayTarget->setBackColor(on ? SectionOn : SectionOff);
    settingsChanged = true;
}

void MainWindow::iconSwitchClicked()
{
    const bool on = iconSwitch->isChecked();
    for (QWidget* control :
         std::initializer_list<QWidget*>{iconCaption, iconFileLabel, iconChooseButton, iconClearButton, iconFrame,
                                         iconPicture, iconIndexCaption, iconIndexLabel})
        control->setEnabled(on);
    iconFileLabel->setBackColor(on ? SectionOn : SectionOff);
    settingsChanged = true;
}

void MainWindow::shortcutSwitchClicked()
{
    const bool on = shortcutSwitch->isChecked();
    shortcutClearButton->setEnabled(on);
    shortcutTabs->setEnabled(on);
    const int tab = shortcutTabs->selectedTab();
    if (tab >= 1 && tab <= 5) {
        const ShortcutEntryControls& p = entries[tab - 1];
        for (QWidget* control : p.controls())
            control->setEnabled(on);
        p.target->setBackColor(on ? SectionOn : SectionOff);
        setBoxBackColor(p.nameBox, on ? BoxOn : SectionOff);
        setBoxBackColor(p.identifierBox, on ? BoxOn : SectionOff);
    }
    settingsChanged = true;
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

AutorunSettings MainWindow::settings() const
{
    AutorunSettings s;
    s.rootFolder = rootLabel->caption();
    s.autoplayOn = autoplaySwitch->isChecked();
    s.autoplayTarget = autoplayTarget->caption();
    s.autoplayFolderFlag = autoplayFolderMarker->isShownProperty();
    s.iconOn = iconSwitch->isChecked();
    s.iconFile = iconFileLabel->caption();
    s.iconIndex = iconIndexLabel->caption();
    s.shortcutsOn = shortcutSwitch->isChecked();
    for (int i = 0; i < 5; ++i) {
        const ShortcutEntryControls& p = entries[i];
        s.entries[i] = {p.nameBox->text(), p.identifierBox->text(), p.target->caption(), p.marker->isShownProperty()};
    }
    return s;
}

void MainWindow::resetSettings()
{
    autoplayTarget->setCaption(QString());
    iconFileLabel->setCaption(QString());
    iconIndexLabel->setCaption(QString());
    iconPicture->clear();
    clearShortcutEntries();
    autoplayFolderMarker->hide();
    iconSwitch->setChecked(true);
    autoplaySwitch->setChecked(true);
    shortcutSwitch->setChecked(true);
}

void MainWindow::clearShortcutEntries()
{
    for (int k = 1; k <= 5; ++k)
        clearEntry(k);
}

void MainWindow::showHelp()
{
    HelpCommand::run(helpFile, [this](const QString& document) {
        if (m_openers.showHelpDocument)
            m_openers.showHelpDocument(document);
    });
}

void MainWindow::showAbout()
{
    if (m_openers.showAbout)
        m_openers.showAbout();
}

void MainWindow::setRoot(const QString& folder)
{
    // The file kept from a write lies in the old root; the next write belongs in the new one.
    if (folder != rootLabel->caption())
        saveDialog.setFileName(QStringLiteral("Autorun.inf"));
    rootLabel->setCaption(folder);
}
