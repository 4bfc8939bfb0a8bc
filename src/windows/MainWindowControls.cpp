// Builds MainWindow's controls at their design places (twips, relative to their container).
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/FixedWidthTabs.h"
#include "ui/Fonts.h"
#include "ui/Pictures.h"
#include "ui/Twips.h"
#include "windows/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

using namespace ui;

namespace {

const QColor TargetOn(224, 224, 224);
const QString ChooseTip = QStringLiteral("ファイルを選択します");
const QString ClearTip = QStringLiteral("設定した内容をクリアします");
const QString MarkerCaption = QStringLiteral("　フォルダを表示　");
const QString MarkerTip = QStringLiteral("フォルダ名が ”￥” 一文字の場合はﾙｰﾄﾌｫﾙﾀﾞを開きます");

QLabel* targetLabel(QWidget* parent, int l, int t, int w, int h)
{
    QLabel* lbl = newLabel(parent, QString(), l, t, w, h);
    setSingleBorder(lbl);
    setBackColor(lbl, TargetOn);
    lbl->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return lbl;
}

QLabel* folderMarker(QWidget* parent, int l, int t, int w, int h)
{
    QLabel* lbl = newLabel(parent, MarkerCaption, l, t, w, h);
    setSingleBorder(lbl);
    setBackColor(lbl, QColor(255, 255, 192));
    lbl->setAlignment(Qt::AlignCenter);
    lbl->setToolTip(MarkerTip);
    lbl->hide();
    return lbl;
}

QPushButton* pictureButton(QWidget* parent, const char* picture, const QString& tip, int l, int t, int w, int h)
{
    QPushButton* btn = newButton(parent, QString(), tip, l, t, w, h);
    const QPixmap pixmap = Pictures::builtIn(QString::fromLatin1(picture));
    btn->setIcon(pixmap);
    btn->setIconSize(pixmap.size());
    return btn;
}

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
        if (!edited.contains(u'\n') && !edited.contains(u'\r'))
            return;
        QString oneLine = edited;
        oneLine.remove(u'\r').remove(u'\n');
        const int cursor = box->cursorPosition() - int(edited.size() - oneLine.size());
        box->setText(oneLine);
        box->setCursorPosition(std::max(0, cursor));
    });
    placeTw(box, l, t, w, h);
    return box;
}

} // namespace

QList<QWidget*> MainWindow::ShortcutEntryControls::controls() const
{
    return {captionLabel, target, marker, choose, nameCaption, identifierCaption, clear, nameBox, identifierBox};
}

void MainWindow::buildControls()
{
    QWidget* c = client();
    rootCaption = newLabel(c, QStringLiteral("ﾙｰﾄ　ﾌｫﾙﾀﾞ"), 120, 120, 495, 375);
    rootCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rootLabel = newLabel(c, QStringLiteral("c:\\"), 600, 120, 7095, 375);
    setSingleBorder(rootLabel);
    rootLabel->setFont(pMincho(11.25, true));
    rootLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rootLabel->setToolTip(QStringLiteral("選択したﾙｰﾄﾌｫﾙﾀﾞが表示されています"));

    buildAutoplaySection();
    buildIconSection();
    buildShortcutSection();
    buildButtons();
    buildMenus();
    nameControls();
}

void MainWindow::buildAutoplaySection()
{
    QWidget* c = client();
    autoplaySection = newFrame(c, QString(), 120, 660, 7575, 1335);
    autoplaySwitch = checkBox(c, QStringLiteral("自動再生する"),
                              QStringLiteral("CDを入れた時に自動で開くものを設定します"), 360, 660, 1455, 255);
    autoplayCaption = newLabel(
        autoplaySection,
        QStringLiteral("自動再生する  *.EXE / *.COM / *.BAT / *.TXT / *.HLP /*.DOC / *.WRI / *.RTF　ファイル"), 120,
        315, 7095, 210);
    autoplayTarget = targetLabel(autoplaySection, 135, 555, 7320, 255);
    autoplayFolderMarker = folderMarker(autoplaySection, 6000, 555, 1455, 255);
    autoplayClearButton = pictureButton(autoplaySection, ":/assets/clear.xpm", ClearTip, 5880, 930, 480, 300);
    autoplayChooseButton = pictureButton(autoplaySection, ":/assets/folder.xpm", ChooseTip, 6480, 855, 735, 375);
}

