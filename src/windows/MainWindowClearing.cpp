// MainWindow's clear commands: all clear, shortcut clear, and the small clear buttons.
#include "platform/Label.h"
#include "platform/MessageBox.h"
#include "platform/PictureBox.h"
#include "windows/MainWindow.h"

#include <QLineEdit>

using namespace platform;

bool MainWindow::confirmed(const QString& firstLine)
{
    return MsgBox(firstLine + QStringLiteral("\r\n宜しいですか？"), MsgStyle::YesNo | MsgStyle::Question,
                  QStringLiteral("確認"))
        == MsgAnswer::Yes;
}

void MainWindow::clearAll()
{
    if (confirmed(QStringLiteral("全てのテキストボックスを初期化します。")))
        resetSettings();
}

void MainWindow::clearShortcuts()
{
    if (!confirmed(QStringLiteral("ショートカットメニューに書かれたテキストボックスを初期化します。")))
        return;
    clearShortcutEntries();
}

void MainWindow::clearAutoplay()
{
    autoplayTarget->setCaption(QString());
    autoplayFolderMarker->hide();
}

void MainWindow::clearIcon()
{
    iconFileLabel->setCaption(QString());
    iconIndexLabel->setCaption(QString());
    iconPicture->clear();
}

void MainWindow::clearEntry(int k)
{
    const ShortcutEntryControls& p = entries[k - 1];
    p.target->setCaption(QString());
    p.nameBox->setText(QString());
    p.identifierBox->setText(defaultIdentifier(k));
    p.marker->hide();
}
