#include "model/DiscImage.h"
#include "system/Xorriso.h"

#include <QTest>

using sys::Xorriso::ImageEntry;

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
        QTest::addRow("32 characters, Joliet's 16")
            << QString(32, u'A') << QString(32, u'A') << QString(16, u'A') << false;
        QTest::addRow("33 characters") << QString(33, u'A') << QString(32, u'A') << QString(16, u'A') << true;
        QTest::addRow("Japanese") << "ディスク"
                                  << "____"
                                  << "____" << true;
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
        QCOMPARE(!label.refusal.isEmpty(), refused);
    }

    void theProposalsFollowTheRootFolder()
    {
        QCOMPARE(proposedLabel("/srv/my disc"), QStringLiteral("MY_DISC"));
        QCOMPARE(proposedLabel("/srv/ディスク"), QStringLiteral("CDROM"));
        QCOMPARE(proposedImagePath("/srv/my disc"), QStringLiteral("/srv/my disc.iso"));
    }

    void xorrisosListingAndProgressAreRead()
    {
        const QString listing = QStringLiteral(
            "-r-xr-xr-x    1 0        0              27 Dec 14 00:04 '/Autorun.inf'\n"
            "dr-xr-xr-x    1 0        0               0 Dec 14 00:04 '/Doc & Data'\n"
            "-r-xr-xr-x    1 0        0               2 Dec 14 00:12 '/it'\"'\"'s x.txt'\n"
            "xorriso : NOTE : a line of its own\n");
        const QList<ImageEntry> entries = sys::Xorriso::entriesOfListing(listing);
        QCOMPARE(entries,
                 (QList<ImageEntry>{{"/Autorun.inf", false, 27}, {"/Doc & Data", true, 0}, {"/it's x.txt", false, 2}}));
        QCOMPARE(sys::Xorriso::writtenPercent("xorriso : UPDATE : Writing:      49152s   33.5%   fifo 100%  buf  50%"),
                 std::optional<double>(33.5));
        QCOMPARE(sys::Xorriso::writtenPercent("xorriso : UPDATE :       2 files added in 1 seconds"), std::nullopt);
    }

    void whatTheImageLacksIsNamed()
    {
        const QList<ImageEntry> expected{{"/Autorun.inf", false, 27}, {"/Doc", true, 0}, {"/Setup.exe", false, 100}};
        QCOMPARE(unverified(expected, expected), QStringList());
        const QStringList problems = unverified(
            expected, {{"/Autorun.inf", false, 27}, {"/Doc", false, 3}, {"/Setup.exe", false, 99}});
        QCOMPARE(problems.size(), 2);
        QVERIFY(problems[0].startsWith("/Doc "));
        QVERIFY(problems[1].contains("99"));
        QCOMPARE(unverified(expected, {}).size(), 3);
    }
};

QTEST_MAIN(DiscImageTest)
#include "test_disc_image.moc"
