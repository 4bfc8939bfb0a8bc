#pragma once

#include "app/ProgramFlow.h"
#include "support/MainWindowControls.h"
#include "support/WindowControls.h"
#include "support/WindowTest.h"
#include "ui/FileList.h"
#include "ui/FormHandle.h"
#include "windows/FileChooser.h"
#include "windows/MainWindow.h"
#include "windows/RootFolderWindow.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

// The program after the user accepted root as its root folder.
inline MainWindow& startedAt(const QString& root)
{
    ProgramFlow::start();
    RootFolderWindow& window = *openWindow<RootFolderWindow>();
    controlsOf(window).pathBox->setText(root);
    controlsOf(window).okButton->click();
    return ProgramFlow::mainWindow();
}

// Selects the file name in the chooser's file list, as a click on it does.
inline void pickFile(FileChooser& chooser, const QString& name)
{
    const int row = controlsOf(chooser).fileList->rowOf(name);
    QVERIFY2(row != -1, qPrintable(name));
    controlsOf(chooser).fileList->selectRow(row);
}

// Every window as the user meets it, handed to visit while it is open: the root window, the
// main window, the file chooser and its index chooser (for programFile, a program with several
// icons in root), the About box, the preview, the disc check's window with its findings
// (root holds no Autorun.inf), the disc image's window and the burn window.
inline void visitEveryWindow(const QString& root, const QString& programFile,
                             const std::function<void(QWidget&)>& visit)
{
    ProgramFlow::start();
    RootFolderWindow& rootWindow = *openWindow<RootFolderWindow>();
    controlsOf(rootWindow).pathBox->setText(root);
    visit(rootWindow);
    controlsOf(rootWindow).okButton->click();
    MainWindow& main = ProgramFlow::mainWindow();
    visit(main);

    ui::ModalSeam::queue([&](ui::Form& form) {
        auto& chooser = static_cast<FileChooser&>(form);
        pickFile(chooser, programFile);
        visit(chooser);
        ui::ModalSeam::queue([&](ui::Form& index) { visit(index); });
        controlsOf(chooser).indexButton->click();
    });
    controlsOf(main).iconChooseButton->click();
    // Right after the chooser closed, as a user would open it.
    ui::ModalSeam::queue([&](ui::Form& about) { visit(about); });
    controlsOf(main).aboutMenuItem->trigger();
    ui::ModalSeam::queue([&](ui::Form& preview) { visit(preview); });
    controlsOf(main).previewButton->click();
    if (main.document().hasUnsavedTargets())
        ui::MessageBoxSeam::queueAnswer(ui::MsgAnswer::No); // check the root as it is
    ui::ModalSeam::queue([&](ui::Form& check) {
        finishBackgroundWork();
        visit(check);
    });
    controlsOf(main).checkDiscMenuItem->trigger();

    if (main.document().hasUnsavedTargets())
        ui::MessageBoxSeam::queueAnswer(ui::MsgAnswer::No);
    ui::MessageBoxSeam::queueAnswer(ui::MsgAnswer::Yes); // go on despite the check's errors
    ui::ModalSeam::queue([](ui::Form& check) {
        finishBackgroundWork();
        check.reject();
    });
    ui::ModalSeam::queue([&](ui::Form& image) { visit(image); });
    controlsOf(main).makeImageMenuItem->trigger();

    if (main.document().hasUnsavedTargets())
        ui::MessageBoxSeam::queueAnswer(ui::MsgAnswer::No);
    ui::MessageBoxSeam::queueAnswer(ui::MsgAnswer::Yes);
    ui::ModalSeam::queue([](ui::Form& check) {
        finishBackgroundWork();
        check.reject();
    });
    ui::ModalSeam::queue([&](ui::Form& burn) {
        finishBackgroundWork(); // the drives found
        visit(burn);
    });
    controlsOf(main).burnDiscMenuItem->trigger();
}

// The windows visitEveryWindow hands over, in its order.
inline const QStringList EveryWindow = {"RootFolderWindow", "MainWindow",      "FileChooser",
                                        "IconIndexChooser", "AboutBox",        "PreviewWindow",
                                        "DiscCheckWindow",  "DiscImageWindow", "DiscBurnWindow"};