void MainWindow::buildIconSection()
{
    QWidget* c = client();
    iconSection = newFrame(c, QString(), 120, 2115, 7575, 2055);
    iconSwitch = checkBox(c, QStringLiteral("アイコンを表示する"),
                          QStringLiteral("ｱｲｺﾝを表示したい時チェックを入れます"), 360, 2115, 1815, 255);
    iconCaption = newLabel(iconSection, QStringLiteral("抽出対象の *.EXE ／ *.ICO ﾌｧｲﾙ"), 120, 360, 3135, 210);
    iconFileLabel = targetLabel(iconSection, 135, 600, 7275, 255);
    iconFrame = newFrame(iconSection, QStringLiteral("抽出したｱｲｺﾝ"), 360, 915, 2295, 1020);
    iconFrame->setToolTip(QStringLiteral("抽出したｱｲｺﾝを表示します"));
    iconPicture = newPicture(iconFrame, 225, 330, 540, 540);
    iconPicture->setToolTip(QStringLiteral("抽出したｱｲｺﾝを表示します"));
    const QString indexTip = QStringLiteral("ｱｲｺﾝのｲﾝﾃﾞｯｸｽ番号です。普通は”0”");
    iconIndexCaption = newLabel(iconFrame, QStringLiteral("ｲﾝﾃﾞｯｸｽ番号"), 1095, 345, 1035, 195);
    iconIndexCaption->setToolTip(indexTip);
    iconIndexLabel = newBoxedLabel(iconFrame, 1095, 585, 360, 255);
    iconIndexLabel->setToolTip(indexTip);
    iconClearButton = pictureButton(iconSection, ":/assets/clear.xpm", ClearTip, 5880, 1080, 495, 300);
    iconChooseButton = pictureButton(iconSection, ":/assets/folder.xpm", ChooseTip, 6480, 1005, 735, 375);
}

void MainWindow::buildShortcutSection()
{
    QWidget* c = client();
    shortcutSection = newFrame(c, QString(), 105, 4320, 7575, 3000);
    shortcutSection->setToolTip(QStringLiteral("ショートカットメニューを設定します"));
    shortcutSwitch = checkBox(c, QStringLiteral("ショートカットメニューを使う"),
                              QStringLiteral("ショートカットメニューを使いたい時チェックを入れます"), 360, 4320, 2535,
                              255);
    shortcutClearButton = newButton(shortcutSection, QStringLiteral("ｼｮｰﾄｶｯﾄのｸﾘｱ"),
                                    QStringLiteral("「ｼｮｰﾄｶｯﾄ」に設定したものを全てクリアします"), 5640, 330, 1575,
                                    285);
    shortcutTabs = new FixedWidthTabs(shortcutSection);
    shortcutTabs->setToolTip(QStringLiteral("ショートカットメニューを設定します"));
    placeTw(shortcutTabs, 240, 720, 7095, 2055);
    const std::array<QString, 5> tabCaptions = {QStringLiteral("ショートカット１"), QStringLiteral("ショートカット２"),
                                                QStringLiteral("ショートカット３"), QStringLiteral("ショートカット４"),
                                                QStringLiteral("ショートカット５")};
    for (int k = 1; k <= 5; ++k) {
        auto* tab = new QWidget;
        entries[k - 1] = buildShortcutPage(k, tab);
        shortcutTabs->addTab(tab, tabCaptions[k - 1]);
    }
}

