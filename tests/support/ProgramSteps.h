#pragma once

#include "windows/SelectDirForm.h"
#include "windows/MainForm.h"
#include "platform/FileList.h"
#include "windows/Forms.h"
#include "windows/Module1.h"
#include "windows/Root_Folder_Select_Form.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The program after the user accepted root as its root folder.
inline MainForm& startedAt(const QString& root)
{
    Module1::Start();
    Root_Folder_Select_Form& window = Forms::rootFolderSelectForm();
    window.TxtRootPath->setText(root);
    window.Command1->click();
    return Forms::mainForm();
}

// Selects the file name in the chooser's file list, as a click on it does.
inline void pickFile(SelectDirForm& chooser, const QString& name)
{
    const QList<QListWidgetItem*> items = chooser.File1->findItems(name, Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), qPrintable(name));
    chooser.File1->setCurrentItem(items.first());
}
