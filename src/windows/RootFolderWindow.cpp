#include "windows/RootFolderWindow.h"

#include "layout/WindowLayouts.h"
#include "platform/Application.h"
#include "platform/Colors.h"
#include "platform/Controls.h"
#include "platform/DirectoryQuery.h"
#include "platform/DriveList.h"
#include "platform/FolderList.h"
#include "platform/Fonts.h"
#include "platform/HostPaths.h"
#include "platform/Label.h"
#include "platform/MessageBox.h"
#include "platform/Twips.h"
#include "windows/ChoiceMessages.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

using namespace platform;

RootFolderWindow::RootFolderWindow(Showing showing, const QString& typed)
{
    setObjectName(QStringLiteral("RootFolderWindow"));
    setWindowTitle(QStringLiteral("ポコリン"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    QWidget* c = client();

    promptFirstLine = new Label(c, QStringLiteral("CD-Rに焼く時 ルート となる"));
    promptFirstLine->setFont(pGothic(12, true));
    placeTw(promptFirstLine, 135, 45, 3495, 255);

    promptSecondLine = new Label(c, QStringLiteral("　フォルダを選択して下さい"));
    promptSecondLine->setFont(pGothic(12, true));
    placeTw(promptSecondLine, 135, 360, 3495, 255);

    driveList = new DriveList(c);
    placeTw(driveList, 120, 720, 3495, 300);

    folderList = new FolderList(c);
    // An offered folder is opened at once, so that the current folder is not read for nothing.
    const bool offeredOpened = !typed.isEmpty() && openOffered(typed);
    if (!offeredOpened)
        folderList->setPath(QDir::currentPath());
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
    connect(folderList, &FolderList::openFailed, this, [](const Failure& failure) {
        MsgBox(failure.description, MsgStyle::OkOnly, QStringLiteral("エラー発生"));
    });
    connect(okButton, &QPushButton::clicked, this, &RootFolderWindow::okClicked);
    connect(cancelButton, &QPushButton::clicked, this, &RootFolderWindow::cancelClicked);
    connect(quitButton, &QPushButton::clicked, this, &RootFolderWindow::quitClicked);

    promptFirstLine->setForeColor(paletteColor(9));
    promptSecondLine->setForeColor(paletteColor(9));
    pathBox->setText(typed.isEmpty() || offeredOpened ? folderList->path() : typed);
    if (showing == Showing::First) {
        cancelButton->setEnabled(false);
        quitButton->setEnabled(true);
    }
}

void RootFolderWindow::openAt(const QString& root)
{
    driveList->setDrive(root);
    if (folderList->setPath(root).isFailure()) {
        // The root was removed or renamed since it was chosen: start again from our own drive.
        MsgBox(QStringLiteral("ルートフォルダ「") + root
                   + QStringLiteral("」が見つかりません。\r\nルートとなるフォルダを選び直して下さい。"),
               MsgStyle::Exclamation);
        driveList->setDrive(Application::folder());
        folderList->setPath(Application::folder());
    }
}

bool RootFolderWindow::openOffered(const QString& typed)
{
    // A relative path is the terminal's, so it is made absolute before the lists move.
    const QString folder = HostPaths::absoluteFolder(typed, QDir::currentPath());
    if (!QFileInfo(folder).isDir() || folderList->setPath(folder).isFailure())
        return false;
    driveList->setDrive(folder);
    return true;
}

void RootFolderWindow::driveChanged()
{
    const QString drive = driveList->drive();
    // Stay in the open folder when it lies on the chosen drive; otherwise open the drive's top.
    const QString folder = HostPaths::driveOf(folderList->path()) == drive ? folderList->path() : drive;
    const Failure failure = folderList->setPath(folder);
    if (!failure.isFailure())
        return;
    MsgBox(failure.description, MsgStyle::OkOnly, QStringLiteral("エラー発生"));
    const QString ownDrive = HostPaths::driveOf(Application::folder());
    if (drive == ownDrive) {
        folderList->setPath(Application::folder());
        return;
    }
    driveList->setDrive(Application::folder());
}

void RootFolderWindow::layoutControls()
{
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
    if (directoryQuery(folder, Attr::Directory).isEmpty() || !QFileInfo(folder).isDir()) {
        reportFolderNotFound(typed);
        return;
    }
    Q_EMIT accepted(folder);
    closeByProgram();
}

void RootFolderWindow::cancelClicked() { closeByProgram(); }

void RootFolderWindow::quitClicked() { Q_EMIT quitRequested(); }

bool RootFolderWindow::queryClose(CloseReason reason)
{
    if (reason == CloseReason::User)
        Q_EMIT closedByUser();
    return true;
}
