#include "support/Files.h"
#include "system/DirectoryQuery.h"
#include "system/Failure.h"
#include "system/FileReading.h"
#include "system/HostPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>

using namespace sys;

class SystemTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void directoryQueryHonoursTheAttributeMask_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mask");
        QTest::addColumn<QString>("found");
        QTest::addRow("plain file, mask 0") << "plain.txt" << 0 << "plain.txt";
        QTest::addRow("read-only file, mask 0") << "ro.txt" << 0 << "";
        QTest::addRow("read-only file, mask 7") << "ro.txt" << 7 << "ro.txt";
        QTest::addRow("hidden file, mask 0") << ".hidden" << 0 << "";
        QTest::addRow("hidden file, mask 7") << ".hidden" << 7 << ".hidden";
        QTest::addRow("folder, mask 7") << "folder" << 7 << "";
        QTest::addRow("folder, mask 16") << "folder" << 16 << "folder";
        QTest::addRow("folder without write bit, mask 16") << "locked" << 16 << "locked";
        QTest::addRow("missing") << "missing" << 23 << "";
        QTest::addRow("a name holding * is no pattern") << "PL*.TXT" << 0 << "";
        QTest::addRow("a name holding ? is no pattern") << "plain.tx?" << 23 << "";
        QTest::addRow("a name holding * found as itself") << "a*b?.txt" << 0 << "a*b?.txt";
    }

    void directoryQueryHonoursTheAttributeMask()
    {
        QFETCH(QString, name);
        QFETCH(int, mask);
        QFETCH(QString, found);
        QTemporaryDir dir;
        touch(dir.filePath("plain.txt"));
        touch(dir.filePath("ro.txt"), 0444);
        touch(dir.filePath(".hidden"));
        touch(dir.filePath("a*b?.txt"));
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        QVERIFY(QDir(dir.path()).mkdir("locked"));
        QCOMPARE(::chmod(QFile::encodeName(dir.filePath("locked")).constData(), 0555), 0);
        QCOMPARE(directoryQuery(dir.filePath(name), mask), found);
    }

    // Reading never waits on a file: a pipe with no writer is refused at once.
    void readRegularFileRefusesWhatIsNoPlainFile_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("a plain file") << "file" << 0 << QByteArray("[Autorun]\r\n");
        QTest::addRow("a named pipe") << "pipe" << 75 << QByteArray();
        QTest::addRow("a folder") << "folder" << 75 << QByteArray();
        QTest::addRow("larger than the limit") << "large" << 7 << QByteArray();
        QTest::addRow("missing") << "missing" << 76 << QByteArray();
    }

    void readRegularFileRefusesWhatIsNoPlainFile()
    {
        QFETCH(QString, what);
        QFETCH(int, failure);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(what);
        if (what == QLatin1String("file") || what == QLatin1String("large")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(what == QLatin1String("file") ? QByteArray("[Autorun]\r\n") : QByteArray(2048, 'x'));
        }
        if (what == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (what == QLatin1String("folder"))
            QVERIFY(QDir(dir.path()).mkdir(what));
        QByteArray read("untouched");
        QCOMPARE(readRegularFile(path, 1024, read).number, failure);
        QCOMPARE(read, failure ? QByteArray("untouched") : bytes);
    }

    void fileAttributesReadTheOwnersWriteBit()
    {
        QTemporaryDir dir;
        touch(dir.filePath("ro.txt"), 0444);
        touch(dir.filePath(".rw"), 0600);
        QCOMPARE(fileAttributes(dir.filePath("ro.txt")), Attr::ReadOnly);
        QCOMPARE(fileAttributes(dir.filePath(".rw")), Attr::Hidden);
        QCOMPARE(fileAttributes(dir.path()) & Attr::Directory, Attr::Directory);
        QCOMPARE(fileAttributes(dir.filePath("none")), -1);
    }

    void failuresCarryTheirNumbers_data()
    {
        QTest::addColumn<int>("err");
        QTest::addColumn<int>("number");
        QTest::addRow("not found") << ENOENT << 76;
        QTest::addRow("denied") << EACCES << 70;
        QTest::addRow("read-only file system") << EROFS << 70;
        QTest::addRow("disk full") << ENOSPC << 61;
        QTest::addRow("no medium") << ENOMEDIUM << 68;
        QTest::addRow("bad file number") << EBADF << 52;
        QTest::addRow("anything else") << EINVAL << 75;
    }

    void failuresCarryTheirNumbers()
    {
        QFETCH(int, err);
        QFETCH(int, number);
        const Failure failure = failureFromErrno(err);
        QCOMPARE(failure.number, number);
        QVERIFY(!failure.description.isEmpty());
        QVERIFY(!failureFromErrno(0).isFailure());
    }

    void hostPaths_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("form");
        QTest::addRow("root") << "/"
                              << "/";
        QTest::addRow("root twice") << "//"
                                    << "/";
        QTest::addRow("trailing") << "/srv/cd/"
                                  << "/srv/cd";
        QTest::addRow("dots") << "/srv/./cd/x/.."
                              << "/srv/cd";
        QTest::addRow("relative") << "cd"
                                  << "/srv/cd";
    }

    void hostPaths()
    {
        QFETCH(QString, typed);
        QFETCH(QString, form);
        QCOMPARE(HostPaths::absoluteFolder(typed, QStringLiteral("/srv")), form);
        QVERIFY(HostPaths::isWithin(form, QStringLiteral("/")));
    }

    void withinComparesWholeComponents()
    {
        QVERIFY(HostPaths::isWithin("/data/cd", "/data/cd"));
        QVERIFY(HostPaths::isWithin("/data/cd/x", "/data/cd"));
        QVERIFY(!HostPaths::isWithin("/data/cdrom", "/data/cd"));
        QCOMPARE(HostPaths::driveOf("/"), QStringLiteral("/"));
    }
};

QTEST_MAIN(SystemTest)
#include "test_system.moc"
