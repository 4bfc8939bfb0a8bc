#pragma once

#include "app/ProgramFlow.h"
#include "platform/FileList.h"
#include "platform/FormHandle.h"
#include "support/WindowTest.h"
#include "windows/FileChooser.h"
#include "windows/MainWindow.h"
#include "windows/RootFolderWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The program after the user accepted root as its root folder.
inline MainWindow& startedAt(const QString& root)
{
    ProgramFlow::start();
    RootFolderWindow& window = *openWindow<RootFolderWindow>();
    window.pathBox->setText(root);
    window.okButton->click();
    return ProgramFlow::mainWindow();
}

// Selects the file name in the chooser's file list, as a click on it does.
inline void pickFile(FileChooser& chooser, const QString& name)
{
    const int row = chooser.fileList->rowOf(name);
    QVERIFY2(row != -1, qPrintable(name));
    chooser.fileList->selectRow(row);
}
