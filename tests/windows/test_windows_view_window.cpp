/*
 * Tests the window that previews how Windows would present the disc's autorun settings: the drive
 * icon at five sizes, the drive caption, the context menu and the AutoPlay program. initTestCase
 * builds one temporary disc root that every test shares. It holds a program with many icon groups,
 * an icon whose PNG frame is damaged, and a file that is not an icon. Each test builds
 * AutorunContent from settings plus kept [autorun] lines, opens the window with shown() and reads
 * its labels by object name. The last test opens the window from the main window by its key
 * instead.
 */
#include "support/Files.h"
#include "support/ProgramSteps.h"
#include "support/WindowTest.h"
#include "system/CodePage932.h"
#include "windows/MainWindow.h"
#include "windows/WindowsViewWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using ui::ModalSeam;

namespace {

// Path of one of the prebuilt icon programs in the fixture directory.
QString program(const QString& name) { return QStringLiteral(PKR_ICON_PROGRAMS "/") + name; }

// The colour of picture n of the icon fixtures, as their script paints it.
QColor colourOf(int n) { return QColor((n * 67 + 40) % 256, (n * 151 + 90) % 256, (n * 43 + 200) % 256); }

// The settings' lines, then lines of the [autorun] section as a file read would have kept them.
AutorunContent contentWith(const AutorunSettings& settings, const QStringList& keptLines)
{
    // Each kept line is stored as its code page 932 bytes, so test lines must encode there; the
    // second member of each pair stays empty.
    KeptLines kept;
    for (const QString& line : keptLines)
        kept.autorun.append({sys::toCp932(line).value(), QString()});
    return {settings, kept};
}

// Shown so that its pictures and labels are laid out before the tests read sizes and pixels.
WindowsViewWindow& shown(const AutorunContent& content, const QString& root)
{
    auto& window = ui::createForm<WindowsViewWindow>(content, root);
    window.show();
    return window;
}

// A missing name is logged, so a renamed label shows up by name in the test output.
QLabel* label(const QWidget& window, const QString& name)
{
    auto* found = window.findChild<QLabel*>(name);
    if (!found)
        qWarning("no label %s", qPrintable(name));
    return found;
}

// The middle of the picture at size px: the fixtures' own colour there, away from the
// transparent corner and the marker.
QColor middleOf(const QLabel* picture, int size)
{
    // Samples one pixel at the centre, for example (8, 8) at size 16.
    return picture->pixmap().toImage().pixelColor(size / 2, size / 2);
}

} // namespace

