/*
 * Builds the icon index chooser at fixed twip positions: a read-only path box, the decide and
 * cancel buttons, a frame of 16 hidden picture boxes in a four by four grid, a frame with the
 * chosen icon and its index, and an icon count. load() fills in the path and count, then shows and
 * draws the first icons of PathName. Clicking one runs Picture1_Click, which previews it and
 * writes its index into Label6. Label6's caption is the only record of the choice, and it is empty
 * until a click. accept() reads it back into the file chooser's Picture1 and Label2 before
 * closing.
 */
#include "windows/GetIcon.h"

#include "windows/IconFiles.h"
#include "windows/SelectDirForm.h"
#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "icons/IconReader.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "platform/Twips.h"
#include "windows/Forms.h"

#include <QGroupBox>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>

using namespace platform;

namespace {

// Left edges of the four grid columns in twips; an icon's column is its index modulo 4.
constexpr int GridLefts[4] = {255, 970, 1685, 2400};
// Only the first row has a per-column top; every later row uses one top for all its columns.
constexpr int FirstRowTops[4] = {300, 300, 315, 330};

// Rows after the first start 660 twips apart. For example, index 5 gives 300 + 1*660 = 960, and
// index 13 gives 300 + 3*660 = 2280.
int gridTop(int index) { return index < 4 ? FirstRowTops[index] : 300 + (index / 4) * 660; }

// The frame shows as many rows of the grid as the icons need.
int frameHeightFor(int count)
{
    // A count of 0, or any count above 12 (including more than 16), falls through to 2985, the
    // full four-row height the constructor gives the frame. Six icons get 1620, which is two rows.
    if (count >= 1 && count <= 4)
        return 970;
    if (count >= 5 && count <= 8)
        return 1620;
    if (count >= 9 && count <= 12)
        return 2265;
    return 2985;
}

} // namespace

GetIcon::GetIcon()
{
    setObjectName(QStringLiteral("GetIcon"));
    setWindowTitle(QStringLiteral("EXEﾌｧｲﾙのｱｲｺﾝのｲﾝﾃﾞｯｸｽを抽出"));
    setWindowIcon(QIcon(Application::iconPath()));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QWidget* c = client();

    Label1 = newLabel(c, QStringLiteral("抽出対象のEXEﾌｧｲﾙ"), 120, 120, 2295, 255);
    Text1 = new QLineEdit(c);
    Text1->setReadOnly(true);
    Text1->setFont(pGothic(8.25));
    // The read-only box takes the form's button colour as its Base colour instead of the usual
    // input background.
    QPalette menuColour = Text1->palette();
    menuColour.setColor(QPalette::Base, palette().color(QPalette::Button));
    Text1->setPalette(menuColour);
    placeTw(Text1, 120, 360, 3255, 270);
    // It has no tooltip: the caption above it names it for a screen reader.
    Text1->setAccessibleName(Label1->text());

    Command3 = new QPushButton(QStringLiteral("決定"), c);
    // Stays disabled until Picture1_Click enables it, so the default button does nothing before an
    // icon is picked.
    Command3->setEnabled(false);
    placeTw(Command3, 3480, 90, 1215, 375);
    Command2 = newButton(c, QStringLiteral("キャンセル"), QString(), 3480, 600, 1215, 375);

    Frame1 = newFrame(c, QStringLiteral("抽出したｱｲｺﾝ"), 120, 720, 3135, 2985);
    Frame1->setToolTip(QStringLiteral("最大１６個まで表示されます"));
    for (int i = 0; i < 16; ++i) {
        Picture1[i] = new PictureBox(Frame1);
        Picture1[i]->setObjectName(QStringLiteral("Picture1_%1").arg(i));
        Picture1[i]->setAccessibleName(QStringLiteral("アイコン %1").arg(i));
        placeTw(Picture1[i], GridLefts[i % 4], gridTop(i), 540, 540);
        Picture1[i]->hide();
        // i is captured by value, so each box's lambda reports its own grid index.
        connect(Picture1[i], &PictureBox::clicked, this, [this, i] { Picture1_Click(i); });
        // A double click accepts the icon it is on, also when its first click went astray.
        connect(Picture1[i], &PictureBox::doubleClicked, this, [this, i] {
            // The click handler only runs again when Label6 does not already show this icon, which
            // avoids redrawing the preview twice.
            if (Label6->caption() != QString::number(i))
                Picture1_Click(i);
            accept();
        });
    }

    Frame2 = newFrame(c, QStringLiteral("選ばれたｱｲｺﾝ"), 3360, 1200, 1455, 1455);
    Picture2 = new PictureBox(Frame2);
    placeTw(Picture2, 457, 300, 540, 540);
    Label5 = new Label(Frame2, QStringLiteral("ｲﾝﾃﾞｯｸｽ"));
    Label5->setFont(pGothic(8.25));
    placeTw(Label5, 120, 1125, 645, 210);
    Label6 = newBoxedLabel(Frame2, 765, 1080, 400, 255);

    Label2 = newLabel(c, QStringLiteral("ｱｲｺﾝ数 ：　"), 3510, 2880, 735, 225);
    Label3 = newBoxedLabel(c, 4275, 2835, 495, 255);

    setDefaultButton(Command3);
    setCancelButton(Command2);
    setClientSizeTw(4905, 3810);
    setFixedSize(size());
    move(toPixels(2100), toPixels(2340));

    connect(Command3, &QPushButton::clicked, this, &GetIcon::accept);
    // Cancel closes without touching the file chooser; only accept() writes to it.
    connect(Command2, &QPushButton::clicked, this, &GetIcon::closeByProgram);
}

void GetIcon::load()
{
    Text1->setText(PathName);
    const int count = icons::IconReader::iconCount(PathName);
    Label3->setCaption(QString::number(count) + QStringLiteral("個"));
    setHeightTw(Frame1, frameHeightFor(count));
    // At most 16 boxes exist, so only the first 16 icons are drawn, while Label3 still reports the
    // full count. For example, 20 icons show 16 boxes and the caption "20個".
    for (int i = 0; i < std::min(count, 16); ++i) {
        Picture1[i]->show();
        drawIcon(Picture1[i], PathName, i);
    }
}

void GetIcon::Picture1_Click(int index)
{
    Picture2->clear();
    drawIcon(Picture2, PathName, index);
    Label6->setCaption(QString::number(index));
    Command3->setEnabled(true);
}

void GetIcon::accept()
{
    // An empty Label6 means no icon was clicked; the window then closes without changing the file
    // chooser.
    if (!Label6->caption().isEmpty()) {
        SelectDirForm& chooser = Forms::selectDirForm();
        chooser.Picture1->clear();
        // The index goes round-trip through Label6's text, so toInt() recovers the number
        // Picture1_Click wrote.
        drawIcon(chooser.Picture1, PathName, Label6->caption().toInt());
        chooser.Label2->setCaption(Label6->caption());
    }
    closeByProgram();
}
