#include "windows/RootFolderWindow.h"

#include "windows/MainWindow.h"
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
#include "windows/Forms.h"
#include "windows/Module1.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

using namespace platform;

RootFolderWindow::RootFolderWindow()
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
    folderList->setPath(QDir::currentPath());
    placeTw(folderList, 120, 1080, 3495, 3870);
    // It has no tooltip: the prompt above it names it for a screen reader.
    folderList->setAccessibleName(promptFirstLine->text() + promptSecondLine->text());

    pathBox = new QLineEdit(c);
    pathBox->setFont(pGothic(8.25));
    pathBox->setToolTip(QStringLiteral("選択されたﾌｫﾙﾀﾞのパスを表示します"));
    placeTw(pathBox, 120, 4995, 3495, 270);

    okButton = newButton(c, QStringLiteral("ＯＫ(&O)"), QStringLiteral("次に進みます"), 120, 5400, 1095, 375);

    cancelButton = newButton(c, QStringLiteral("ｷｬﾝｾﾙ(&C)"), QStringLiteral("メインフォームに戻ります"), 1440, 5415, 1095, 375);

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
    setClientMinimumTw(RootFolderFormMinWidth - 120, RootFolderFormMinHeight - 405);
    setClientSizeTw(3750, 5865);

    connect(driveList, &DriveList::changed, this, &RootFolderWindow::driveChanged);
    connect(folderList, &FolderList::changed, this, &RootFolderWindow::folderChanged);
    connect(folderList, &FolderList::openFailed, this,
            [](const Failure& failure) { MsgBox(failure.description, MsgStyle::OkOnly, QStringLiteral("エラー発生")); });
    connect(okButton, &QPushButton::clicked, this, &RootFolderWindow::okClicked);
    connect(cancelButton, &QPushButton::clicked, this, &RootFolderWindow::cancelClicked);
    connect(quitButton, &QPushButton::clicked, this, &RootFolderWindow::quitClicked);
}

void RootFolderWindow::load()
{
    promptFirstLine->setForeColor(paletteColor(9));
    promptSecondLine->setForeColor(paletteColor(9));
    pathBox->setText(folderList->path());
    if (Module1::state().RootFolder.isEmpty()) {
        cancelButton->setEnabled(false);
        quitButton->setEnabled(true);
    }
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
    const RootFolderFormLayout l = layoutRootFolderForm(outerSize(clientWidthTw(), clientHeightTw()),
                                                        toTwips(promptFirstLine->width()), toTwips(cancelButton->width()));
    setLeftTw(promptFirstLine, l.label1Left);
    setLeftTw(promptSecondLine, l.label2Left);
    setLeftTw(cancelButton, l.cmdCancelLeft);
    for (QWidget* w : std::initializer_list<QWidget*>{pathBox, driveList, folderList})
        setWidthTw(w, l.listsWidth);
    setLeftTw(quitButton, l.command2Left);
    for (QWidget* w : std::initializer_list<QWidget*>{okButton, quitButton, cancelButton})
        setTopTw(w, l.buttonsTop);
    setTopTw(pathBox, l.txtRootPathTop);
    setHeightTw(folderList, l.dir1Height);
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
        MsgBox(typed + QStringLiteral(" フォルダは存在しないか、特殊なフォルダです。\r\n正しく選択してください。"),
               MsgStyle::OkOnly, QStringLiteral("フォルダ 選択エラー"));
        return;
    }
    acceptRoot(folder);
}

void RootFolderWindow::acceptRoot(const QString& folder)
{
    if (folder != Module1::state().RootFolder) {
        MainWindow& main = Forms::mainForm();
        main.rootLabel->setCaption(folder);
        Module1::state().RootFolder = folder;
        main.resetSettings();
    }
    if (!Forms::mainFormShowing())
        Forms::mainForm().showModeless();
    closeByProgram();
}

void RootFolderWindow::cancelClicked()
{
    if (!Forms::mainFormShowing())
        Forms::mainForm().showModeless();
    closeByProgram();
}

void RootFolderWindow::quitClicked() { Module1::CloseAllAndEnd(*this); }

bool RootFolderWindow::queryClose(CloseReason reason)
{
    if (reason == CloseReason::User && !Forms::mainFormShowing()) {
        Module1::CloseAllAndEnd(*this);
    }
    return true;
}
