// MainForm's output commands: the preview and the write.
#include "windows/MainForm.h"

#include "model/AutorunText.h"
#include "model/WriteCommand.h"
#include "windows/PrevewForm.h"
#include "platform/MessageBox.h"
#include "platform/RichTextBox.h"
#include "windows/Forms.h"

using namespace platform;

void MainForm::Command2_Click()
{
    const AutorunSettings current = settings();
    // Duplicate shortcut identifiers stop the preview before any text is built.
    if (hasDuplicateIdentifiers(current)) {
        MsgBox(QStringLiteral("「ショートカット識別名」が重複しています。"), MsgStyle::Exclamation,
               QStringLiteral("ショートカット識別名重複エラー"));
        return;
    }
    PrevewForm& preview = Forms::prevewForm();
    preview.RichTextBox1->setText(AutorunTextAsString(BuildAutorunText(current)));
    preview.showModal();
}

void MainForm::Command16_Click()
{
    // SettingsChanged is cleared only when the write returns true, so mayQuit still asks after a
    // write that did not succeed.
    if (writeAutorunFile(settings(), CommonDialog1))
        SettingsChanged = false;
}
