// Builds MainForm's controls at their design places (twips, relative to their container).
#include "windows/MainForm.h"

#include "platform/Colors.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "platform/TabStrip.h"
#include "platform/Twips.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

using namespace platform;

namespace {

// Back colour of every boxed label that shows a chosen target, in all three sections.
const QColor TargetOn(224, 224, 224);
// Tips and the marker caption below are shared by each choose button, clear button and folder
// marker across the sections.
const QString ChooseTip = QStringLiteral("ファイルを選択します");
const QString ClearTip = QStringLiteral("設定した内容をクリアします");
const QString MarkerCaption = QStringLiteral("　フォルダを表示　");
const QString MarkerTip = QStringLiteral("フォルダ名が ”￥” 一文字の場合はﾙｰﾄﾌｫﾙﾀﾞを開きます");

// A boxed, left-aligned label with no caption and the TargetOn back colour. The chosen target's
// text is set into it later, and clearEntry and CmbCrea1_Click empty it again.
Label* targetLabel(QWidget* parent, int l, int t, int w, int h)
{
    Label* lbl = newLabel(parent, QString(), l, t, w, h);
    lbl->setSingleBorder();
    lbl->setBackColor(TargetOn);
    lbl->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return lbl;
}

// The folder marker starts hidden and is laid over the right end of a target label. clearEntry and
// CmbCrea1_Click hide it again.
Label* folderMarker(QWidget* parent, int l, int t, int w, int h)
{
    Label* lbl = newLabel(parent, MarkerCaption, l, t, w, h);
    lbl->setSingleBorder();
    lbl->setBackColor(QColor(255, 255, 192));
    lbl->setAlignment(Qt::AlignCenter);
    lbl->setToolTip(MarkerTip);
    lbl->hide();
    return lbl;
}

// A button with no caption whose icon is the pixmap loaded from the resource path picture. The
// icon size is set to the pixmap's own size rather than the style's default icon size.
QPushButton* pictureButton(QWidget* parent, const char* picture, const QString& tip, int l, int t, int w, int h)
{
    QPushButton* btn = newButton(parent, QString(), tip, l, t, w, h);
    const QPixmap pixmap(QString::fromLatin1(picture));
    btn->setIcon(pixmap);
    btn->setIconSize(pixmap.size());
    return btn;
}

// Every check box starts checked. autoFillBackground makes it opaque, so when it is placed on a
// frame's top edge the frame line does not show through behind its caption.
QCheckBox* checkBox(QWidget* parent, const QString& caption, const QString& tip, int l, int t, int w, int h)
{
    auto* box = new QCheckBox(caption, parent);
    box->setToolTip(tip);
    box->setChecked(true);
    box->setAutoFillBackground(true);
    placeTw(box, l, t, w, h);
    return box;
}

QLineEdit* textBox(QWidget* parent, const QString& text, const QString& tip, int l, int t, int w, int h)
{
    auto* box = new QLineEdit(text, parent);
    box->setToolTip(tip);
    // A box holds one line: a line break pasted into it is dropped, so it can never add a line
    // to the file.
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& edited) {
        // An edit without a line break returns here at once, leaving the text and the cursor
        // untouched.
        if (!edited.contains(u'\n') && !edited.contains(u'\r'))
            return;
        QString oneLine = edited;
        oneLine.remove(u'\r').remove(u'\n');
        // The cursor moves back by the number of characters removed. Example: pasting "ab\r\ncd"
        // into an empty box leaves the cursor at 6; the two break characters are removed, so the
        // cursor goes to 4, right after "abcd".
        const int cursor = box->cursorPosition() - int(edited.size() - oneLine.size());
        box->setText(oneLine);
        // max keeps the cursor from going below 0 when breaks after the cursor are also counted.
        box->setCursorPosition(std::max(0, cursor));
    });
    placeTw(box, l, t, w, h);
    return box;
}

} // namespace

// Returns the nine controls of one shortcut page in a fixed order, leaving out the page widget
// itself.
QList<QWidget*> ShortcutPage::controls() const
{
    return {captionLabel, target, marker, choose, nameCaption, identifierCaption, clear, nameBox, identifierBox};
}

