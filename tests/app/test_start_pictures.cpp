#include "app/ApplicationSetup.h"
#include "app/ProgramFlow.h"
#include "platform/Pictures.h"
#include "support/WindowTest.h"
#include "windows/RootFolderWindow.h"

#include <QFile>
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

// Starting the program reads its own pictures with Qt's built-in readers: the first window is
// on the screen without any picture plugin loaded or icon theme asked.
class StartPicturesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theFirstWindowNeedsNoPicturePlugin()
    {
        setUpApplication();
        WindowTest t;
        ProgramFlow::start();
        RootFolderWindow* window = openWindow<RootFolderWindow>();
        QVERIFY(window);
        window->show();
        QVERIFY(!window->grab().isNull());
        QVERIFY(!platform::Pictures::programIcon().isNull());
        QVERIFY(!platform::Pictures::builtIn(QStringLiteral(":/assets/folder.xpm")).isNull());
        QVERIFY(!platform::Pictures::folder(true).isNull());
        const QStringList plugins = loadedPicturePlugins();
        QVERIFY2(plugins.isEmpty(), qPrintable(plugins.join(u' ')));
    }
};

QTEST_MAIN(StartPicturesTest)
#include "test_start_pictures.moc"
