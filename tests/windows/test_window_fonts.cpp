#include "app/ApplicationSetup.h"
#include "app/ProgramFlow.h"
#include "support/ProgramSteps.h"
#include "support/WindowTest.h"
#include "ui/FormHandle.h"
#include "windows/FileChooser.h"
#include "windows/MainWindow.h"
#include "windows/RootFolderWindow.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using ui::ModalSeam;

namespace {

// The font as the windows asked for it before: by its design name, left to the substitutes
// mapped onto the installed fonts. Only the root folder's caption is in the mincho face.
QFont byDesignName(const QFont& font)
{
    const QString families = font.families().join(u',');
    const bool mincho = families.contains(QLatin1String("Mincho")) || families.contains(QLatin1String("Serif CJK"));
    QFont design = font;
    design.setFamilies({mincho ? QStringLiteral("ＭＳ Ｐ明朝") : QStringLiteral("ＭＳ Ｐゴシック")});
    return design;
}

// The window drawn as it is, and drawn again with every font asked for by its design name.
std::pair<QImage, QImage> drawnBothWays(QWidget& window)
{
    const QImage now = window.grab().toImage();
    const QFont applicationFont = QApplication::font();
    QApplication::setFont(byDesignName(applicationFont));
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets << &window;
    for (QWidget* widget : widgets) {
        if (widget->testAttribute(Qt::WA_SetFont))
            widget->setFont(byDesignName(widget->font()));
    }
    const QImage before = window.grab().toImage();

    QApplication::setFont(applicationFont);
    return {now, before};
}

} // namespace

class WindowFontsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUpApplication(); }

    // Asking for the installed fonts by their own names draws every window exactly as asking
    // by the design names did, pixel for pixel.
    void everyWindowDrawsAsWithTheDesignNames()
    {
        if (!QFontDatabase::hasFamily(QStringLiteral("IPAPGothic")) || !QFontDatabase::hasFamily("IPAPMincho"))
            QSKIP("the IPA fonts are not installed");
        WindowTest windows;
        QTemporaryDir root;
        QVERIFY(QFile::copy(QStringLiteral(PKR_ICON_PROGRAMS "/two-64.exe"), root.filePath("SETUP.EXE")));
        QStringList checked, differing;
        auto check = [&](QWidget& window) {
            checked << window.objectName();
            const auto [now, before] = drawnBothWays(window);
            if (now.isNull() || now != before)
                differing << window.objectName();
        };

        visitEveryWindow(root.path(), QStringLiteral("SETUP.EXE"), check);

        QCOMPARE(checked, EveryWindow);
        QVERIFY2(differing.isEmpty(), qPrintable(differing.join(", ")));
    }
};

QTEST_MAIN(WindowFontsTest)
#include "test_window_fonts.moc"
