// MainWindow's clear commands that ask first: all clear and shortcut clear.
#include "ui/MessageBox.h"
#include "windows/MainWindow.h"

using namespace ui;

// Adds a fixed second line to the message and shows a Yes/No question box; any answer other than
// Yes returns false.
bool MainWindow::confirmed(const QString& firstLine)
{
    return MsgBox(firstLine + QStringLiteral("\r\n宜しいですか？"), MsgStyle::YesNo | MsgStyle::Question,
                  QStringLiteral("確認"))
        == MsgAnswer::Yes;
}

void MainWindow::clearAll()
{
    // The document is cleared only when the user answers Yes.
    if (confirmed(QStringLiteral("全てのテキストボックスを初期化します。")))
        m_document.clearAll();
}

void MainWindow::clearShortcuts()
{
    if (confirmed(QStringLiteral("ショートカットメニューに書かれたテキストボックスを初期化します。")))
        m_document.clearShortcuts();
}
