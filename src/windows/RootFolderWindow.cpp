/*
 * Lets the user pick the folder that becomes the disc's root, using a drive list, a folder list
 * and an editable path box. The window is built with empty lists; offer or openAt then opens it at
 * a folder through showFolder, which moves the folder list and sets the drive list to match while
 * that list's signal is blocked. Choosing a drive runs driveChanged, which reopens the folder
 * list, and every folder list change is copied into the path box by folderChanged. OK resolves the
 * path box's text to an absolute folder, checks it and passes it on through the accepted signal
 * before the window closes.
 */
#include "windows/RootFolderWindow.h"

#include "layout/WindowLayouts.h"
#include "system/Application.h"
#include "system/Failure.h"
#include "system/HostPaths.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/DriveList.h"
#include "ui/FolderList.h"
#include "ui/Fonts.h"
#include "ui/MessageBox.h"
#include "ui/Twips.h"
#include "windows/ChoiceMessages.h"

#include <QCloseEvent>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

using namespace sys;
using namespace ui;

namespace {

// A folder the lists could not open.
void reportFailure(Fault fault)
{
    // Only the fault's description reaches the user, in an OK-only box with an error title.
    MsgBox(failureOf(fault).description, MsgStyle::OkOnly, QStringLiteral("エラー発生"));
}

} // namespace

