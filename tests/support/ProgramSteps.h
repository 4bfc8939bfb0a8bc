#pragma once

#include "windows/FileChooser.h"
#include "windows/MainWindow.h"
#include "platform/FileList.h"
#include "windows/Forms.h"
#include "windows/Module1.h"
#include "windows/RootFolderWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The program after the user accepted root as its root folder.
inline MainWindow& startedAt(const QString& root)
{
    Module1::Start();
    RootFolderWindow& window = Forms::rootFolderSelectForm();
    window.pathBox->setText(root);
    window.okButton->click();
    return Forms::mainForm();
}

// Selects the file name in the chooser's file list, as a click on it does.
inline void pickFile(FileChooser& chooser, const QString& name)
{
    const QList<QListWidgetItem*> items = chooser.fileList->findItems(name, Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), qPrintable(name));
    chooser.fileList->setCurrentItem(items.first());
}
