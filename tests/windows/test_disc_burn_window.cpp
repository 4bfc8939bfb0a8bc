/*
 * Tests the disc burn window and the menu item that opens it by queueing a ModalSeam callback for
 * each modal form before that form opens, then checking the message boxes recorded by
 * MessageBoxSeam. Drives come either from FakeDrives, which reports given media as /dev/sr0,
 * /dev/sr1… and counts searches, or from onlyDrive, which offers one named device, often a
 * "stdio:" image file, and reads its medium through mediumIn. Jobs records each BurnRequest and
 * keeps the last BurnJob, so a test can tell whether a job was made and can cancel or inspect it.
 * Background work stays held until finishBackgroundWork or finishAllBackgroundWork runs it, which
 * lets a test look at the window in the middle of a search or a burn. Tests that write real images
 * skip when xorriso is missing.
 */
#include "app/ProgramFlow.h"
#include "support/DiscFiles.h"
#include "support/Files.h"
#include "support/MainWindowControls.h"
#include "support/ProgramSteps.h"
#include "support/WindowControls.h"
#include "support/WindowTest.h"
#include "system/JolietImage.h"
#include "system/Xorriso.h"
#include "ui/FormHandle.h"
#include "ui/ModalSeam.h"
#include "ui/SaveDialog.h"
#include "windows/DiscBurnMessages.h"
#include "windows/DiscBurnWindow.h"
#include "windows/DiscCheckWindow.h"
#include "windows/MainWindow.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using ui::MessageBoxSeam;
using ui::ModalSeam;
using ui::MsgAnswer;
using ui::SaveDialogSeam;

namespace {

// Title every message box from the burn window is expected to carry; it is the same text as the
// menu item checked in menuItemFollowsTheImage.
const QString Title = QStringLiteral("ディスクへの書き込み");

// Runs the background work to its end, and what it hands over in turn (the window asks the
// drive again before it burns), delivering what each posts back.
void finishAllBackgroundWork()
{
    // A do-while runs the work at least once even if nothing is held, and repeats because
    // finishing one piece can hand over another; it stops only when BackgroundSeam::held() reports
    // zero.
    do
        finishBackgroundWork();
    while (ui::BackgroundSeam::held() > 0);
}

// Expands to a bare if with no braces, so it is used as a statement of its own; an else written
// after it would bind to this if.
#define SKIP_WITHOUT_XORRISO()                                                                                         \
    if (sys::Xorriso::programPath().isEmpty())                                                                         \
    QSKIP("xorriso is not installed (sudo apt install xorriso)")

// The check window runs its check to its end and, with findings, is closed by Enter.
void queueCheckToItsEnd()
{
    // ModalSeam hands queued callbacks to forms in the order they open, so this must be queued
    // before the callback for the burn window, since the check window opens first.
    ModalSeam::queue([](ui::Form& form) {
        // QVERIFY inside the lambda returns only from the callback on failure; the failure is
        // still recorded for the running test.
        auto* window = qobject_cast<DiscCheckWindow*>(&form);
        QVERIFY(window);
        finishBackgroundWork();
        // reject is called only when the check left the window open, so a window that has already
        // closed is not closed a second time.
        if (!window->isClosed())
            window->reject();
    });
}

// A root named "my disc" with Setup.exe and the Autorun.inf the window writes for it.
MainWindow& startedWithWrittenFile(const QString& root)
{
    // The 5000 bytes are matched later by setup->size == 5000 in the image read back.
    writeFile(root + "/Setup.exe", QByteArray(5000, 'x'));
    MainWindow& main = startedAt(root);
    // Sets Setup.exe as the target, so the Autorun.inf written next points at it and the check
    // finds one target.
    main.document().takeAutoplay({.target = QStringLiteral("Setup.exe")});
    // The save dialog's answer is queued before the click, so the write button gets this path
    // without a dialog waiting for a user.
    SaveDialogSeam::queueChoice(root + "/Autorun.inf");
    controlsOf(main).writeButton->click();
    // Forgets the boxes shown while writing Autorun.inf, so tests count only those from the check
    // and the burn (two in aBurnToAFileThroughTheWindow).
    MessageBoxSeam::clearShown();
    return main;
}

// A medium as xorriso would tell it of a drive.
DiscMedium medium(DiscMedium::State state, const QString& profile, qint64 freeBytes = 700'000'000)
{
    DiscMedium m;
    m.state = state;
    m.profile = profile;
    // erasable is derived from the profile: "CD-RW" gives true, while "CD-R", "DVD+R" and an empty
    // profile give false.
    m.erasable = profile.contains(QLatin1String("RW"));
    // The default of 700'000'000 bytes is what appears as "空き 700 MB" in
    // searchingAgainKeepsTheWindowAnswering.
    m.freeBytes = freeBytes;
    return m;
}

// Drives that hold the media given, in order, as /dev/sr0, /dev/sr1...; the searches counted.
struct FakeDrives {
    // Medium k is reported in drive /dev/srk; the list is read again on each search, so a test may
    // change it between searches.
    QList<DiscMedium> media;
    // Reason given with the search; with media empty it is the only thing the window has to show,
    // as in the "none" row.
    QString why;
    // Raised once per search; the first search and one 再検索 make the 2 expected in
    // searchingAgainKeepsTheWindowAnswering.
    int searches = 0;

