#pragma once

#include "platform/Label.h"
#include "windows/MainWindow.h"

#include <QLineEdit>
#include <QString>

// The worked example of an autorun file: a program that starts itself and gives the icon, a
// text file opened in Notepad, the root folder and a folder below it opened in Explorer.
inline const QString WorkedExampleText = QStringLiteral("[Autorun]\r\n"
                                                        "open=Setup.exe\r\n"
                                                        "icon=Setup.exe,1\r\n"
                                                        "shell\\Menu1=説明書を読む\r\n"
                                                        "shell\\Menu1\\command=Notepad Doc\\Readme.txt\r\n"
                                                        "shell\\Menu2=ルートフォルダを表示\r\n"
                                                        "shell\\Menu2\\command=Explorer \\\r\n"
                                                        "shell\\Menu3=Data\\ を表示\r\n"
                                                        "shell\\Menu3\\command=Explorer \\Data\\\r\n");

// Sets the main window's controls to the worked example, as the choosers would.
inline void fillWorkedExample(MainWindow& main)
{
    main.autoplayTarget->setCaption(QStringLiteral("Setup.exe"));
    main.iconFileLabel->setCaption(QStringLiteral("Setup.exe"));
    main.iconIndexLabel->setCaption(QStringLiteral("1"));
    main.entries[0].target->setCaption(QStringLiteral("Doc\\Readme.txt"));
    main.entries[0].nameBox->setText(QStringLiteral("説明書を読む"));
    main.entries[1].target->setCaption(QStringLiteral("\\"));
    main.entries[1].marker->show();
    main.entries[1].nameBox->setText(QStringLiteral("ルートフォルダを表示"));
    main.entries[2].target->setCaption(QStringLiteral("Data\\"));
    main.entries[2].marker->show();
    main.entries[2].nameBox->setText(QStringLiteral("Data\\ を表示"));
}
