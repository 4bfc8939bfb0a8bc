/*
 * Drives the disc image window through the modal seam: each test queues handlers that run when a
 * form opens modally, fill in its boxes, press the make button and run the background work to its
 * end with finishBackgroundWork. The test then reads what the message box seam recorded and which
 * files were left on disc. Triggering the menu item opens the check window before the image
 * window, so handlers must be queued before the trigger or exec, in the order the forms appear.
 * One test also feeds the same image paths to the command line and compares the refusals.
 */
#include "app/CommandLine.h"
#include "app/DiscCommands.h"
#include "app/ProgramFlow.h"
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
#include "windows/DiscCheckWindow.h"
#include "windows/DiscImageWindow.h"
#include "windows/MainWindow.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using ui::MessageBoxSeam;
using ui::ModalSeam;
using ui::MsgAnswer;
using ui::SaveDialogSeam;

namespace {

// Every message box this window raises is expected to carry this title, as the comparisons on
// shown[1].title and last().title require.
const QString Title = QStringLiteral("ディスクイメージの作成");

// What the image window showed and what came of pressing 作成 in it.
struct ImageSeen {
    // Set only once the handler has run, so a test can tell that the image window never opened
    // from one that opened with empty boxes.
    bool shown = false;
    QString imagePath;
    QString label;
    QString labelNote;
    // Read after the background work has finished, so it records whether a completed make closed
    // the window and not merely whether the click was taken.
    bool closedByMaking = false;
};

// The check window runs its check to its end and, with findings, is closed by Enter.
void queueCheckToItsEnd()
{
    // QVERIFY inside this lambda records a failure and returns from the lambda alone, so a wrong
    // first form fails the test without stopping the flow that opened it.
    ModalSeam::queue([](ui::Form& form) {
        auto* window = qobject_cast<DiscCheckWindow*>(&form);
        QVERIFY(window);
        // A clean check closes its window itself once the work ends. Only with findings is the
        // window still open, and reject is then called so the flow can go on to its next step.
        finishBackgroundWork();
        if (!window->isClosed())
            window->reject();
    });
}

// In the image window: the label typed (unless null), then 作成 and the work run to its end.
void queueImageWindow(ImageSeen& seen, const QString& label = QString())
{
    // The label is captured by value because this function returns long before the handler runs;
    // seen is captured by reference, so the caller's ImageSeen must outlive the trigger.
    ModalSeam::queue([&seen, label](ui::Form& form) {
        auto* window = qobject_cast<DiscImageWindow*>(&form);
        QVERIFY(window);
        const DiscImageWindowControls c = controlsOf(*window);
        seen.shown = true;
        seen.imagePath = c.imagePathBox->text();
        // A null QString leaves the proposed label untouched, while an empty but non-null string
        // such as "" would clear the box.
        if (!label.isNull())
            c.labelBox->setText(label);
        // Read after any typing, so it holds the label actually used: the proposed one when label
        // was null.
        seen.label = c.labelBox->text();
        seen.labelNote = c.labelNote->text();
        c.makeButton->click();
        // Making runs as background work, so isClosed is only meaningful once finishBackgroundWork
        // has run that work to its end.
        finishBackgroundWork();
        seen.closedByMaking = window->isClosed();
    });
}

// A root named "my disc" with Setup.exe and the Autorun.inf the window writes for it.
MainWindow& startedWithWrittenFile(const QString& root)
{
    // mkpath also creates the folder with a space in its name, from which the image name and label
    // are proposed.
    QDir().mkpath(root);
    QFile setup(root + "/Setup.exe");
    setup.open(QIODevice::WriteOnly);
    // 5000 bytes of content, so the Joliet entry read back from the image can be checked by its
    // size.
    setup.write(QByteArray(5000, 'x'));
    setup.close();
    MainWindow& main = startedAt(root);
    main.document().takeAutoplay({.target = QStringLiteral("Setup.exe")});
    // Answers the save dialog that the write button opens, so Autorun.inf lands inside the root.
    SaveDialogSeam::queueChoice(root + "/Autorun.inf");
    controlsOf(main).writeButton->click();
    // Drops the message shown by the write, so each test's counts start from zero.
    MessageBoxSeam::clearShown();
    return main;
}

} // namespace

class DiscImageWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void menuItemFollowsTheCheck()
    {
        WindowTest t;
        QAction* item = controlsOf(ProgramFlow::mainWindow()).makeImageMenuItem;
        QCOMPARE(item->text(), QStringLiteral("ディスクイメージの作成"));
        QCOMPARE(item->shortcut(), QKeySequence("Ctrl+I"));
        QCOMPARE(item->shortcutContext(), Qt::WindowShortcut);
    }

    // The check, then the window with the proposed file and label, then a real image whose
    // Joliet tree holds the Autorun.inf and its target.
    void aCleanRootsImageIsMadeAndVerified()
    {
        WindowTest t;
        QTemporaryDir dir;
        // From the root "my disc" the test expects "my disc.iso" beside the root and the label
        // "MY_DISC", the space turned to "_" and the letters upper-cased.
        const QString root = dir.filePath("my disc");
        MainWindow& main = startedWithWrittenFile(root);
        // The check handler is queued before the image handler because the check window is the
        // first form to open.
        queueCheckToItsEnd();
        ImageSeen seen;
        queueImageWindow(seen);
        controlsOf(main).makeImageMenuItem->trigger();

        QVERIFY(seen.shown);
        QCOMPARE(seen.imagePath, dir.filePath("my disc.iso"));
        QCOMPARE(seen.label, QStringLiteral("MY_DISC"));
        QCOMPARE(seen.labelNote, QStringLiteral("ISO 9660 では「MY_DISC」、Joliet では「MY_DISC」になります。"));
        QVERIFY(seen.closedByMaking);
        const QList<MessageBoxSeam::Shown> shown = MessageBoxSeam::shown();
        QCOMPARE(shown.size(), 2); // the clean check, then the image
        QCOMPARE(shown[0].text, QStringLiteral("問題は見つかりませんでした。"));
        QCOMPARE(shown[1].title, Title);
        QVERIFY2(shown[1].text.startsWith(QStringLiteral("ディスクイメージを作りました。\r\n") + seen.imagePath),
                 qPrintable(shown[1].text));
        QVERIFY(shown[1].text.endsWith(
            QStringLiteral("Autorun.inf と、それが指す対象 1 個がイメージにあることを確かめました。")));

        QFile image(seen.imagePath);
        QVERIFY(image.open(QIODevice::ReadOnly));
        QString why;
        // The image is opened by its file handle; why receives the reason when the Joliet tree
        // cannot be read.
        const std::optional<sys::JolietImage> tree = sys::JolietImage::open(image.handle(), why);
        QVERIFY2(tree, qPrintable(why));
        const std::optional<sys::JolietEntry> autorun = tree->find({"Autorun.inf"});
        // The Autorun.inf inside the image must match, byte for byte, the one written into the
        // root.
        QVERIFY(autorun && tree->read(*autorun, 1000) == contents(root + "/Autorun.inf"));
        const std::optional<sys::JolietEntry> setup = tree->find({"Setup.exe"});
        QVERIFY(setup && setup->size == 5000);
        // QDir::Hidden is included so that a leftover partial file would show up here even if its
        // name starts with a dot.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"my disc.iso"}); // no partial file
        QCOMPARE(ModalSeam::unexpected(), 0);
    }

    // Refused or declined, the window stays open and nothing is written.
    void refusalsLeaveNothingBehind_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("image"); // relative to the temporary folder
        QTest::addColumn<QString>("message");
        QTest::addRow("a label ISO 9660 cannot hold")
            << "ディスク"
            << "my disc.iso"
            << "ボリュームラベルには英字・数字・「_」を使って下さい（ISO 9660 の決まりです）。";
        QTest::addRow("an image inside the root")
            << "DISC"
            << "my disc/inside.iso"
            << "イメージファイルはルートフォルダの外に置いて下さい。中に置くと、イメージが自分自身を含んでしまいます。";
        // The handler queues No for every row, but only this row asks about replacing a file; in
        // the other rows the queued answer is never used.
        QTest::addRow("an existing file, not replaced") << "DISC"
                                                        << "existing.iso"
                                                        << "「<dir>/existing.iso」は既にあります。\r\n置き換えますか？";
    }

    void refusalsLeaveNothingBehind()
    {
        QFETCH(QString, label);
        QFETCH(QString, image);
        QFETCH(QString, message);
        WindowTest t;
        QTemporaryDir dir;
        QFile existing(dir.filePath("existing.iso"));
        existing.open(QIODevice::WriteOnly);
        existing.write("keep");
        existing.close();
        MainWindow& main = startedWithWrittenFile(dir.filePath("my disc"));
        queueCheckToItsEnd();
        bool stayedOpen = false;
        ModalSeam::queue([&](ui::Form& form) {
            auto& window = static_cast<DiscImageWindow&>(form);
            const DiscImageWindowControls c = controlsOf(window);
            c.imagePathBox->setText(dir.filePath(image));
            c.labelBox->setText(label);
            MessageBoxSeam::queueAnswer(MsgAnswer::No); // the question about the existing file
            c.makeButton->click();
            finishBackgroundWork();
            stayedOpen = !window.isClosed();
        });
        controlsOf(main).makeImageMenuItem->trigger();

        QVERIFY(stayedOpen);
        // The "<dir>" placeholder in the data is replaced by the real temporary path before the
        // comparison.
        QCOMPARE(MessageBoxSeam::last().text, QString(message).replace("<dir>", dir.path()));
        QCOMPARE(MessageBoxSeam::last().title, Title);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"existing.iso"});
        // The root itself must hold neither an image nor a "*.part" file, which covers the row
        // that put the image inside it.
        QVERIFY(QDir(dir.filePath("my disc")).entryList({"*.iso", "*.part"}, QDir::Files | QDir::Hidden).isEmpty());
        QCOMPARE(contents(dir.filePath("existing.iso")), QByteArray("keep"));
    }

    // キャンセル pressed while xorriso writes a large image: xorriso stops, the partial file goes,
    // the window closes and nothing is said.
    void cancelWhileMakingLeavesNoFile()
    {
        WindowTest t;
        QTemporaryDir dir;
        const QString root = dir.filePath("my disc");
        QDir().mkpath(root);
        QFile large(root + "/large.bin");
        // 3 << 30 is 3221225472 bytes. Growing the file with resize writes no data, yet the image
        // is large enough that xorriso reports progress before it finishes.
        QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(qint64(3) << 30)); // sparse
        large.close();

        // The QPointer becomes null if the window is destroyed, so the later check accepts a
        // window that is either gone or closed.
        QPointer<DiscImageWindow> window;
        double cancelledAt = -1;
        std::shared_ptr<ImageJob> job;
        // The real job; its first report of the image written presses キャンセル, as a user would.
        const auto jobFor = [&](const ImageRequest& request) {
            job = std::make_shared<ImageJob>(request);
            QObject::connect(job.get(), &Job::progressed, [&](const JobProgress& progress) {
                // percent > 0 waits until writing has begun, and cancelledAt < 0 makes only the
                // first such report press the cancel button.
                if (progress.phase == JobProgress::Phase::Make && progress.percent > 0 && cancelledAt < 0) {
                    cancelledAt = progress.percent;
                    controlsOf(*window).cancelButton->click();
                }
            });
            return job;
        };
        ModalSeam::queue([&](ui::Form& form) {
            window = qobject_cast<DiscImageWindow*>(&form);
            QVERIFY(window);
            controlsOf(*window).makeButton->click();
            finishBackgroundWork();
        });
        // exec opens the window modally, and the handler queued above runs once it is shown.
        ui::createForm<DiscImageWindow>(root, jobFor).exec();

        // A value below 100 shows that the cancel arrived mid-write, not after the image was
        // complete.
        QVERIFY(cancelledAt >= 0 && cancelledAt < 100);
        QVERIFY(job && job->isFinished());
        QCOMPARE(int(job->outcome().status), int(ImageOutcome::Status::Cancelled));
        QVERIFY(!window || window->isClosed());
        QVERIFY(MessageBoxSeam::shown().isEmpty());
        // An empty list means neither the image nor any partial file remained in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(ModalSeam::unexpected(), 0);
    }

    // A failure is said and leaves the window as it was filled in; 作成 again makes the image.
    void aFailureKeepsTheWindowForAnotherTry()
    {
        WindowTest t;
        QTemporaryDir dir;
        const QString root = dir.filePath("my disc");
        startedWithWrittenFile(root);
        // Counts the jobs asked for, so only the first try is sent astray.
        int tries = 0;
        // The first try goes to a folder that is not there.
        const auto jobFor = [&](ImageRequest request) {
            // The request is taken by value, so only this job writes to the missing folder while
            // the window keeps its own path; the second try uses the path unchanged.
            if (++tries == 1)
                request.image = QFile::encodeName(dir.filePath("none/my disc.iso"));
            return std::make_shared<ImageJob>(request);
        };
        bool keptAsFilled = false;
        bool closedBySecondTry = false;
        ModalSeam::queue([&](ui::Form& form) {
            auto& window = static_cast<DiscImageWindow&>(form);
            const DiscImageWindowControls c = controlsOf(window);
            c.labelBox->setText("SECOND");
            c.makeButton->click();
            finishBackgroundWork();
            // After the failure the window must be usable again: both controls enabled, progress
            // bar hidden, and both boxes still holding what was typed or proposed.
            keptAsFilled = !window.isClosed() && c.makeButton->isEnabled() && c.imagePathBox->isEnabled()
                && !c.progressBar->isVisibleTo(&window) && c.labelBox->text() == "SECOND"
                && c.imagePathBox->text() == dir.filePath("my disc.iso");
            c.makeButton->click();
            finishBackgroundWork();
            closedBySecondTry = window.isClosed();
        });
        ui::createForm<DiscImageWindow>(root, jobFor).exec();

        QVERIFY(keptAsFilled);
        QVERIFY(closedBySecondTry);
        const QList<MessageBoxSeam::Shown> shown = MessageBoxSeam::shown();
        QCOMPARE(shown.size(), 2);
        // The failure names the redirected path, not the path shown in the window's box.
        QCOMPARE(shown[0].text,
                 QStringLiteral("「%1」を作れません。パスが見つかりません。").arg(dir.filePath("none/my disc.iso")));
        QVERIFY2(shown[1].text.startsWith(QStringLiteral("ディスクイメージを作りました。")), qPrintable(shown[1].text));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"my disc.iso"});
    }

    // Without xorriso on the PATH the check still runs; 作成 says how to install it and the
    // window stays, nothing made.
    void withoutXorrisoTheWindowSaysHowToInstall()
    {
        WindowTest t;
        QTemporaryDir dir;
        QTemporaryDir emptyPath;
        MainWindow& main = startedWithWrittenFile(dir.filePath("my disc"));
        // PATH is saved here and restored after the trigger; pointing it at an empty temporary
        // folder means no xorriso can be found.
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", emptyPath.path().toLocal8Bit());
        queueCheckToItsEnd();
        bool stayedOpen = false;
        ModalSeam::queue([&](ui::Form& form) {
            controlsOf(static_cast<DiscImageWindow&>(form)).makeButton->click();
            finishBackgroundWork();
            stayedOpen = !form.isClosed();
        });
        controlsOf(main).makeImageMenuItem->trigger();
        qputenv("PATH", path);

        QVERIFY(stayedOpen);
        const QList<MessageBoxSeam::Shown> shown = MessageBoxSeam::shown();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].text, QStringLiteral("問題は見つかりませんでした。"));
        // The wording is compared with sys::Xorriso::howToInstall itself, and the next line checks
        // that it names the apt command.
        QCOMPARE(shown[1].text, sys::Xorriso::howToInstall());
        QVERIFY(shown[1].text.contains(QStringLiteral("sudo apt install xorriso")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // One table of image places: the window and the command line refuse each alike, and a
    // name already taken is asked about in the window and refused on the command line.
    void theWindowAndTheCommandLineRefuseAlike_data()
    {
        // Paths are relative to the temporary folder unless empty or absolute, as the path
        // computed in the test function shows.
        QTest::addColumn<QString>("image"); // below the temporary folder, which holds "root"
        QTest::addColumn<QString>("refusal");
        const QString inside =
            "イメージファイルはルートフォルダの外に置いて下さい。中に置くと、イメージが自分自身を含んでしまいます。";
        const QString special =
            "「%1」はパイプや装置などの特別なファイルです。ディスクイメージは普通のファイルに作ります。";
        // "taken" is a marker rather than a message, because the window asks about replacing a
        // taken name while the command line refuses it with other wording.
        QTest::addRow("an existing file") << "existing.iso"
                                          << "taken";
        QTest::addRow("a dangling link") << "dangling.iso"
                                         << "taken";
        QTest::addRow("a folder") << "folder"
                                  << "「<dir>/folder」はフォルダです。";
        QTest::addRow("a pipe") << "pipe" << special.arg("<dir>/pipe");
        QTest::addRow("/dev/null") << "/dev/null" << special.arg("/dev/null");
        QTest::addRow("inside the root") << "root/disc.iso" << inside;
        QTest::addRow("inside the root through a link") << "link to root/disc.iso" << inside;
        QTest::addRow("in no folder") << "none/disc.iso"
                                      << "イメージを置くフォルダ「<dir>/none」がありません。";
        QTest::addRow("empty") << ""
                               << "イメージファイルを指定して下さい。";
    }

    void theWindowAndTheCommandLineRefuseAlike()
    {
        QFETCH(QString, image);
        QFETCH(QString, refusal);
        WindowTest t;
        QTemporaryDir dir;
        const QString root = dir.filePath("root");
        QVERIFY(QDir().mkpath(root) && QDir().mkpath(dir.filePath("folder")));
        writeFile(dir.filePath("existing.iso"), "keep");
        // A link whose target does not exist still counts as a taken name.
        QVERIFY(QFile::link(dir.filePath("nowhere"), dir.filePath("dangling.iso")));
        QVERIFY(QFile::link(root, dir.filePath("link to root")));
        // mkfifo creates a named pipe with mode 0644 and returns 0 on success; it is the special
        // file refused in the "a pipe" row.
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0644), 0);
        // For example, "" and "/dev/null" stay as they are, while "pipe" becomes the temporary
        // folder's path followed by "/pipe".
        const QString path = image.isEmpty() || image.startsWith(u'/') ? image : dir.filePath(image);
        const bool taken = refusal == QLatin1String("taken");
        // taken is decided from the raw marker before the placeholder is filled in.
        refusal.replace("<dir>", dir.path());

        bool stayedOpen = false;
        ModalSeam::queue([&](ui::Form& form) {
            const DiscImageWindowControls c = controlsOf(static_cast<DiscImageWindow&>(form));
            c.imagePathBox->setText(path);
            MessageBoxSeam::queueAnswer(MsgAnswer::No); // not replaced
            c.makeButton->click();
            finishBackgroundWork();
            stayedOpen = !form.isClosed();
        });
        // This factory builds a real ImageJob, so any refusal must come before a job starts.
        ui::createForm<DiscImageWindow>(root, [](const ImageRequest& request) {
            return std::make_shared<ImageJob>(request);
        }).exec();
        QVERIFY(stayedOpen);
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::last().text,
                 taken ? QStringLiteral("「%1」は既にあります。\r\n置き換えますか？").arg(path) : refusal);

        // The same path and root go to the command line, with "pkr" as the program name that
        // prefixes its error line.
        CommandLine command = parseCommandLine(QStringList{"pkr", "--image", path, root});
        runDiscImage(command);
        // Each refusal, including a taken name, ends the command with UsageError.
        QCOMPARE(command.exitCode, std::optional<int>(UsageError));
        QCOMPARE(command.error,
                 "pkr: "
                     + (taken
                            ? QStringLiteral("「%1」は既にあります。別の名前を指定するか、先に消して下さい。").arg(path)
                            : refusal)
                     + u'\n');
        // Neither the window nor the command line may have touched the existing file or written
        // anything into the root.
        QCOMPARE(contents(dir.filePath("existing.iso")), QByteArray("keep"));
        QCOMPARE(namesIn(root), QStringList());
    }

    // An error in the check asks before going on, いいえ first; No makes no image.
    void anErrorInTheCheckAsksFirst()
    {
        WindowTest t;
        QTemporaryDir dir;
        MainWindow& main = startedWithWrittenFile(dir.filePath("my disc"));
        // The target the written Autorun.inf opens is deleted, so the check finds one error.
        QFile::remove(dir.filePath("my disc/Setup.exe")); // the target is gone: an error
        queueCheckToItsEnd();
        controlsOf(main).makeImageMenuItem->trigger();
        QCOMPARE(MessageBoxSeam::last().text,
                 QStringLiteral("検査でエラーが 1 件見つかりました。\r\nこのままディスクイメージを作りますか？"));
        // The question's style must make No the default answer.
        QVERIFY(MessageBoxSeam::last().style.testFlag(ui::MsgStyle::NoIsDefault));
        // No answer is queued for this question, so the seam counts one unanswered box.
        QCOMPARE(MessageBoxSeam::unanswered(), 1); // answered No
        // No handler is queued for an image window, and none was opened, so unexpected stays at
        // zero.
        QVERIFY(!openWindow<DiscImageWindow>());
        QCOMPARE(ModalSeam::unexpected(), 0);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }
};

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this source file.
QTEST_MAIN(DiscImageWindowTest)
#include "test_disc_image_window.moc"
