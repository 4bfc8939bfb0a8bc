// MainForm's choose buttons: each records which entry is edited, then opens the file chooser.
#include "windows/MainForm.h"

#include "windows/SelectDirForm.h"
#include "model/TargetPaths.h"
#include "platform/DirectoryQuery.h"
#include "platform/FileList.h"
#include "platform/FolderList.h"
#include "platform/Label.h"
#include "platform/MessageBox.h"
#include "windows/Forms.h"
#include "windows/Module1.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

using namespace platform;

namespace {

// Opens the chooser at the entry's start folder with pattern; false when it cannot be opened
// at all because the root folder is gone.
bool prepareChooser(SelectDirForm& chooser, const QString& pattern)
{
    // The click handler has set the shared state beforehand; a null TargetLabel is treated as an
    // empty target.
    const SharedState& shared = Module1::state();
    const QString target = shared.TargetLabel ? shared.TargetLabel->caption() : QString();
    // The chooser starts in the folder derived from the current target and the root folder; if
    // that fails, the failure is reported and the root itself is tried instead.
    const Failure failure = chooser.Dir1->setPath(StartFolder(target, shared.RootFolder));
    if (failure.isFailure()) {
        SelectDirForm::reportFolderFailure(failure);
        // If the root is no longer a directory or cannot be set, the chooser is closed and nothing
        // more is opened.
        if (directoryQuery(shared.RootFolder, Attr::Directory).isEmpty()
            || chooser.Dir1->setPath(shared.RootFolder).isFailure()) {
            chooser.closeByProgram();
            return false;
        }
    }
    // The pattern is applied only once a folder has been set successfully.
    chooser.File1->setPattern(pattern);
    return true;
}

} // namespace

void MainForm::OpenFilter()
{
    SelectDirForm& chooser = Forms::selectDirForm();
    const QString pattern = QStringLiteral("*.EXE;*.COM;*.BAT;*.TXT;*.HLP;*.DOC;*.WRI;*.RTF");
    if (!prepareChooser(chooser, pattern))
        return;
    // The chooser window is reused, and the icon command shows these three controls, so this path
    // hides them again every time.
    chooser.Frame1->hide();
    chooser.Command4->hide();
    chooser.Label2->hide();
    chooser.Label1->setCaption(QStringLiteral("対象ファイル　[") + pattern + QStringLiteral("] "));
    chooser.showModal();
}

void MainForm::Command1_Click()
{
    SharedState& shared = Module1::state();
    // Each caller sets its own mode text: "True" here, "OpenShell" for shortcut entries, "False"
    // for the icon.
    shared.ChooserMode = QStringLiteral("True");
    shared.TargetLabel = Label3;
    shared.FolderMarker = Label17;
    OpenFilter();
}

void MainForm::chooseShortcutTarget(int k)
{
    SharedState& shared = Module1::state();
    const ShortcutPage& p = pages[k - 1];
    shared.ChooserMode = QStringLiteral("OpenShell");
    shared.TargetLabel = p.target;
    shared.TargetNameBox = p.nameBox;
    shared.FolderMarker = p.marker;
    OpenFilter();
}

void MainForm::Command3_Click()
{
    SharedState& shared = Module1::state();
    shared.ChooserMode = QStringLiteral("False");
    shared.TargetLabel = Label5;
    SelectDirForm& chooser = Forms::selectDirForm();
    const QString pattern = QStringLiteral("*.EXE;*.ICO");
    if (!prepareChooser(chooser, pattern))
        return;
    chooser.Frame1->show();
    chooser.Command4->show();
    chooser.Label2->show();
    // Check1 is hidden only on the icon path.
    chooser.Check1->hide();
    chooser.Label1->setCaption(QStringLiteral("対象ファイル　[") + pattern + QStringLiteral("] "));
    chooser.showModal();
}
