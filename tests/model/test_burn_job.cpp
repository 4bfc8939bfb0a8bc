/*
 * Runs BurnJob end to end against xorriso, using its stdio: pseudo-drive so that the disc is a
 * plain file in a temporary directory. The Burn fixture lays out a root folder and builds the
 * BurnRequest. Where a file cannot act as an optical medium, saidToHold gives the job a fixed
 * DiscMedium in place of asking the drive. Refusals must leave the drive's file and the directory
 * untouched, and finished burns are checked by reading the image back. Cancels are injected
 * through atFirstProgress at the first progress report of a chosen phase.
 */
#include "model/BurnJob.h"
#include "support/DiscFiles.h"
#include "support/Files.h"
#include "system/DeviceLock.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using Phase = JobProgress::Phase;
using Status = BurnOutcome::Status;

namespace {

// 11 + 16 + 16 = 43 bytes, which the small CD-R row adds to the size of the files to burn.
const QByteArray PlainAutorun = "[autorun]\r\nopen=Setup.exe\r\nicon=Setup.exe\r\n";

// A root with Setup.exe and an Autorun.inf naming it, and beside it the file of a pseudo-drive
// that holds nothing yet.
struct Burn {
    // Members are initialized in declaration order, so dir must come before root and disc, which
    // take their paths from it.
    QTemporaryDir dir;
    QString root = dir.filePath("root");
    QString disc = dir.filePath("disc.img");
    // The "stdio:" prefix makes xorriso treat the path as a pseudo-drive backed by that file.
    QString device = "stdio:" + disc;
    BurnOptions options;
    bool checkFirst = false;
    // What the drive is said to hold, where xorriso's pseudo-drive cannot hold it.
    std::optional<DiscMedium> saidToHold;

    explicit Burn(const QByteArray& autorun = PlainAutorun)
    {
        writeFile(root + "/Setup.exe", QByteArray(5000, 'x'));
        writeFile(root + "/Autorun.inf", autorun);
        options.label = volumeLabelFor("DISC");
    }

    BurnJob job() const
    {
        // With checkFirst the job runs a check phase first; the small CD-R row shows it summing
        // the sizes of the files before anything is written.
        BurnRequest request{QFile::encodeName(root), device, options, checkFirst};
        if (!saidToHold)
            return BurnJob(request);
        // Copies the medium into the lambda, clears failure to report a successful read, and
        // ignores the device and the cancel token.
        return BurnJob(request, [medium = *saidToHold](const QString&, QString& failure, const sys::CancelToken&) {
            failure.clear();
            return medium;
        });
    }

    // The file holds a disc already, and the user agreed to erase that one.
    void holdOldDiscAgreedToErase()
    {
        writeOldDisc(disc, dir.filePath("old"));
        options.eraseAllowed = true;
        // Records the medium the drive holds now, so the job finds the same disc it was allowed to
        // erase.
        options.eraseAgreedFor = medium(device);
    }

    // A file of size bytes in the root, taking no room.
    void addSparseFile(const QString& name, qint64 size)
    {
        QFile file(root + u'/' + name);
        // resize grows the new file without writing any bytes to it.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(size));
    }

