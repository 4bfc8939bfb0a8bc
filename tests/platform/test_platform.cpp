/*
 * Tests the platform layer one piece at a time: directory lookup under an attribute mask, bounded
 * reading of plain files, the failure numbers for errno values, twip rounding, host path
 * normalising, Label, the message box seam and the real box, Form loading, closing and modal runs,
 * default and cancel buttons, and TabStrip. Each test makes its own temporary files or widgets.
 * Any seam a test starts is stopped in that same test, so that later tests meet the real windows
 * again.
 */
#include "platform/DirectoryQuery.h"
#include "platform/Failure.h"
#include "platform/FileReading.h"
#include "platform/Form.h"
#include "platform/FormHandle.h"
#include "platform/HostPaths.h"
#include "platform/Label.h"
#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "platform/TabStrip.h"
#include "platform/Twips.h"
#include "support/Files.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <sys/stat.h>

using namespace platform;

namespace {

// A Form whose load calls are counted across all instances and whose close queries are recorded.
// Setting refuse vetoes a close.
class ProbeForm : public Form {
public:
    // Being static inline, the count is shared by every ProbeForm, so the test resets it before
    // counting.
    static inline int loads = 0;
    QList<CloseReason> asked;
    bool refuse = false;
    void load() override { ++loads; }

protected:
    // Records the reason and allows the close unless refuse is set.
    bool queryClose(CloseReason reason) override
    {
        asked << reason;
        return !refuse;
    }
};

} // namespace

class PlatformTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Under mask 0, plain files are found, but read-only and hidden ones are not. Mask 7 admits
    // those two but not folders, and mask 16 admits folders, including one whose write bit is
    // removed. A * or ? in the name is matched literally, never as a pattern. Anything not found
    // gives an empty string.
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
        // Removes the owner's write bit, so the "locked" row shows that a folder without it still
        // matches mask 16.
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

    // A failure number of 0 means the bytes were read. On any failure the output array must keep
    // its earlier contents. With a limit of 1024, the 2048-byte file fails with 7.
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
        // Checks that the output is written only on success.
        QCOMPARE(read, failure ? QByteArray("untouched") : bytes);
    }

    void fileAttributesReadTheOwnersWriteBit()
    {
        QTemporaryDir dir;
        touch(dir.filePath("ro.txt"), 0444);
        touch(dir.filePath(".rw"), 0600);
        // Mode 0444 reads as ReadOnly, a leading dot with mode 0600 reads as Hidden only, a folder
        // carries the Directory bit, and a missing file gives -1.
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
        // An errno value of 0 is not a failure.
        QVERIFY(!failureFromErrno(0).isFailure());
    }

    void twipsRound()
    {
        // toTwips(473) gives 7095, so 15 twips make one pixel. 7 twips (about 0.47 px) round to 0,
        // 8 twips (about 0.53 px) round to 1, and -8 rounds to -1, so rounding goes to the nearest
        // value and is symmetric about zero.
        QCOMPARE(toPixels(7095), 473);
        QCOMPARE(toPixels(7), 0);
        QCOMPARE(toPixels(8), 1);
        QCOMPARE(toPixels(-8), -1);
        QCOMPARE(toTwips(473), 7095);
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
        // A relative path is resolved against /srv. Doubled roots, trailing slashes, "." and ".."
        // are all folded away, and every result lies within /.
        QCOMPARE(HostPaths::absoluteFolder(typed, QStringLiteral("/srv")), form);
        QVERIFY(HostPaths::isWithin(form, QStringLiteral("/")));
    }

    void withinComparesWholeComponents()
    {
        QVERIFY(HostPaths::isWithin("/data/cd", "/data/cd"));
        QVERIFY(HostPaths::isWithin("/data/cd/x", "/data/cd"));
        // /data/cdrom shares its text prefix with /data/cd but is not inside it, because whole
        // components are compared. A path also counts as within itself.
        QVERIFY(!HostPaths::isWithin("/data/cdrom", "/data/cd"));
        QCOMPARE(HostPaths::driveOf("/"), QStringLiteral("/"));
    }

    void labelAnnouncesOnlyRealCaptionChanges()
    {
        QWidget parent;
        Label label(&parent);
        QSignalSpy spy(&label, &Label::captionChanged);
        label.setCaption("a");
        label.setCaption("a");
        label.setCaption(QString());
        // Setting the same caption twice signals once, and clearing it signals again, which makes
        // two.
        QCOMPARE(spy.count(), 2);
        label.hide();
        QVERIFY(!label.isShownProperty());
        label.show();
        // The label's own shown flag follows hide and show even though its parent is never shown.
        QVERIFY(label.isShownProperty()); // its own visibility, though its window is hidden
    }

    void messageBoxSeamRecordsAndAnswers()
    {
        MessageBoxSeam::start();
        MessageBoxSeam::queueAnswer(MsgAnswer::Yes);
        QCOMPARE(MsgBox("q", MsgStyle::YesNo | MsgStyle::Question, "確認"), MsgAnswer::Yes);
        QCOMPARE(MsgBox("w"), MsgAnswer::Ok);
        // The queued Yes answers the first box, and a plain box with nothing queued gets Ok. A
        // YesNo box with nothing queued gets No and is counted as unanswered.
        QCOMPARE(MsgBox("unanswered", MsgStyle::YesNo), MsgAnswer::No);
        const auto shown = MessageBoxSeam::shown();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown[0].title, QStringLiteral("確認"));
        QCOMPARE(shown[0].style, platform::MsgStyle::Flags(platform::MsgStyle::YesNo | platform::MsgStyle::Question));
        // A box given no title gets this fixed one.
        QCOMPARE(shown[1].title, QStringLiteral("ポコリン(PKR)"));
        QCOMPARE(MessageBoxSeam::unanswered(), 1);
        MessageBoxSeam::stop();
    }

    // The real box, answered from inside its own loop: asked to, it lets the user select its
    // text with the mouse or the keyboard and copy it, whatever the style allows by itself.
    void messageBoxTextCanBeMadeSelectable()
    {
        // The seam must be off, or no real box would appear.
        QVERIFY(!MessageBoxSeam::active());
        Qt::TextInteractionFlags flags;
        QString text;
        // A zero timer fires inside the box's own modal loop. It finds the label by Qt's object
        // name and accepts the box, so that MsgBox returns.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            flags = label->textInteractionFlags();
            text = label->text();
            box->accept();
        });
        MsgBox(QStringLiteral("/usr/share/pkr/PkrHelp.html"), MsgStyle::Exclamation | MsgStyle::SelectableText);
        QCOMPARE(text, QStringLiteral("/usr/share/pkr/PkrHelp.html"));
        QVERIFY(flags.testFlag(Qt::TextSelectableByMouse));
        QVERIFY(flags.testFlag(Qt::TextSelectableByKeyboard));
    }

    void formsRunTheirLoadStepWhenCreatedAndAreDiscardedOnClose()
    {
        ProbeForm::loads = 0;
        // createForm runs load once and leaves the form hidden but listed among the open forms.
        ProbeForm& first = createForm<ProbeForm>();
        QCOMPARE(ProbeForm::loads, 1);
        QVERIFY(!first.isVisible());
        QVERIFY(Form::openForms().contains(&first));

        // A close by the program asks with the Program reason, discards the form and drops it from
        // the list. A second form then raises the shared load count to 2.
        QVERIFY(first.closeByProgram());
        QCOMPARE(first.asked, QList<Form::CloseReason>{Form::CloseReason::Program});
        QVERIFY(first.isDiscarded());
        QVERIFY(!Form::openForms().contains(&first));
        createForm<ProbeForm>().closeByProgram();
        QCOMPARE(ProbeForm::loads, 2);
    }

    void closeQueryTellsTheUserFromTheProgramAndCanRefuse()
    {
        ProbeForm& form = createForm<ProbeForm>();
        form.show();
        form.refuse = true;
        // close() counts as the user's close. When refused, it returns false and the form stays
        // visible; the form is then closed by the program so that it does not outlive the test.
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());
        QCOMPARE(form.asked, QList<Form::CloseReason>{Form::CloseReason::User});
        form.refuse = false;
        QVERIFY(form.closeByProgram());
    }

    void modalWindowReturnsWhenClosedThroughTheSeam()
    {
        ModalSeam::start();
        bool ranInside = false;
        // The queued action runs while showModal is waiting and closes the form, which lets
        // showModal return.
        ModalSeam::queue([&](Form& form) {
            ranInside = form.isVisible() && form.isModal();
            form.closeByProgram();
        });
        // QPointer becomes null if the discarded form is deleted, so the check accepts either a
        // null pointer or a discarded form.
        QPointer<ProbeForm> form = &createForm<ProbeForm>();
        form->showModal();
        QVERIFY(ranInside);
        QVERIFY(!form || form->isDiscarded());

        createForm<ProbeForm>().showModal(); // nothing queued: closed for the test, and counted
        QCOMPARE(ModalSeam::unexpected(), 1);
        ModalSeam::stop();
    }

    void defaultAndCancelButtonsTakeEnterAndEscape()
    {
        ProbeForm& form = createForm<ProbeForm>();
        auto* ok = new QPushButton(form.client());
        auto* cancel = new QPushButton(form.client());
        form.setDefaultButton(ok);
        form.setCancelButton(cancel);
        form.show(); // a dialog's default button takes Enter only when it is shown
        QSignalSpy okSpy(ok, &QPushButton::clicked);
        QSignalSpy cancelSpy(cancel, &QPushButton::clicked);
        QTest::keyClick(&form, Qt::Key_Return);
        QTest::keyClick(&form, Qt::Key_Escape);
        cancel->setEnabled(false);
        // With cancel disabled, the second Escape clicks nothing, so each button is clicked
        // exactly once.
        QTest::keyClick(&form, Qt::Key_Escape);
        QCOMPARE(okSpy.count(), 1);
        QCOMPARE(cancelSpy.count(), 1);
        form.closeByProgram();
    }

    void tabStripNumbersTabsFromOneAndAnnouncesSelection()
    {
        QWidget parent;
        TabStrip strip(&parent);
        QSignalSpy spy(&strip, &TabStrip::clicked);
        // Caption 1 names a tab the strip already has, since after two more adds the count is 3.
        // Selecting the same tab twice signals only once.
        strip.setTabCaption(1, "a");
        strip.addTab(2, "b");
        strip.addTab(3, "c");
        QCOMPARE(strip.tabCount(), 3);
        QCOMPARE(strip.tabCaption(2), QStringLiteral("b"));
        strip.selectTab(3);
        strip.selectTab(3);
        QCOMPARE(strip.selectedTab(), 3);
        QCOMPARE(spy.count(), 1);
    }
};

QTEST_MAIN(PlatformTest)
#include "test_platform.moc"
