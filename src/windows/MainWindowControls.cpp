// Builds MainWindow's controls at their design places (twips, relative to their container):
// the root, the three sections, the buttons and the menus.
#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "windows/AutoplaySection.h"
#include "windows/IconSection.h"
#include "windows/MainWindow.h"
#include "windows/ShortcutSection.h"

#include <QAction>
#include <QMenuBar>
#include <QPushButton>

using namespace ui;

// Creates the root caption and the root path label, the three sections, the buttons and the menus,
// and only then names the objects. The naming has to come last because it reads pointers that
// buildButtons and buildMenus set.
void MainWindow::buildControls()
{
    QWidget* c = client();
    rootCaption = newLabel(c, QStringLiteral("ﾙｰﾄ　ﾌｫﾙﾀﾞ"), 120, 120, 495, 375);
    rootCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // This width is only the starting one. layoutControls resets it from rootLabelWidth whenever
    // the window's size changes.
    rootLabel = newLabel(c, QStringLiteral("c:\\"), 600, 120, 7095, 375);
    setSingleBorder(rootLabel);
    rootLabel->setFont(pMincho(11.25, true));
    rootLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rootLabel->setToolTip(QStringLiteral("選択したﾙｰﾄﾌｫﾙﾀﾞが表示されています"));

    // Each section is parented to the client area. layoutControls later gives all three the same
    // frameWidth.
    autoplaySection = new AutoplaySection(c);
    iconSection = new IconSection(c);
    shortcutSection = new ShortcutSection(c);
    buildButtons();
    buildMenus();

    // Every pointer in this list must already be set. Each object is given its own member name as
    // its object name.
    nameObjects({{rootCaption, "rootCaption"},
                 {rootLabel, "rootLabel"},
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
                 {windowsViewMenuItem, "windowsViewMenuItem"},
                 {shortcutClearMenuItem, "shortcutClearMenuItem"},
                 {allClearMenuItem, "allClearMenuItem"},
                 {quitMenuItem, "quitMenuItem"},
                 {helpMenuItem, "helpMenuItem"},
                 {helpMenuSeparator, "helpMenuSeparator"},
                 {aboutMenuItem, "aboutMenuItem"}});
}

void MainWindow::buildButtons()
{
    QWidget* c = client();
    // The five buttons differ only in their first and third numbers. All share 7530 and a height
    // of 495, so they sit in one row along the bottom.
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

// Builds the bar from left to right: a back action placed straight on the bar, an output menu, a
// clear menu, a quit action also placed on the bar, and a help menu. Actions added directly to a
// QMenuBar run on a click without opening a menu.
void MainWindow::buildMenus()
{
    QMenuBar* bar = menuBar();
    // There is no key shortcut here, only the Alt+B mnemonic from "&B". The back button's label
    // carries the same mnemonic.
    backMenuItem = bar->addAction(QStringLiteral("戻る(&B)"));

    QMenu* output = bar->addMenu(QStringLiteral("出力"));
    previewMenuItem = output->addAction(QStringLiteral("プレビュー"));
    previewMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    windowsViewMenuItem = output->addAction(QStringLiteral("Windows での見え方"));
    windowsViewMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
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
    // Ctrl+S clears the shortcut entries instead of saving, and Ctrl+A clears everything. Writing
    // the file is on Ctrl+O.
    shortcutClearMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    allClearMenuItem = clear->addAction(QStringLiteral("オールクリア"));
    allClearMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));

    // Like the back item, quit has only its Alt mnemonic and no key shortcut. That is why neither
    // item appears in the shortcut-context loop below.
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
                            burnDiscMenuItem, windowsViewMenuItem, shortcutClearMenuItem, allClearMenuItem, helpMenuItem, aboutMenuItem})
        action->setShortcutContext(Qt::WindowShortcut);
}
