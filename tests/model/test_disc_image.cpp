/*
 * Checks the disc-image model with fixed cases: typed volume labels, labels and image paths
 * proposed from a root folder, xorriso progress lines, verification of a real image's Autorun.inf
 * targets against its Joliet tree, and the places an image may be written. Each data function
 * feeds rows to the test of the same name, which reads them back through QFETCH. The image-reading
 * test builds its image with xorriso and is skipped when xorriso cannot be found.
 */
#include "model/DiscImage.h"
#include "support/Files.h"
#include "system/JolietImage.h"
#include "system/Xorriso.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class DiscImageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void labelsAsTheTwoTreesHoldThem_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("iso9660");
        QTest::addColumn<QString>("joliet");
        QTest::addColumn<bool>("refused");
        QTest::addRow("as typed") << "MYDISC_1"
                                  << "MYDISC_1"
                                  << "MYDISC_1" << false;
        QTest::addRow("small letters and a blank") << "my disc"
                                                   << "MY_DISC"
                                                   << "MY_DISC" << false;
        // With 32 typed characters, the ISO 9660 form keeps all 32 but Joliet keeps only 16, and
        // the label is not refused; with 33, ISO 9660 is cut to 32 and the label is refused.
        QTest::addRow("32 characters, Joliet's 16")
            << QString(32, u'A') << QString(32, u'A') << QString(16, u'A') << false;
        QTest::addRow("33 characters") << QString(33, u'A') << QString(32, u'A') << QString(16, u'A') << true;
        // Each of the four Japanese characters becomes one underscore in both trees, and the label
        // is refused.
        QTest::addRow("Japanese") << "ディスク"
                                  << "____"
                                  << "____" << true;
        // Two blanks become two underscores, and a label of blanks alone is refused.
        QTest::addRow("blank only") << "  "
                                    << "__"
                                    << "__" << true;
    }

    void labelsAsTheTwoTreesHoldThem()
    {
        QFETCH(QString, typed);
        QFETCH(QString, iso9660);
        QFETCH(QString, joliet);
        QFETCH(bool, refused);
        const VolumeLabel label = volumeLabelFor(typed);
        QCOMPARE(label.iso9660, iso9660);
        QCOMPARE(label.joliet, joliet);
        // Only whether a refusal exists is compared, never its wording.
        QCOMPARE(!label.refusal.isEmpty(), refused);
    }

    void theProposalsFollowTheRootFolder()
    {
        QCOMPARE(proposedLabel("/srv/my disc"), QStringLiteral("MY_DISC"));
        // A root whose name gives only underscores, as the Japanese row does, proposes CDROM
        // instead.
        QCOMPARE(proposedLabel("/srv/ディスク"), QStringLiteral("CDROM"));
        // The proposed image sits beside the root, with .iso added and the blank kept.
        QCOMPARE(proposedImagePath("/srv/my disc"), QStringLiteral("/srv/my disc.iso"));
    }

    void xorrisosProgressIsRead()
    {
        // Renders a parsed line as the percent and the speed joined by a blank, or as "none" when
        // the line gives no write progress.
        const auto read = [](const char* line) {
            const std::optional<sys::Xorriso::WriteProgress> p = sys::Xorriso::writeProgressOf(QString::fromUtf8(line));
            return p ? QStringLiteral("%1 %2").arg(p->percent).arg(p->speed) : QStringLiteral("none");
        };
        // Without a speed column the speed is empty, which leaves the trailing blank.
        QCOMPARE(read("xorriso : UPDATE : Writing:      49152s   33.5%   fifo 100%  buf  50%"),
                 QStringLiteral("33.5 "));
        // A line that begins with "I:1:" is still read.
        QCOMPARE(read("I:1: xorriso : UPDATE : Writing:  45440s  11.1%  fifo 100%  buf  50%  54.1xD"),
                 QStringLiteral("11.1 54.1xD"));
        // QString::arg prints 1.0 as "1", and the trailing blank is not part of the speed.
        QCOMPARE(read("xorriso : UPDATE : Writing:  2048s  1.0%  fifo  12%  buf   0%   4.0xC "),
                 QStringLiteral("1 4.0xC"));
        QCOMPARE(read("xorriso : UPDATE :       2 files added in 1 seconds"), QStringLiteral("none"));
    }

    // Read from an image xorriso made: what its own Autorun.inf names and the tree lacks, or
    // holds as another kind, is named; what it holds in another letter case is found.
    void whatTheImageLacksIsNamed()
    {
        if (QStandardPaths::findExecutable("xorriso").isEmpty())
            QSKIP("xorriso is not installed");
        QTemporaryDir dir;
        const QString root = dir.filePath("root");
        writeFile(
            root + "/AUTORUN.INF",
            "[autorun]\r\nopen=Setup.exe\r\nicon=Missing.ico\r\nshell\\a=A\r\nshell\\a\\command=Notepad readme.txt\r\n"
            "shell\\b=B\r\nshell\\b\\command=Explorer \\Doc\\\r\n");
        writeFile(root + "/SETUP.EXE", "x");
        writeFile(root + "/ReadMe.TXT", "y");
        writeFile(root + "/Doc", "a file, not a folder");
        const QString image = dir.filePath("image.iso");
        QProcess xorriso;
        // Maps the root to / in a new image that has a Joliet tree, and writes it with -commit.
        xorriso.start("xorriso",
                      {"-local_charset", "UTF-8", "-outdev", image, "-joliet", "on", "-map", root, "/", "-commit"});
        QVERIFY(xorriso.waitForFinished(60000) && xorriso.exitCode() == 0);

        QFile file(image);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString why;
        const std::optional<sys::JolietImage> tree = sys::JolietImage::open(file.handle(), why);
        QVERIFY2(tree, qPrintable(why));
        const ImageVerification verification = verifyImage(*tree, ReadBackFrom::Image);
        QVERIFY(verification.autorunFound);
        // The bytes read back must equal the written file exactly, CRLF line ends included.
        QCOMPARE(verification.autorunBytes, contents(root + "/AUTORUN.INF"));
        QCOMPARE(verification.unverified,
                 QStringList({"/Missing.ico がイメージにありません。", "/Doc がイメージでは別の種類になっています。"}));
        QCOMPARE(verification.targetsVerified, 2); // Setup.exe and readme.txt, in other letter case
        // Read back from a disc burnt, the messages name the disc.
        QCOMPARE(verifyImage(*tree, ReadBackFrom::Disc).unverified,
                 QStringList({"/Missing.ico がディスクにありません。", "/Doc がディスクでは別の種類になっています。"}));
    }

    // The places an image may go, for the window and the command line alike.
    void imagePlaces_data()
    {
        QTest::addColumn<QString>("image"); // below the temporary folder, which holds "root"
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QString>("refusal"); // <dir> is the temporary folder
        // The verdicts are stored as ints so that the rows can hold them.
        const int Free = int(ImagePlace::Verdict::Free);
        const int Taken = int(ImagePlace::Verdict::Taken);
        const int Refused = int(ImagePlace::Verdict::Refused);
        QTest::addRow("beside the root") << "disc.iso" << Free << "";
        // An existing file and a dangling link are both Taken, without a refusal.
        QTest::addRow("an existing file") << "existing.iso" << Taken << "";
        QTest::addRow("a dangling link") << "dangling.iso" << Taken << "";
        QTest::addRow("a folder") << "folder" << Refused << "「<dir>/folder」はフォルダです。";
        QTest::addRow("a pipe")
            << "pipe" << Refused
            << "「<dir>/pipe」はパイプや装置などの特別なファイルです。ディスクイメージは普通のファイルに作ります。";
        QTest::addRow("/dev/null")
            << "/dev/null" << Refused
            << "「/dev/null」はパイプや装置などの特別なファイルです。ディスクイメージは普通のファイルに作ります。";
        const QString inside =
            "イメージファイルはルートフォルダの外に置いて下さい。中に置くと、イメージが自分自身を含んでしまいます。";
        QTest::addRow("inside the root") << "root/disc.iso" << Refused << inside;
        // The link is followed, so an image under it still lands inside the root.
        QTest::addRow("inside the root through a link") << "link to root/disc.iso" << Refused << inside;
        QTest::addRow("in no folder") << "none/disc.iso" << Refused
                                      << "イメージを置くフォルダ「<dir>/none」がありません。";
        QTest::addRow("empty") << "" << Refused << "イメージファイルを指定して下さい。";
    }

    void imagePlaces()
    {
        QFETCH(QString, image);
        QFETCH(int, verdict);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("root")) && QDir().mkpath(dir.filePath("folder")));
        writeFile(dir.filePath("existing.iso"), "keep");
        QVERIFY(QFile::link(dir.filePath("nowhere"), dir.filePath("dangling.iso")));
        QVERIFY(QFile::link(dir.filePath("root"), dir.filePath("link to root")));
        // Makes the special file that the pipe row expects.
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0644), 0);
        // Absolute paths and the empty string are used as given; every other path is taken under
        // the temporary folder.
        const QString path = image.isEmpty() || image.startsWith(u'/') ? image : dir.filePath(image);
        const ImagePlace place = imagePlaceFor(QFile::encodeName(path), QFile::encodeName(dir.filePath("root")));
        QCOMPARE(int(place.verdict), verdict);
        // Swaps the <dir> placeholder for the actual temporary folder.
        QCOMPARE(place.refusal, QString(refusal).replace("<dir>", dir.path()));
        // Judging a place must never write to or truncate a file already there.
        QCOMPARE(contents(dir.filePath("existing.iso")), QByteArray("keep"));
    }
};

QTEST_MAIN(DiscImageTest)
#include "test_disc_image.moc"