// Builds the sections from top to bottom. nameControls must run last, because it reads the fields
// and pages that the build steps before it fill in.
void MainForm::buildControls()
{
    QWidget* c = client();
    Label4 = newLabel(c, QStringLiteral("ﾙｰﾄ　ﾌｫﾙﾀﾞ"), 120, 120, 495, 375);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblTaisyou = newLabel(c, QStringLiteral("c:\\"), 600, 120, 7095, 375);
    lblTaisyou->setSingleBorder();
    lblTaisyou->setFont(pMincho(11.25, true));
    lblTaisyou->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblTaisyou->setToolTip(QStringLiteral("選択したﾙｰﾄﾌｫﾙﾀﾞが表示されています"));

    // Each section is placed below the one before: autoplay at 660, icon at 2115, shortcuts at
    // 4320, and the buttons at 7530.
    buildAutoplaySection();
    buildIconSection();
    buildShortcutSection();
    buildButtons();
    buildMenus();
    nameControls();
}

void MainForm::buildAutoplaySection()
{
    QWidget* c = client();
    // The frame has no caption of its own. The check box below is made on the client at the
    // frame's top (660), so it stands over the frame's edge like a caption.
    Frame = newFrame(c, QString(), 120, 660, 7575, 1335);
    Check2 = checkBox(c, QStringLiteral("自動再生する"), QStringLiteral("CDを入れた時に自動で開くものを設定します"),
                      360, 660, 1455, 255);
    Label2 = newLabel(Frame,
                   QStringLiteral("自動再生する  *.EXE / *.COM / *.BAT / *.TXT / *.HLP /*.DOC / *.WRI / *.RTF　ファイル"),
                   120, 315, 7095, 210);
    Label3 = targetLabel(Frame, 135, 555, 7320, 255);
    // The marker ends flush with Label3. Label3 runs from 135 to 7455 (135 + 7320), and the marker
    // from 6000 to 7455 (6000 + 1455).
    Label17 = folderMarker(Frame, 6000, 555, 1455, 255);
    // The clear button (5880 to 6360) and the choose button (6480 to 7215) sit side by side under
    // the target label.
    CmbCrea1 = pictureButton(Frame, ":/assets/clear.xpm", ClearTip, 5880, 930, 480, 300);
    Command1 = pictureButton(Frame, ":/assets/folder.xpm", ChooseTip, 6480, 855, 735, 375);
}

void MainForm::buildIconSection()
{
    QWidget* c = client();
    // Frame2 starts at 2115, 120 twips below the first frame's bottom (660 + 1335 = 1995).
    Frame2 = newFrame(c, QString(), 120, 2115, 7575, 2055);
    Check1 = checkBox(c, QStringLiteral("アイコンを表示する"), QStringLiteral("ｱｲｺﾝを表示したい時チェックを入れます"),
                      360, 2115, 1815, 255);
    Label1 = newLabel(Frame2, QStringLiteral("抽出対象の *.EXE ／ *.ICO ﾌｧｲﾙ"), 120, 360, 3135, 210);
    Label5 = targetLabel(Frame2, 135, 600, 7275, 255);
    // Frame1 is nested in Frame2 and holds the extracted icon's picture and its index number.
    Frame1 = newFrame(Frame2, QStringLiteral("抽出したｱｲｺﾝ"), 360, 915, 2295, 1020);
    Frame1->setToolTip(QStringLiteral("抽出したｱｲｺﾝを表示します"));
    Picture1 = new PictureBox(Frame1);
    Picture1->setToolTip(QStringLiteral("抽出したｱｲｺﾝを表示します"));
    placeTw(Picture1, 225, 330, 540, 540);
    const QString indexTip = QStringLiteral("ｱｲｺﾝのｲﾝﾃﾞｯｸｽ番号です。普通は”0”");
    Label12 = newLabel(Frame1, QStringLiteral("ｲﾝﾃﾞｯｸｽ番号"), 1095, 345, 1035, 195);
    Label12->setToolTip(indexTip);
    // Label7 is a boxed label that shows the icon's index number; CmbCrea2_Click empties it
    // together with Label5 and the picture.
    Label7 = newBoxedLabel(Frame1, 1095, 585, 360, 255);
    Label7->setToolTip(indexTip);
    CmbCrea2 = pictureButton(Frame2, ":/assets/clear.xpm", ClearTip, 5880, 1080, 495, 300);
    Command3 = pictureButton(Frame2, ":/assets/folder.xpm", ChooseTip, 6480, 1005, 735, 375);
}

