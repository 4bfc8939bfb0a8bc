#pragma once

#include "support/MainWindowControls.h"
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

// Gives the main window's document the worked example, as the choosers would.
inline void fillWorkedExample(MainWindow& main)
{
    AutorunDocument& document = main.document();
    document.takeAutoplay({.target = QStringLiteral("Setup.exe")});
    document.takeIcon({.target = QStringLiteral("Setup.exe"), .iconIndex = QStringLiteral("1")});
    document.takeShortcut(
        0, {.target = QStringLiteral("Doc\\Readme.txt"), .suggestedName = QStringLiteral("説明書を読む")});
    document.takeShortcut(
        1, {.target = QStringLiteral("\\"), .isFolder = true, .suggestedName = QStringLiteral("ルートフォルダを表示")});
    document.takeShortcut(
        2, {.target = QStringLiteral("Data\\"), .isFolder = true, .suggestedName = QStringLiteral("Data\\ を表示")});
}
