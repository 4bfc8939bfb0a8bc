/*
 * Main window that holds the settings in its controls: it builds them, sizes the window in twips
 * and wires every signal to its handler. The three check boxes each enable one section and set
 * SettingsChanged. Five shortcut entries live on stacked pages behind a tab strip, described by
 * the pages array: selecting tab k raises page k - 1, and frontPage reads the stacking order back.
 * settings() gathers the values the controls hold, ResetSettings and clearShortcutEntries push
 * design values back through the same controls, and the help menu runs the help file found at load
 * or opens the About window.
 */
#include "windows/MainForm.h"

#include "platform/HelpCommand.h"
#include "windows/frmAbout.h"
#include "windows/IdentifierLeaveCheck.h"

#include "layout/WindowLayouts.h"
#include "platform/Application.h"
#include "platform/Colors.h"
#include "platform/DirectoryQuery.h"
#include "platform/HelpHost.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "platform/SharedMnemonic.h"
#include "platform/TabStrip.h"
#include "platform/Twips.h"
#include "windows/Forms.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>


using namespace platform;

namespace {

// SectionOn fills enabled target labels and SectionOff fills disabled labels and boxes, while
// BoxOn fills enabled text boxes.
const QColor SectionOn(224, 224, 224);
const QColor SectionOff(192, 192, 192);
const QColor BoxOn(255, 255, 255);

} // namespace

MainForm::MainForm()
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("ポコリン"));
    setWindowIcon(QIcon(Application::iconPath()));
    buildControls();
    // The minimum and the starting client size are both 7800 by 8070 twips, so the window opens at
    // its smallest size.
    setClientMinimumTw(7800, 8070);
    setClientSizeTw(7800, 8070);
    // Handlers are connected only after buildControls, because every connection needs the controls
    // to exist.
    connectHandlers();
}

void MainForm::connectHandlers()
{
    connect(Check1, &QCheckBox::toggled, this, &MainForm::Check1_Click);
    connect(Check2, &QCheckBox::toggled, this, &MainForm::Check2_Click);
    connect(Check3, &QCheckBox::toggled, this, &MainForm::Check3_Click);
    connect(TabStrip1, &TabStrip::clicked, this, &MainForm::TabStrip1_Click);

    // Edits to any target label, including the icon file (Label5) and index (Label7), mark the
    // settings as changed.
    for (Label* target : {Label3, Label5, Label6, Label7, Label11, Label16, Label21, Label26})
        connect(target, &Label::captionChanged, this, &MainForm::markChanged);
    for (const ShortcutPage& p : pages) {
        for (QLineEdit* box : {p.nameBox, p.identifierBox}) {
            connect(box, &QLineEdit::textChanged, this, &MainForm::markChanged);
            // The event filter catches focus arriving in each entry's boxes and choose button; see
            // eventFilter.
            box->installEventFilter(this);
        }
        p.choose->installEventFilter(this);
    }

    // Menu items press their buttons: the button's click runs, the focus stays where it is.
    connect(Menu_Back, &QAction::triggered, CmdBack, &QPushButton::click);
    connect(Mnu_OutPutItem[0], &QAction::triggered, Command2, &QPushButton::click);
    connect(Mnu_OutPutItem[1], &QAction::triggered, Command16, &QPushButton::click);
    connect(Mnu_CreaItem[0], &QAction::triggered, Command10, &QPushButton::click);
    connect(Mnu_CreaItem[1], &QAction::triggered, Command9, &QPushButton::click);
    connect(Mnu_End, &QAction::triggered, CmdEnd, &QPushButton::click);
    // "戻る(&B)" and "終了(&Q)" stand in the menu bar and on the buttons alike.
    pressOnSharedMnemonic(CmdBack);
    pressOnSharedMnemonic(CmdEnd);
    // The three help items pass their position; the handler treats position 1 as the separator.
    for (int i = 0; i < 3; ++i)
        connect(Menu_HelpItem[i], &QAction::triggered, this, [this, i] { Menu_HelpItem_Click(i); });

    connect(Command2, &QPushButton::clicked, this, &MainForm::Command2_Click);
    connect(Command16, &QPushButton::clicked, this, &MainForm::Command16_Click);
    connect(Command1, &QPushButton::clicked, this, &MainForm::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &MainForm::Command3_Click);
    // Entry k uses pages[k - 1], and k is captured by value so each button keeps its own entry.
    for (int k = 1; k <= 5; ++k)
        connect(pages[k - 1].choose, &QPushButton::clicked, this, [this, k] { chooseShortcutTarget(k); });
    connect(Command9, &QPushButton::clicked, this, &MainForm::Command9_Click);
    connect(Command10, &QPushButton::clicked, this, &MainForm::Command10_Click);
    connect(CmbCrea1, &QPushButton::clicked, this, &MainForm::CmbCrea1_Click);
    connect(CmbCrea2, &QPushButton::clicked, this, &MainForm::CmbCrea2_Click);
    for (int k = 1; k <= 5; ++k)
        connect(pages[k - 1].clear, &QPushButton::clicked, this, [this, k] { clearEntry(k); });
    connect(CmdEnd, &QPushButton::clicked, this, &MainForm::QuitCommand);
    connect(CmdBack, &QPushButton::clicked, this, &MainForm::CmdBack_Click);
    new IdentifierLeaveCheck(*this);
}