    // Both callables capture this, so the FakeDrives must outlive the window that uses them; every
    // test here keeps it on the stack until exec returns.
    DiscBurnWindow::DriveAccess access()
    {
        return {[this](const sys::CancelToken&) {
                    ++searches;
                    // Starts with no drives and the reason, then adds one "TEST DRIVE" entry per
                    // medium.
                    DriveSearch search{{}, why};
                    for (int k = 0; k < media.size(); ++k)
                        search.drives.append({QStringLiteral("/dev/sr%1").arg(k), QStringLiteral("TEST DRIVE")});
                    return search;
                },
                [this](const QString& device, QString& failure, const sys::CancelToken&) {
                    failure.clear();
                    // mid(7) drops the seven characters of "/dev/sr", so "/dev/sr2" gives index 2;
                    // QList::value returns a default DiscMedium for an index out of range, and the
                    // failure text is always left empty.
                    return media.value(device.mid(7).toInt());
                }};
    }
};

// The real drives' media, with the one drive given as the only one found.
DiscBurnWindow::DriveAccess onlyDrive(const QString& device)
{
    // The search always returns the one device with an empty second field and no reason, while the
    // medium is read through the real mediumIn; this is why rows using it need xorriso.
    return {[device](const sys::CancelToken&) { return DriveSearch{{{device, {}}}, {}}; }, &mediumIn};
}

// Jobs made by the window, counted; they are real.
struct Jobs {
    // Each request the window makes is appended, so an empty list proves no job was started.
    QList<BurnRequest> requests;
    // Keeps the newest job alive after the window closes, so a test can still check isCancelled,
    // isFinished and outcome.
    std::shared_ptr<BurnJob> last;

    DiscBurnWindow::JobFor jobFor()
    {
        return [this](const BurnRequest& request) {
            requests << request;
            last = std::make_shared<BurnJob>(request);
            return last;
        };
    }
};

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows that the slot of the
// same name reads with QFETCH.
class DiscBurnWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Checks the burn item's text, Ctrl+B shortcut and window context, and that in the menu
    // holding the make-image item it comes straight after that item and is the last action.
    void menuItemFollowsTheImage()
    {
        WindowTest t;
        MainWindow& main = ProgramFlow::mainWindow();
        QAction* item = controlsOf(main).burnDiscMenuItem;
        QCOMPARE(item->text(), QStringLiteral("ディスクへの書き込み"));
        QCOMPARE(item->shortcut(), QKeySequence("Ctrl+B"));
        QCOMPARE(item->shortcutContext(), Qt::WindowShortcut);
        const auto* output = qobject_cast<QMenu*>(controlsOf(main).makeImageMenuItem->parent());
        QVERIFY(output);
        const QList<QAction*> actions = output->actions();
        QCOMPARE(actions.indexOf(item), actions.indexOf(controlsOf(main).makeImageMenuItem) + 1);
        QCOMPARE(actions.last(), item);
    }

