#pragma once

#include "windows/MainForm.h"
#include "platform/Label.h"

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
inline void fillWorkedExample(MainForm& main)
{
    main.Label3->setCaption(QStringLiteral("Setup.exe"));
    main.Label5->setCaption(QStringLiteral("Setup.exe"));
    main.Label7->setCaption(QStringLiteral("1"));
    main.Label6->setCaption(QStringLiteral("Doc\\Readme.txt"));
    main.Text1->setText(QStringLiteral("説明書を読む"));
    main.Label11->setCaption(QStringLiteral("\\"));
    main.OpenFolder1->show();
    main.Text3->setText(QStringLiteral("ルートフォルダを表示"));
    main.Label16->setCaption(QStringLiteral("Data\\"));
    main.OpenFolder2->show();
    main.Text5->setText(QStringLiteral("Data\\ を表示"));
}
