/*
 * Builds the modal icon index chooser for one program file and fills its grid in the constructor.
 * The chosen index is handed back through the accepted signal that choose() collects. Clicking an
 * icon highlights it, draws it in the chosen frame and writes its index into chosenIndexLabel,
 * whose text is the only record of the choice; accept() emits that index only when it is present.
 * Keyboard focus among the shown icons is steered by highlight(), and keyPressEvent moves it with
 * iconAfterKey. Arrow moves never choose anything, because only a click sets the label.
 */
#include "windows/IconIndexChooser.h"

#include "icons/IconReader.h"
#include "system/Application.h"
#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/FormHandle.h"
#include "ui/PictureBox.h"
#include "ui/Pictures.h"
#include "ui/Twips.h"
#include "windows/IconGridMoves.h"
#include "windows/IconPictures.h"

#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

using namespace sys;
using namespace ui;

namespace {

constexpr int GridLefts[4] = {255, 970, 1685, 2400};
constexpr int FirstRowTops[4] = {300, 300, 315, 330};

// Row tops after the first row are 660 twips apart: index 9 gives 300 + 2*660 = 1620.
int gridTop(int index) { return index < 4 ? FirstRowTops[index] : 300 + (index / 4) * 660; }

// The frame shows as many rows of the grid as the icons need.
int frameHeightFor(int count)
{
    // A count of 0 or any count above 12 keeps the full 2985-twip frame. Five to eight icons get
    // two rows, 1620 twips.
    if (count >= 1 && count <= 4)
        return 970;
    if (count >= 5 && count <= 8)
        return 1620;
    if (count >= 9 && count <= 12)
        return 2265;
    return 2985;
}

} // namespace

std::optional<int> IconIndexChooser::choose(const QString& programFile, int highlighted)
{
    // The static function matches FileChooser::IndexChooser's signature, so it can be passed as
    // that chooser's chooseIndex.
    return showForResult<int>(createForm<IconIndexChooser>(programFile, highlighted), &IconIndexChooser::accepted);
}