RootFolderWindow::RootFolderWindow(Showing showing)
{
    setObjectName(QStringLiteral("RootFolderWindow"));
    setWindowTitle(QStringLiteral("ポコリン"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    QWidget* c = client();

    promptFirstLine = newCaption(c, QStringLiteral("CD-Rに焼く時 ルート となる"));
    promptFirstLine->setFont(pGothic(12, true));
    placeTw(promptFirstLine, 135, 45, 3495, 255);

    promptSecondLine = newCaption(c, QStringLiteral("　フォルダを選択して下さい"));
    promptSecondLine->setFont(pGothic(12, true));
    placeTw(promptSecondLine, 135, 360, 3495, 255);

    driveList = new DriveList(c);
    placeTw(driveList, 120, 720, 3495, 300);

    folderList = new FolderList(c);
    placeTw(folderList, 120, 1080, 3495, 3870);
    // It has no tooltip: the prompt above it names it for a screen reader.
    folderList->setAccessibleName(promptFirstLine->text() + promptSecondLine->text());

    pathBox = new QLineEdit(c);
    pathBox->setFont(pGothic(8.25));
    pathBox->setToolTip(QStringLiteral("選択されたﾌｫﾙﾀﾞのパスを表示します"));
    placeTw(pathBox, 120, 4995, 3495, 270);

    okButton = newButton(c, QStringLiteral("ＯＫ(&O)"), QStringLiteral("次に進みます"), 120, 5400, 1095, 375);

    cancelButton = newButton(c, QStringLiteral("ｷｬﾝｾﾙ(&C)"), QStringLiteral("メインフォームに戻ります"), 1440, 5415,
                             1095, 375);

    // Built directly rather than through newButton so that it can start disabled; only a First
    // showing enables it.
    quitButton = new QPushButton(QStringLiteral("終了(&Q)"), c);
    quitButton->setToolTip(QStringLiteral("終了します"));
    quitButton->setEnabled(false);
    placeTw(quitButton, 2640, 5415, 975, 375);

    promptFirstLine->setObjectName(QStringLiteral("promptFirstLine"));
    promptSecondLine->setObjectName(QStringLiteral("promptSecondLine"));
    driveList->setObjectName(QStringLiteral("driveList"));
    folderList->setObjectName(QStringLiteral("folderList"));
    pathBox->setObjectName(QStringLiteral("pathBox"));
    okButton->setObjectName(QStringLiteral("okButton"));
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    quitButton->setObjectName(QStringLiteral("quitButton"));

    setDefaultButton(okButton);
    setCancelButton(cancelButton);
    setTabOrder(driveList, folderList);
    setTabOrder(folderList, pathBox);
    setTabOrder(pathBox, okButton);
    setTabOrder(okButton, cancelButton);
    setTabOrder(cancelButton, quitButton);
    // The smallest outer size, 3765 × 3315, less the frame.
    setClientMinimumTw(RootFolderWindowMinWidth - 120, RootFolderWindowMinHeight - 405);
    setClientSizeTw(3750, 5865);

    connect(driveList, &DriveList::changed, this, &RootFolderWindow::driveChanged);
    connect(folderList, &FolderList::changed, this, &RootFolderWindow::folderChanged);
    // The path the folder list tried is dropped; the message is built from the fault alone.
    connect(folderList, &FolderList::openFailed, this, [](const QString&, Fault fault) { reportFailure(fault); });
    connect(okButton, &QPushButton::clicked, this, &RootFolderWindow::okClicked);
    connect(cancelButton, &QPushButton::clicked, this, &RootFolderWindow::cancelClicked);
    connect(quitButton, &QPushButton::clicked, this, &RootFolderWindow::quitClicked);

    setForeColor(promptFirstLine, TextBlue);
    setForeColor(promptSecondLine, TextBlue);
    // When shown first there is no main window to go back to, so Cancel is disabled and Quit takes
    // its place. When shown from the main window, Quit stays disabled.
    if (showing == Showing::First) {
        cancelButton->setEnabled(false);
        quitButton->setEnabled(true);
    }
}

void RootFolderWindow::offer(const QString& typed)
{
    // A relative path is the terminal's.
    if (!typed.isEmpty() && showFolder(HostPaths::absoluteFolder(typed, QDir::currentPath())))
        return;
    // Reached when nothing was typed or the typed path could not be opened. For example, with the
    // current folder at C:/work, typing "sub" opens C:/work/sub if it exists, and C:/work
    // otherwise.
    showFolder(QDir::currentPath());
    // Set after showFolder, because the folder list's change rewrites the path box. The typed text
    // stays visible, and OK can then test it and report it if it is no folder.
    if (!typed.isEmpty())
        pathBox->setText(typed);
}

void RootFolderWindow::openAt(const QString& root)
{
    // On success the path box already shows root, copied there by folderChanged.
    if (showFolder(root))
        return;
    // The root was removed or renamed since it was chosen: start again from where it was.
    MsgBox(QStringLiteral("ルートフォルダ「") + root
               + QStringLiteral("」が見つかりません。\r\nルートとなるフォルダを選び直して下さい。"),
           MsgStyle::Exclamation);
    showFolder(HostPaths::nearestFolder(root));
}

// Opens folder in the folder list (the path box follows it) and shows its drive in the drive
// list, which then has no folder to open of its own.
bool RootFolderWindow::showFolder(const QString& folder)
{
    // On failure the drive list is not touched, and the caller decides what to open instead.
    if (!folderList->setPath(folder))
        return false;
    // Without the blocker, setDrive's change would run driveChanged and open the folder a second
    // time. The blocker is lifted when it leaves scope at the return.
    const QSignalBlocker quiet(driveList);
    driveList->setDrive(folder);
    return true;
}

void RootFolderWindow::driveChanged()
{
    const QString drive = driveList->drive();
    // Stay in the open folder when it lies on the chosen drive; otherwise open the drive's top.
    const QString folder = HostPaths::driveOf(folderList->path()) == drive ? folderList->path() : drive;
    const Status opened = folderList->setPath(folder);
    if (opened)
        return;
    // The chosen drive could not be opened, so the application's own folder is the fallback.
    reportFailure(opened.fault());
    const QString ownDrive = HostPaths::driveOf(Application::folder());
    // If the failed drive is the application's own, the drive list already shows it, so only the
    // folder list is moved.
    if (drive == ownDrive) {
        folderList->setPath(Application::folder());
        return;
    }
    // Otherwise the drive list is moved back to the application's drive. This call is not blocked,
    // so its change runs driveChanged again for that drive.
    driveList->setDrive(Application::folder());
}

void RootFolderWindow::layoutControls()
{
    // The layout is computed from the outer size and the current widths of the first prompt and
    // the Cancel button, all in twips. Only the positions and sizes set below change; everything
    // else keeps its placement from the constructor.
    const RootFolderWindowLayout l = layoutRootFolderWindow(outerSize(clientWidthTw(), clientHeightTw()),
                                                            toTwips(promptFirstLine->width()),
                                                            toTwips(cancelButton->width()));
    setLeftTw(promptFirstLine, l.firstPromptLeft);
    setLeftTw(promptSecondLine, l.secondPromptLeft);
    setLeftTw(cancelButton, l.cancelLeft);
    for (QWidget* w : std::initializer_list<QWidget*>{pathBox, driveList, folderList})
        setWidthTw(w, l.listsWidth);
    setLeftTw(quitButton, l.quitLeft);
    for (QWidget* w : std::initializer_list<QWidget*>{okButton, quitButton, cancelButton})
        setTopTw(w, l.buttonsTop);
    setTopTw(pathBox, l.pathBoxTop);
    setHeightTw(folderList, l.folderListHeight);
}

// Any navigation in the folder list replaces whatever the user had typed in the path box.
void RootFolderWindow::folderChanged() { pathBox->setText(folderList->path()); }

void RootFolderWindow::okClicked()
{
    const QString typed = pathBox->text();
    if (typed.isEmpty()) {
        MsgBox(QStringLiteral("フォルダを選択して下さい"));
        return;
    }
    // The root is kept in the folder list's form, so that later windows can rely on it.
    const QString folder = HostPaths::absoluteFolder(typed, folderList->path());
    const HostPaths::Entry entry = HostPaths::entryOf(folder);
    // A file, a missing path or a hidden folder is refused, and the message names the typed text,
    // not the resolved path.
    if (entry.type != HostPaths::EntryType::Folder || entry.hidden) {
        reportFolderNotFound(typed);
        return;
    }
    // Receivers get the folder before accept closes the window.
    Q_EMIT accepted(folder);
    accept();
}

void RootFolderWindow::cancelClicked() { reject(); }

// Only raises the signal; the window does nothing further itself.
void RootFolderWindow::quitClicked() { Q_EMIT quitRequested(); }

void RootFolderWindow::closeEvent(QCloseEvent* event)
{
    // Raised before Form's own handling of the close event.
    Q_EMIT closedByUser();
    Form::closeEvent(event);
}