    // Ctrl+B: the check, then the window listing the pseudo-drive; 書き込み burns the tree into
    // the file, reads it back and says so.
    void aBurnToAFileThroughTheWindow()
    {
        // Skips before any window or file is made, so a missing xorriso leaves nothing behind.
        SKIP_WITHOUT_XORRISO();
        WindowTest t;
        QTemporaryDir dir;
        const QString root = dir.filePath("my disc");
        const QString device = "stdio:" + dir.filePath("disc.img");
        // The device is passed through PKR_TEST_DRIVES so the window opened by Ctrl+B lists it; it
        // is unset once keyClick returns, by which time the queued callbacks have run.
        qputenv("PKR_TEST_DRIVES", device.toUtf8());
        MainWindow& main = startedWithWrittenFile(root);
        queueCheckToItsEnd();
        QString line, labelNote;
        bool switchesAsOffered = false, closedByBurning = false;
        ModalSeam::queue([&](ui::Form& form) {
            auto* window = qobject_cast<DiscBurnWindow*>(&form);
            QVERIFY(window);
            const DiscBurnWindowControls c = controlsOf(*window);
            QVERIFY(!c.burnButton->isEnabled()); // until the drives are found
            finishAllBackgroundWork();
            line = c.driveList->item(0)->text();
            labelNote = c.labelNote->text();
            // The switches offered first: burn enabled and default, test write offered but off,
            // verify and eject on, close disc off, and the first drive selected.
            switchesAsOffered = c.burnButton->isEnabled() && c.burnButton->isDefault() && c.testWriteSwitch->isEnabled()
                && !c.testWriteSwitch->isChecked() && c.verifySwitch->isChecked() && c.ejectSwitch->isChecked()
                && !c.closeDiscSwitch->isChecked() && c.driveList->currentRow() == 0;
            c.burnButton->click();
            finishAllBackgroundWork();
            closedByBurning = window->isClosed();
        });
        // Activation is needed because the shortcut's context is the window, so Ctrl+B only fires
        // while the main window is active.
        activate(&main);
        QTest::keyClick(&main, Qt::Key_B, Qt::ControlModifier);
        qunsetenv("PKR_TEST_DRIVES");

        // The image file is listed by its device name and then as the medium "ファイル" with its free
        // space.
        QVERIFY2(line.startsWith(device + QStringLiteral(" — ファイル 空き ")), qPrintable(line));
        // The root folder "my disc" becomes the label MY_DISC under both ISO 9660 and Joliet.
        QCOMPARE(labelNote, QStringLiteral("ISO 9660 では「MY_DISC」、Joliet では「MY_DISC」になります。"));
        QVERIFY(switchesAsOffered);
        QVERIFY(closedByBurning);
        const QList<MessageBoxSeam::Shown> shown = MessageBoxSeam::shown();
        QCOMPARE(shown.size(), 2); // the clean check, then the burn
        QCOMPARE(shown[0].text, QStringLiteral("問題は見つかりませんでした。"));
        QCOMPARE(shown[1].title, Title);
        // The result message has its lines joined by CRLF; five lines are expected: headline,
        // drive, medium, amount written, and the verification.
        const QStringList said = shown[1].text.split("\r\n");
        QCOMPARE(said.size(), 5);
        QCOMPARE(said[0], QStringLiteral("ディスクに書き込みました。"));
        QCOMPARE(said[1], QStringLiteral("ドライブ: ") + device);
        QVERIFY2(said[2].startsWith(QStringLiteral("ディスク: ファイル 空き ")) && said[2].endsWith("（書き込む前）"),
                 qPrintable(said[2]));
        // The byte count must be grouped by thousands, as in "1,234,567".
        QVERIFY2(said[3].contains(QRegularExpression(QStringLiteral("^書き込んだ量: \\d{1,3}(,\\d{3})* バイト$"))),
                 qPrintable(said[3]));
        QCOMPARE(said[4], QStringLiteral("Autorun.inf と、それが指す対象 1 個がディスクにあることを確かめました。"));
        QCOMPARE(shown[1].style, ui::MsgStyle::Flags(ui::MsgStyle::Information));

        QFile disc(dir.filePath("disc.img"));
        QVERIFY(disc.open(QIODevice::ReadOnly));
        QString why;
        // The image is opened through its file handle; on failure why receives the reason shown by
        // QVERIFY2.
        const std::optional<sys::JolietImage> tree = sys::JolietImage::open(disc.handle(), why);
        QVERIFY2(tree, qPrintable(why));
        const std::optional<sys::JolietEntry> autorun = tree->find({"Autorun.inf"});
        // Up to 1000 bytes of Autorun.inf are read from the image and compared with the file
        // written into the root.
        QVERIFY(autorun && tree->read(*autorun, 1000) == contents(root + "/Autorun.inf"));
        const std::optional<sys::JolietEntry> setup = tree->find({"Setup.exe"});
        QVERIFY(setup && setup->size == 5000);
        // The root still holds just its two files, so the burn left nothing of its own in the
        // tree.
        QCOMPARE(namesIn(root), QStringList({"Autorun.inf", "Setup.exe"}));
        // No modal form opened without a queued callback to meet it.
        QCOMPARE(ModalSeam::unexpected(), 0);
    }

    // An error in the check asks before going on, いいえ first; No opens no burn window.
    void anErrorInTheCheckAsksFirst()
    {
        WindowTest t;
        QTemporaryDir dir;
        MainWindow& main = startedWithWrittenFile(dir.filePath("my disc"));
        // Removing Setup.exe after Autorun.inf was written leaves its target missing, which the
        // check counts as one error.
        QFile::remove(dir.filePath("my disc/Setup.exe")); // the target is gone: an error
        queueCheckToItsEnd();
        // The menu item is triggered directly here, so no window activation is needed as it is for
        // Ctrl+B.
        controlsOf(main).burnDiscMenuItem->trigger();
        QCOMPARE(MessageBoxSeam::last().text,
                 QStringLiteral("検査でエラーが 1 件見つかりました。\r\nこのままディスクへ書き込みますか？"));
        QCOMPARE(MessageBoxSeam::last().title, Title);
        QVERIFY(MessageBoxSeam::last().style.testFlag(ui::MsgStyle::NoIsDefault));
        // No answer was queued for the question, so it stays counted as unanswered.
        QCOMPARE(MessageBoxSeam::unanswered(), 1); // answered No
        // No burn window is open after the question.
        QVERIFY(!openWindow<DiscBurnWindow>());
        QCOMPARE(ModalSeam::unexpected(), 0);
    }

