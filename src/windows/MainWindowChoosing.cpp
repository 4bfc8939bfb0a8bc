// MainWindow's choose buttons: each records which entry is edited, then opens the file chooser.
#include "windows/MainWindow.h"

#include "windows/FileChooser.h"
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
bool prepareChooser(FileChooser& chooser, const QString& pattern)
{
    const SharedState& shared = Module1::state();
    const QString target = shared.TargetLabel ? shared.TargetLabel->caption() : QString();
    const Failure failure = chooser.folderList->setPath(StartFolder(target, shared.RootFolder));
    if (failure.isFailure()) {
        FileChooser::reportFolderFailure(failure);
        if (directoryQuery(shared.RootFolder, Attr::Directory).isEmpty()
            || chooser.folderList->setPath(shared.RootFolder).isFailure()) {
            chooser.closeByProgram();
            return false;
        }
    }
    chooser.fileList->setPattern(pattern);
    return true;
}

} // namespace

void MainWindow::openFileChooser()
{
    FileChooser& chooser = Forms::selectDirForm();
    const QString pattern = QStringLiteral("*.EXE;*.COM;*.BAT;*.TXT;*.HLP;*.DOC;*.WRI;*.RTF");
    if (!prepareChooser(chooser, pattern))
        return;
    chooser.iconFrame->hide();
    chooser.indexButton->hide();
    chooser.iconIndexLabel->hide();
    chooser.filesCaption->setCaption(QStringLiteral("対象ファイル　[") + pattern + QStringLiteral("] "));
    chooser.showModal();
}

void MainWindow::chooseAutoplayTarget()
{
    SharedState& shared = Module1::state();
    shared.ChooserMode = QStringLiteral("True");
    shared.TargetLabel = autoplayTarget;
    shared.FolderMarker = autoplayFolderMarker;
    openFileChooser();
}

void MainWindow::chooseShortcutTarget(int k)
{
    SharedState& shared = Module1::state();
    const ShortcutEntryControls& p = entries[k - 1];
    shared.ChooserMode = QStringLiteral("OpenShell");
    shared.TargetLabel = p.target;
    shared.TargetNameBox = p.nameBox;
    shared.FolderMarker = p.marker;
    openFileChooser();
}

void MainWindow::chooseIcon()
{
    SharedState& shared = Module1::state();
    shared.ChooserMode = QStringLiteral("False");
    shared.TargetLabel = iconFileLabel;
    FileChooser& chooser = Forms::selectDirForm();
    const QString pattern = QStringLiteral("*.EXE;*.ICO");
    if (!prepareChooser(chooser, pattern))
        return;
    chooser.iconFrame->show();
    chooser.indexButton->show();
    chooser.iconIndexLabel->show();
    chooser.folderSwitch->hide();
    chooser.filesCaption->setCaption(QStringLiteral("対象ファイル　[") + pattern + QStringLiteral("] "));
    chooser.showModal();
}
