// The same-content baseline of bench_startup: the root folder window's content built from
// plain Qt widgets, with none of the program's code but ui/Fonts, so that both ask for
// the same fonts. Same client size and places, the two bold 12-point gothic prompts in blue,
// the drive list, the folder list (the working folder's ancestors and subfolders, indented,
// each with a drawn folder picture), the path box, three buttons, the window icon and the
// application font. It prints
//     painted <window's object name> <peak resident KiB> <private resident KiB>
// once that window is painted, and quits. With the argument "main" it goes on, as the program
// does when a folder is accepted, to the main window's content (menu bar, the three sections
// with their check boxes, labels and picture buttons, five tabs of shortcut pages with their
// boxes, the five buttons) and prints that line for it instead.
#include "FirstPaint.h"
#include "ui/Fonts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStorageInfo>
#include <QTabBar>
#include <QVBoxLayout>

#include <cstring>

namespace {

// The program places its controls in twips, 15 to a pixel.
QRect tw(int left, int top, int width, int height)
{
    const auto px = [](int twips) { return (twips + 7) / 15; };
    return {px(left), px(top), px(width), px(height)};
}

template <typename Widget, typename... Args> Widget* placed(QWidget* parent, QRect place, Args&&... args)
{
    auto* widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setGeometry(place);
    return widget;
}

QPushButton* button(QWidget* parent, const QString& caption, const QString& tip, QRect place)
{
    auto* b = placed<QPushButton>(parent, place, caption);
    b->setToolTip(tip);
    return b;
}

QLabel* label(QWidget* parent, const QString& caption, QRect place) { return placed<QLabel>(parent, place, caption); }

QLabel* boxedLabel(QWidget* parent, QRect place, const QColor& back)
{
    QLabel* l = label(parent, QString(), place);
    l->setFrameShape(QFrame::Box);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, back);
    l->setPalette(p);
    l->setAutoFillBackground(true);
    return l;
}

// Five tabs share the strip's width, however wide their captions.
class EvenTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override { return {width() / 5, QTabBar::tabSizeHint(index).height()}; }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
};

// A picture of the resources, its format told so that Qt's reader asks no image plugin.
QPixmap resourcePicture(const char* path, const char* format)
{
    QImageReader reader(QString::fromLatin1(path), format);
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull())
        qFatal("bench_same_content_window: %s is not among the resources", path);
    return QPixmap::fromImage(image);
}

QPixmap folderPicture(bool open)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QColor(128, 96, 0));
    painter.setBrush(QColor(232, 196, 80));
    painter.drawRect(1, 3, 13, 10);
    if (open)
        painter.fillRect(3, 7, 11, 6, QColor(252, 228, 140));
    return picture;
}

// A window of the client size given in twips, with an optional menu bar above it.
QWidget* window(QDialog& dialog, const char* name, int widthTw, int heightTw, QMenuBar* menuBar = nullptr)
{
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setWindowTitle(QStringLiteral("ポコリン"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (menuBar)
        layout->setMenuBar(menuBar);
    auto* client = new QWidget(&dialog);
    client->setFixedSize(tw(0, 0, widthTw, heightTw).size());
    layout->addWidget(client);
    return client;
}

void buildRootFolderContent(QDialog& dialog)
{
    QWidget* c = window(dialog, "RootFolderWindow", 3750, 5865);
    QPalette blue;
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    for (auto [text, top] :
         {std::pair{"CD-Rに焼く時 ルート となる", 45}, std::pair{"　フォルダを選択して下さい", 360}}) {
        QLabel* prompt = label(c, QString::fromUtf8(text), tw(135, top, 3495, 255));
        prompt->setFont(ui::pGothic(12, true));
        prompt->setPalette(blue);
    }

    auto* drives = placed<QComboBox>(c, tw(120, 720, 3495, 300));
    drives->addItem(QStringLiteral("/"));
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.fileSystemType() != "tmpfs" && volume.rootPath() != u"/")
            drives->addItem(volume.rootPath());
    }

    // The working folder's ancestors from "/" down, indented by depth, then its subfolders.
    auto* folders = placed<QListWidget>(c, tw(120, 1080, 3495, 3870));
    const QIcon closed(folderPicture(false)), open(folderPicture(true));
    const QString here = QDir::currentPath();
    const QStringList parts = here.split(u'/', Qt::SkipEmptyParts);
    new QListWidgetItem(open, QStringLiteral("/"), folders);
    QString indent = QStringLiteral("  ");
    for (const QString& part : parts) {
        new QListWidgetItem(open, indent + part, folders);
        indent += QStringLiteral("  ");
    }
    folders->setCurrentRow(folders->count() - 1);
    QDir::SortFlags order = QDir::Name | QDir::IgnoreCase;
    for (const QString& name : QDir(here).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, order))
        new QListWidgetItem(closed, indent + name, folders);

    auto* path = placed<QLineEdit>(c, tw(120, 4995, 3495, 270), here);
    path->setFont(ui::pGothic(8.25));
    path->setToolTip(QStringLiteral("選択されたﾌｫﾙﾀﾞのパスを表示します"));
    QPushButton* ok = button(c, QStringLiteral("ＯＫ(&O)"), QStringLiteral("次に進みます"), tw(120, 5400, 1095, 375));
    ok->setDefault(true);
    button(c, QStringLiteral("ｷｬﾝｾﾙ(&C)"), QStringLiteral("メインフォームに戻ります"), tw(1440, 5415, 1095, 375))
        ->setEnabled(false);
    button(c, QStringLiteral("終了(&Q)"), QStringLiteral("終了します"), tw(2640, 5415, 975, 375));
}