    // Refused before anything is written: the window says why and stays, no job is made.
    void refusalsBeforeWriting_data()
    {
        QTest::addColumn<QString>("drive"); // "none", "absent", "closed", "small", "label", "not a drive"
        QTest::addColumn<QString>("message");
        QTest::addRow("no drive") << "none"
                                  << "ドライブがありません（cdrom グループ）";
        QTest::addRow("no disc in the drive") << "absent"
                                              << "「/dev/sr0」: ドライブにディスクがありません。";
        QTest::addRow("a closed CD-R") << "closed"
                                       << "「/dev/sr0」: ディスク（CD-R）は閉じられていて、追記できません。";
        QTest::addRow("a tree larger than the free space")
            << "small"
            << "書き込むファイルの合計（1,234,567,890 バイト）が、ディスクの空き（737,280,000 バイト）より大きいため、"
               "書き込めません。";
        QTest::addRow("a label ISO 9660 cannot hold")
            << "label"
            << "ボリュームラベルには英字・数字・「_」を使って下さい（ISO 9660 の決まりです）。";
        QTest::addRow("a file in no folder") << "not a drive"
                                             << "「stdio:<dir>/none/disc.img」はドライブとして使えません。";
    }

    void refusalsBeforeWriting()
    {
        QFETCH(QString, drive);
        QFETCH(QString, message);
        WindowTest t;
        QTemporaryDir dir;
        const QString root = dir.filePath("root");
        writeFile(root + "/Setup.exe", "x");
        message.replace("<dir>", dir.path());
        FakeDrives fake;
        if (drive == "none")
            fake.why = QStringLiteral("ドライブがありません（cdrom グループ）");
        else if (drive == "absent")
            fake.media = {medium(DiscMedium::State::Absent, {})};
        else if (drive == "closed")
            fake.media = {medium(DiscMedium::State::Closed, "CD-R", 0)};
        else
            fake.media = {medium(DiscMedium::State::Blank, "CD-R", 737'280'000)};
        // Only this row reads a real medium through onlyDrive, so only it needs xorriso; the check
        // comes before any window is made.
        if (drive == "not a drive" && sys::Xorriso::programPath().isEmpty())
            QSKIP("xorriso is not installed (sudo apt install xorriso)");
        Jobs jobs;
        QString driveNote;
        bool stayedReady = false;
        ModalSeam::queue([&](ui::Form& form) {
            activate(&form);
            // static_cast relies on the burn window being the only form that opens in this test.
            const DiscBurnWindowControls c = controlsOf(static_cast<DiscBurnWindow&>(form));
            finishAllBackgroundWork();
            driveNote = c.driveNote->text();
            // A label in Japanese script is refused, since ISO 9660 labels allow only letters,
            // digits and "_".
            if (drive == "label")
                c.labelBox->setText("ディスク");
            c.burnButton->click();
            finishAllBackgroundWork();
            // The window counts as ready if it is still open, 書き込み is enabled again and the
            // progress bar was never shown.
            stayedReady = !form.isClosed() && c.burnButton->isEnabled() && !c.progressBar->isVisibleTo(&form);
            // Enter after the refusal must not close the window.
            QVERIFY(QApplication::focusWidget() != c.cancelButton);
        });
        const DiscBurnWindow::DriveAccess access = drive == "not a drive"
            ? onlyDrive("stdio:" + dir.filePath("none/disc.img"))
            : fake.access();
        // The second argument is the size of the tree to write: 1 byte for every row except
        // "small".
        ui::createForm<DiscBurnWindow>(root, drive == "small" ? 1'234'567'890 : 1, access, jobs.jobFor()).exec();

        QVERIFY(stayedReady);
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QVERIFY2(MessageBoxSeam::last().text.startsWith(message), qPrintable(MessageBoxSeam::last().text));
        QCOMPARE(MessageBoxSeam::last().title, Title);
        // What makes the drive unusable is shown under the list before 書き込み is pressed.
        if (drive == "none" || drive == "absent" || drive == "closed")
            QCOMPARE(driveNote, message.section(QStringLiteral("」: "), -1));
        QVERIFY(jobs.requests.isEmpty());
        // Nothing was created beside the root, not even for the "not a drive" row.
        QCOMPARE(namesIn(dir.path()), QStringList{"root"});
    }

    // A file holding a disc already is a rewritable medium with data: erased only after a
    // question naming what it holds, いいえ first.
    void aDiscWithDataIsErasedOnlyWhenTheUserAgrees()
    {
        SKIP_WITHOUT_XORRISO();
        WindowTest t;
        QTemporaryDir dir;
        const QString root = dir.filePath("root");
        writeFile(root + "/Setup.exe", "x");
        writeFile(root + "/Autorun.inf", "[autorun]\r\nopen=Setup.exe\r\n");
        const QString image = dir.filePath("disc.img");
        // writeOldDisc leaves an image that already holds data, so the medium read back is
        // rewritable and not blank; before keeps its bytes to show later that the burn changed
        // them.
        writeOldDisc(image, dir.filePath("old"));
        const QByteArray before = contents(image);
        const QString device = "stdio:" + image;
        Jobs jobs;
        bool keptAfterNo = false, closedAfterYes = false;
        ModalSeam::queue([&](ui::Form& form) {
            const DiscBurnWindowControls c = controlsOf(static_cast<DiscBurnWindow&>(form));
            finishAllBackgroundWork();
            c.burnButton->click(); // answered No
            finishAllBackgroundWork();
            // After No the window stays open, 書き込み is usable again and no job was requested.
            keptAfterNo = !form.isClosed() && c.burnButton->isEnabled() && jobs.requests.isEmpty();
            // Yes is queued before the second click, so the repeated question gets it.
            MessageBoxSeam::queueAnswer(MsgAnswer::Yes);
            c.burnButton->click();
            finishAllBackgroundWork();
            closedAfterYes = form.isClosed();
        });
        ui::createForm<DiscBurnWindow>(root, 1, onlyDrive(device), jobs.jobFor()).exec();

        const QList<MessageBoxSeam::Shown> shown = MessageBoxSeam::shown();
        QCOMPARE(shown.size(), 3); // the question twice, then the result
        const QString question = shown[0].text;
        QVERIFY2(question.startsWith(
                     QStringLiteral("「%1」のディスク（ファイル、ボリューム「OLDDISC」、データ ").arg(device)),
                 qPrintable(question));
        QVERIFY(question.endsWith(
            QStringLiteral("）には、書き込み済みのデータがあります。\r\n今あるデータを消して書き込みますか？")));
        QVERIFY(shown[0].style.testFlag(ui::MsgStyle::NoIsDefault));
        // The first question had no queued answer, so it was answered No, the default the style
        // marks.
        QCOMPARE(shown[0].answer, MsgAnswer::No);
        QVERIFY(keptAfterNo);
        QCOMPARE(shown[1].text, question);
        QVERIFY(closedAfterYes);
        QCOMPARE(jobs.requests.size(), 1);
        // Only the request made after Yes carries permission to erase.
        QVERIFY(jobs.requests[0].options.eraseAllowed);
        QVERIFY2(shown[2].text.startsWith(QStringLiteral("ディスクに書き込みました。")), qPrintable(shown[2].text));

        QVERIFY(contents(image) != before);
        QFile disc(image);
        QVERIFY(disc.open(QIODevice::ReadOnly));
        QString why;
        const std::optional<sys::JolietImage> tree = sys::JolietImage::open(disc.handle(), why);
        QVERIFY2(tree, qPrintable(why));
        QVERIFY(tree->find({"Setup.exe"}));
        // old.txt, absent from the new root, is gone from the image, so the old data was erased
        // rather than kept.
        QVERIFY(!tree->find({"old.txt"}));
    }

    // A test write on a file goes through and writes nothing; the window stays for the real one.
    void aTestWriteWritesNothingAndKeepsTheWindow()
    {
        SKIP_WITHOUT_XORRISO();
        WindowTest t;
        QTemporaryDir dir;
        const QString root = dir.filePath("root");
        writeFile(root + "/Setup.exe", "x");
        const QString device = "stdio:" + dir.filePath("disc.img");
        Jobs jobs;
        bool keptForTheRealOne = false;
        ModalSeam::queue([&](ui::Form& form) {
            const DiscBurnWindowControls c = controlsOf(static_cast<DiscBurnWindow&>(form));
            finishAllBackgroundWork();
            c.testWriteSwitch->setChecked(true);
            c.burnButton->click();
            finishAllBackgroundWork();
            // After a test write the window stays: 書き込み and the test write switch remain enabled
            // and checked, the progress bar is hidden and the cancel button reads 閉じる rather than
            // キャンセル.
            keptForTheRealOne = !form.isClosed() && c.burnButton->isEnabled() && c.testWriteSwitch->isEnabled()
                && c.testWriteSwitch->isChecked() && !c.progressBar->isVisibleTo(&form)
                && c.cancelButton->text() == QStringLiteral("閉じる");
        });
        ui::createForm<DiscBurnWindow>(root, 1, onlyDrive(device), jobs.jobFor()).exec();

        QVERIFY(keptForTheRealOne);
        QCOMPARE(jobs.requests.size(), 1);
        QVERIFY(jobs.requests[0].options.testWrite);
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QVERIFY2(MessageBoxSeam::last().text.startsWith(
                     QStringLiteral("テスト書き込みが終わりました。ディスクには何も書き込んでいません。\r\nドライブ: ")
                     + device),
                 qPrintable(MessageBoxSeam::last().text));
        // QFileInfo reports size 0 for an empty file and for a missing one alike, so either shows
        // that nothing was written.
        QVERIFY(QFileInfo(dir.filePath("disc.img")).size() == 0);
    }

    // The test write is offered only where the medium allows it; where it does not, it is off
    // and says why.
    void theTestWriteWhereTheMediumAllowsIt()
    {
        WindowTest t;
        FakeDrives fake;
        // Three drives: /dev/sr0 with a blank DVD+R of 4,700,000,000 bytes, /dev/sr1 with a blank
        // CD-RW, /dev/sr2 with no disc.
        fake.media = {medium(DiscMedium::State::Blank, "DVD+R", 4'700'000'000),
                      medium(DiscMedium::State::Blank, "CD-RW"), medium(DiscMedium::State::Absent, {})};
        bool onDvdPlusR = true, backOnDvdPlusR = true, onCdRw = false, withoutDisc = false;
        QString note, tip;
        ModalSeam::queue([&](ui::Form& form) {
            const DiscBurnWindowControls c = controlsOf(static_cast<DiscBurnWindow&>(form));
            finishAllBackgroundWork();
            QCOMPARE(c.driveList->count(), 3);
            // 4,700,000,000 free bytes are shown as "4,700 MB", in decimal megabytes.
            QCOMPARE(c.driveList->item(0)->text(), QStringLiteral("/dev/sr0  TEST DRIVE — DVD+R 空き 4,700 MB"));
            QCOMPARE(c.driveList->item(2)->text(), QStringLiteral("/dev/sr2  TEST DRIVE — ディスクがありません"));
            onDvdPlusR = c.testWriteSwitch->isEnabled();
            note = c.testWriteNote->text();
            tip = c.testWriteSwitch->toolTip();
            // Moves to the CD-RW and checks the test write there, then to the empty drive, then
            // back to the DVD+R.
            c.driveList->setCurrentRow(1);
            c.testWriteSwitch->setChecked(true);
            onCdRw = c.testWriteSwitch->isEnabled() && c.testWriteNote->text().isEmpty();
            c.driveList->setCurrentRow(2);
            withoutDisc = c.testWriteSwitch->isEnabled();
            c.driveList->setCurrentRow(0);
            // This is true if the switch is either enabled or still checked; the test expects
            // false, so returning to the DVD+R both disables and unchecks it.
            backOnDvdPlusR = c.testWriteSwitch->isEnabled() || c.testWriteSwitch->isChecked();
        });
        // The temporary Jobs lives until the end of the full expression, which includes exec, so
        // its captured this stays valid while the window runs.
        ui::createForm<DiscBurnWindow>(QDir::tempPath(), 1, fake.access(), Jobs().jobFor()).exec();

        QVERIFY(!onDvdPlusR);
        QVERIFY(!backOnDvdPlusR); // and the test write chosen on the CD-RW is off again
        QCOMPARE(note, medium(DiscMedium::State::Blank, "DVD+R").whyNoTestWrite());
        QVERIFY(note.startsWith(QStringLiteral("DVD+R ではドライブがテスト書き込みを受け付けません")));
        QCOMPARE(tip, note);
        QVERIFY(onCdRw);
        QVERIFY(withoutDisc);
    }

    // 再検索 looks again away from the window, which meanwhile takes nothing but 閉じる.
    void searchingAgainKeepsTheWindowAnswering()
    {
        WindowTest t;
        FakeDrives fake;
        // The first search finds nothing and gives this reason, which the drive note shows.
        fake.why = QStringLiteral("見つかりません");
        bool whileSearching = false;
        QString before, after;
        ModalSeam::queue([&](ui::Form& form) {
            const DiscBurnWindowControls c = controlsOf(static_cast<DiscBurnWindow&>(form));
            finishAllBackgroundWork();
            before = c.driveNote->text();
            // Changed before 再検索 so the second search finds one blank CD-R.
            fake.media = {medium(DiscMedium::State::Blank, "CD-R")};
            c.searchButton->click();
            // While searching, exactly one background task is held, 書き込み and 再検索 are disabled,
            // キャンセル stays enabled and the note says the window is searching.
            whileSearching = ui::BackgroundSeam::held() == 1 && !c.burnButton->isEnabled()
                && !c.searchButton->isEnabled() && c.cancelButton->isEnabled()
                && c.driveNote->text() == QStringLiteral("ドライブを探しています…");
            finishAllBackgroundWork();
            after = c.driveList->item(0)->text();
        });
        ui::createForm<DiscBurnWindow>(QDir::tempPath(), 1, fake.access(), Jobs().jobFor()).exec();

        QCOMPARE(before, QStringLiteral("見つかりません"));
        QVERIFY(whileSearching);
        QCOMPARE(fake.searches, 2);
        QCOMPARE(after, QStringLiteral("/dev/sr0  TEST DRIVE — CD-R 空き 700 MB"));
    }

    // キャンセル while a write-once disc is written warns first, いいえ first; yes stops the job.
    // A rewritable disc, a file and a test write are stopped at once.
    void cancelWarnsOnAWriteOnceDisc_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<bool>("testWrite");
        QTest::addColumn<bool>("warned");
        // Write-once profiles warn before cancelling; a test write or a rewritable CD-RW is
        // stopped without a question.
        QTest::addRow("CD-R") << "CD-R" << false << true;
        QTest::addRow("DVD+R") << "DVD+R" << false << true;
        QTest::addRow("CD-R, test write") << "CD-R" << true << false;
        QTest::addRow("CD-RW") << "CD-RW" << false << false;
    }

    void cancelWarnsOnAWriteOnceDisc()
    {
        QFETCH(QString, profile);
        QFETCH(bool, testWrite);
        QFETCH(bool, warned);
        WindowTest t;
        QTemporaryDir dir;
        writeFile(dir.filePath("root/Setup.exe"), "x");
        // The medium the window is told of; the job it starts is held and never writes.
        FakeDrives fake;
        // A blank medium of the row's profile, with the default 700 MB free.
        fake.media = {medium(DiscMedium::State::Blank, profile)};
        Jobs jobs;
        bool goesOnAfterNo = false, stopping = false;
        ModalSeam::queue([&](ui::Form& form) {
            const DiscBurnWindowControls c = controlsOf(static_cast<DiscBurnWindow&>(form));
            finishAllBackgroundWork();
            c.testWriteSwitch->setChecked(testWrite);
            c.burnButton->click();
            finishBackgroundWork(); // the drive asked again; the job is handed over, held
            QVERIFY(jobs.last && ui::BackgroundSeam::held() == 1);
            QCOMPARE(c.cancelButton->text(), QStringLiteral("キャンセル"));
            QVERIFY(c.progressBar->isVisibleTo(&form) && !c.burnButton->isEnabled());
            // On write-once media the first click meets the question with no queued answer, which
            // counts as No; Yes is queued for the second click.
            if (warned) {
                c.cancelButton->click(); // answered No
                goesOnAfterNo = !jobs.last->isCancelled() && c.cancelButton->isEnabled() && !form.isClosed();
                MessageBoxSeam::queueAnswer(MsgAnswer::Yes);
            }
            // The cancel that stops the job: the only click for rows without a warning, the second
            // for the others.
            c.cancelButton->click();
            // Cancelling marks the job cancelled at once, disables キャンセル and shows 中止しています…, but
            // the window stays open until the job ends.
            stopping = jobs.last->isCancelled() && !c.cancelButton->isEnabled()
                && c.progressNote->text() == QStringLiteral("中止しています…") && !form.isClosed();
            // Runs the held job, which then ends with the Cancelled status checked below.
            finishAllBackgroundWork();
        });
        ui::createForm<DiscBurnWindow>(dir.filePath("root"), 1, fake.access(), jobs.jobFor()).exec();

        QList<MessageBoxSeam::Shown> shown = MessageBoxSeam::shown();
        if (warned) {
            QVERIFY(goesOnAfterNo);
            QCOMPARE(shown.size(), 3);
            QCOMPARE(shown[0].text,
                     QStringLiteral("書き込みの途中で止めると、このディスク（%1）は使えなくなることがあります。"
                                    "\r\n書き込みを中止しますか？")
                         .arg(profile));
            QVERIFY(shown[0].style.testFlag(ui::MsgStyle::NoIsDefault));
            QCOMPARE(shown[0].answer, MsgAnswer::No);
            QCOMPARE(shown[1].answer, MsgAnswer::Yes);
            // Drops the two questions so the rest of the checks apply to warned and unwarned rows
            // alike.
            shown = shown.mid(2);
        }
        QVERIFY(stopping);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QStringLiteral("書き込みを中止しました。\r\nドライブ: /dev/sr0"));
        QVERIFY(jobs.last->isFinished());
        QCOMPARE(int(jobs.last->outcome().status), int(BurnOutcome::Status::Cancelled));
        QVERIFY(!openWindow<DiscBurnWindow>());
    }

