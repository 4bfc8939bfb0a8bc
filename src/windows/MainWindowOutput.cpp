// MainWindow's output commands: the preview and the write.
#include "windows/MainWindow.h"

#include "model/AutorunText.h"
#include "model/AutorunWriter.h"
#include "windows/PreviewWindow.h"
#include "platform/MessageBox.h"
#include "platform/RichTextBox.h"
#include "windows/Forms.h"

using namespace platform;

void MainWindow::preview()
{
    const AutorunSettings current = settings();
    if (hasDuplicateIdentifiers(current)) {
        MsgBox(QStringLiteral("「ショートカット識別名」が重複しています。"), MsgStyle::Exclamation,
               QStringLiteral("ショートカット識別名重複エラー"));
        return;
    }
    PreviewWindow& preview = Forms::prevewForm();
    preview.textBox->setText(AutorunTextAsString(BuildAutorunText(current)));
    preview.showModal();
}

void MainWindow::write()
{
    if (WriteAutorunFile(settings(), saveDialog))
        settingsChanged = false;
}
