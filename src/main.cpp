#include "platform/Application.h"
#include "platform/Fonts.h"
#include "shell/Module1.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(platform::Application::title());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/pkr.xpm")));

    // Qt's own buttons and dialogs speak Japanese, as the rest of the program does.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    platform::installFontSubstitutes();
    QApplication::setFont(platform::pGothic(9));

    Module1::Start();
    return QApplication::exec();
}