    // キャンセル while xorriso writes into a file: it stops, and the window closes saying so.
    void cancelWhileWritingAFile()
    {
        SKIP_WITHOUT_XORRISO();
        WindowTest t;
        QTemporaryDir dir;
        const QString root = dir.filePath("root");
        QDir().mkpath(root);
        QFile large(root + "/large.bin");
        // qint64(2) << 30 is 2,147,483,648 bytes; the file is sparse, so it takes little disk yet
        // is long enough to write that キャンセル arrives before 100 %.
        QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(qint64(2) << 30)); // sparse
        large.close();
        QPointer<DiscBurnWindow> window;
        double cancelledAt = -1;
        std::shared_ptr<BurnJob> job;
        // The real job; its first report of what is written presses キャンセル, as a user would.
        const auto jobFor = [&](const BurnRequest& request) {
            job = std::make_shared<BurnJob>(request);
            QObject::connect(job.get(), &Job::progressed, [&](const JobProgress& progress) {
                // Only the first burn report above 0 % clicks キャンセル; cancelledAt < 0 keeps later
                // reports from clicking again.
                if (progress.phase == JobProgress::Phase::Burn && progress.percent > 0 && cancelledAt < 0) {
                    cancelledAt = progress.percent;
                    controlsOf(*window).cancelButton->click();
                }
            });
            return job;
        };
        ModalSeam::queue([&](ui::Form& form) {
            window = qobject_cast<DiscBurnWindow*>(&form);
            QVERIFY(window);
            finishAllBackgroundWork();
            controlsOf(*window).burnButton->click();
            finishAllBackgroundWork();
        });
        const QString device = "stdio:" + dir.filePath("disc.img");
        // The tree size passed is the large file's 2 GiB.
        ui::createForm<DiscBurnWindow>(root, qint64(2) << 30, onlyDrive(device), jobFor).exec();