    static DiscMedium medium(const QString& device)
    {
        QString failure;
        const DiscMedium held = mediumIn(device, failure);
        // QVERIFY2 returns from the function it sits in. Wrapping it in a lambda called at once
        // keeps that return out of medium, which must return a value.
        [&] { QVERIFY2(failure.isEmpty(), qPrintable(failure)); }();
        return held;
    }
};

// A medium in an optical drive, as xorriso would tell it.
DiscMedium opticalMedium(DiscMedium::State state, const QString& profile, qint64 freeBytes)
{
    DiscMedium medium;
    medium.state = state;
    medium.profile = profile;
    medium.freeBytes = freeBytes;
    return medium;
}

// text is expected, where "<bytes>" stands for a number in digit groups and "<any>" for anything.
bool matches(const QString& text, const QString& expected)
{
    // Escapes the expected text first, then swaps the escaped markers for patterns. "<bytes>"
    // demands digit groups, so it matches "1,048,576" but not "1048576". The whole text must
    // match, since the pattern is anchored.
    QString pattern = QRegularExpression::escape(expected);
    pattern.replace(QRegularExpression::escape("<bytes>"), R"(\d{1,3}(,\d{3})*)");
    pattern.replace(QRegularExpression::escape("<any>"), ".*");
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}

// Whether the job was seen writing: a report of the burn with some of it written.
std::shared_ptr<bool> watchWriting(Job& job)
{
    // Shared so that the test still reads the flag after run. Once set, the flag never goes back
    // to false.
    auto writing = std::make_shared<bool>(false);
    QObject::connect(&job, &Job::progressed, [writing](const JobProgress& progress) {
        *writing = *writing || (progress.phase == Phase::Burn && progress.percent > 0);
    });
    return writing;
}

} // namespace

class BurnJobTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Every slot needs the real xorriso, so the whole test case is skipped without it.
        if (QStandardPaths::findExecutable("xorriso").isEmpty())
            QSKIP("xorriso is not installed");
    }

    // Refused before anything is written: the drive's file is as it was, and nothing is left
    // beside it.
    void refusals_data()
    {
        QTest::addColumn<QString>("drive");
        QTest::addColumn<QString>("message"); // "<device>" is the drive's
        QTest::addColumn<QString>("medium");
        QTest::addRow("no disc in the drive") << "absent"
                                              << "「<device>」: ドライブにディスクがありません。書き込みませんでした。"
                                              << "ディスクがありません";
        QTest::addRow("a closed CD-R")
            << "closed CD-R"
            << "「<device>」: ディスク（CD-R）は閉じられていて、追記できません。書き込みませんでした。"
            << "CD-R 閉じられています";
        QTest::addRow("a CD-R smaller than the files checked")
            << "small CD-R"
            << "ディスクの空き（1,048,576 バイト）より、書き込むファイルの合計（2,005,043 バイト）が大きいため、"
               "書き込みませんでした。"
            << "CD-R 空き 1 MB";
        QTest::addRow("a file system smaller than the tree, as xorriso finds")
            << "full file system"
            << "ディスクの空き（<bytes> バイト）より、書き込むもの（<bytes> バイト）が大きいため、書き込みませんでした。"
            << "ファイル 空き <any>";
        QTest::addRow("a disc with data, not agreed to erase")
            << "old disc"
            << "「<device>」のディスク（ファイル）にはデータ（ボリューム「OLDDISC」）が書き込まれています。"
               "消してよいと確かめられていないため、書き込みませんでした。"
            << "ファイル 書き込み済み";
        QTest::addRow("another disc than the one agreed to erase")
            << "another disc"
            << "「<device>」のディスクが、消してよいと確かめたときのものと違います。書き込みませんでした。"
            << "ファイル 書き込み済み";
        QTest::addRow("a test write the drive cannot simulate")
            << "DVD+R test write"
            << "DVD+R ではドライブがテスト書き込みを受け付けません（CD-R/RW と DVD-R/RW だけです）。"
            << "DVD+R 空き 4,700 MB";
        // The expected medium is empty: the drive was not asked what it holds.
        QTest::addRow("a drive another burn holds") << "busy"
                                                    << "ドライブ「<device>」は別の書き込みに使われています。"
                                                    << "";
    }

    void refusals()
    {
        QFETCH(QString, drive);
        QFETCH(QString, message);
        QFETCH(QString, medium);
        Burn burn;
        using State = DiscMedium::State;
        // Declared in the slot so that, in the busy row, the lock is held all through job.run.
        sys::DeviceLock otherBurn;
        if (drive == "absent") {
            burn.saidToHold = opticalMedium(State::Absent, {}, 0);
        } else if (drive == "closed CD-R") {
            burn.saidToHold = opticalMedium(State::Closed, "CD-R", 0);
        } else if (drive == "small CD-R") {
            // There are 1,048,576 free bytes against 2,000,000 + 5000 + 43 = 2,005,043 bytes of
            // files. Only with checkFirst does the job compare these before burning.
            burn.saidToHold = opticalMedium(State::Blank, "CD-R", 1'048'576);
            burn.checkFirst = true;
            writeFile(burn.root + "/large.bin", QByteArray(2'000'000, 'x'));
        } else if (drive == "full file system") {
            // Files that take no room, adding up to more than the file system holding the
            // drive's file has free; each under the 4 GiB a file of ISO 9660 may have.
            const qint64 each = qint64(3900) << 20;
            // Each file is 3900 MiB = 4,089,446,400 bytes. With 10,000,000,000 free bytes this
            // gives 2 + 2 = 4 files, 16,357,785,600 bytes in all, so xorriso runs short of space.
            const qint64 files = QStorageInfo(burn.dir.path()).bytesFree() / each + 2;
            for (qint64 i = 0; i < files; ++i)
                burn.addSparseFile(QStringLiteral("large%1.bin").arg(i), each);
        } else if (drive == "old disc") {
            // The old disc is written, but erasing is never allowed.
            writeOldDisc(burn.disc, burn.dir.filePath("old"));
        } else if (drive == "another disc") {
            const QString asked = burn.dir.filePath("asked.img");
            writeOldDisc(asked, burn.dir.filePath("asked"), "ASKEDDISC");
            writeOldDisc(burn.disc, burn.dir.filePath("old"));
            burn.options.eraseAllowed = true;
            // Erasing is agreed to for a different image's medium, so the disc in the drive does
            // not match it.
            burn.options.eraseAgreedFor = Burn::medium("stdio:" + asked);
        } else if (drive == "DVD+R test write") {
            burn.saidToHold = opticalMedium(State::Blank, "DVD+R", 4'700'000'000);
            // A test write is asked on DVD+R, which the job must refuse.
            burn.options.testWrite = true;
        } else if (drive == "busy") {
            QCOMPARE(otherBurn.take(burn.disc, true), sys::DeviceLock::Result::Taken);
        }
        // Snapshots taken before the run, to show that nothing was written and nothing was left
        // beside the drive's file.
        const QByteArray before = contents(burn.disc);
        const QStringList namesBefore = namesIn(burn.dir.path());

        BurnJob job = burn.job();
        const std::shared_ptr<bool> writing = watchWriting(job);
        job.run();
        const BurnOutcome& outcome = job.outcome();
        QCOMPARE(int(outcome.status), int(Status::Failed));
        // replace works on the fetched copy, putting the device path into the expected message.
        QVERIFY2(matches(outcome.message, message.replace("<device>", burn.device)), qPrintable(outcome.message));
        QVERIFY2(matches(outcome.medium, medium), qPrintable(outcome.medium));
        QVERIFY(!outcome.mayBeUnusable);
        QVERIFY(!outcome.formerDataMayBeLost);
        // No Burn progress above 0% may have been reported.
        QVERIFY(!*writing);
        QCOMPARE(contents(burn.disc), before);
        QCOMPARE(namesIn(burn.dir.path()), namesBefore);
    }

    // Burnt to its end: the outcome says what the disc holds, read back from the disc itself.
    void outcomes_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("unverified");
        QTest::addColumn<int>("targetsVerified");
        QTest::addRow("burnt and read back") << "burn" << int(Status::Verified) << "" << 1;
        QTest::addRow("burnt, not read back as asked") << "without verifying" << int(Status::Burnt) << "" << 0;
        QTest::addRow("a test write") << "test write" << int(Status::Simulated) << "" << 0;
        QTest::addRow("over a disc the user agreed to erase") << "over old disc" << int(Status::Verified) << "" << 1;
        QTest::addRow("a target missing from the disc")
            << "target missing" << int(Status::NotVerified) << "/Missing.exe がディスクにありません。" << 0;
        QTest::addRow("the root's Autorun.inf replaced as the burn starts")
            << "autorun replaced" << int(Status::NotVerified)
            << "ディスクの Autorun.inf が、書き込み始めたときのルートフォルダのものと違います。" << 1;
        QTest::addRow("the disc spoilt before it is read back")
            << "spoilt" << int(Status::NotVerified) << "ディスクのデータが、書き込んだときの MD5 と合いません。" << 1;
    }

    void outcomes()
    {
        QFETCH(QString, how);
        QFETCH(int, status);
        QFETCH(QString, unverified);
        QFETCH(int, targetsVerified);
        // This autorun names a file that is not in the root, so reading the disc back cannot find
        // its target.
        Burn burn(how == "target missing" ? QByteArray("[autorun]\r\nopen=Missing.exe\r\n") : PlainAutorun);
        burn.options.verify = how != "without verifying";
        burn.options.testWrite = how == "test write";
        if (how == "over old disc")
            burn.holdOldDiscAgreedToErase();
        BurnJob job = burn.job();
        if (how == "autorun replaced") {
            atFirstProgress(
                job, [](const JobProgress& progress) { return progress.phase == Phase::Burn; },
                [&burn] {
                    writeFile(burn.root + "/Autorun.inf.new", "[autorun]\r\nopen=Setup.exe\r\n");
                    // rename swaps the new file in under the old name in one step, so Autorun.inf
                    // is never missing from the root meanwhile.
                    QCOMPARE(::rename(QFile::encodeName(burn.root + "/Autorun.inf.new").constData(),
                                      QFile::encodeName(burn.root + "/Autorun.inf").constData()),
                             0);
                });
        }
        if (how == "spoilt") {
            // Setup.exe's bytes on the disc changed: its tree reads as before, its MD5 does not.
            atFirstProgress(
                job, [](const JobProgress& progress) { return progress.phase == Phase::Verify; },
                [&burn] {
                    QFile disc(burn.disc);
                    QVERIFY(disc.open(QIODevice::ReadWrite));
                    // Finds Setup.exe's 5000 'x' bytes in the image and overwrites the first of
                    // them with 'y'; at > 0 proves the bytes were found.
                    const qsizetype at = disc.readAll().indexOf(QByteArray(5000, 'x'));
                    QVERIFY(at > 0);
                    QVERIFY(disc.seek(at) && disc.write("y") == 1);
                });
        }
        job.run();
        const BurnOutcome& outcome = job.outcome();
        QCOMPARE(int(outcome.status), status);
        // Each reason the disc was not verified is one line.
        QCOMPARE(outcome.unverified.join(u'\n'), unverified);
        QCOMPARE(outcome.targetsVerified, targetsVerified);
        QVERIFY2(outcome.message.isEmpty(), qPrintable(outcome.message));
        QVERIFY(outcome.warnings.isEmpty());
        QVERIFY(!outcome.mayBeUnusable);
        QVERIFY(!outcome.formerDataMayBeLost);
        // The medium summary is read before the burn: a blank file reports its free space, the old
        // disc reports written data.
        QVERIFY2(outcome.medium.startsWith(how == "over old disc" ? QStringLiteral("ファイル 書き込み済み")
                                                                   : QStringLiteral("ファイル 空き ")),
                 qPrintable(outcome.medium));
        if (Status(status) == Status::Simulated) {
            // A test write leaves no image behind, so only the root folder remains in the
            // directory.
            QCOMPARE(namesIn(burn.dir.path()), QStringList{"root"}); // nothing written, nothing left
            return;
        }
        // More than Setup.exe's 5000 bytes went out, and no more than the image file now holds.
        QVERIFY(outcome.bytesWritten > 5000);
        QVERIFY(outcome.bytesWritten <= QFileInfo(burn.disc).size());
        QVERIFY(discHolds(burn.disc, {"Autorun.inf"}));
        QVERIFY(discHolds(burn.disc, {"Setup.exe"}));
        // Nothing of the erased disc survives in the new image.
        QVERIFY(!discHolds(burn.disc, {"old.txt"}));
    }

    // Stopped in any phase, however many times: the outcome says what the disc may have
    // suffered. Once the write is through, only the reading back stops, and the disc is burnt.
    void aCancelInAnyPhase_data()
    {
        QTest::addColumn<int>("phase");
        QTest::addColumn<bool>("whileWriting"); // for the burn: once some is written, else before
        QTest::addColumn<bool>("heldData");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("formerDataMayBeLost");
        const int burn = int(Phase::Burn);
        QTest::addRow("check") << int(Phase::Check) << false << false << int(Status::Cancelled) << false;
        QTest::addRow("burn, before xorriso writes") << burn << false << false << int(Status::Cancelled) << false;
        QTest::addRow("burn, while xorriso writes") << burn << true << false << int(Status::Cancelled) << false;
        QTest::addRow("burn, on a disc that held data") << burn << true << true << int(Status::Cancelled) << true;
        QTest::addRow("verify") << int(Phase::Verify) << false << false << int(Status::NotVerified) << false;
    }

    void aCancelInAnyPhase()
    {
        QFETCH(int, phase);
        QFETCH(bool, whileWriting);
        QFETCH(bool, heldData);
        QFETCH(int, status);
        QFETCH(bool, formerDataMayBeLost);
        Burn burn;
        // checkFirst is needed so that a Check phase runs and can be cancelled.
        burn.checkFirst = true;
        if (heldData)
            burn.holdOldDiscAgreedToErase();
        if (Phase(phase) == Phase::Burn)
            burn.addSparseFile("large.bin", qint64(2) << 30); // long enough a write to be stopped
        BurnJob job = burn.job();
        const std::shared_ptr<bool> writing = watchWriting(job);
        atFirstProgress(
            job,
            [=](const JobProgress& progress) {
                // Fires on the chosen phase; for whileWriting it waits for a report showing some
                // percent written.
                return progress.phase == Phase(phase) && (!whileWriting || progress.percent > 0);
            },
            [&job] {
                // Cancelling twice shows that a repeated request changes nothing.
                job.requestCancel();
                job.requestCancel();
            });
        job.run();
        const BurnOutcome& outcome = job.outcome();
        QVERIFY(job.isFinished());
        QCOMPARE(int(outcome.status), status);
        // Former data may be lost only when a disc that held data was cancelled during the write.
        QCOMPARE(outcome.formerDataMayBeLost, formerDataMayBeLost);
        QVERIFY(!outcome.mayBeUnusable); // a file is no write-once disc
        // A write through to its end reports its percent on the way or not, as xorriso's pace
        // falls: only a stop before or during it says which.
        if (Phase(phase) != Phase::Verify)
            QCOMPARE(*writing, whileWriting);
        QVERIFY(outcome.message.isEmpty());
        if (Phase(phase) == Phase::Check) {
            QVERIFY(outcome.medium.isEmpty()); // the drive was not asked
            // Cancelled at the check, the drive's file was never created, which contents reports
            // as "<missing>".
            QCOMPARE(contents(burn.disc), QByteArray("<missing>"));
        } else {
            QVERIFY2(outcome.medium.startsWith(QStringLiteral("ファイル ")), qPrintable(outcome.medium));
        }
        if (Phase(phase) == Phase::Verify) {
            QCOMPARE(outcome.unverified, QStringList{QStringLiteral("書き込み後の検証を中止しました。")});
            // A cancel during verify leaves the write complete, so the files are on the disc.
            QVERIFY(outcome.bytesWritten > 5000);
            QVERIFY(discHolds(burn.disc, {"Setup.exe"}));
        }
        // A cancel after the job has finished leaves its outcome as it was.
        job.requestCancel();
        QCOMPARE(int(job.outcome().status), status);
    }
};

QTEST_GUILESS_MAIN(BurnJobTest)
#include "test_burn_job.moc"
