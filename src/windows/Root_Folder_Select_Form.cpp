/*
 * Lets the user choose the folder that becomes the disc's root, and writes the choice straight
 * into shared state and the main form. The constructor opens the folder list at the current
 * folder. load then colours the prompts, copies that path into the path box and, when no root has
 * been chosen yet, swaps Cancel for Quit. Changes in the drive and folder lists keep the path box
 * in step. OK checks the typed folder and hands it to acceptRoot, which records it, shows the main
 * form if needed and closes the window. A close by the user while the main form is hidden ends the
 * program.
 */
#include "windows/Root_Folder_Select_Form.h"

#include "windows/MainForm.h"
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

Root_Folder_Select_Form::Root_Folder_Select_Form()
{
    setObjectName(QStringLiteral("Root_Folder_Select_Form"));
    setWindowTitle(QStringLiteral("ポコリン"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    QWidget* c = client();

    Label1 = new Label(c, QStringLiteral("CD-Rに焼く時 ルート となる"));
    Label1->setFont(pGothic(12, true));
    placeTw(Label1, 135, 45, 3495, 255);

    Label2 = new Label(c, QStringLiteral("　フォルダを選択して下さい"));
    Label2->setFont(pGothic(12, true));
    placeTw(Label2, 135, 360, 3495, 255);

    Drive1 = new DriveList(c);
    placeTw(Drive1, 120, 720, 3495, 300);

    Dir1 = new FolderList(c);
    // Opened here, before load runs, so that load can copy this path into the path box.
    Dir1->setPath(QDir::currentPath());
    placeTw(Dir1, 120, 1080, 3495, 3870);
    // It has no tooltip: the prompt above it names it for a screen reader.
    Dir1->setAccessibleName(Label1->text() + Label2->text());

    TxtRootPath = new QLineEdit(c);
    TxtRootPath->setFont(pGothic(8.25));
    TxtRootPath->setToolTip(QStringLiteral("選択されたﾌｫﾙﾀﾞのパスを表示します"));
    placeTw(TxtRootPath, 120, 4995, 3495, 270);

    Command1 = newButton(c, QStringLiteral("ＯＫ(&O)"), QStringLiteral("次に進みます"), 120, 5400, 1095, 375);

    CmdCancel = newButton(c, QStringLiteral("ｷｬﾝｾﾙ(&C)"), QStringLiteral("メインフォームに戻ります"), 1440, 5415, 1095, 375);

    // Built directly so that it starts disabled; load enables it only when no root has been
    // chosen.
    Command2 = new QPushButton(QStringLiteral("終了(&Q)"), c);
    Command2->setToolTip(QStringLiteral("終了します"));
    Command2->setEnabled(false);
    placeTw(Command2, 2640, 5415, 975, 375);

    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Dir1->setObjectName(QStringLiteral("Dir1"));
    TxtRootPath->setObjectName(QStringLiteral("TxtRootPath"));
    Command1->setObjectName(QStringLiteral("Command1"));
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    Command2->setObjectName(QStringLiteral("Command2"));

    setDefaultButton(Command1);
    setCancelButton(CmdCancel);
    setTabOrder(Drive1, Dir1);
    setTabOrder(Dir1, TxtRootPath);
    setTabOrder(TxtRootPath, Command1);
    setTabOrder(Command1, CmdCancel);
    setTabOrder(CmdCancel, Command2);
    // The smallest outer size, 3765 × 3315, less the frame.
    setClientMinimumTw(RootFolderFormMinWidth - 120, RootFolderFormMinHeight - 405);
    setClientSizeTw(3750, 5865);

    connect(Drive1, &DriveList::changed, this, &Root_Folder_Select_Form::Drive1_Change);
    connect(Dir1, &FolderList::changed, this, &Root_Folder_Select_Form::Dir1_Change);
    // The failure's description is shown in an OK-only box with an error title.
    connect(Dir1, &FolderList::openFailed, this,
            [](const Failure& failure) { MsgBox(failure.description, MsgStyle::OkOnly, QStringLiteral("エラー発生")); });
    connect(Command1, &QPushButton::clicked, this, &Root_Folder_Select_Form::Command1_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &Root_Folder_Select_Form::CmdCancel_Click);
    connect(Command2, &QPushButton::clicked, this, &Root_Folder_Select_Form::Command2_Click);
}

void Root_Folder_Select_Form::load()
{
    Label1->setForeColor(paletteColor(9));
    Label2->setForeColor(paletteColor(9));
    TxtRootPath->setText(Dir1->path());
    // With no root chosen yet, Cancel is disabled because it would show the main form without a
    // root, and Quit is enabled in its place.
    if (Module1::state().RootFolder.isEmpty()) {
        CmdCancel->setEnabled(false);
        Command2->setEnabled(true);
    }
}

void Root_Folder_Select_Form::Drive1_Change()
{
    const QString drive = Drive1->drive();
    // Stay in the open folder when it lies on the chosen drive; otherwise open the drive's top.
    const QString folder = HostPaths::driveOf(Dir1->path()) == drive ? Dir1->path() : drive;
    const Failure failure = Dir1->setPath(folder);
    if (!failure.isFailure())
        return;
    // The chosen drive could not be opened, so the application's folder is the fallback.
    MsgBox(failure.description, MsgStyle::OkOnly, QStringLiteral("エラー発生"));
    const QString ownDrive = HostPaths::driveOf(Application::folder());
    // The drive list already shows the application's drive, so only the folder list moves.
    if (drive == ownDrive) {
        Dir1->setPath(Application::folder());
        return;
    }
    // The drive list is moved back to the application's drive; unlike the branch above, the folder
    // list is not set here.
    Drive1->setDrive(Application::folder());
}

void Root_Folder_Select_Form::layoutControls()
{
    // The layout is computed from the outer size and the current widths of Label1 and CmdCancel,
    // all in twips. Controls that are not set below keep their placement from the constructor.
    const RootFolderFormLayout l = layoutRootFolderForm(outerSize(clientWidthTw(), clientHeightTw()),
                                                        toTwips(Label1->width()), toTwips(CmdCancel->width()));
    setLeftTw(Label1, l.label1Left);
    setLeftTw(Label2, l.label2Left);
    setLeftTw(CmdCancel, l.cmdCancelLeft);
    for (QWidget* w : std::initializer_list<QWidget*>{TxtRootPath, Drive1, Dir1})
        setWidthTw(w, l.listsWidth);
    setLeftTw(Command2, l.command2Left);
    for (QWidget* w : std::initializer_list<QWidget*>{Command1, Command2, CmdCancel})
        setTopTw(w, l.buttonsTop);
    setTopTw(TxtRootPath, l.txtRootPathTop);
    setHeightTw(Dir1, l.dir1Height);
}

// Any navigation replaces what the user had typed in the path box.
void Root_Folder_Select_Form::Dir1_Change() { TxtRootPath->setText(Dir1->path()); }

void Root_Folder_Select_Form::Command1_Click()
{
    const QString typed = TxtRootPath->text();
    if (typed.isEmpty()) {
        MsgBox(QStringLiteral("フォルダを選択して下さい"));
        return;
    }
    // The root is kept in the folder list's form, so that later windows can rely on it.
    const QString folder = HostPaths::absoluteFolder(typed, Dir1->path());
    // The directory query and isDir must both confirm the folder. If either fails, the error
    // message names the typed text.
    if (directoryQuery(folder, Attr::Directory).isEmpty() || !QFileInfo(folder).isDir()) {
        MsgBox(typed + QStringLiteral(" フォルダは存在しないか、特殊なフォルダです。\r\n正しく選択してください。"),
               MsgStyle::OkOnly, QStringLiteral("フォルダ 選択エラー"));
        return;
    }
    acceptRoot(folder);
}

void Root_Folder_Select_Form::acceptRoot(const QString& folder)
{
    // Choosing the same root again keeps the main form's settings. A different root updates the
    // main form's caption and is stored in shared state before ResetSettings is called.
    if (folder != Module1::state().RootFolder) {
        MainForm& main = Forms::mainForm();
        main.lblTaisyou->setCaption(folder);
        Module1::state().RootFolder = folder;
        main.ResetSettings();
    }
    // The main form is shown before this window closes, so one window is always left on screen.
    if (!Forms::mainFormShowing())
        Forms::mainForm().showModeless();
    closeByProgram();
}

void Root_Folder_Select_Form::CmdCancel_Click()
{
    if (!Forms::mainFormShowing())
        Forms::mainForm().showModeless();
    closeByProgram();
}

// Ends the program through Module1, passing this form to it.
void Root_Folder_Select_Form::Command2_Click() { Module1::CloseAllAndEnd(*this); }

bool Root_Folder_Select_Form::queryClose(CloseReason reason)
{
    // A close by the user while the main form is hidden would leave nothing on screen, so the
    // program ends. Otherwise only this window closes.
    if (reason == CloseReason::User && !Forms::mainFormShowing()) {
        Module1::CloseAllAndEnd(*this);
    }
    // The close is never refused.
    return true;
}
