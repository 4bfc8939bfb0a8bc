#include "app/ProgramFlow.h"

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/FormHandle.h"
#include "platform/RichTextBox.h"
#include "windows/AboutBox.h"
#include "windows/FileChooser.h"
#include "windows/HelpWindow.h"
#include "windows/IconIndexChooser.h"
#include "windows/MainWindow.h"
#include "windows/PreviewWindow.h"
#include "windows/RootFolderWindow.h"

namespace ProgramFlow {

namespace {

std::optional<TargetChoice> chooseTarget(const ChooserRequest& request)
{
    return FileChooser::choose(request, &IconIndexChooser::choose);
}

void showPreview(const QString& text)
{
    auto& preview = platform::createForm<PreviewWindow>();
    preview.textBox->setText(text);
    preview.showModal();
}

void showAbout() { platform::createForm<AboutBox>().showModal(); }

// One help window at a time: asked again, the open one comes to the front where it was read.
void showHelpDocument(const QString& document)
{
    HelpWindow* window = platform::openForm<HelpWindow>();
    if (!window) {
        window = &platform::createForm<HelpWindow>();
        window->showDocument(document);
    }
    window->showModeless();
}

// The root folder window opened again from the main window, at the root it holds.
std::optional<QString> chooseRootAgain(const QString& root)
{
    auto& window = platform::createForm<RootFolderWindow>(RootFolderWindow::Showing::FromMainWindow);
    window.openAt(root);
    return platform::showForResult<QString>(window, &RootFolderWindow::accepted);
}

} // namespace

MainWindow& mainWindow()
{
    if (MainWindow* main = platform::openForm<MainWindow>())
        return *main;
    MainWindow& window = platform::createForm<MainWindow>();
    window.setOpeners({&chooseRootAgain, &chooseTarget, &showPreview, &showAbout, &showHelpDocument, &closeAllAndEnd});
    return window;
}

bool mainWindowShowing()
{
    const MainWindow* main = platform::openForm<MainWindow>();
    return main && main->isVisible();
}

void start(const QString& folder)
{
    auto& window = platform::createForm<RootFolderWindow>(RootFolderWindow::Showing::First);
    window.offer(folder);
    // The first accepted folder makes the main window, which the root folder window leaves shown.
    QObject::connect(&window, &RootFolderWindow::accepted, [](const QString& folder) {
        MainWindow& main = mainWindow();
        main.setRoot(folder);
        main.resetSettings();
        main.showModeless();
    });
    QObject::connect(&window, &RootFolderWindow::quitRequested, [&window] { closeAllAndEnd(window); });
    QObject::connect(&window, &RootFolderWindow::closedByUser, [&window] {
        if (!mainWindowShowing())
            closeAllAndEnd(window);
    });
    window.showModeless();
}

void closeAllAndEnd(platform::Form& caller)
{
    for (;;) {
        platform::Form* other = nullptr;
        for (platform::Form* form : platform::Form::openForms()) {
            if (form != &caller) {
                other = form;
                break;
            }
        }
        if (!other || !other->closeByProgram())
            break; // a window that will not close must not keep us looping
    }
    caller.closeByProgram();
    platform::Application::end();
}

} // namespace ProgramFlow
