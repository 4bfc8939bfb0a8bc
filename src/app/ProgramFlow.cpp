#include "app/ProgramFlow.h"

#include "model/BurnJob.h"
#include "model/CheckJob.h"
#include "model/DiscDrives.h"
#include "model/ImageJob.h"
#include "system/Application.h"
#include "ui/BackgroundWork.h"
#include "ui/Form.h"
#include "ui/FormHandle.h"
#include "ui/MessageBox.h"
#include "windows/AboutBox.h"
#include "windows/DiscBurnWindow.h"
#include "windows/DiscCheckWindow.h"
#include "windows/DiscImageWindow.h"
#include "windows/FileChooser.h"
#include "windows/HelpWindow.h"
#include "windows/IconIndexChooser.h"
#include "windows/MainWindow.h"
#include "windows/PreviewWindow.h"
#include "windows/RootFolderWindow.h"
#include "windows/WindowsViewWindow.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

#include <cstdio>

namespace ProgramFlow {

namespace {

// The windows that outlive the call that opened them; the modal ones live inside their call.
struct Windows {
    QPointer<MainWindow> main;
    QPointer<HelpWindow> help;
};

Windows& windows()
{
    static Windows open;
    return open;
}

bool isOpen(const ui::Form* window) { return window && !window->isClosed(); }

std::optional<TargetChoice> chooseTarget(const ChooserRequest& request)
{
    return FileChooser::choose(request, &IconIndexChooser::choose);
}

void showPreview(const QString& text)
{
    auto& preview = ui::createForm<PreviewWindow>();
    preview.showText(text);
    preview.exec();
}

void showAbout() { ui::createForm<AboutBox>().exec(); }

DiscCheckWindow& newCheckWindow(const QString& root, const std::optional<AutorunContent>& settings, bool forImage)
{
    return ui::createForm<DiscCheckWindow>(std::make_shared<CheckJob>(root, settings, forImage));
}

void showDiscCheck(const QString& root, const std::optional<AutorunContent>& settings)
{
    newCheckWindow(root, settings, false).checkAndShow();
}

// The check first, its findings shown; on an error the user decides, under title, whether to
// go on to what question names. The check's result, where the user goes on.
std::optional<DiscCheckResult> checkedBeforeWriting(const QString& root, const std::optional<AutorunContent>& settings,
                                                    const QString& title, const QString& question)
{
    std::optional<DiscCheckResult> checked;
    DiscCheckWindow& check = newCheckWindow(root, settings, true);
    QObject::connect(&check, &DiscCheckWindow::checked,
                     [&checked](const DiscCheckResult& result) { checked = result; });
    check.checkAndShow();
    if (!checked)
        return std::nullopt; // stopped
    const qsizetype errors = checked->errors();
    if (errors > 0
        && ui::MsgBox(QStringLiteral("検査でエラーが %1 件見つかりました。\r\n").arg(errors) + question,
                      ui::MsgStyle::YesNo | ui::MsgStyle::Question | ui::MsgStyle::NoIsDefault, title)
            != ui::MsgAnswer::Yes)
        return std::nullopt;
    return checked;
}

void makeDiscImage(const QString& root, const std::optional<AutorunContent>& settings)
{
    if (!checkedBeforeWriting(root, settings, QStringLiteral("ディスクイメージの作成"),
                              QStringLiteral("このままディスクイメージを作りますか？")))
        return;
    ui::createForm<DiscImageWindow>(root, [](const ImageRequest& request) {
        return std::make_shared<ImageJob>(request);
    }).exec();
}

// The drives found. For tests only: the pseudo-drives named in PKR_TEST_DRIVES
// ("stdio:/path;stdio:/other") come first, so that the burn window can be tried and tested
// where there is no optical drive.
DriveSearch drivesAndTestDrives(const sys::CancelToken& cancel)
{
    DriveSearch search = findDiscDrives(cancel);
    QList<DiscDrive> testDrives;
    for (const QString& device : qEnvironmentVariable("PKR_TEST_DRIVES").split(u';', Qt::SkipEmptyParts)) {
        if (device.startsWith(QLatin1String("stdio:")) && looksLikeDevice(device))
            testDrives.append({device, {}});
    }
    if (!testDrives.isEmpty()) {
        search.drives = testDrives + search.drives;
        search.why.clear();
    }
    return search;
}

void burnDisc(const QString& root, const std::optional<AutorunContent>& settings)
{
    const std::optional<DiscCheckResult> checked = checkedBeforeWriting(
        root, settings, QStringLiteral("ディスクへの書き込み"), QStringLiteral("このままディスクへ書き込みますか？"));
    if (!checked)
        return;
    auto& window = ui::createForm<DiscBurnWindow>(
        root, checked->totalBytes, DiscBurnWindow::DriveAccess{&drivesAndTestDrives, &mediumIn},
        [](const BurnRequest& request) { return std::make_shared<BurnJob>(request); });
    // Ended by a signal, the program says what the disc holds where the command line says it,
    // then ends.
    QObject::connect(&window, &DiscBurnWindow::endedBySignal, [](QString outcome) {
        outcome.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        std::fputs(QStringLiteral("%1: %2\n").arg(program, outcome).toLocal8Bit().constData(), stderr);
        sys::Application::end();
    });
    window.exec();
}

void showWindowsView(const QString& root, const AutorunContent& content)
{
    ui::createForm<WindowsViewWindow>(content, root).exec();
}

// One help window at a time: asked again, the open one comes to the front where it was read.
void showHelpDocument(const QString& document)
{
    QPointer<HelpWindow>& window = windows().help;
    if (!isOpen(window)) {
        window = &ui::createForm<HelpWindow>();
        window->showDocument(document);
    }
    window->showModeless();
}

// The root folder window opened again from the main window, at the root it holds.
std::optional<QString> chooseRootAgain(const QString& root)
{
    auto& window = ui::createForm<RootFolderWindow>(RootFolderWindow::Showing::FromMainWindow);
    window.openAt(root);
    return ui::showForResult<QString>(window, &RootFolderWindow::accepted);
}

} // namespace

MainWindow& mainWindow()
{
    if (isOpen(windows().main))
        return *windows().main;
    // The settings being edited live as long as the window that shows them.
    auto* document = new AutorunDocument;
    MainWindow& window = ui::createForm<MainWindow>(*document);
    document->setParent(&window);
    window.setOpeners({&chooseRootAgain, &chooseTarget, &showPreview, &showAbout, &showHelpDocument, &closeAllAndEnd,
                       &showDiscCheck, &makeDiscImage, &burnDisc, &showWindowsView});
    windows().main = &window;
    return window;
}

bool mainWindowShowing() { return isOpen(windows().main) && windows().main->isVisible(); }

void start(const QString& folder)
{
    auto& window = ui::createForm<RootFolderWindow>(RootFolderWindow::Showing::First);
    window.offer(folder);
    // The first accepted folder makes the main window, which the root folder window leaves shown.
    QObject::connect(&window, &RootFolderWindow::accepted, [](const QString& folder) {
        MainWindow& main = mainWindow();
        main.beginAt(folder);
        main.showModeless();
    });
    QObject::connect(&window, &RootFolderWindow::quitRequested, [&window] { closeAllAndEnd(window); });
    QObject::connect(&window, &RootFolderWindow::closedByUser, [&window] {
        if (!mainWindowShowing())
            closeAllAndEnd(window);
    });
    window.showModeless();
}

void waitForJobs() { ui::waitForBackgroundWork(); }

void closeAllAndEnd(ui::Form& caller)
{
    for (ui::Form* other : std::initializer_list<ui::Form*>{windows().help, windows().main}) {
        if (other != &caller && isOpen(other))
            other->reject();
    }
    caller.reject();
    sys::Application::end();
}

} // namespace ProgramFlow
