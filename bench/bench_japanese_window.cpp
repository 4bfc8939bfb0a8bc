// The honest floor of bench_startup: the bare Qt window of bench_bare_window with two Japanese
// labels, one in each face the program's windows use, the names mapped onto the installed
// fonts as the program maps them. Drawing one Japanese glyph fills the font database and maps
// the face, which any Japanese window pays. It prints
//     painted <window's object name> <peak resident memory in KiB>
// once its window is painted, and quits.
#include "FirstPaint.h"
#include "platform/Fonts.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    platform::installFontSubstitutes();
    FirstPaint painted([](QWidget&) { return true; }, reportPaintedAndQuit);
    QWidget window;
    window.setObjectName(QStringLiteral("japanese"));
    window.setWindowTitle(QStringLiteral("japanese"));
    auto* layout = new QVBoxLayout(&window);
    auto* gothic = new QLabel(QStringLiteral("ルートフォルダ"), &window);
    gothic->setFont(platform::pGothic(9));
    auto* mincho = new QLabel(QStringLiteral("作成日"), &window);
    mincho->setFont(platform::pMincho(9));
    layout->addWidget(gothic);
    layout->addWidget(mincho);
    window.show();
    return QApplication::exec();
}