void MainForm::load()
{
    SettingsChanged = false;

    // Tab 1 already exists and is only renamed, while tabs 2 to 5 are added after it.
    TabStrip1->setTabCaption(1, QStringLiteral("ショートカット１"));
    TabStrip1->addTab(2, QStringLiteral("ショートカット２"));
    TabStrip1->addTab(3, QStringLiteral("ショートカット３"));
    TabStrip1->addTab(4, QStringLiteral("ショートカット４"));
    TabStrip1->addTab(5, QStringLiteral("ショートカット５"));

    // All five pages are placed at the same point, 120 twips right of and 150 below the strip's
    // client corner, so the page raised last is the only one visible.
    for (QWidget* page : S_Picture)
        page->move(toPixels(TabStrip1->clientLeftTw() + 120), toPixels(TabStrip1->clientTopTw() + 150));

    // Five equal tabs, each 17 twips narrower than a fifth of the strip, rounded half to even; a
    // strip of 7285 twips gives 1457 - 17 = 1440 per tab.
    TabStrip1->setTabWidthTw(roundHalfEven(toTwips(TabStrip1->width()) / 5.0 - 17));
    selectTab(1);
    // Page 1 is raised directly as well, so it is in front after load.
    S_Picture[0]->raise();

    // Found once here and kept for every later help request.
    HelpFilePath = helpFilePath();
}

QString MainForm::helpFilePath() const
{
    // The host says what the help file is called and where besides the program's own folder
    // an installation keeps it; the first folder that holds it wins.
    const HelpHost host = HelpHost::current();
    // The query is given read-only, hidden and system attributes; a non-empty result counts as
    // finding the file.
    const int mask = Attr::ReadOnly | Attr::Hidden | Attr::System;
    for (QString folder : host.folders(Application::folder())) {
        // The separator is added only when missing, so "C:/App" and "C:/App/" both give "C:/App/"
        // followed by the file name.
        if (!folder.endsWith(u'/'))
            folder += u'/';
        const QString path = folder + host.fileName;
        if (!directoryQuery(path, mask).isEmpty())
            return path;
    }
    // When no folder holds the file, the bare file name is returned.
    return host.fileName;
}

void MainForm::selectTab(int k) { TabStrip1->selectTab(k); }

int MainForm::frontPage() const
{
    // The page in front is the last of the five among Frame3's children in stacking order.
    const QObjectList children = Frame3->children();
    // Children are searched from the last, the topmost in stacking order; -1 means none of the
    // five pages is among them.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        for (int i = 0; i < 5; ++i) {
            if (*it == S_Picture[i])
                return i;
        }
    }
    return -1;
}

void MainForm::TabStrip1_Click()
{
    const int index = TabStrip1->selectedTab();
    // Tabs are numbered 1 to 5 and pages 0 to 4; any other selection leaves the stacking order as
    // it is.
    if (index >= 1 && index <= 5)
        S_Picture[index - 1]->raise();
}

void MainForm::Check2_Click()
{
    const bool on = Check2->isChecked();
    // The check box itself is not in the list, so it always stays usable.
    for (QWidget* control : std::initializer_list<QWidget*>{Label2, Label3, Command1, CmbCrea1, Label17})
        control->setEnabled(on);
    Label3->setBackColor(on ? SectionOn : SectionOff);
    // Any toggle, including one caused by ResetSettings, counts as a change.
    SettingsChanged = true;
}

