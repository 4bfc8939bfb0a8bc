#include "app/ApplicationSetup.h"

#include "system/Application.h"
#include "ui/Fonts.h"
#include "ui/Pictures.h"
#include "ui/ProgramStyle.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void setUpApplication()
{
    ui::installProgramStyle();
    QApplication::setApplicationName(sys::Application::title());
    // The desktop entry installed beside the program, so that a desktop shows its name and icon.
    QApplication::setDesktopFileName(QStringLiteral("pkr"));
    QApplication::setWindowIcon(ui::Pictures::programIcon());

    // Qt's own buttons and dialogs speak Japanese, as the rest of the program does, and write
    // dates and sizes as Japanese does, whatever the session's language.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto* qtTranslator = new QTranslator(qApp);
    if (qtTranslator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtTranslator);

    ui::installFontSubstitutes();
    QApplication::setFont(ui::pGothic(9));
}