void MainForm::buildShortcutSection()
{
    QWidget* c = client();
    Frame3 = newFrame(c, QString(), 105, 4320, 7575, 3000);
    Frame3->setToolTip(QStringLiteral("ショートカットメニューを設定します"));
    Check3 = checkBox(c, QStringLiteral("ショートカットメニューを使う"),
                      QStringLiteral("ショートカットメニューを使いたい時チェックを入れます"), 360, 4320, 2535, 255);
    // Command10 sits inside Frame3. Its click asks first and then clears all five shortcut pages.
    Command10 = newButton(Frame3, QStringLiteral("ｼｮｰﾄｶｯﾄのｸﾘｱ"),
                       QStringLiteral("「ｼｮｰﾄｶｯﾄ」に設定したものを全てクリアします"), 5640, 330, 1575, 285);
    TabStrip1 = new TabStrip(Frame3);
    TabStrip1->setToolTip(QStringLiteral("ショートカットメニューを設定します"));
    placeTw(TabStrip1, 240, 720, 7095, 2055);
    // There are five pages, numbered 1 to 5 for buildShortcutPage and stored from index 0.
    // S_Picture keeps only the page widgets, for the layout code and for naming.
    for (int k = 1; k <= 5; ++k) {
        pages[k - 1] = buildShortcutPage(k);
        S_Picture[k - 1] = pages[k - 1].page;
    }
}

ShortcutPage MainForm::buildShortcutPage(int k)
{
    ShortcutPage p;
    // Pages are children of Frame3, not of TabStrip1, and all five share one place (360, 1200)
    // inside the tab strip's area, which starts at 240, 720.
    p.page = new QWidget(Frame3);
    p.page->setAutoFillBackground(true); // opaque, so the pages behind do not show through
    placeTw(p.page, 360, 1200, 6735, 1335);
    // The caption starts wider than the page (6855 against 6735). layoutShortcutPages later gives
    // it the target's width.
    p.captionLabel = newLabel(
        p.page, QStringLiteral("実行する  *.EXE / *.COM / *.BAT / *.TXT / *.HLP /*.DOC / *.WRI / *.RTF　ファイル"), 0,
        0, 6855, 255);
    p.target = targetLabel(p.page, 0, 240, 6735, 255);
    // The marker again ends flush with the target: 5280 + 1455 = 6735, the target's width.
    p.marker = folderMarker(p.page, 5280, 240, 1455, 255);
    p.choose = pictureButton(p.page, ":/assets/folder.xpm", ChooseTip, 5865, 525, 615, 375);
    p.nameCaption = newLabel(p.page, QStringLiteral("表示するショートカット名"), 0, 720, 2895, 255);
    p.identifierCaption = newLabel(p.page, QStringLiteral("ショートカット識別名 （重複不可）"), 3360, 720, 3135, 255);
    // A very small clear button (135 by 180 twips) with no caption or picture, placed right of the
    // identifier caption.
    p.clear = newButton(p.page, QString(), ClearTip, 6495, 720, 135, 180);
    p.clear->setFont(pGothic(8.25));
    p.nameBox = textBox(p.page, QString(), QStringLiteral("表示されるショートカット名を指定"), 0, 960, 2775, 270);
    // The identifier box starts as Menu1 to Menu5 by k, the same text clearEntry gives back.
    p.identifierBox = textBox(p.page, QStringLiteral("Menu%1").arg(k),
                              QStringLiteral("重複しなければどんな名前でもいいです"), 3360, 960, 2055, 270);
    return p;
}

