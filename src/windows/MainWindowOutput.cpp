// MainWindow's output commands: the preview and the write.
#include "model/AutorunText.h"
#include "model/WriteCommand.h"
#include "platform/MessageBox.h"
#include "windows/MainWindow.h"

using namespace platform;

void MainWindow::preview()
{
    const AutorunSettings current = settings();
    if (hasDuplicateIdentifiers(current)) {
        MsgBox(DuplicateIdentifierMessage, MsgStyle::Exclamation, DuplicateIdentifierTitle);
        return;
    }
    if (m_openers.showPreview)
        m_openers.showPreview(autorunTextAsString(buildAutorunText(current)));
}

void MainWindow::write()
{
    if (writeAutorunFile(settings(), saveDialog))
        settingsChanged = false;
}
