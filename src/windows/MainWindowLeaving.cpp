// Leaving MainWindow: quitting the program, and going back to the root folder window.
#include "windows/MainWindow.h"

#include "platform/Application.h"
#include "platform/DriveList.h"
#include "platform/FolderList.h"
#include "platform/Label.h"
#include "platform/MessageBox.h"
#include "windows/Forms.h"
#include "windows/Module1.h"
#include "windows/RootFolderWindow.h"

using namespace platform;

bool MainWindow::noTargetSet() const
{
    for (const Label* target : {autoplayTarget, iconFileLabel, entries[0].target, entries[1].target, entries[2].target, entries[3].target, entries[4].target}) {
        if (!target->caption().isEmpty())
            return false;
    }
    return true;
}

bool MainWindow::mayQuit()
{
    if (noTargetSet() || !settingsChanged)
        return true;
    return MsgBox(QStringLiteral("終了します。\r\n宜しいですか？"), MsgStyle::YesNo + MsgStyle::Question,
                  QStringLiteral("確認"))
        == MsgAnswer::Yes;
}

void MainWindow::quit()
{
    if (mayQuit())
        Module1::CloseAllAndEnd(*this);
}

bool MainWindow::queryClose(CloseReason reason)
{
    if (reason == CloseReason::Program) {
        Application::end(); // closed by the program or the system: the program ends with it
        return true;
    }
    if (!mayQuit())
        return false;
    Module1::CloseAllAndEnd(*this);
    return true;
}

void MainWindow::goBack()
{
    const QString root = Module1::state().RootFolder;
    RootFolderWindow& window = Forms::rootFolderSelectForm();
    window.driveList->setDrive(root);
    if (window.folderList->setPath(root).isFailure()) {
        // The root was removed or renamed since it was chosen: start again from our own drive.
        MsgBox(QStringLiteral("ルートフォルダ「") + root
                   + QStringLiteral("」が見つかりません。\r\nルートとなるフォルダを選び直して下さい。"),
               MsgStyle::Exclamation);
        window.driveList->setDrive(Application::folder());
        window.folderList->setPath(Application::folder());
    }
    window.showModal();
}