MainWindow::ShortcutEntryControls MainWindow::buildShortcutPage(int k, QWidget* tab)
{
    ShortcutEntryControls p;
    p.page = new QWidget(tab);
    placeTw(p.page, 120, 150, 6735, 1335); // placed on the tab when the tab's size is known
    p.captionLabel = newLabel(
        p.page, QStringLiteral("実行する  *.EXE / *.COM / *.BAT / *.TXT / *.HLP /*.DOC / *.WRI / *.RTF　ファイル"), 0,
        0, 6855, 255);
    p.target = targetLabel(p.page, 0, 240, 6735, 255);
    p.marker = folderMarker(p.page, 5280, 240, 1455, 255);
    p.choose = pictureButton(p.page, ":/assets/folder.xpm", ChooseTip, 5865, 525, 615, 375);
    p.nameCaption = newLabel(p.page, QStringLiteral("表示するショートカット名"), 0, 720, 2895, 255);
    p.identifierCaption = newLabel(p.page, QStringLiteral("ショートカット識別名 （重複不可）"), 3360, 720, 3135, 255);
    p.clear = newButton(p.page, QString(), ClearTip, 6495, 720, 135, 180);
    p.clear->setFont(pGothic(8.25));
    p.nameBox = textBox(p.page, QString(), QStringLiteral("表示されるショートカット名を指定"), 0, 960, 2775, 270);
    p.identifierBox = textBox(p.page, defaultIdentifier(k), QStringLiteral("重複しなければどんな名前でもいいです"),
                              3360, 960, 2055, 270);
    return p;
}

void MainWindow::buildButtons()
{
    QWidget* c = client();
    backButton = newButton(c, QStringLiteral("＜ 戻る(&B)"), QStringLiteral("ルートフォルダ選択画面に戻ります"), 225,
                           7530, 1335, 495);
    allClearButton = newButton(c, QStringLiteral("オールクリア"), QStringLiteral("設定した全ての情報をクリアします"),
                               1665, 7530, 1215, 495);
    previewButton = newButton(c, QStringLiteral("プレビュー（&P）"),
                              QStringLiteral("現在の設定でどのようにファイルが書き出さられるか表示します"), 3120, 7530,
                              1335, 495);
    writeButton = newButton(c, QStringLiteral("書き出し（&W）"), QStringLiteral("書き出します"), 4785, 7530, 1335, 495);
    quitButton = newButton(c, QStringLiteral("終了 （&Q）"), QStringLiteral("終了します"), 6225, 7530, 1335, 495);
    setCancelButton(quitButton);
}

void MainWindow::buildMenus()
{
    QMenuBar* bar = menuBar();
    backMenuItem = bar->addAction(QStringLiteral("戻る(&B)"));

    QMenu* output = bar->addMenu(QStringLiteral("出力"));
    previewMenuItem = output->addAction(QStringLiteral("プレビュー"));
    previewMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    writeMenuItem = output->addAction(QStringLiteral("ファイル書き出し"));
    writeMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    readMenuItem = output->addAction(QStringLiteral("読み込み"));
    readMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    checkDiscSeparator = output->addSeparator();
    checkDiscMenuItem = output->addAction(QStringLiteral("ディスクの検査"));
    checkDiscMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    makeImageMenuItem = output->addAction(QStringLiteral("ディスクイメージの作成"));
    makeImageMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    burnDiscMenuItem = output->addAction(QStringLiteral("ディスクへの書き込み"));
    burnDiscMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));

    QMenu* clear = bar->addMenu(QStringLiteral("クリア"));
    shortcutClearMenuItem = clear->addAction(QStringLiteral("ショートカットのクリア"));
    shortcutClearMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    allClearMenuItem = clear->addAction(QStringLiteral("オールクリア"));
    allClearMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));

    quitMenuItem = bar->addAction(QStringLiteral("終了(&Q)"));

    QMenu* help = bar->addMenu(QStringLiteral("ＨＥＬＰ(&H)"));
    helpMenuItem = help->addAction(QStringLiteral("使い方"));
    // F1 as on every desktop; the menu shows Ctrl+H, the first.
    helpMenuItem->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_H), QKeySequence(Qt::Key_F1)});
    helpMenuSeparator = help->addSeparator();
    aboutMenuItem = help->addAction(QStringLiteral("バージョン情報"));
    aboutMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));

    // The shortcuts act anywhere in the window; inside a text box its own editing keys
    // (Ctrl+A select all, Ctrl+V paste) come first.
    for (QAction* action : {previewMenuItem, writeMenuItem, readMenuItem, checkDiscMenuItem, makeImageMenuItem,
                            burnDiscMenuItem, shortcutClearMenuItem, allClearMenuItem, helpMenuItem, aboutMenuItem})
        action->setShortcutContext(Qt::WindowShortcut);
}

