#include "model/ImageJob.h"
#include "support/DiscFiles.h"
#include "support/Files.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using Phase = JobProgress::Phase;
using Status = ImageOutcome::Status;

namespace {

const QByteArray PlainAutorun = "[autorun]\r\nopen=Setup.exe\r\nicon=Setup.exe\r\n";

// A root with Setup.exe and an Autorun.inf naming it, beside which the image goes.
struct Disc {
    QTemporaryDir dir;
    QString root = dir.filePath("disc");
    QString image = dir.filePath("disc.iso");

    explicit Disc(const QByteArray& autorun = PlainAutorun, qint64 sparseBytes = 0)
    {
        writeFile(root + "/Setup.exe", QByteArray(5000, 'x'));
        writeFile(root + "/Autorun.inf", autorun);
        if (sparseBytes > 0) {
            QFile large(root + "/large.bin");
            if (large.open(QIODevice::WriteOnly))
                large.resize(sparseBytes);
        }
    }

    ImageRequest request(bool checkFirst = false) const
    {
        return {QFile::encodeName(root), QFile::encodeName(image), volumeLabelFor("DISC"), false, checkFirst, false};
    }

    // What the image's folder holds besides the root.
    QStringList beside() const
    {
        QStringList names = namesIn(dir.path());
        names.removeAll("disc");
        return names;
    }
};

// Calls what at the first report of phase (with some of the image written, for Make).
void atPhase(Job& job, Phase phase, std::function<void()> what)
{
    atFirstProgress(
        job,
        [phase](const JobProgress& progress) {
            return progress.phase == phase && (phase != Phase::Make || progress.percent > 0);
        },
        std::move(what));
}

} // namespace

class ImageJobTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("xorriso").isEmpty())
            QSKIP("xorriso is not installed");
    }

    // The image is verified from its own Autorun.inf and Joliet tree, names found in any
    // letter case as Windows finds them.
    void theImageIsVerifiedFromItsOwnTree_data()
    {
        QTest::addColumn<QByteArray>("autorun");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("unverified");
        QTest::addRow("as written") << PlainAutorun << int(Status::Verified) << "";
        QTest::addRow("capitals, as most discs are")
            << QByteArray("[AUTORUN]\r\nOPEN=SETUP.EXE\r\nICON=SETUP.EXE,1\r\n") << int(Status::Verified) << "";
        QTest::addRow("a target missing") << QByteArray("[autorun]\r\nopen=Missing.exe\r\n") << int(Status::NotVerified)
                                          << "/Missing.exe がイメージにありません。";
        // One name to Windows, which a Joliet tree cannot hold; not the folder Doc.
        QTest::addRow("a slash in a target's name")
            << QByteArray("[autorun]\r\nopen=Doc/Setup.exe\r\n") << int(Status::NotVerified)
            << "/Doc/Setup.exe がイメージにありません。";
    }

    void theImageIsVerifiedFromItsOwnTree()
    {
        QFETCH(QByteArray, autorun);
        QFETCH(int, status);
        QFETCH(QString, unverified);
        Disc disc(autorun);
        writeFile(disc.root + "/Doc/Setup.exe", "x"); // what "Doc/Setup.exe" would find on Linux
        ImageJob job(disc.request());
        job.run();
        const ImageOutcome& outcome = job.outcome();
        QCOMPARE(int(outcome.status), status);
        QCOMPARE(outcome.unverified.join(u'\n'), unverified);
        QCOMPARE(disc.beside(), QStringList{"disc.iso"}); // made, and nothing else left
        QCOMPARE(outcome.size, QFileInfo(disc.image).size());
        QVERIFY(discHolds(disc.image, {"autorun.inf"}));
    }

    // Stopped in any phase, by however many cancels, the job leaves nothing; a cancel after
    // the end changes nothing.
    void aCancelInAnyPhaseLeavesNothing_data()
    {
        QTest::addColumn<int>("phase");
        QTest::addRow("check") << int(Phase::Check);
        QTest::addRow("make") << int(Phase::Make);
        QTest::addRow("verify") << int(Phase::Verify);
        QTest::addRow("put in place") << int(Phase::PutInPlace);
    }

    void aCancelInAnyPhaseLeavesNothing()
    {
        QFETCH(int, phase);
        Disc disc(PlainAutorun, qint64(300) << 20);
        ImageJob job(disc.request(true));
        atPhase(job, Phase(phase), [&job] {
            job.requestCancel();
            job.requestCancel();
        });
        job.run();
        QCOMPARE(int(job.outcome().status), int(Status::Cancelled));
        QCOMPARE(disc.beside(), QStringList());
        job.requestCancel();
        QVERIFY(job.isFinished());
    }

    void aCancelAfterTheEndChangesNothing()
    {
        Disc disc;
        ImageJob job(disc.request());
        job.run();
        job.requestCancel();
        QCOMPARE(int(job.outcome().status), int(Status::Verified));
        QCOMPARE(disc.beside(), QStringList{"disc.iso"});
    }

    // The root's Autorun.inf changed after the making began: the image would hold another
    // file than the one checked, so none is made.
    void anAutorunReplacedWhileMakingFailsTheImage()
    {
        Disc disc("[autorun]\r\nopen=x.exe\r\n");
        ImageJob job(disc.request());
        bool replaced = false;
        QObject::connect(&job, &Job::progressed, [&](const JobProgress& progress) {
            if (progress.phase == Phase::Make && !replaced) {
                replaced = true;
                writeFile(disc.root + "/Autorun.inf.new", "[autorun]\r\nopen=Setup.exe\r\n");
                QVERIFY(::rename(QFile::encodeName(disc.root + "/Autorun.inf.new").constData(),
                                 QFile::encodeName(disc.root + "/Autorun.inf").constData())
                        == 0);
            }
        });
        job.run();
        QVERIFY(replaced);
        QCOMPARE(int(job.outcome().status), int(Status::Failed));
        QCOMPARE(job.outcome().message,
                 QStringLiteral("作成中にルートフォルダの Autorun.inf が変わりました。イメージは作りませんでした。"));
        QCOMPARE(disc.beside(), QStringList());
    }

    // Two runs to one image: the one that finishes first keeps its image whole, the other says
    // that the name was taken meanwhile and leaves nothing.
    void twoRunsToOneImageKeepTheFirst()
    {
        Disc disc;
        ImageJob first(disc.request());
        ImageJob second(disc.request());
        atPhase(first, Phase::Verify, [&second] { second.run(); });
        first.run();
        QCOMPARE(int(second.outcome().status), int(Status::Verified));
        QCOMPARE(int(first.outcome().status), int(Status::Failed));
        QCOMPARE(
            first.outcome().message,
            QStringLiteral("作っている間に「%1」が別に作られていました。置き換えずに中止しました。").arg(disc.image));
        QCOMPARE(disc.beside(), QStringList{"disc.iso"});
        QCOMPARE(QFileInfo(disc.image).size(), second.outcome().size);
        QVERIFY(discHolds(disc.image, {"Setup.exe"}));
    }

    // The image's folder moved away while the image is made: nothing is put anywhere.
    void theImagesFolderMovedWhileMakingLeavesNothing()
    {
        Disc disc;
        const QString out = disc.dir.filePath("out");
        const QString moved = disc.dir.filePath("moved");
        QVERIFY(QDir().mkpath(out));
        ImageRequest request = disc.request();
        request.image = QFile::encodeName(out + "/disc.iso");
        ImageJob job(request);
        bool movedAway = false;
        QObject::connect(&job, &Job::progressed, [&](const JobProgress& progress) {
            if (progress.phase == Phase::Make && !movedAway)
                movedAway = QDir().rename(out, moved);
        });
        job.run();
        QVERIFY(movedAway);
        QCOMPARE(int(job.outcome().status), int(Status::Failed));
        QCOMPARE(
            job.outcome().message,
            QStringLiteral("作成中にイメージを置くフォルダ「%1」が見つからなくなりました。イメージは作りませんでした。")
                .arg(out));
        QCOMPARE(namesIn(moved), QStringList());
    }

    // Paths that once went wrong: a root given through a link, an image under /dev, and a root
    // that is gone before the start.
    void pathsThatWentWrong()
    {
        Disc disc;
        const QString link = disc.dir.filePath("link to disc");
        QVERIFY(QFile::link(disc.root, link));
        ImageRequest throughLink = disc.request();
        throughLink.root = QFile::encodeName(link);
        ImageJob linked(throughLink);
        linked.run();
        QCOMPARE(int(linked.outcome().status), int(Status::Verified));
        QVERIFY(QFile::remove(disc.image));

        if (QFileInfo("/dev/shm").isDir() && QFileInfo("/dev/shm").isWritable()) {
            QTemporaryDir shm("/dev/shm/pkr-image-test-XXXXXX");
            ImageRequest underDev = disc.request();
            underDev.image = QFile::encodeName(shm.filePath("disc.iso"));
            ImageJob job(underDev);
            job.run();
            QCOMPARE(int(job.outcome().status), int(Status::Verified));
        }

        ImageRequest gone = disc.request();
        gone.root = QFile::encodeName(disc.dir.filePath("no such folder"));
        ImageJob none(gone);
        none.run();
        QCOMPARE(int(none.outcome().status), int(Status::Failed));
        QCOMPARE(none.outcome().message,
                 QStringLiteral("ルートフォルダ「%1」が見つかりません。").arg(disc.dir.filePath("no such folder")));
        QCOMPARE(disc.beside(), QStringList{"link to disc"});
    }
};

QTEST_GUILESS_MAIN(ImageJobTest)
#include "test_image_job.moc"
