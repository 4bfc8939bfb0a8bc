// The honest floor of bench_startup: the bare Qt window of bench_bare_window with two Japanese
// labels, one in each face the program's windows use, the names mapped onto the installed
// fonts as the program maps them. Drawing one Japanese glyph fills the font database and maps
// the face, which any Japanese window pays. With the argument "gothic" it shows the gothic
// label alone: the floor of the root folder window, which draws no mincho text. It prints
//     painted <window's object name> <peak resident KiB> <private resident KiB>
// once its window is painted, and quits.
#include "FirstPaint.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[])
{
    const bool gothicOnly = argc > 1 && std::strcmp(argv[1], "gothic") == 0;
    QApplication app(argc, argv);
    ui::installFontSubstitutes();
    FirstPaint painted([](QWidget&) { return true; }, reportPaintedAndQuit);
    QWidget window;
    window.setObjectName(QStringLiteral("japanese"));
    window.setWindowTitle(QStringLiteral("japanese"));
    auto* layout = new QVBoxLayout(&window);
    auto* gothic = new QLabel(QStringLiteral("ルートフォルダ"), &window);
    gothic->setFont(ui::pGothic(9));
    layout->addWidget(gothic);
    if (!gothicOnly) {
        auto* mincho = new QLabel(QStringLiteral("作成日"), &window);
        mincho->setFont(ui::pMincho(9));
        layout->addWidget(mincho);
    }
    window.show();
    return QApplication::exec();
}
