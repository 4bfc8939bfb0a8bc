// Leaving MainForm: quitting the program, and going back to the root folder window.
#include "windows/MainForm.h"

#include "platform/Application.h"
#include "platform/DriveList.h"
#include "platform/FolderList.h"
#include "platform/Label.h"
#include "platform/MessageBox.h"
#include "windows/Forms.h"
#include "windows/Module1.h"
#include "windows/Root_Folder_Select_Form.h"

using namespace platform;

bool MainForm::NoTargetSet() const
{
    for (const Label* target : {Label3, Label5, Label6, Label11, Label16, Label21, Label26}) {
        if (!target->caption().isEmpty())
            return false;
    }
    return true;
}

bool MainForm::mayQuit()
{
    if (NoTargetSet() || !SettingsChanged)
        return true;
    return MsgBox(QStringLiteral("終了します。\r\n宜しいですか？"), MsgStyle::YesNo + MsgStyle::Question,
                  QStringLiteral("確認"))
        == MsgAnswer::Yes;
}

void MainForm::QuitCommand()
{
    if (mayQuit())
        Module1::CloseAllAndEnd(*this);
}

bool MainForm::queryClose(CloseReason reason)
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

void MainForm::CmdBack_Click()
{
    const QString root = Module1::state().RootFolder;
    Root_Folder_Select_Form& window = Forms::rootFolderSelectForm();
    window.Drive1->setDrive(root);
    if (window.Dir1->setPath(root).isFailure()) {
        // The root was removed or renamed since it was chosen: start again from our own drive.
        MsgBox(QStringLiteral("ルートフォルダ「") + root
                   + QStringLiteral("」が見つかりません。\r\nルートとなるフォルダを選び直して下さい。"),
               MsgStyle::Exclamation);
        window.Drive1->setDrive(Application::folder());
        window.Dir1->setPath(Application::folder());
    }
    window.showModal();
}