void MainForm::buildButtons()
{
    QWidget* c = client();
    // The five buttons share one row at top 7530, each 495 twips high.
    CmdBack = newButton(c, QStringLiteral("＜ 戻る(&B)"), QStringLiteral("ルートフォルダ選択画面に戻ります"), 225, 7530,
                     1335, 495);
    Command9 = newButton(c, QStringLiteral("オールクリア"), QStringLiteral("設定した全ての情報をクリアします"), 1665, 7530,
                      1215, 495);
    Command2 = newButton(c, QStringLiteral("プレビュー（&P）"),
                      QStringLiteral("現在の設定でどのようにファイルが書き出さられるか表示します"), 3120, 7530, 1335, 495);
    Command16 = newButton(c, QStringLiteral("書き出し（&W）"), QStringLiteral("書き出します"), 4785, 7530, 1335, 495);
    CmdEnd = newButton(c, QStringLiteral("終了 （&Q）"), QStringLiteral("終了します"), 6225, 7530, 1335, 495);
    setCancelButton(CmdEnd);
}

void MainForm::buildMenus()
{
    // Menu_Back and Mnu_End are plain actions on the bar itself, not menus.
    QMenuBar* bar = menuBar();
    Menu_Back = bar->addAction(QStringLiteral("戻る(&B)"));

    QMenu* output = bar->addMenu(QStringLiteral("出力"));
    Mnu_OutPutItem[0] = output->addAction(QStringLiteral("プレビュー"));
    Mnu_OutPutItem[0]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    Mnu_OutPutItem[1] = output->addAction(QStringLiteral("ファイル書き出し"));
    Mnu_OutPutItem[1]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));

    QMenu* clear = bar->addMenu(QStringLiteral("クリア"));
    Mnu_CreaItem[0] = clear->addAction(QStringLiteral("ショートカットのクリア"));
    Mnu_CreaItem[0]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Mnu_CreaItem[1] = clear->addAction(QStringLiteral("オールクリア"));
    Mnu_CreaItem[1]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));

    Mnu_End = bar->addAction(QStringLiteral("終了(&Q)"));

    QMenu* help = bar->addMenu(QStringLiteral("ＨＥＬＰ(&H)"));
    Menu_HelpItem[0] = help->addAction(QStringLiteral("使い方"));
    Menu_HelpItem[0]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    // The separator takes index 1, so index 0 is the usage item and index 2 is the version item.
    Menu_HelpItem[1] = help->addSeparator();
    Menu_HelpItem[2] = help->addAction(QStringLiteral("バージョン情報"));
    Menu_HelpItem[2]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));

    // The shortcuts act anywhere in the window; inside a text box its own editing keys
    // (Ctrl+A select all, Ctrl+V paste) come first.
    for (QAction* action : {Mnu_OutPutItem[0], Mnu_OutPutItem[1], Mnu_CreaItem[0], Mnu_CreaItem[1], Menu_HelpItem[0],
                            Menu_HelpItem[2]})
        action->setShortcutContext(Qt::WindowShortcut);
}

