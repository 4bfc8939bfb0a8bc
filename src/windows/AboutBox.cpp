/*
 * Builds the fixed-size About dialog, placing each control in twips, and fills its texts from
 * Application and AboutTexts. Mouse handling runs through its eventFilter: moves light or unlight
 * the address link, a left release on the link opens it in a browser and any other button copies
 * it, and a right release with Ctrl+Alt on the icon shows a thanks message. OK is both the default
 * and the cancel button, and accepts the dialog.
 */
#include "windows/AboutBox.h"

#include "system/Application.h"
#include "ui/Clipboard.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/MessageBox.h"
#include "ui/Pictures.h"
#include "ui/Programs.h"
#include "ui/Twips.h"
#include "windows/AboutTexts.h"

#include <QGroupBox>
#include <QIcon>
#include <QMouseEvent>
#include <QPushButton>

using namespace sys;
using namespace ui;

namespace {

// Shared by the link picture and the address label.
const QString LinkTip = QStringLiteral("ブラウザを起動して作者のHPへジャンプします");

} // namespace

// Parented to the window it is opened from, so that it stays over it and out of the taskbar.
AboutBox::AboutBox()
    : Form(Form::frontWindow())
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("ポコリンのﾊﾞｰｼﾞｮﾝ情報"));
    setWindowIcon(Pictures::programIcon());
    // CustomizeWindowHint keeps only the listed buttons: a title, system menu and close button,
    // with no minimize or maximize.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QWidget* c = client();

    titleFrame = new QGroupBox(c);
    // In pixels: 720 twips is 48, 3255 is 217, and 852 rounds from 56.8 to 57.
    placeTw(titleFrame, 720, 0, 3255, 852);

    titleLabel = newCaption(titleFrame, QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝ ﾀｲﾄﾙ"));
    titleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    titleLabel->setFont(pGothic(11.25));
    placeTw(titleLabel, 119, 240, 3015, 255);

    versionLabel = newCaption(titleFrame, QStringLiteral("バージョン"));
    versionLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    placeTw(versionLabel, 840, 552, 1572, 252);

    // Sized by its picture: the 32-pixel icon inside a two-pixel sunken border.
    programIcon = new QLabel(c);
    programIcon->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    programIcon->setLineWidth(2);
    programIcon->setAlignment(Qt::AlignCenter);
    programIcon->setPixmap(Pictures::builtIn(Application::iconPath()));
    // 120 twips gives (120 + 7) / 15 = 8 px and 271 gives 18 px; only the place is set in twips.
    programIcon->move(toPixels(120), toPixels(271));
    // After the pixmap and frame are set, so the hint covers the picture and its border.
    programIcon->resize(programIcon->sizeHint());

    linkPicture = new QLabel(c);
    linkPicture->setPixmap(Pictures::builtIn(QStringLiteral(":/assets/author_page.xpm")));
    linkPicture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    linkPicture->setCursor(Qt::PointingHandCursor);
    linkPicture->setToolTip(LinkTip);
    placeTw(linkPicture, 1432, 960, 1830, 540);

    addressLabel = newCaption(c, AboutTexts::authorPage());
    addressLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    addressLabel->setCursor(Qt::PointingHandCursor);
    addressLabel->setToolTip(LinkTip);
    placeTw(addressLabel, 420, 1500, 3855, 210);

    noticeLabel = newCaption(c);
    noticeLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setForeColor(noticeLabel, TextBlack);
    placeTw(noticeLabel, 825, 1860, 3045, 210);

    okButton = newButton(c, QStringLiteral("OK"), QStringLiteral("前の画面に戻ります"), 1657, 2160, 1380, 345);

    nameObjects({{titleFrame, "titleFrame"},
                 {titleLabel, "titleLabel"},
                 {versionLabel, "versionLabel"},
                 {programIcon, "programIcon"},
                 {linkPicture, "linkPicture"},
                 {addressLabel, "addressLabel"},
                 {noticeLabel, "noticeLabel"},
                 {okButton, "okButton"}});

    // Each control keeps its mouse to itself: a move over titleLabel or programIcon must not reach
    // titleFrame or the window behind them, nor a move over the link the window.
    const QList<QWidget*> controls = {titleFrame,  titleLabel,   versionLabel, programIcon,
                                      linkPicture, addressLabel, noticeLabel,  okButton};
    // Controls listed here only; the window's client itself still passes moves on.
    for (QWidget* w : controls)
        w->setAttribute(Qt::WA_NoMousePropagation);
    // Moves without a button held are delivered only where they are followed.
    for (QWidget* w :
         {c, static_cast<QWidget*>(titleFrame), static_cast<QWidget*>(versionLabel), static_cast<QWidget*>(noticeLabel),
          static_cast<QWidget*>(okButton), static_cast<QWidget*>(addressLabel), static_cast<QWidget*>(linkPicture)}) {
        // The client is followed too, so moving off the link onto the background turns the light
        // off.
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    // Only its releases matter; eventFilter ignores moves over the icon, so they neither light nor
    // unlight the link.
    programIcon->installEventFilter(this);

    // Enter and Escape both press OK.
    setDefaultButton(okButton);
    setCancelButton(okButton);
    // 4365 by 2550 twips is 291 by 170 px; the window is then fixed at whatever size that gives
    // it, and placed at 310, 278 px.
    setClientSizeTw(4365, 2550);
    setFixedSize(size());
    move(toPixels(4650), toPixels(4170));

    connect(okButton, &QPushButton::clicked, this, &AboutBox::okClicked);

    // Set after layout; the labels keep the places given above whatever the texts' length.
    versionLabel->setText(AboutTexts::versionText(Application::versionMajor(), Application::versionMinor(),
                                                  Application::versionRevision()));
    titleLabel->setText(Application::title());
    noticeLabel->setText(AboutTexts::authorshipNotice());
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event)
{
    // The picture and the address act as one link.
    const bool onLink = watched == addressLabel || watched == linkPicture;
    // Every followed move except over the icon sets the light: on the link it is lit, anywhere
    // else it goes off.
    if (event->type() == QEvent::MouseMove && watched != programIcon) {
        showLinkLit(onLink);
    } else if (event->type() == QEvent::MouseButtonRelease && (onLink || watched == programIcon)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (onLink)
            linkReleased(mouse->button());
        else
            iconReleased(mouse->button(), mouse->modifiers());
    }
    // Nothing is consumed here; every event goes on to Form's handling.
    return Form::eventFilter(watched, event);
}

void AboutBox::showLinkLit(bool lit)
{
    // The label's font copied with only its underline changed.
    QFont font = addressLabel->font();
    font.setUnderline(lit);
    addressLabel->setFont(font);
    // Runs on each move, so the font and colour are set again even when unchanged.
    setForeColor(addressLabel, lit ? TextBlue : TextBlack);
}

void AboutBox::linkReleased(Qt::MouseButton button)
{
    if (button == Qt::LeftButton) {
        const QString address = addressLabel->text();
        // Where no browser is (a virtual display), the user can still copy the address.
        if (!Programs::openAddress(address))
            MsgBox(QStringLiteral("作者のHPを開くブラウザが見つかりませんでした。\r\n"
                                  "次のアドレスをブラウザで開いて下さい。\r\n")
                       + address,
                   MsgStyle::Exclamation | MsgStyle::SelectableText);
        // Ends here so a left release does not also copy the address.
        return;
    }
    // Emptied first, so that only the address is left on it, as plain text.
    ui::Clipboard::clear();
    ui::Clipboard::setText(addressLabel->text());
}

void AboutBox::iconReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // The modifiers must be exactly Ctrl and Alt; adding Shift, for instance, shows nothing.
    if (button == Qt::RightButton && modifiers == (Qt::ControlModifier | Qt::AltModifier))
        MsgBox(AboutTexts::testersThanks(), MsgStyle::OkOnly, QStringLiteral("モアイの卵・・・!?"));
}

// Closes the dialog with the Accepted result.
void AboutBox::okClicked() { accept(); }