void MainWindow::nameControls()
{
    const std::initializer_list<std::pair<QObject*, const char*>> names = {
        {rootCaption, "rootCaption"},
        {rootLabel, "rootLabel"},
        {autoplaySwitch, "autoplaySwitch"},
        {autoplaySection, "autoplaySection"},
        {autoplayCaption, "autoplayCaption"},
        {autoplayTarget, "autoplayTarget"},
        {autoplayFolderMarker, "autoplayFolderMarker"},
        {autoplayClearButton, "autoplayClearButton"},
        {autoplayChooseButton, "autoplayChooseButton"},
        {iconSwitch, "iconSwitch"},
        {iconSection, "iconSection"},
        {iconCaption, "iconCaption"},
        {iconFileLabel, "iconFileLabel"},
        {iconFrame, "iconFrame"},
        {iconPicture, "iconPicture"},
        {iconIndexCaption, "iconIndexCaption"},
        {iconIndexLabel, "iconIndexLabel"},
        {iconClearButton, "iconClearButton"},
        {iconChooseButton, "iconChooseButton"},
        {shortcutSwitch, "shortcutSwitch"},
        {shortcutSection, "shortcutSection"},
        {shortcutClearButton, "shortcutClearButton"},
        {shortcutTabs, "shortcutTabs"},
        {backButton, "backButton"},
        {allClearButton, "allClearButton"},
        {previewButton, "previewButton"},
        {writeButton, "writeButton"},
        {quitButton, "quitButton"},
        {backMenuItem, "backMenuItem"},
        {previewMenuItem, "previewMenuItem"},
        {writeMenuItem, "writeMenuItem"},
        {readMenuItem, "readMenuItem"},
        {checkDiscSeparator, "checkDiscSeparator"},
        {checkDiscMenuItem, "checkDiscMenuItem"},
        {makeImageMenuItem, "makeImageMenuItem"},
        {burnDiscMenuItem, "burnDiscMenuItem"},
        {shortcutClearMenuItem, "shortcutClearMenuItem"},
        {allClearMenuItem, "allClearMenuItem"},
        {quitMenuItem, "quitMenuItem"},
        {helpMenuItem, "helpMenuItem"},
        {helpMenuSeparator, "helpMenuSeparator"},
        {aboutMenuItem, "aboutMenuItem"}};
    for (const auto& [object, name] : names)
        object->setObjectName(QString::fromLatin1(name));
    for (int k = 1; k <= 5; ++k) {
        const ShortcutEntryControls& entry = entries[k - 1];
        const QString prefix = QStringLiteral("shortcut%1").arg(k);
        const std::initializer_list<std::pair<QObject*, const char*>> parts = {
            {entry.page, "Page"},
            {entry.captionLabel, "Caption"},
            {entry.target, "Target"},
            {entry.marker, "FolderMarker"},
            {entry.choose, "ChooseButton"},
            {entry.nameCaption, "NameCaption"},
            {entry.identifierCaption, "IdentifierCaption"},
            {entry.clear, "ClearButton"},
            {entry.nameBox, "NameBox"},
            {entry.identifierBox, "IdentifierBox"}};
        for (const auto& [object, part] : parts)
            object->setObjectName(prefix + QLatin1String(part));
    }
}