// Page k's controls go into fields whose numbers step by five (captions Label8, 13, 18, 23, 28).
// Its two text boxes go into Text(2k-1) for the name and Text(2k) for the identifier; for k = 2
// these are Text3 and Text4.
void MainForm::nameControls()
{
    const auto& e = pages;
    Label8 = e[0].captionLabel, Label13 = e[1].captionLabel, Label18 = e[2].captionLabel;
    Label23 = e[3].captionLabel, Label28 = e[4].captionLabel;
    Label6 = e[0].target, Label11 = e[1].target, Label16 = e[2].target, Label21 = e[3].target, Label26 = e[4].target;
    OpenFolder0 = e[0].marker, OpenFolder1 = e[1].marker, OpenFolder2 = e[2].marker;
    OpenFolder3 = e[3].marker, OpenFolder4 = e[4].marker;
    Command4 = e[0].choose, Command5 = e[1].choose, Command6 = e[2].choose, Command7 = e[3].choose;
    Command8 = e[4].choose;
    Label9 = e[0].nameCaption, Label14 = e[1].nameCaption, Label19 = e[2].nameCaption;
    Label24 = e[3].nameCaption, Label29 = e[4].nameCaption;
    Label10 = e[0].identifierCaption, Label15 = e[1].identifierCaption, Label20 = e[2].identifierCaption;
    Label25 = e[3].identifierCaption, Label30 = e[4].identifierCaption;
    Command11 = e[0].clear, Command12 = e[1].clear, Command13 = e[2].clear, Command14 = e[3].clear;
    Command15 = e[4].clear;
    Text1 = e[0].nameBox, Text3 = e[1].nameBox, Text5 = e[2].nameBox, Text7 = e[3].nameBox, Text9 = e[4].nameBox;
    Text2 = e[0].identifierBox, Text4 = e[1].identifierBox, Text6 = e[2].identifierBox;
    Text8 = e[3].identifierBox, Text10 = e[4].identifierBox;

    // Each widget's Qt objectName is set to its field name, so it can be looked up by that name,
    // for example with findChild.
    const std::initializer_list<std::pair<QObject*, const char*>> names = {
        {Label4, "Label4"}, {lblTaisyou, "lblTaisyou"}, {Check2, "Check2"}, {Frame, "Frame"}, {Label2, "Label2"},
        {Label3, "Label3"}, {Label17, "Label17"}, {CmbCrea1, "CmbCrea1"}, {Command1, "Command1"},
        {Check1, "Check1"}, {Frame2, "Frame2"}, {Label1, "Label1"}, {Label5, "Label5"}, {Frame1, "Frame1"},
        {Picture1, "Picture1"}, {Label12, "Label12"}, {Label7, "Label7"}, {CmbCrea2, "CmbCrea2"},
        {Command3, "Command3"}, {Check3, "Check3"}, {Frame3, "Frame3"}, {Command10, "Command10"},
        {TabStrip1, "TabStrip1"}, {CmdBack, "CmdBack"}, {Command9, "Command9"}, {Command2, "Command2"},
        {Command16, "Command16"}, {CmdEnd, "CmdEnd"}, {Label8, "Label8"}, {Label13, "Label13"},
        {Label18, "Label18"}, {Label23, "Label23"}, {Label28, "Label28"}, {Label6, "Label6"}, {Label11, "Label11"},
        {Label16, "Label16"}, {Label21, "Label21"}, {Label26, "Label26"}, {OpenFolder0, "OpenFolder0"},
        {OpenFolder1, "OpenFolder1"}, {OpenFolder2, "OpenFolder2"}, {OpenFolder3, "OpenFolder3"},
        {OpenFolder4, "OpenFolder4"}, {Command4, "Command4"}, {Command5, "Command5"}, {Command6, "Command6"},
        {Command7, "Command7"}, {Command8, "Command8"}, {Label9, "Label9"}, {Label14, "Label14"},
        {Label19, "Label19"}, {Label24, "Label24"}, {Label29, "Label29"}, {Label10, "Label10"},
        {Label15, "Label15"}, {Label20, "Label20"}, {Label25, "Label25"}, {Label30, "Label30"},
        {Command11, "Command11"}, {Command12, "Command12"}, {Command13, "Command13"}, {Command14, "Command14"},
        {Command15, "Command15"}, {Text1, "Text1"}, {Text2, "Text2"}, {Text3, "Text3"}, {Text4, "Text4"},
        {Text5, "Text5"}, {Text6, "Text6"}, {Text7, "Text7"}, {Text8, "Text8"}, {Text9, "Text9"},
        {Text10, "Text10"}, {Menu_Back, "Menu_Back"}, {Mnu_End, "Mnu_End"}};
    for (const auto& [object, name] : names)
        object->setObjectName(QString::fromLatin1(name));
    // Page widgets are named S_Picture0 to S_Picture4, counting from 0, unlike the k used to build
    // them.
    for (int i = 0; i < 5; ++i)
        S_Picture[i]->setObjectName(QStringLiteral("S_Picture%1").arg(i));
}
