/*
 * Feeds captured xorriso output lines to the parsing functions and checks what the burn reads from
 * them: the list of drives, the medium's state, free space and last session, and the space
 * shortage reported in a failure line. It also checks the argument list burnArguments builds, its
 * order and the options that change it. No xorriso runs here: every input is a fixed list of
 * lines.
 */
#include "model/DiscBurn.h"
#include "model/DiscDrives.h"

#include <QTest>

// What xorriso tells of drives and media, read as the burn needs it.
class DiscBurnTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void drivesAreListed()
    {
        // Only the "-dev" lines become drives; the banner, scan and rule lines are skipped.
        const QList<DiscDrive> drives = drivesFromDeviceList(
            {"xorriso 1.5.4 : RockRidge filesystem manipulator, libburnia project.", "",
             "Beginning to scan for devices ...", "Full drive scan done", "-----------------------------------------",
             "0  -dev '/dev/sr0' rwrw-- :  'QEMU    ' 'QEMU DVD-ROM    '",
             "1  -dev '/dev/sr1' rwrw-- :  'HL-DT-ST' 'DVDRAM GH24NSD1 '",
             "-----------------------------------------"});
        QCOMPARE(drives.size(), 2);
        QCOMPARE(drives[0].device, QStringLiteral("/dev/sr0"));
        // The quoted vendor and product are trimmed and joined with a single space.
        QCOMPARE(drives[0].model, QStringLiteral("QEMU QEMU DVD-ROM"));
        QCOMPARE(drives[1].model, QStringLiteral("HL-DT-ST DVDRAM GH24NSD1"));
        // A failure line with no "-dev" lines gives an empty list.
        QVERIFY(drivesFromDeviceList({"xorriso : SORRY : No drives found"}).isEmpty());
    }

    void mediaAreRead_data()
    {
        QTest::addColumn<QStringList>("toc");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("testWrite");
        QTest::addColumn<bool>("asksToErase");
        // 359,844 sectors × 2048 = 736,960,512 bytes, shown as 736 MB: decimal megabytes, with the
        // fraction dropped.
        const QString space = QStringLiteral("Media space  : 359844s");
        QTest::addRow("a blank CD-R") << QStringList{"Media current: CD-R", "Media status : is blank", space}
                                      << "CD-R 空き 736 MB" << true << true << false;
        // An erasable medium holding data asks to be erased. Its summary gives no free space, and
        // DVD+RW allows no test write.
        QTest::addRow("a DVD+RW holding data")
            << QStringList{"Media current: DVD+RW", "Media status : is written , is appendable",
                           "ISO session  :   1 ,         0 ,      2163s , BACKUP",
                           "Media summary: 1 session, 2163 data blocks, 4326k data, 4461m free", space}
            << "DVD+RW 書き込み済み" << true << false << true;
        // A closed disc cannot be written but still allows a test write.
        QTest::addRow("a closed CD-R") << QStringList{"Media current: CD-R", "Media status : is written , is closed"}
                                       << "CD-R 閉じられています" << false << true << false;
        // An appendable disc reports its free space after the "追記できます" state.
        QTest::addRow("an appendable DVD-R") << QStringList{"Media current: DVD-R sequential recording",
                                                            "Media status : is written , is appendable", space}
                                             << "DVD-R 追記できます 空き 736 MB" << true << true << false;
        QTest::addRow("a BD-R") << QStringList{"Media current: BD-R sequential recording", "Media status : is blank",
                                               space}
                                << "BD-R 空き 736 MB" << true << false << false;
        QTest::addRow("no disc") << QStringList{"Media current: is not present", "Media status : is not present"}
                                 << "ディスクがありません" << false << false << false;
        QTest::addRow("a DVD-ROM") << QStringList{"Media current: DVD-ROM", "Media status : is written , is closed"}
                                   << "DVD-ROM 閉じられています" << false << false << false;
        // The "I:1: " prefix that the pseudo-drive puts on each line is ignored. 40,672,664 × 2048
        // = 83,297,615,872 bytes, shown as 83 GB.
        QTest::addRow("a file, as the pseudo-drive's lines come")
            << QStringList{"I:1: Media current: stdio file, overwriteable", "I:1: Media status : is blank",
                           "I:1: Media space  : 40672664s"}
            << "ファイル 空き 83 GB" << true << true << false;
    }

    void mediaAreRead()
    {
        QFETCH(QStringList, toc);
        QFETCH(QString, summary);
        QFETCH(bool, writable);
        QFETCH(bool, testWrite);
        QFETCH(bool, asksToErase);
        const DiscMedium medium = mediumFromToc(toc);
        QCOMPARE(medium.summary(), summary);
        QCOMPARE(medium.whyNotWritable().isEmpty(), writable);
        QCOMPARE(medium.whyNoTestWrite().isEmpty(), testWrite);
        // Asking to erase needs both held data and an erasable medium.
        QCOMPARE(medium.holdsData() && medium.erasable, asksToErase);
    }

    void theLastSessionIsWhereWindowsReads()
    {
        // With two sessions, the start, volume id and data amount come from the last session and
        // the summary line.
        const DiscMedium medium = mediumFromToc({"Media current: CD-R", "Media status : is written , is appendable",
                                                 "ISO session  :   1 ,         0 ,      2163s , FIRST",
                                                 "ISO session  :   2 ,     13463 ,       200s , SECOND",
                                                 "Media summary: 2 sessions, 2363 data blocks, 4726k data, 600m free"});
        QCOMPARE(medium.lastSessionStart, qint64(13463));
        QCOMPARE(medium.volumeId, QStringLiteral("SECOND"));
        QCOMPARE(medium.dataHeld, QStringLiteral("4726k"));
    }

    // The tree first, then the medium erased, then the write: a tree xorriso refuses leaves the
    // disc as it was. A test write erases nothing.
    void theBurnsArgumentsKeepTheirOrder()
    {
        BurnOptions options;
        options.label = volumeLabelFor("MY DISC");
        options.eraseAllowed = true;
        options.speed = "8";
        // The 5 is a file descriptor: "-map" reads the tree from /dev/fd/5 and maps it to "/".
        const QStringList arguments = burnArguments(5, "/dev/sr0", options);
        QCOMPARE(arguments.mid(arguments.indexOf("-outdev"), 2), (QStringList{"-outdev", "/dev/sr0"}));
        QVERIFY(arguments.indexOf("-md5") < arguments.indexOf("-map"));
        QVERIFY(arguments.indexOf("-map") < arguments.indexOf("-blank"));
        // volumeLabelFor turned the blank in "MY DISC" into an underscore.
        QCOMPARE(arguments.mid(arguments.indexOf("-volid"), 2), (QStringList{"-volid", "MY_DISC"}));
        QCOMPARE(arguments.mid(arguments.indexOf("-speed"), 2), (QStringList{"-speed", "8"}));
        // "-close" is off unless closeDisc is set.
        QCOMPARE(arguments.mid(arguments.indexOf("-close"), 2), (QStringList{"-close", "off"}));
        QCOMPARE(arguments.last(), QStringLiteral("-commit"));
        QCOMPARE(arguments.mid(arguments.indexOf("-map"), 3), (QStringList{"-map", "/dev/fd/5", "/"}));

        options.testWrite = true;
        options.closeDisc = true;
        const QStringList test = burnArguments(5, "/dev/sr0", options);
        // A test write leaves out "-blank" and turns on "-dummy".
        QVERIFY(!test.contains("-blank"));
        QCOMPARE(test.mid(test.indexOf("-dummy"), 2), (QStringList{"-dummy", "on"}));
        QCOMPARE(test.mid(test.indexOf("-close"), 2), (QStringList{"-close", "on"}));
        // The image's tree is the same.
        const QStringList image = imageArguments(5, 6, options.label, false);
        // Compares the image's arguments from "-volid" up to "-commit" with the burn's arguments
        // from "-volid" up to "-find", extended by the image's "-find"-to-"-commit" span.
        QCOMPARE(image.mid(image.indexOf("-volid"), image.indexOf("-commit") - image.indexOf("-volid")),
                 arguments.mid(arguments.indexOf("-volid"),
                               arguments.indexOf("-find") - arguments.indexOf("-volid")
                                   + (image.indexOf("-commit") - image.indexOf("-find"))));
    }

    void aMediumTooSmallIsRead()
    {
        const std::optional<SpaceShortage> shortage = spaceShortageIn(
            {"I:1: xorriso : FAILURE : Image size 409799s exceeds free space on media 359968s"});
        QVERIFY(shortage);
        // Sector counts are multiplied by 2048, so 409,799 sectors become 839,268,352 bytes.
        QCOMPARE(shortage->treeBytes, qint64(409799) * 2048);
        QCOMPARE(shortage->freeBytes, qint64(359968) * 2048);
        // A progress line reports no shortage.
        QVERIFY(!spaceShortageIn({"xorriso : UPDATE : Writing: 2048s 1.0%"}));
    }
};

QTEST_GUILESS_MAIN(DiscBurnTest)
#include "test_disc_burn.moc"
