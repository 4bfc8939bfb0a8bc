#include "app/ApplicationSetup.h"
#include "app/ProgramFlow.h"
#include "support/MainWindowControls.h"
#include "support/WindowControls.h"
#include "support/WindowTest.h"
#include "ui/Pictures.h"
#include "windows/MainWindow.h"
#include "windows/RootFolderWindow.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The picture plugins this process has loaded, as the system maps them.
QStringList loadedPicturePlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no /proc/self/maps)")};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (line.contains("/imageformats/") || line.contains("/iconengines/"))
            found << QString::fromLocal8Bit(line.mid(line.lastIndexOf(' ') + 1));
    }
    found.removeDuplicates();
    return found;
}

} // namespace

// Starting the program reads its own pictures with Qt's built-in readers: the first window, and
// then the main window, are on the screen without any picture plugin loaded or icon theme asked.
// The two run in this order in one process, as the program shows them.
class StartPicturesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUpApplication(); }

    void theFirstWindowNeedsNoPicturePlugin()
    {
        WindowTest t;
        ProgramFlow::start();
        RootFolderWindow* window = openWindow<RootFolderWindow>();
        QVERIFY(window);
        window->show();
        QVERIFY(!window->grab().isNull());
        QVERIFY(!ui::Pictures::programIcon().isNull());
        QVERIFY(!ui::Pictures::builtIn(QStringLiteral(":/assets/folder.xpm")).isNull());
        QVERIFY(!ui::Pictures::folder(true).isNull());
        const QStringList plugins = loadedPicturePlugins();
        QVERIFY2(plugins.isEmpty(), qPrintable(plugins.join(u' ')));
    }

    void theMainWindowNeedsNoPicturePluginEither()
    {
        WindowTest t;
        const QTemporaryDir root;
        QVERIFY(root.isValid());
        ProgramFlow::start();
        RootFolderWindow* first = openWindow<RootFolderWindow>();
        QVERIFY(first);
        controlsOf(*first).pathBox->setText(root.path());
        controlsOf(*first).okButton->click();
        MainWindow* main = openWindow<MainWindow>();
        QVERIFY(main);
        QVERIFY(main->isVisible());
        // Drawn whole: its menu bar, its framed sections and the check boxes on their frames.
        QVERIFY(main->menuBar()->isVisible());
        QVERIFY(controlsOf(*main).autoplaySwitch->isChecked());
        QVERIFY(!main->grab().isNull());
        QVERIFY(!main->menuBar()->grab().isNull());
        const QStringList plugins = loadedPicturePlugins();
        QVERIFY2(plugins.isEmpty(), qPrintable(plugins.join(u' ')));
    }
};

QTEST_MAIN(StartPicturesTest)
#include "test_start_pictures.moc"
