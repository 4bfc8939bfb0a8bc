// Leaving MainWindow: quitting the program, and going back to the root folder window.
#include "system/Application.h"
#include "windows/MainWindow.h"

#include <QCloseEvent>

using namespace sys;
using namespace ui;

bool MainWindow::mayQuit() { return !m_document.hasUnsavedTargets() || confirmed(QStringLiteral("終了します。")); }

void MainWindow::quit()
{
    if (mayQuit())
        endProgram();
}

void MainWindow::endProgram()
{
    if (m_openers.endProgram)
        m_openers.endProgram(*this);
    else
        Application::end();
}

// Closed by the user (its close box, Alt+F4): as 終了, asked first.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!mayQuit()) {
        event->ignore();
        return;
    }
    endProgram();
    Form::closeEvent(event);
}

void MainWindow::goBack()
{
    if (!m_openers.chooseRoot)
        return;
    const QString root = m_document.rootFolder();
    const std::optional<QString> folder = m_openers.chooseRoot(root);
    // Another root (a difference of letter case counts): the targets chosen so far no longer fit.
    if (!folder || *folder == root)
        return;
    if (m_document.isChanged()
        && !confirmed(QStringLiteral("ルートフォルダを変えると、まだ書き出していない設定も全て初期化します。"),
                      MsgStyle::NoIsDefault))
        return;
    beginAt(*folder);
}