void MainForm::Check1_Click()
{
    const bool on = Check1->isChecked();
    for (QWidget* control :
         std::initializer_list<QWidget*>{Label1, Label5, Command3, CmbCrea2, Frame1, Picture1, Label12, Label7})
        control->setEnabled(on);
    Label5->setBackColor(on ? SectionOn : SectionOff);
    SettingsChanged = true;
}

void MainForm::Check3_Click()
{
    const bool on = Check3->isChecked();
    // Only the page of the selected tab is enabled or disabled here; the other pages keep whatever
    // state they had.
    Command10->setEnabled(on);
    TabStrip1->setEnabled(on);
    const int tab = TabStrip1->selectedTab();
    if (tab >= 1 && tab <= 5) {
        const ShortcutPage& p = pages[tab - 1];
        for (QWidget* control : p.controls())
            control->setEnabled(on);
        p.target->setBackColor(on ? SectionOn : SectionOff);
        // The boxes turn white when on and take the gray section color when off.
        setBoxBackColor(p.nameBox, on ? BoxOn : SectionOff);
        setBoxBackColor(p.identifierBox, on ? BoxOn : SectionOff);
    }
    SettingsChanged = true;
}

bool MainForm::eventFilter(QObject* watched, QEvent* event)
{
    // Focus entering a choose button selects that entry's tab, and focus entering a name or
    // identifier box selects its whole text.
    if (event->type() == QEvent::FocusIn) {
        for (int k = 1; k <= 5; ++k) {
            const ShortcutPage& p = pages[k - 1];
            if (watched == p.choose)
                selectTab(k);
            if (watched == p.nameBox || watched == p.identifierBox)
                static_cast<QLineEdit*>(watched)->selectAll();
        }
    }
    // The event is always passed on, never consumed.
    return Form::eventFilter(watched, event);
}

AutorunSettings MainForm::settings() const
{
    AutorunSettings s;
    s.rootFolder = lblTaisyou->caption();
    s.autoplayOn = Check2->isChecked();
    s.autoplayTarget = Label3->caption();
    // The folder flag is taken from whether the marker label counts as shown.
    s.autoplayFolderFlag = Label17->isShownProperty();
    s.iconOn = Check1->isChecked();
    s.iconFile = Label5->caption();
    s.iconIndex = Label7->caption();
    s.shortcutsOn = Check3->isChecked();
    for (int i = 0; i < 5; ++i) {
        const ShortcutPage& p = pages[i];
        // Each entry holds its name, identifier, target and folder marker, in that order.
        s.entries[i] = {p.nameBox->text(), p.identifierBox->text(), p.target->caption(), p.marker->isShownProperty()};
    }
    return s;
}

void MainForm::ResetSettings()
{
    // Captions are cleared through their controls, so the handlers connected to captionChanged run
    // for them.
    Label3->setCaption(QString());
    Label5->setCaption(QString());
    Label7->setCaption(QString());
    Picture1->clear();
    clearShortcutEntries();
    Label17->hide();
    // setChecked emits toggled only when the state actually changes, so a section that is already
    // on is not re-enabled or re-marked here.
    Check1->setChecked(true);
    Check2->setChecked(true);
    Check3->setChecked(true);
}

void MainForm::clearShortcutEntries()
{
    for (const ShortcutPage& p : pages)
        p.target->setCaption(QString());
    for (int k = 1; k <= 5; ++k) {
        pages[k - 1].nameBox->setText(QString());
        // Identifiers return to Menu1 to Menu5, so each entry starts out distinct.
        pages[k - 1].identifierBox->setText(QStringLiteral("Menu%1").arg(k));
    }
    for (const ShortcutPage& p : pages)
        p.marker->hide();
}

void MainForm::Menu_HelpItem_Click(int index)
{
    switch (index) {
    case 0:
        // Position 0 runs help with the path cached at load, and position 2 opens the About window
        // modally.
        HelpCommand::run(HelpFilePath);
        break;
    case 2:
        Forms::aboutForm().showModal();
        break;
    default:
        // The separator between them.
        break;
    }
}