QPushButton* pictureButton(QWidget* parent, const char* picture, QRect place)
{
    QPushButton* b = button(parent, QString(), QStringLiteral("ファイルを選択します"), place);
    const QPixmap pixmap = resourcePicture(picture, "xpm");
    b->setIcon(pixmap);
    b->setIconSize(pixmap.size());
    return b;
}

QCheckBox* sectionSwitch(QWidget* parent, const QString& caption, QRect place)
{
    auto* box = placed<QCheckBox>(parent, place, caption);
    box->setChecked(true);
    box->setAutoFillBackground(true);
    return box;
}

QMenuBar* mainMenuBar(QDialog& dialog)
{
    auto* bar = new QMenuBar(&dialog);
    bar->addAction(QStringLiteral("戻る(&B)"));
    QMenu* output = bar->addMenu(QStringLiteral("出力"));
    output->addAction(QStringLiteral("プレビュー"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    output->addAction(QStringLiteral("ファイル書き出し"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    output->addAction(QStringLiteral("読み込み"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    QMenu* clear = bar->addMenu(QStringLiteral("クリア"));
    clear->addAction(QStringLiteral("ショートカットのクリア"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    clear->addAction(QStringLiteral("オールクリア"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    bar->addAction(QStringLiteral("終了(&Q)"));
    QMenu* help = bar->addMenu(QStringLiteral("ＨＥＬＰ(&H)"));
    help->addAction(QStringLiteral("使い方"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    help->addSeparator();
    help->addAction(QStringLiteral("バージョン情報"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    return bar;
}

void buildMainContent(QDialog& dialog, const QString& root)
{
    QWidget* c = window(dialog, "MainWindow", 7800, 8070, mainMenuBar(dialog));
    const QColor targetBack(224, 224, 224);
    const QString kinds = QStringLiteral("  *.EXE / *.COM / *.BAT / *.TXT / *.HLP /*.DOC / *.WRI / *.RTF　ファイル");
    label(c, QStringLiteral("ﾙｰﾄ　ﾌｫﾙﾀﾞ"), tw(120, 120, 495, 375))->setWordWrap(true);
    QLabel* rootLabel = boxedLabel(c, tw(600, 120, 7095, 375), c->palette().color(QPalette::Window));
    rootLabel->setText(root);
    rootLabel->setFont(ui::pMincho(11.25, true));

    auto* autoplay = placed<QGroupBox>(c, tw(120, 660, 7575, 1335), QString());
    sectionSwitch(c, QStringLiteral("自動再生する"), tw(360, 660, 1455, 255));
    label(autoplay, QStringLiteral("自動再生する") + kinds, tw(120, 315, 7095, 210));
    boxedLabel(autoplay, tw(135, 555, 7320, 255), targetBack);
    pictureButton(autoplay, ":/assets/clear.xpm", tw(5880, 930, 480, 300));
    pictureButton(autoplay, ":/assets/folder.xpm", tw(6480, 855, 735, 375));

    auto* icon = placed<QGroupBox>(c, tw(120, 2115, 7575, 2055), QString());
    sectionSwitch(c, QStringLiteral("アイコンを表示する"), tw(360, 2115, 1815, 255));
    label(icon, QStringLiteral("抽出対象の *.EXE ／ *.ICO ﾌｧｲﾙ"), tw(120, 360, 3135, 210));
    boxedLabel(icon, tw(135, 600, 7275, 255), targetBack);
    auto* iconFrame = placed<QGroupBox>(icon, tw(360, 915, 2295, 1020), QStringLiteral("抽出したｱｲｺﾝ"));
    label(iconFrame, QString(), tw(225, 330, 540, 540))->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label(iconFrame, QStringLiteral("ｲﾝﾃﾞｯｸｽ番号"), tw(1095, 345, 1035, 195));
    boxedLabel(iconFrame, tw(1095, 585, 360, 255), c->palette().color(QPalette::Window));
    pictureButton(icon, ":/assets/clear.xpm", tw(5880, 1080, 495, 300));
    pictureButton(icon, ":/assets/folder.xpm", tw(6480, 1005, 735, 375));

    auto* shortcuts = placed<QGroupBox>(c, tw(105, 4320, 7575, 3000), QString());
    sectionSwitch(c, QStringLiteral("ショートカットメニューを使う"), tw(360, 4320, 2535, 255));
    button(shortcuts, QStringLiteral("ｼｮｰﾄｶｯﾄのｸﾘｱ"), QStringLiteral("全てクリアします"), tw(5640, 330, 1575, 285));
    auto* tabs = placed<EvenTabBar>(shortcuts, tw(240, 720, 7095, 480));
    tabs->setDrawBase(false);
    tabs->setUsesScrollButtons(false);
    auto* tabBody = placed<QFrame>(shortcuts, tw(240, 1080, 7095, 1695));
    tabBody->setFrameShape(QFrame::StyledPanel);
    for (int k = 1; k <= 5; ++k) {
        tabs->addTab(QStringLiteral("ショートカット%1").arg(QChar(u'０' + k)));
        auto* page = placed<QWidget>(shortcuts, tw(360, 1200, 6735, 1335));
        page->setAutoFillBackground(true);
        label(page, QStringLiteral("実行する") + kinds, tw(0, 0, 6855, 255));
        boxedLabel(page, tw(0, 240, 6735, 255), targetBack);
        pictureButton(page, ":/assets/folder.xpm", tw(5865, 525, 615, 375));
        label(page, QStringLiteral("表示するショートカット名"), tw(0, 720, 2895, 255));
        label(page, QStringLiteral("ショートカット識別名 （重複不可）"), tw(3360, 720, 3135, 255));
        button(page, QString(), QStringLiteral("クリアします"), tw(6495, 720, 135, 180))->setFont(ui::pGothic(8.25));
        placed<QLineEdit>(page, tw(0, 960, 2775, 270));
        placed<QLineEdit>(page, tw(3360, 960, 2055, 270), QStringLiteral("Shortcut%1").arg(k));
        page->setVisible(k == 1);
    }

    int left = 225;
    for (const char* caption : {"＜ 戻る(&B)", "オールクリア", "プレビュー（&P）", "書き出し（&W）", "終了 （&Q）"}) {
        button(c, QString::fromUtf8(caption), QString(), tw(left, 7530, 1335, 495));
        left += 1500;
    }
}

} // namespace

int main(int argc, char* argv[])
{
    const bool toMainWindow = argc > 1 && std::strcmp(argv[1], "main") == 0;
    QApplication app(argc, argv);
    ui::installFontSubstitutes();
    QApplication::setFont(ui::pGothic(9));
    QApplication::setWindowIcon(resourcePicture(":/assets/pkr.png", "png"));

    // Gone once closed, as the program's windows are.
    auto* first = new QDialog;
    first->setAttribute(Qt::WA_DeleteOnClose);
    buildRootFolderContent(*first);
    QDialog main;
    FirstPaint firstPainted([&](QWidget& w) { return &w == first; },
                            [&](QWidget& w) {
                                if (!toMainWindow)
                                    return reportPaintedAndQuit(w);
                                // As the program does with the folder accepted: the main window
                                // is made and shown, the first one closes.
                                buildMainContent(main, QDir::currentPath());
                                main.show();
                                first->close();
                            });
    FirstPaint mainPainted([&](QWidget& w) { return &w == &main; }, reportPaintedAndQuit);
    first->show();
    return QApplication::exec();
}