// Each data row opens a fresh window over the shared root made in initTestCase.
class TestWindowsViewWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // driveCaption expects the volume label to come from this folder's name.
        m_root = m_dir.filePath(QStringLiteral("Pokorin Disc 2026"));
        // 200 groups, the one of identifier 100 + 3k from the k-th of full.ico, multi.ico,
        // no32.ico...; and a version resource.
        QVERIFY(QDir().mkpath(m_root));
        QVERIFY(QFile::copy(program(QStringLiteral("groups200-64.exe")), m_root + QStringLiteral("/Setup.exe")));
        QFile full(QStringLiteral(PKR_ICON_SOURCES "/full.ico"));
        QVERIFY(full.open(QIODevice::ReadOnly));
        QByteArray ico = full.readAll();
        // A byte of its last frame, the 256 px PNG, changed: its checksum no longer holds.
        const qsizetype png = qFromLittleEndian<quint32>(ico.constData() + 6 + 16 * 3 + 12);
        // Inverting one byte a hundred bytes into the PNG leaves the directory intact, so only
        // this frame fails.
        ico[png + 100] = char(ico[png + 100] ^ 0xFF);
        writeFile(m_root + QStringLiteral("/cut.ico"), ico);
        // Backs the "no icon file" row: the file exists but has no icon structure.
        writeFile(m_root + QStringLiteral("/notes.ico"), "not an icon");
    }

    // A negative index names a group identifier and a non-negative one a position. Going by the
    // setup comment, identifiers 100, 103 and 106 are full.ico, multi.ico and no32.ico.
    void eachSizeFromTheFrameWindowsTakes_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QStringList>("frames"); // at 16, 32, 48, 96, 256
        QTest::addColumn<QList<int>>("colours"); // of the middle of each picture

        // full.ico: 16, 32 and 48 bitmaps and a 256 PNG, all of one colour.
        const QStringList full{"16×16 32 ビット", "32×32 32 ビット", "48×48 32 ビット", "96 なし: 256×256 を縮小",
                               "256×256 32 ビット PNG"};
        // "-100" names identifier 100 and "0" the first position, which is the same group, so both
        // rows expect the same frames.
        QTest::addRow("every size but 96") << "-100" << full << QList<int>{33, 33, 33, 33, 33};
        QTest::addRow("by position, the same group") << "0" << full << QList<int>{33, 33, 33, 33, 33};
        // no32.ico: a 16 of 32 bits, a 48 of 4 bits: each from its own colour.
        QTest::addRow("no 32, nothing larger than 48")
            << "-106"
            << QStringList{"16×16 32 ビット", "32 なし: 48×48 を縮小", "48×48 4 ビット", "96 なし: 48×48 を拡大",
                           "256 なし: 48×48 を拡大"}
            << QList<int>{30, 31, 31, 31, 31};
        // multi.ico: of two 32s, the deeper.
        QTest::addRow("the deeper of two")
            << "-103"
            << QStringList{"16×16 4 ビット", "32×32 32 ビット", "48×48 8 ビット", "96 なし: 48×48 を拡大",
                           "256 なし: 48×48 を拡大"}
            << QList<int>{26, 28, 29, 29, 29};
    }

    void eachSizeFromTheFrameWindowsTakes()
    {
        QFETCH(QString, index);
        QFETCH(QStringList, frames);
        QFETCH(QList<int>, colours);
        WindowTest t;
        AutorunSettings settings;
        settings.iconFile = QStringLiteral("SETUP.EXE");
        settings.iconIndex = index;
        WindowsViewWindow& window = shown(contentWith(settings, {}), m_root);
        // frames and colours are both ordered 16, 32, 48, 96, 256, matching DriveIconSizes.
        for (int k = 0; k < 5; ++k) {
            const int size = WindowsViewWindow::DriveIconSizes[k];
            QCOMPARE(label(window, QStringLiteral("driveFrame%1").arg(size))->text(), frames[k]);
            const QLabel* picture = label(window, QStringLiteral("drivePicture%1").arg(size));
            // Even a square drawn by scaling another frame must be exactly size by size.
            QCOMPARE(picture->pixmap().size(), QSize(size, size));
            // colourOf(33) is (33·67+40)%256, (33·151+90)%256, (33·43+200)%256 = (203, 209, 83).
            QCOMPARE(middleOf(picture, size), colourOf(colours[k]));
        }
    }

    // A group that cannot be read leaves every square blank and says why; a frame that cannot
    // be drawn leaves its own.
    void blankSquaresSayWhy_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("index");
        QTest::addColumn<QStringList>("blankAt");
        QTest::addColumn<QString>("why");

        const QStringList all{"16", "32", "48", "96", "256"};
        // Empty file and index stand for settings with no icon= at all.
        QTest::addRow("no icon=") << "" << "" << all << "icon= がないため";
        QTest::addRow("not on the disc") << "Gone.ico" << "" << all << "「Gone.ico」がディスクにありません。";
        // 101 is not of the form 100 + 3k, so the program has no group with that identifier.
        QTest::addRow("no such identifier") << "Setup.exe" << "-101" << all
                                            << "このインデックスのアイコンはファイルにありません。";
        QTest::addRow("no icon file") << "notes.ico" << "" << all << "プログラムでもアイコンファイルでもない";
        // Only 96 and 256 go blank because both come from the damaged 256 PNG; the 16, 32 and 48
        // bitmaps still draw.
        QTest::addRow("a damaged PNG") << "cut.ico" << "" << QStringList{"96", "256"} << "PNG の画像が壊れて";
    }

    void blankSquaresSayWhy()
    {
        QFETCH(QString, file);
        QFETCH(QString, index);
        QFETCH(QStringList, blankAt);
        QFETCH(QString, why);
        WindowTest t;
        AutorunSettings settings;
        settings.iconFile = file;
        settings.iconIndex = index;
        WindowsViewWindow& window = shown(contentWith(settings, {}), m_root);
        for (const int size : WindowsViewWindow::DriveIconSizes) {
            const QLabel* picture = label(window, QStringLiteral("drivePicture%1").arg(size));
            const QLabel* frame = label(window, QStringLiteral("driveFrame%1").arg(size));
            // blankAt holds sizes as strings, so the size is compared as its decimal text.
            const bool blank = blankAt.contains(QString::number(size));
            QCOMPARE(picture->pixmap().isNull(), blank);
            // A blank square keeps its place: at size 48 with a one-pixel frame the label stays 50
            // by 50.
            QCOMPARE(picture->size(), QSize(size, size) + QSize(2, 2) * picture->frameWidth());
            if (blank) {
                QVERIFY2(frame->text().contains(why), qPrintable(frame->text()));
                // The reason is repeated as the picture's tooltip.
                QCOMPARE(picture->toolTip(), frame->text());
            }
        }
    }

    void driveCaption_data()
    {
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QString>("caption");

        // The first 32 characters, digits, letters and "-+", are kept; the rest of the value is
        // dropped.
        QTest::addRow("label= cut at 32") << QStringList{"label=0123456789abcdefghijABCDEFGHIJ-+ and more"}
                                          << "名前: 0123456789abcdefghijABCDEFGHIJ-+（label= の最初の 32 文字まで）";
        // With no label= line, the caption falls back to the disc's volume label.
        QTest::addRow("none: the volume label")
            << QStringList{} << "名前: POKORIN_DISC_202（label= がないため、ディスクのボリュームラベル）";
    }

    void driveCaption()
    {
        QFETCH(QStringList, kept);
        QFETCH(QString, caption);
        WindowTest t;
        WindowsViewWindow& window = shown(contentWith({}, kept), m_root);
        QCOMPARE(label(window, QStringLiteral("driveCaption"))->text(), caption);
    }

    // Entries are checked in order from menuEntry0, so each row lists every entry the menu should
    // show.
    void menu_data()
    {
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("entries"); // as rich text
        QTest::addColumn<int>("greyed");          // the entry greyed, -1 for none

        // Without shell=, AutoPlay is bold as the default. A single & underlines the next letter,
        // and && becomes a literal & escaped for rich text.
        QTest::addRow("AutoPlay the default")
            << QStringList{"shell\\go=&Go && see", "shell\\go\\command=Setup.exe"}
            << QStringList{"<b>自動再生</b>", "<u>G</u>o &amp; see"} << -1;
        // shell=GO selects the verb go despite the different case, so bold moves off AutoPlay.
        QTest::addRow("shell= sets the default")
            << QStringList{"shell=GO", "shell\\go=&Go && see", "shell\\go\\command=Setup.exe"}
            << QStringList{"自動再生", "<b><u>G</u>o &amp; see</b>"} << -1;
        // The verb's name contains a space, so its entry at index 1 is drawn grey.
        QTest::addRow("a verb with a blank")
            << QStringList{"shell\\go on=Go &on", "shell\\go on\\command=Setup.exe"}
            << QStringList{"<b>自動再生</b>", "<span style=\"color:#808080\">Go <u>o</u>n</span>"} << 1;
    }

    void menu()
    {
        QFETCH(QStringList, kept);
        QFETCH(QStringList, entries);
        QFETCH(int, greyed);
        WindowTest t;
        WindowsViewWindow& window = shown(contentWith({}, kept), m_root);
        for (int i = 0; i < entries.size(); ++i) {
            const QLabel* entry = label(window, QStringLiteral("menuEntry%1").arg(i));
            QCOMPARE(entry->textFormat(), Qt::RichText);
            QCOMPARE(entry->text(), entries[i]);
            if (i == greyed)
                QVERIFY2(entry->toolTip().contains(QStringLiteral("「 」(U+0020)が含まれているため")),
                         qPrintable(entry->toolTip()));
        }
        // One past the expected count must not exist, so the menu has no extra entries.
        QVERIFY(!window.findChild<QLabel*>(QStringLiteral("menuEntry%1").arg(entries.size())));
        QVERIFY(window.findChild<QFrame*>(QStringLiteral("menuSeparator")));
        // The note about grey items appears exactly when some entry is greyed.
        QCOMPARE(label(window, QStringLiteral("menuNote"))->text().contains(QStringLiteral("灰色の項目は動きません")),
                 greyed >= 0);
    }

    // The program AutoPlay offers, named from its version resource in the language it lists first.
    void programFromItsVersionResource()
    {
        WindowTest t;
        AutorunSettings settings;
        // Named in lower case while the file on disc is Setup.exe; the label still carries its
        // version strings.
        settings.autoplayTarget = QStringLiteral("setup.exe");
        WindowsViewWindow& window = shown(contentWith(settings, {}), m_root);
        QCOMPARE(label(window, QStringLiteral("programLabel"))->text(),
                 QStringLiteral("プログラム: setup.exe（open=）\n説明: セットアップ\n製品名: ポコリン\n発行元: ポコリン工房"));
        QVERIFY(label(window, QStringLiteral("insertionWords0"))->text().startsWith(QStringLiteral("ディスクを入れるとすぐに")));
        QVERIFY(window.findChild<QWidget*>(QStringLiteral("insertionDrawing2")));
    }

    // Ctrl+W in the main window opens it over the settings as they are; Esc closes it.
    void openedByItsKeyClosedByEsc()
    {
        WindowTest t;
        MainWindow& main = startedAt(m_root);
        // Sets a display name on the main window's document before the window is opened.
        main.document().setDisplayName(0, QStringLiteral("&Install"));
        bool shownThere = false;
        // The queued callback receives the opened form. It records its name, checks the first menu
        // entry, then closes it with Esc.
        ModalSeam::queue([&](ui::Form& form) {
            shownThere = form.objectName() == QLatin1String("WindowsViewWindow");
            QCOMPARE(form.findChild<QLabel*>(QStringLiteral("menuEntry0"))->text(), QStringLiteral("<b>自動再生</b>"));
            QTest::keyClick(&form, Qt::Key_Escape);
        });
        // Activated first so that the key click reaches the main window.
        activate(&main);
        QTest::keyClick(&main, Qt::Key_W, Qt::ControlModifier);
        QVERIFY(shownThere);
        // Afterwards no form may stay open and no form may open without a queued callback.
        QCOMPARE(ModalSeam::leftOpen(), 0);
        QCOMPARE(ModalSeam::unexpected(), 0);
    }

private:
    // Lives as long as the test object, so the files written in initTestCase last through every
    // test.
    QTemporaryDir m_dir;
    QString m_root;
};

QTEST_MAIN(TestWindowsViewWindow)
#include "test_windows_view_window.moc"
