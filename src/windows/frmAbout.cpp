/*
 * The About window: its constructor lays out every control at a fixed place and size, and load()
 * then fills the title, version and authorship captions from Application and AboutTexts. Mouse
 * input reaches the window through eventFilter, which watches the client area and most controls. A
 * move over any watched control except picIcon lights the link or turns it off. A button release
 * on the link or on the icon is turned into a button code and a modifier code and handed to that
 * control's handler. The OK button closes the window.
 */
#include "windows/frmAbout.h"

#include "windows/AboutTexts.h"
#include "platform/Application.h"
#include "platform/Clipboard.h"
#include "platform/Colors.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/Label.h"
#include "platform/MessageBox.h"
#include "platform/Programs.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QIcon>
#include <QMouseEvent>
#include <QPushButton>

using namespace platform;

namespace {

// One tooltip, shared by Image1 and Label1, so that the picture and the text read as a single
// link.
const QString LinkTip = QStringLiteral("ブラウザを起動して作者のHPへジャンプします");

// Maps a Qt button to the codes the MouseUp handlers test: left 1, right 2, middle 4. Any other
// button gives 0, which Label1_MouseUp treats like a right click.
int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

// Emptied first, so that only the address is left on it, as plain text.
int shiftState(Qt::KeyboardModifiers modifiers)
{
    // Adds one bit for each modifier held, so Ctrl+Alt gives 2 + 4 = 6, the value picIcon_MouseUp
    // waits for. Modifiers other than Shift, Ctrl and Alt add nothing.
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) + (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0)
         + (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

} // namespace

// Parented to the window it is opened from, so that it stays over it and out of the taskbar.
frmAbout::frmAbout()
    : Form(Form::frontWindow())
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("ポコリンのﾊﾞｰｼﾞｮﾝ情報"));
    setWindowIcon(QIcon(Application::iconPath()));
    // CustomizeWindowHint with only the title, system menu and close hints leaves a title bar that
    // has a close button but no minimize or maximize button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QWidget* c = client();

    Frame1 = new QGroupBox(c);
    placeTw(Frame1, 720, 0, 3255, 852);

    lblTitle = new Label(Frame1, QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝ ﾀｲﾄﾙ"));
    lblTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblTitle->setFont(pGothic(11.25));
    placeTw(lblTitle, 119, 240, 3015, 255);

    lblVersion = new Label(Frame1, QStringLiteral("バージョン"));
    lblVersion->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    placeTw(lblVersion, 840, 552, 1572, 252);

    // Sized by its picture: the 32-pixel icon inside a two-pixel sunken border.
    picIcon = new QLabel(c);
    picIcon->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picIcon->setLineWidth(2);
    picIcon->setAlignment(Qt::AlignCenter);
    picIcon->setPixmap(QPixmap(Application::iconPath()));
    // The icon's place is set here, but its size comes from sizeHint. That size is read only after
    // the frame and the pixmap are in place, so it includes both.
    picIcon->move(toPixels(120), toPixels(271));
    picIcon->resize(picIcon->sizeHint());

    Image1 = new QLabel(c);
    Image1->setPixmap(QPixmap(QStringLiteral(":/assets/author_page.xpm")));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setToolTip(LinkTip);
    placeTw(Image1, 1432, 960, 1830, 540);

    // Label1's caption is also the address the link opens and copies, so a change to
    // AboutTexts::authorPage changes where the link goes.
    Label1 = new Label(c, AboutTexts::authorPage());
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->setToolTip(LinkTip);
    placeTw(Label1, 420, 1500, 3855, 210);

    // Left without a caption here; load() fills it.
    lblDescription = new Label(c);
    lblDescription->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblDescription->setForeColor(paletteColor(0));
    placeTw(lblDescription, 825, 1860, 3045, 210);

    cmdOK = newButton(c, QStringLiteral("OK"), QStringLiteral("前の画面に戻ります"), 1657, 2160, 1380, 345);

    // Names are set in one pass after every control exists, because this list holds the pointers
    // and would see null for any control not yet made.
    const std::initializer_list<std::pair<QObject*, const char*>> names = {
        {Frame1, "Frame1"}, {lblTitle, "lblTitle"}, {lblVersion, "lblVersion"}, {picIcon, "picIcon"},
        {Image1, "Image1"}, {Label1, "Label1"}, {lblDescription, "lblDescription"}, {cmdOK, "cmdOK"}};
    for (const auto& [object, name] : names)
        object->setObjectName(QString::fromLatin1(name));

    // Each control keeps its mouse to itself: a move over lblTitle or picIcon must not reach
    // Frame1 or the window behind them, nor a move over the link the window.
    const QList<QWidget*> controls = {Frame1, lblTitle, lblVersion, picIcon, Image1, Label1, lblDescription, cmdOK};
    for (QWidget* w : controls)
        w->setAttribute(Qt::WA_NoMousePropagation);
    // Moves without a button held are delivered only where they are followed.
    for (QWidget* w : {c, static_cast<QWidget*>(Frame1), static_cast<QWidget*>(lblVersion),
                       static_cast<QWidget*>(lblDescription), static_cast<QWidget*>(cmdOK),
                       static_cast<QWidget*>(Label1), static_cast<QWidget*>(Image1)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    // The icon is filtered without mouse tracking, so it sends releases but no plain moves, and
    // eventFilter ignores the moves it gets while a button is held.
    picIcon->installEventFilter(this);

    // The same button takes both roles, so confirming and cancelling the window end the same way.
    setDefaultButton(cmdOK);
    setCancelButton(cmdOK);
    setClientSizeTw(4365, 2550);
    // The size is frozen only after setClientSizeTw has given the window its final size. Freezing
    // it earlier would keep the wrong size.
    setFixedSize(size());
    move(toPixels(4650), toPixels(4170));

    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
}

void frmAbout::load()
{
    lblVersion->setCaption(AboutTexts::versionText(Application::versionMajor(), Application::versionMinor(),
                                                   Application::versionRevision()));
    lblTitle->setCaption(Application::title());
    lblDescription->setCaption(AboutTexts::authorshipNotice());
}

// A move over a watched control that is not a link turns the link's highlight off, so leaving
// Label1 or Image1 for the frame, the client area or a label clears it.
bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    const bool onLink = watched == Label1 || watched == Image1;
    if (event->type() == QEvent::MouseMove && watched != picIcon) {
        showLinkLit(onLink);
    } else if (event->type() == QEvent::MouseButtonRelease && (onLink || watched == picIcon)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int button = buttonCode(mouse->button());
        const int shift = shiftState(mouse->modifiers());
        if (onLink)
            Label1_MouseUp(button, shift);
        else
            picIcon_MouseUp(button, shift);
    }
    // The event is always passed on and never consumed, so the watched controls still get their
    // own clicks and moves.
    return Form::eventFilter(watched, event);
}

// Called on every tracked move, so the font and colour are set again even when nothing has
// changed.
void frmAbout::showLinkLit(bool lit)
{
    QFont font = Label1->font();
    font.setUnderline(lit);
    Label1->setFont(font);
    Label1->setForeColor(paletteColor(lit ? 9 : 0));
}

// A left click (1) opens the caption as an address. Every other code, including a middle click (4)
// or 0, copies the caption instead. Shift is not used.
void frmAbout::Label1_MouseUp(int Button, int)
{
    if (Button == 1) {
        // Whether a browser came up is not looked at.
        Programs::openAddress(Label1->caption());
        return;
    }
    platform::Clipboard::clear();
    platform::Clipboard::setText(Label1->caption());
}

void frmAbout::picIcon_MouseUp(int Button, int Shift)
{
    // Only a right click with exactly Ctrl+Alt (2 + 4 = 6) shows the box. With Shift held as well
    // the sum is 7, and nothing happens.
    if (Button == 2 && Shift == 2 + 4)
        MsgBox(AboutTexts::testersThanks(), MsgStyle::OkOnly, QStringLiteral("モアイの卵・・・!?"));
}

// The OK button closes the window by program rather than through the title bar.
void frmAbout::cmdOK_Click() { closeByProgram(); }
