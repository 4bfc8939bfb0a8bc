// MainForm's clear commands: all clear, shortcut clear, and the small clear buttons.
#include "windows/MainForm.h"

#include "platform/Label.h"
#include "platform/MessageBox.h"
#include "platform/PictureBox.h"

#include <QLineEdit>

using namespace platform;

namespace {

// Asks firstLine plus the fixed question, with Yes and No, under the title 確認. Returns true only
// for a Yes answer.
bool confirmed(const QString& firstLine)
{
    return MsgBox(firstLine + QStringLiteral("\r\n宜しいですか？"), MsgStyle::YesNo + MsgStyle::Question,
                  QStringLiteral("確認"))
        == MsgAnswer::Yes;
}

} // namespace

void MainForm::Command9_Click()
{
    // On Yes, ResetSettings puts every box back as it began.
    if (confirmed(QStringLiteral("全てのテキストボックスを初期化します。")))
        ResetSettings();
}

void MainForm::Command10_Click()
{
    // Any answer but Yes leaves the shortcut boxes as they are.
    if (!confirmed(QStringLiteral("ショートカットメニューに書かれたテキストボックスを初期化します。")))
        return;
    clearShortcutEntries();
}

void MainForm::CmbCrea1_Click()
{
    Label3->setCaption(QString());
    Label17->hide();
}

void MainForm::CmbCrea2_Click()
{
    Label5->setCaption(QString());
    Label7->setCaption(QString());
    Picture1->clear();
}

// k counts from 1. For k = 3, this clears pages[2] and sets its identifier box back to Menu3, the
// same text buildShortcutPage gave it at the start.
void MainForm::clearEntry(int k)
{
    const ShortcutPage& p = pages[k - 1];
    p.target->setCaption(QString());
    p.nameBox->setText(QString());
    p.identifierBox->setText(QStringLiteral("Menu%1").arg(k));
    p.marker->hide();
}