IconIndexChooser::IconIndexChooser(const QString& programFile, int highlighted)
    : m_programFile(programFile)
{
    setObjectName(QStringLiteral("IconIndexChooser"));
    setWindowTitle(QStringLiteral("EXEﾌｧｲﾙのｱｲｺﾝのｲﾝﾃﾞｯｸｽを抽出"));
    setWindowIcon(Pictures::programIcon());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QWidget* c = client();

    programCaption = newLabel(c, QStringLiteral("抽出対象のEXEﾌｧｲﾙ"), 120, 120, 2295, 255);
    programPathBox = new QLineEdit(c);
    programPathBox->setReadOnly(true);
    programPathBox->setFont(pGothic(8.25));
    // The read-only box is given the form's button colour as its Base colour.
    QPalette menuColour = programPathBox->palette();
    menuColour.setColor(QPalette::Base, palette().color(QPalette::Button));
    programPathBox->setPalette(menuColour);
    placeTw(programPathBox, 120, 360, 3255, 270);
    // It has no tooltip: the caption above it names it for a screen reader.
    programPathBox->setAccessibleName(programCaption->text());

    decideButton = new QPushButton(QStringLiteral("決定"), c);
    // Stays disabled until iconClicked, so pressing Enter before any click does not accept.
    decideButton->setEnabled(false);
    placeTw(decideButton, 3480, 90, 1215, 375);
    cancelButton = newButton(c, QStringLiteral("キャンセル"), QString(), 3480, 600, 1215, 375);

    iconsFrame = newFrame(c, QStringLiteral("抽出したｱｲｺﾝ"), 120, 720, 3135, 2985);
    iconsFrame->setToolTip(QStringLiteral("最大１６個まで表示されます"));
    for (int i = 0; i < 16; ++i) {
        icons[i] = new PictureBox(iconsFrame);
        icons[i]->setObjectName(QStringLiteral("icon%1").arg(i));
        icons[i]->setAccessibleName(QStringLiteral("アイコン %1").arg(i));
        placeTw(icons[i], GridLefts[i % 4], gridTop(i), 540, 540);
        icons[i]->hide();
        // Click focus keeps Tab from stopping at every icon; highlight() later gives strong focus
        // to just one.
        icons[i]->setFocusPolicy(Qt::ClickFocus);
        connect(icons[i], &PictureBox::clicked, this, [this, i] { iconClicked(i); });
        // A double click accepts the icon it is on, also when its first click went astray.
        connect(icons[i], &PictureBox::doubleClicked, this, [this, i] {
            // Re-runs the click only when the label shows another index, so the preview is not
            // drawn twice.
            if (chosenIndexLabel->text() != QString::number(i))
                iconClicked(i);
            accept();
        });
    }

    chosenFrame = newFrame(c, QStringLiteral("選ばれたｱｲｺﾝ"), 3360, 1200, 1455, 1455);
    chosenPicture = newPicture(chosenFrame, 457, 300, 540, 540);
    chosenIndexCaption = newCaption(chosenFrame, QStringLiteral("ｲﾝﾃﾞｯｸｽ"));
    chosenIndexCaption->setFont(pGothic(8.25));
    placeTw(chosenIndexCaption, 120, 1125, 645, 210);
    chosenIndexLabel = newBoxedLabel(chosenFrame, 765, 1080, 400, 255);

    countCaption = newLabel(c, QStringLiteral("ｱｲｺﾝ数 ：　"), 3510, 2880, 735, 225);
    countLabel = newBoxedLabel(c, 4275, 2835, 495, 255);

    nameObjects({{programCaption, "programCaption"},
                 {programPathBox, "programPathBox"},
                 {decideButton, "decideButton"},
                 {cancelButton, "cancelButton"},
                 {iconsFrame, "iconsFrame"},
                 {chosenFrame, "chosenFrame"},
                 {chosenPicture, "chosenPicture"},
                 {chosenIndexCaption, "chosenIndexCaption"},
                 {chosenIndexLabel, "chosenIndexLabel"},
                 {countCaption, "countCaption"},
                 {countLabel, "countLabel"}});

    setDefaultButton(decideButton);
    setCancelButton(cancelButton);
    setClientSizeTw(4905, 3810);
    setFixedSize(size());
    move(toPixels(2100), toPixels(2340));

    connect(decideButton, &QPushButton::clicked, this, &IconIndexChooser::accept);
    // Cancel rejects without emitting accepted.
    connect(cancelButton, &QPushButton::clicked, this, &IconIndexChooser::reject);

    programPathBox->setText(m_programFile);
    const int count = icons::IconReader::iconCount(m_programFile);
    countLabel->setText(QString::number(count) + QStringLiteral("個"));
    setHeightTw(iconsFrame, frameHeightFor(count));
    // The grid has only 16 boxes, so m_shownIcons is capped at 16; keyPressEvent and iconAfterKey
    // bound their moves by it.
    m_shownIcons = std::min(count, 16);
    for (int i = 0; i < m_shownIcons; ++i) {
        icons[i]->show();
        // A null pixmap leaves the box shown but empty.
        if (const QPixmap icon = iconPixmap(m_programFile, i); !icon.isNull())
            icons[i]->setPicture(icon);
    }
    // An out-of-range highlight, such as -1 or 20 with 6 shown, falls back to 0. With no icons,
    // nothing is highlighted, so highlight() is never handed a hidden box.
    if (m_shownIcons > 0)
        highlight(highlighted >= 0 && highlighted < m_shownIcons ? highlighted : 0);
}

void IconIndexChooser::highlight(int index)
{
    // All 16 boxes are reset so that the previously highlighted one drops back to click focus.
    for (int i = 0; i < 16; ++i)
        icons[i]->setFocusPolicy(i == index ? Qt::StrongFocus : Qt::ClickFocus);
    icons[index]->setFocus(Qt::OtherFocusReason);
}

void IconIndexChooser::keyPressEvent(QKeyEvent* event)
{
    const auto shown = icons.begin() + m_shownIcons;
    // Only shown icons are searched; focus on a button or elsewhere yields shown, and the key goes
    // to Form.
    const auto focused = std::find(icons.begin(), shown, focusWidget());
    // The keypad flag is masked out, so keypad arrows count as moves, while Shift or Ctrl with an
    // arrow passes on to Form.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (focused != shown && plain) {
        const int current = int(focused - icons.begin());
        // When iconAfterKey returns current, for example Right on the last shown icon, the key
        // falls through to Form::keyPressEvent.
        if (const int next = iconAfterKey(current, event->key(), m_shownIcons); next != current) {
            highlight(next);
            return;
        }
    }
    Form::keyPressEvent(event);
}

void IconIndexChooser::iconClicked(int index)
{
    highlight(index);
    chosenPicture->clear();
    drawIcon(chosenPicture, m_programFile, index);
    chosenIndexLabel->setText(QString::number(index));
    decideButton->setEnabled(true);
}

void IconIndexChooser::accept()
{
    // An empty label means no icon was clicked: nothing is emitted, but Form::accept still closes
    // the window.
    if (!chosenIndexLabel->text().isEmpty())
        Q_EMIT accepted(chosenIndexLabel->text().toInt());
    Form::accept();
}
