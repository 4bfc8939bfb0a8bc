#include "app/ApplicationSetup.h"

#include "platform/Application.h"
#include "platform/Fonts.h"
#include "platform/Pictures.h"
#include "platform/ProgramStyle.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void setUpApplication()
{
    platform::installProgramStyle();
    QApplication::setApplicationName(platform::Application::title());
    // The desktop entry installed beside the program, so that a desktop shows its name and icon.
    QApplication::setDesktopFileName(QStringLiteral("pkr"));
    QApplication::setWindowIcon(platform::Pictures::programIcon());

    // Qt's own buttons and dialogs speak Japanese, as the rest of the program does, and write
    // dates and sizes as Japanese does, whatever the session's language.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto* qtTranslator = new QTranslator(qApp);
    if (qtTranslator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtTranslator);

    platform::installFontSubstitutes();
    QApplication::setFont(platform::pGothic(9));
}