        QVERIFY(cancelledAt >= 0 && cancelledAt < 100);
        QVERIFY(job && job->isFinished());
        QCOMPARE(int(job->outcome().status), int(BurnOutcome::Status::Cancelled));
        QVERIFY(!window || window->isClosed());
        QCOMPARE(MessageBoxSeam::shown().size(), 1); // a file is rewritable: no warning
        QVERIFY2(
            MessageBoxSeam::last().text.startsWith(QStringLiteral("書き込みを中止しました。\r\nドライブ: ") + device),
            qPrintable(MessageBoxSeam::last().text));
        QCOMPARE(namesIn(root), QStringList{"large.bin"});
    }

    // What the window says of a burn's end: the drive, the medium, the size, what did not read
    // back, xorriso's warnings, and a disc that may be spoilt.
    void theResultMessage_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("mayBeUnusable");
        QTest::addColumn<bool>("formerDataMayBeLost");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("good");
        using S = BurnOutcome::Status;
        // Drive and medium lines shared by every expected message; the medium line ends with
        // （書き込む前）.
        const QString where = "\r\nドライブ: /dev/sr0\r\nディスク: CD-R 空き 702 MB（書き込む前）";
        QTest::addRow("verified") << int(S::Verified) << false << false
                                  << "ディスクに書き込みました。" + where
                + "\r\n書き込んだ量: 1,234,567 バイト\r\nAutorun.inf と、それが指す対象 2 "
                  "個がディスクにあることを確かめました。"
                                  << true;
        QTest::addRow("not read back, as asked") << int(S::Burnt) << false << false
                                                 << "ディスクに書き込みました。" + where
                + "\r\n書き込んだ量: 1,234,567 バイト\r\n書き込み後の検証はしていません。"
                                                 << true;
        // The unverified items follow the headline, and the warnings come after a blank line under
        // 書き込み中の警告.
        QTest::addRow("not verified, with a warning")
            << int(S::NotVerified) << false << false
            << "ディスクに書き込みましたが、次のものを確かめられませんでした。\r\nSETUP.EXE がありません。" + where
                + "\r\n書き込んだ量: 1,234,567 バイト\r\n\r\n書き込み中の警告:\r\nxorriso : WARNING : left out"
            << false;
        QTest::addRow("cancelled on a write-once disc")
            << int(S::Cancelled) << true << false
            << "書き込みを中止しました。\r\n書き込みの途中で止まったため、ディスクは使えなくなっているかもしれません。"
                + where
            << false;
        QTest::addRow("cancelled on a rewritable disc that held data")
            << int(S::Cancelled) << false << true
            << "書き込みを中止しました。\r\nディスクにあったデータは消えているかもしれません。" + where << false;
        // A simulated burn says nothing was written and gives no amount written.
        QTest::addRow("simulated") << int(S::Simulated) << false << false
                                   << "テスト書き込みが終わりました。ディスクには何も書き込んでいません。" + where
                                   << true;
    }

    void theResultMessage()
    {
        QFETCH(int, status);
        QFETCH(bool, mayBeUnusable);
        QFETCH(bool, formerDataMayBeLost);
        QFETCH(QString, expected);
        QFETCH(bool, good);
        BurnOutcome outcome;
        outcome.status = BurnOutcome::Status(status);
        outcome.medium = QStringLiteral("CD-R 空き 702 MB");
        outcome.bytesWritten = 1234567;
        outcome.mayBeUnusable = mayBeUnusable;
        outcome.formerDataMayBeLost = formerDataMayBeLost;
        // Only a verified outcome gets a count of targets checked.
        if (outcome.status == BurnOutcome::Status::Verified)
            outcome.targetsVerified = 2;
        // Only a not-verified outcome carries items that did not read back and xorriso's warnings.
        if (outcome.status == BurnOutcome::Status::NotVerified) {
            outcome.unverified = QStringList{"SETUP.EXE がありません。"};
            outcome.warnings = QStringList{"xorriso : WARNING : left out"};
        }
        const BurnResultMessage message = burnResultMessage("/dev/sr0", outcome);
        QCOMPARE(message.text, expected);
        // good is true only for the Verified, Burnt and Simulated rows.
        QCOMPARE(message.good, good);
    }
};

// The moc file is included because the Q_OBJECT test class is defined in this .cpp file.
QTEST_MAIN(DiscBurnWindowTest)
#include "test_disc_burn_window.moc"
