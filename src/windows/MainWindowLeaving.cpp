// Leaving MainWindow: quitting the program, and going back to the root folder window.
#include "platform/Application.h"
#include "platform/Label.h"
#include "windows/MainWindow.h"

using namespace platform;

bool MainWindow::noTargetSet() const
{
    for (const Label* target : {autoplayTarget, iconFileLabel, entries[0].target, entries[1].target, entries[2].target,
                                entries[3].target, entries[4].target}) {
        if (!target->caption().isEmpty())
            return false;
    }
    return true;
}

bool MainWindow::hasUnsavedTargets() const { return !noTargetSet() && settingsChanged; }

bool MainWindow::mayQuit() { return !hasUnsavedTargets() || confirmed(QStringLiteral("終了します。")); }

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

bool MainWindow::queryClose(CloseReason reason)
{
    if (reason == CloseReason::Program) {
        Application::end(); // closed by the program or the system: the program ends with it
        return true;
    }
    if (!mayQuit())
        return false;
    endProgram();
    return true;
}

void MainWindow::goBack()
{
    if (!m_openers.chooseRoot)
        return;
    const QString root = rootLabel->caption();
    const std::optional<QString> folder = m_openers.chooseRoot(root);
    // Another root (a difference of letter case counts): the targets chosen so far no longer fit.
    if (folder && *folder != root) {
        setRoot(*folder);
        resetSettings();
    }
}
