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
        MsgBox(QStringLiteral("「ショートカット識別名」が重複しています。"), MsgStyle::Exclamation,
               DuplicateIdentifierTitle);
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
