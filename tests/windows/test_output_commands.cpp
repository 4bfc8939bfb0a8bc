/*
 * Drives the main window's preview and write commands end to end through Qt Test data-driven
 * slots, checking both what the user sees (preview text, clipboard, message boxes, save dialog
 * arguments) and what is left on disk. Each test builds an OutputTest fixture, starts a MainWindow
 * at a temporary root with startedAt, and changes the document. It then queues answers for every
 * dialog and message box it expects, clicks a button or triggers a menu item, and compares.
 * Callbacks for modal windows are queued with ui::ModalSeam::queue before the command that opens
 * them, so they must be queued in the order the program opens those windows. Some rows tell
 * AtomicTextFileSeam to fail a chosen file step.
 */
#include "app/ProgramFlow.h"
#include "support/Files.h"
#include "support/MainWindowControls.h"
#include "support/ProgramSteps.h"
#include "support/WindowControls.h"
#include "support/WindowTest.h"
#include "support/WorkedExample.h"
#include "system/AtomicTextFile.h"
#include "system/CodePage932.h"
#include "ui/FormHandle.h"
#include "ui/ModalSeam.h"
#include "ui/SaveDialog.h"
#include "windows/MainWindow.h"
#include "windows/PreviewWindow.h"
#include "windows/RootFolderWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>

using sys::AtomicTextFileSeam;
using ui::MessageBoxSeam;
using ui::SaveDialogSeam;

// Registers ui::MsgAnswer with Qt's meta-type system so QTest::addColumn<ui::MsgAnswer> and QFETCH
// can carry it through the data tables below.
Q_DECLARE_METATYPE(ui::MsgAnswer)

namespace {

// The same file in code page 932, spelt out byte by byte for the Japanese.
const QByteArray WorkedExampleBytes = QByteArray("[Autorun]\r\nopen=Setup.exe\r\nicon=Setup.exe,1\r\nshell\\Menu1=")
    + QByteArray::fromHex("90e096be8f9182f093c782de") // 説明書を読む
    + QByteArray("\r\nshell\\Menu1\\command=Notepad Doc\\Readme.txt\r\nshell\\Menu2=")
    + QByteArray::fromHex("838b815b836783748348838b835f82f0955c8ea6") // ルートフォルダを表示
    + QByteArray("\r\nshell\\Menu2\\command=Explorer \\\r\nshell\\Menu3=Data\\ ")
    + QByteArray::fromHex("82f0955c8ea6") // を表示
    + QByteArray("\r\nshell\\Menu3\\command=Explorer \\Data\\\r\n");

// Shared by the duplicate-identifier checks in both the preview test and the write outcome rows,
// which compare the message title against it exactly.
const QString DuplicateTitle = QStringLiteral("ショートカット識別名重複エラー");

// The window tests' fixture, with the save dialog answered from a queue and no file step made
// to fail unless a test says so.
struct OutputTest {
    // The save dialog is started before any test queues choices, and any file failure left by an
    // earlier test is cleared, so each test begins with no injected errors.
    OutputTest()
    {
        SaveDialogSeam::start();
        AtomicTextFileSeam::clear();
    }
    // Undoes the constructor in reverse order, so a row that called failAt cannot carry its
    // failure into the next row.
    ~OutputTest()
    {
        AtomicTextFileSeam::clear();
        SaveDialogSeam::stop();
    }
    // Members are built before the constructor body runs and destroyed after the destructor body,
    // so this WindowTest exists across both seam calls.
    WindowTest window;
};

// Starts from the worked example so the entries hold values, then turns all three switches off;
// the rows that use this expect only the "[Autorun]\r\n" header line in the preview and the file.
void allSwitchesOff(MainWindow& main)
{
    fillWorkedExample(main);
    controlsOf(main).iconSwitch->setChecked(false);
    controlsOf(main).autoplaySwitch->setChecked(false);
    controlsOf(main).shortcutSwitch->setChecked(false);
}

// Runs the command the way a row names it: its button, its menu item or its shortcut.
void press(MainWindow& main, QPushButton* button, QAction* item, Qt::Key key, const QString& how)
{
    // Only "button" and "menu" are matched; any other value, such as "shortcut", falls through to
    // the key path.
    if (how == QLatin1String("button")) {
        button->click();
    } else if (how == QLatin1String("menu")) {
        item->trigger();
    } else {
        // Activating the window and focusing the first name box makes the Ctrl+key press arrive
        // from inside a text box, as a user's would; callers pass Key_P for preview and Key_O for
        // write.
        activate(&main);
        controlsOf(main).entries[0].nameBox->setFocus();
        QTest::keyClick(controlsOf(main).entries[0].nameBox, key, Qt::ControlModifier);
    }
}

// What the preview window showed, and what its copy command left on the clipboard.
struct PreviewSeen {
    // Stays false when the queued callback never meets a PreviewWindow, which the tests check
    // before anything else.
    bool shown = false;
    QString title;
    QString text;
    QString clipboard;
    QStringList clipboardFormats;
};

// The callback runs when the next modal form opens and returns at once for any form that is not a
// PreviewWindow. seen is captured by reference, so it must still exist when the command opens the
// window; callers keep it on the stack across the click. closeBy picks how the window is closed:
// "back", "escape", "enter", or any other value through close().
void queuePreview(PreviewSeen& seen, const QString& closeBy)
{
    ui::ModalSeam::queue([&seen, closeBy](ui::Form& form) {
        auto* preview = qobject_cast<PreviewWindow*>(&form);
        if (!preview)
            return;
        seen.shown = true;
        seen.title = preview->windowTitle();
        seen.text = preview->text();
        // HTML is placed on the clipboard before copying, so the later formats check proves the
        // copy replaced the earlier data instead of adding plain text beside it. setMimeData takes
        // ownership of old.
        QMimeData* old = new QMimeData;
        old->setHtml(QStringLiteral("<b>earlier</b>"));
        QGuiApplication::clipboard()->setMimeData(old);
        controlsOf(*preview).copyButton->click();
        seen.clipboard = QGuiApplication::clipboard()->text();
        seen.clipboardFormats = QGuiApplication::clipboard()->mimeData()->formats();
        // Returning with the window still closed leaves seen filled but no closing step taken, and
        // the caller's checks then report the closed window.
        if (preview->isClosed())
            return; // the copy must leave the window open; the check below catches it
        // Activation and focus on the text box make the Escape and Return keys reach the preview
        // window as a real key press would.
        activate(preview);
        controlsOf(*preview).textBox->setFocus();
        if (closeBy == QLatin1String("back"))
            controlsOf(*preview).backButton->click();
        else if (closeBy == QLatin1String("escape"))
            QTest::keyClick(controlsOf(*preview).textBox, Qt::Key_Escape);
        else if (closeBy == QLatin1String("enter"))
            QTest::keyClick(controlsOf(*preview).textBox, Qt::Key_Return);
        else
            preview->close();
    });
}

} // namespace

// Each private slot is a Qt Test function; a slot with a matching _data slot runs once per row
// added there, reading the columns by name with QFETCH.
class OutputCommandsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The preview shows, copies and writes the same characters for the same settings.
    void previewCopyAndFileAgree_data()
    {
        // Column names and types must match the QFETCH lines in previewCopyAndFileAgree exactly,
        // or the fetch fails when the row runs.
        QTest::addColumn<bool>("allOff");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("closeBy");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<QByteArray>("expectedBytes");
        // The worked-example rows pair each way of pressing with a different way of closing, so
        // three rows cover button, menu and shortcut as well as Back, Escape and Enter.
        QTest::addRow("worked example, button, back") << false << "button"
                                                      << "back" << WorkedExampleText << WorkedExampleBytes;
        QTest::addRow("worked example, menu, escape") << false << "menu"
                                                      << "escape" << WorkedExampleText << WorkedExampleBytes;
        QTest::addRow("worked example, shortcut, enter") << false << "shortcut"
                                                         << "enter" << WorkedExampleText << WorkedExampleBytes;
        // With every switch off, the preview text and the file bytes are the single header line,
        // so the rows also check the close box and the shortcut on the shortest output.
        QTest::addRow("all switches off, button, close box") << true << "button"
                                                             << "close box"
                                                             << "[Autorun]\r\n"
                                                             << QByteArray("[Autorun]\r\n");
        QTest::addRow("all switches off, shortcut, back") << true << "shortcut"
                                                          << "back"
                                                          << "[Autorun]\r\n"
                                                          << QByteArray("[Autorun]\r\n");
    }

    void previewCopyAndFileAgree()
    {
        QFETCH(bool, allOff);
        QFETCH(QString, how);
        QFETCH(QString, closeBy);
        QFETCH(QString, expectedText);
        QFETCH(QByteArray, expectedBytes);
        OutputTest t;
        QTemporaryDir dir;
        MainWindow& main = startedAt(dir.path());
        // Chooses the starting document for the row; the ternary is used only for the call it
        // makes.
        allOff ? allSwitchesOff(main) : fillWorkedExample(main);

        PreviewSeen seen;
        // Queued before the press because the preview is modal: the callback runs inside press and
        // must already be waiting.
        queuePreview(seen, closeBy);
        press(main, controlsOf(main).previewButton, controlsOf(main).previewMenuItem, Qt::Key_P, how);
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, QStringLiteral("ポコリン　 ～ プレビュー"));
        QCOMPARE(seen.text, expectedText);
        QCOMPARE(seen.clipboard, expectedText);
        // Exactly one format is expected, so the HTML put there earlier must be gone after the
        // copy.
        QCOMPARE(seen.clipboardFormats, QStringList{"text/plain"});
        QCOMPARE(ui::ModalSeam::leftOpen(), 0);
        // Once closed in the callback, no PreviewWindow may still be open.
        QVERIFY(!(openWindow<PreviewWindow>() != nullptr));
        QVERIFY(MessageBoxSeam::shown().isEmpty());

        const QString path = dir.filePath("Autorun.inf");
        // The chosen path is queued before the write command so the dialog answers with it when
        // the command opens it.
        SaveDialogSeam::queueChoice(path);
        press(main, controlsOf(main).writeButton, controlsOf(main).writeMenuItem, Qt::Key_O, how);
        QCOMPARE(SaveDialogSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::last().text, QStringLiteral("書き出しが終了しました。"));
        QCOMPARE(contents(path), expectedBytes);
        // Ties the three outputs together: the previewed text encoded to code page 932 must equal
        // the written bytes. If encoding fails, value_or gives a marker that cannot equal the
        // file.
        QCOMPARE(sys::toCp932(seen.text).value_or("<not encodable>"), contents(path));
    }

    // The first preview opens before any autoplay target exists and shows only the header. After
    // takeAutoplay the second shows the open= line, so each preview is built from the document as
    // it is when opened.
    void eachPreviewShowsTheSettingsOfItsTime()
    {
        OutputTest t;
        QTemporaryDir dir;
        MainWindow& main = startedAt(dir.path());
        PreviewSeen first, second;
        queuePreview(first, "back");
        controlsOf(main).previewButton->click();
        main.document().takeAutoplay({.target = QStringLiteral("Setup.exe")});
        queuePreview(second, "back");
        controlsOf(main).previewButton->click();
        QCOMPARE(first.text, QStringLiteral("[Autorun]\r\n"));
        QCOMPARE(second.text, QStringLiteral("[Autorun]\r\nopen=Setup.exe\r\n"));
    }

    void duplicateIdentifiersStopThePreviewOnlyWithShortcutsOn_data()
    {
        QTest::addColumn<bool>("shortcutsOn");
        QTest::addRow("shortcut switch on") << true;
        QTest::addRow("shortcut switch off") << false;
    }

    void duplicateIdentifiersStopThePreviewOnlyWithShortcutsOn()
    {
        QFETCH(bool, shortcutsOn);
        OutputTest t;
        QTemporaryDir dir;
        MainWindow& main = startedAt(dir.path());
        // Giving entry 1 the identifier "menu1" is the setup the shortcut-on row expects to be
        // reported as a duplicate.
        controlsOf(main).entries[1].identifierBox->setText(QStringLiteral("menu1"));
        controlsOf(main).shortcutSwitch->setChecked(shortcutsOn);
        PreviewSeen seen;
        // A preview callback is queued only when the preview is expected; with shortcuts on, a
        // message box comes instead and ModalSeam::unexpected() must stay 0.
        if (!shortcutsOn)
            queuePreview(seen, "back");
        controlsOf(main).previewButton->click();
        if (shortcutsOn) {
            QCOMPARE(MessageBoxSeam::shown().size(), 1);
            QCOMPARE(MessageBoxSeam::last().text, QStringLiteral("「ショートカット識別名」が重複しています。"));
            QCOMPARE(MessageBoxSeam::last().title, DuplicateTitle);
            QCOMPARE(MessageBoxSeam::last().style, ui::MsgStyle::Flags(ui::MsgStyle::Exclamation));
            QCOMPARE(ui::ModalSeam::unexpected(), 0);
            QVERIFY(!(openWindow<PreviewWindow>() != nullptr));
        } else {
            QVERIFY(MessageBoxSeam::shown().isEmpty());
            QVERIFY(seen.shown);
        }
    }

    // Every way the write command can end, with what the user sees and what stays on the disc.
    void writeOutcomes_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<bool>("dialogShown");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title"); // "<path>" stands for the chosen path
        QTest::addColumn<int>("style");
        // Kept as an int because the style column is an int; rows with 0 expect no style flag to
        // be set.
        const int Exclamation = ui::MsgStyle::Exclamation;
        QTest::addColumn<QByteArray>("left"); // the file afterwards
        QTest::addColumn<bool>("changed");    // SettingsChanged afterwards

        // Rows that start with a file expect these old bytes to survive when the write fails.
        // missing is the marker that rows compare contents(path) against when no file should exist
        // at path.
        const QByteArray old = "[Autorun]\r\nopen=old.exe\r\n";
        const QByteArray missing = "<missing>";
        const QString cannotOpen = QStringLiteral("ﾌｧｲﾙを書き出し出来ませんでした。属性などを確認して下さい。");
        // A successful write over an existing file replaces its bytes and clears the changed flag,
        // so changed is false.
        QTest::addRow("success over an earlier file")
            << "existing" << true << "書き出しが終了しました。"
            << "終了" << 0 << QByteArray("[Autorun]\r\nopen=Setup.exe\r\n") << false;
        // The duplicate is found before the dialog would open, so no dialog is shown and nothing
        // is written.
        QTest::addRow("duplicate identifiers: no dialog")
            << "duplicate" << false << "「ショートカット識別名」が重複しています。書き出し出来ませんでした。"
            << DuplicateTitle << Exclamation << missing << true;
        // Cancelling and an empty name both end silently: no message box, no file, and the
        // document stays changed.
        QTest::addRow("dialog cancelled") << "cancel" << true << ""
                                          << "" << 0 << missing << true;
        QTest::addRow("empty file name") << "empty name" << true << ""
                                         << "" << 0 << missing << true;
        // The message title carries the chosen path, substituted for "<path>" in the test; the
        // read-only file keeps its old bytes.
        QTest::addRow("read-only file") << "read-only" << true
                                        << "選択したファイルは読み取り専用ファイルです。\r\n書き出しを中止しました。"
                                        << "書きこみエラー  <path>" << Exclamation << old << true;
        // The dialog gives a name, not a pattern: "Auto*.inf" must not find the read-only Autorun.inf.
        QTest::addRow("a name holding * beside a read-only file")
            << "wildcard name" << true << "書き出しが終了しました。"
            << "終了" << 0 << QByteArray("[Autorun]\r\nopen=Setup.exe\r\n") << false;
        // A directory at the target name and a missing parent folder both produce the same message
        // and title with no style flag.
        QTest::addRow("a folder of that name")
            << "folder" << true << cannotOpen << "書き出しエラー" << 0 << missing << true;
        QTest::addRow("a folder that does not exist")
            << "no folder" << true << cannotOpen << "書き出しエラー" << 0 << missing << true;
        // The second write call fails with ENOSPC; the target keeps its old bytes and, as the test
        // checks at the end, no other name is left in the folder.
        QTest::addRow("disk full at the second line") << "disk full" << true << "ディスクの空き領域が不足しています。"
                                                      << "エラー発生61" << 0 << old << true;
        // The first rename fails with EIO, so the target still holds its old bytes and the title
        // names the error number shown.
        QTest::addRow("i/o error putting the file in place") << "rename fails" << true << "デバイスの入出力エラーです。"
                                                             << "エラー発生57" << 0 << old << true;
        // The message quotes the character and its code point, and the check happens before the
        // dialog, so the dialog never opens.
        QTest::addRow("a character outside code page 932: no dialog")
            << "unencodable" << false
            << "次の文字はファイルの文字コード（シフトJIS）で表せないため、書き出せません。\r\n「☕」(U+2615)\r\n"
               "書き出しを中止しました。"
            << "書き出しエラー" << Exclamation << missing << true;
        // A pasted line break never reaches a text box; a file name may still hold one.
        QTest::addRow("a line break in a file name: no dialog")
            << "line break" << false << "書き出す内容に改行が含まれています。\r\n書き出しを中止しました。"
            << "書き出しエラー" << Exclamation << missing << true;
    }

    void writeOutcomes()
    {
        QFETCH(QString, situation);
        QFETCH(bool, dialogShown);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(int, style);
        QFETCH(QByteArray, left);
        QFETCH(bool, changed);
        OutputTest t;
        QTemporaryDir dir;
        MainWindow& main = startedAt(dir.path());
        // takeAutoplay marks the document changed, as verified next, so each row can tell whether
        // the write cleared the flag.
        main.document().takeAutoplay({.target = QStringLiteral("Setup.exe")});
        QVERIFY(main.document().isChanged());

        QString path = dir.filePath("Autorun.inf");
        const QByteArray old = "[Autorun]\r\nopen=old.exe\r\n";
        // Rows that replace an existing file or need its bytes to survive start with a writable
        // Autorun.inf.
        if (situation == QLatin1String("existing") || situation == QLatin1String("disk full")
            || situation == QLatin1String("rename fails"))
            writeFile(path, old, 0644);
        // Both rows create a read-only Autorun.inf; the wildcard row then chooses "Auto*.inf", a
        // different name, which must be written as a new file beside it.
        if (situation == QLatin1String("read-only") || situation == QLatin1String("wildcard name"))
            writeFile(path, old, 0444);
        if (situation == QLatin1String("wildcard name"))
            path = dir.filePath("Auto*.inf");
        // A directory named Autorun.inf occupies the target name.
        if (situation == QLatin1String("folder"))
            QVERIFY(QDir(dir.path()).mkdir("Autorun.inf"));
        if (situation == QLatin1String("no folder"))
            path = dir.filePath("missing/Autorun.inf");
        // The failure is injected at the second write call, matching the row's "disk full at the
        // second line".
        if (situation == QLatin1String("disk full"))
            AtomicTextFileSeam::failAt(AtomicTextFileSeam::Step::Write, 2, ENOSPC);
        if (situation == QLatin1String("rename fails"))
            AtomicTextFileSeam::failAt(AtomicTextFileSeam::Step::Rename, 1, EIO);
        // The upper-case MENU1 in entry 4 is what the duplicate row expects to be reported.
        if (situation == QLatin1String("duplicate"))
            controlsOf(main).entries[4].identifierBox->setText(QStringLiteral("MENU1"));
        if (situation == QLatin1String("unencodable")) {
            // The suggested name holds a character that code page 932 cannot encode; the message
            // must name it with its code point.
            main.document().takeShortcut(
                0, {.target = QStringLiteral("a.exe"), .suggestedName = QStringLiteral("コーヒー☕")});
        }
        if (situation == QLatin1String("line break")) {
            // The target holds a newline followed by text shaped like another shell entry; the row
            // expects the write to be refused with no dialog.
            main.document().takeShortcut(
                0, {.target = QStringLiteral("a\nshell\\x=y.exe"), .suggestedName = QStringLiteral("一行目")});
        }
        // The listing is taken before the write so the final check can allow only the target name
        // as new.
        const QStringList before = namesIn(dir.path());

        if (situation == QLatin1String("cancel"))
            SaveDialogSeam::queueCancel();
        else
            SaveDialogSeam::queueChoice(situation == QLatin1String("empty name") ? QString() : path);
        controlsOf(main).writeButton->click();

        QCOMPARE(SaveDialogSeam::shown().size(), dialogShown ? 1 : 0);
        if (text.isEmpty()) {
            QVERIFY(MessageBoxSeam::shown().isEmpty());
        } else {
            QCOMPARE(MessageBoxSeam::shown().size(), 1);
            QCOMPARE(MessageBoxSeam::last().text, text);
            // title is copied into a new QString because replace changes the string in place.
            QCOMPARE(MessageBoxSeam::last().title, QString(title).replace("<path>", path));
            QCOMPARE(int(MessageBoxSeam::last().style), style);
        }
        QCOMPARE(main.document().isChanged(), changed);
        // For the folder row the path is a directory, which must still be empty.
        if (situation == QLatin1String("folder"))
            QVERIFY(namesIn(path).isEmpty());
        else
            QCOMPARE(contents(path), left);
        // Nothing beside the target either: no temporary file stays behind.
        QStringList after = before;
        // The expected listing gains the target name only when it was absent before and the row
        // expects a file; for example, the wildcard row adds "Auto*.inf" beside the read-only
        // Autorun.inf.
        if (!before.contains(QFileInfo(path).fileName()) && left != "<missing>")
            after << QFileInfo(path).fileName();
        after.sort();
        QCOMPARE(namesIn(dir.path()), after);
    }

    // The path kept from a write belongs to its root: after another root is chosen, Enter in
    // the dialog writes into the new root and leaves the old one's file alone.
    void aWriteAfterChangingTheRootGoesIntoTheNewRoot()
    {
        OutputTest t;
        QTemporaryDir dir;
        const QString first = dir.filePath("first"), second = dir.filePath("second");
        QVERIFY(QDir().mkpath(first) && QDir().mkpath(second));
        MainWindow& main = startedAt(first);
        main.document().takeAutoplay({.target = QStringLiteral("first.exe")});
        // The dialog accepts the name it proposes, like pressing Enter in it.
        SaveDialogSeam::queueAcceptProposed();
        controlsOf(main).writeButton->click();
        const QByteArray written = contents(first + "/Autorun.inf");
        QCOMPARE(written, QByteArray("[Autorun]\r\nopen=first.exe\r\n"));

        // The static_cast relies on the next modal form being the RootFolderWindow that the Back
        // button opens.
        ui::ModalSeam::queue([&](ui::Form& form) {
            auto& window = static_cast<RootFolderWindow&>(form);
            controlsOf(window).pathBox->setText(second);
            controlsOf(window).okButton->click();
        });
        controlsOf(main).backButton->click();
        QCOMPARE(controlsOf(main).rootLabel->text(), second);
        main.document().takeAutoplay({.target = QStringLiteral("second.exe")});
        SaveDialogSeam::queueAcceptProposed();
        controlsOf(main).writeButton->click();

        // The second dialog must start in the new root with the plain name, not the path kept from
        // the first write.
        QCOMPARE(SaveDialogSeam::last().initDir, second);
        QCOMPARE(SaveDialogSeam::last().fileName, QStringLiteral("Autorun.inf"));
        QCOMPARE(contents(second + "/Autorun.inf"), QByteArray("[Autorun]\r\nopen=second.exe\r\n"));
        QCOMPARE(contents(first + "/Autorun.inf"), written);
    }

    // The root is held from before the dialog: swapped for a link while the dialog is open,
    // neither the link's folder nor the moved root is written into.
    void aRootSwappedForALinkIsNotWrittenInto()
    {
        OutputTest t;
        QTemporaryDir dir;
        const QString root = dir.filePath("disc"), moved = dir.filePath("moved"), elsewhere = dir.filePath("elsewhere");
        QVERIFY(QDir().mkpath(root) && QDir().mkpath(elsewhere));
        MainWindow& main = startedAt(root);
        main.document().takeAutoplay({.target = QStringLiteral("Setup.exe")});
        // The answer runs while the dialog is open: it moves the root away, puts a link to
        // elsewhere under its old name, and returns a path through that name.
        SaveDialogSeam::queueAnswer([&](const SaveDialogSeam::Shown&) {
            QDir().rename(root, moved);
            QFile::link(elsewhere, root);
            return std::optional<QString>(root + "/Autorun.inf");
        });
        controlsOf(main).writeButton->click();

        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::last().text,
                 QStringLiteral("ルートフォルダ「") + root
                     + QStringLiteral("」が別のフォルダに置き換えられたため、書き出しを中止しました。"));
        QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("書き出しエラー"));
        // Neither the link's target nor the moved root gains a file, and the document stays
        // changed.
        QVERIFY(namesIn(elsewhere).isEmpty());
        QVERIFY(namesIn(moved).isEmpty());
        QVERIFY(main.document().isChanged());
    }

    // Windows takes AUTORUN.INF and Autorun.inf for one name, so a disc holds one of them: the
    // dialog proposes the name the root holds, even before any read, and a name chosen in
    // another letter case means the file the root holds, after a question whose default is No.
    // Of several, the first as a disc lists them; the message after the write names the others
    // left beside it.
    void oneAutorunFileInTheRoot_data()
    {
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<QString>("chosen"); // empty: Enter on the name proposed
        QTest::addColumn<ui::MsgAnswer>("answer");
        QTest::addColumn<QString>("replaced"); // empty: nothing written
        QTest::addColumn<QString>("left");     // as the message after the write names them
        const QStringList capitals{"AUTORUN.INF"};
        const QStringList two{"autorun.inf", "AUTORUN.INF"};
        const QStringList three{"autorun.inf", "AutoRun.inf", "AUTORUN.INF"};
        // With only AUTORUN.INF held, accepting the proposal writes it with no question;
        // MsgAnswer::Ok marks rows where no question is queued.
        QTest::addRow("the name proposed") << capitals << "" << ui::MsgAnswer::Ok << "AUTORUN.INF"
                                           << "";
        QTest::addRow("another case, yes") << capitals << "Autorun.inf" << ui::MsgAnswer::Yes << "AUTORUN.INF"
                                           << "";
        // Answering No leaves every held file as it was, so replaced is empty and the last message
        // is the question itself.
        QTest::addRow("another case, no") << capitals << "Autorun.inf" << ui::MsgAnswer::No << ""
                                          << "";
        QTest::addRow("two, the name proposed") << two << "" << ui::MsgAnswer::Ok << "AUTORUN.INF"
                                                << "「autorun.inf」";
        // Choosing one of the held spellings writes that file with no question, and the message
        // names the other spelling left beside it.
        QTest::addRow("two, the other chosen") << two << "autorun.inf" << ui::MsgAnswer::Ok << "autorun.inf"
                                               << "「AUTORUN.INF」";
        QTest::addRow("three, the name proposed") << three << "" << ui::MsgAnswer::Ok << "AUTORUN.INF"
                                                  << "「AutoRun.inf」「autorun.inf」";
        QTest::addRow("three, another case") << three << "Autorun.inf" << ui::MsgAnswer::Yes << "AUTORUN.INF"
                                             << "「AutoRun.inf」「autorun.inf」";
        QTest::addRow("three, one of them") << three << "autorun.inf" << ui::MsgAnswer::Ok << "autorun.inf"
                                            << "「AUTORUN.INF」「AutoRun.inf」";
    }

    void oneAutorunFileInTheRoot()
    {
        QFETCH(QStringList, held);
        QFETCH(QString, chosen);
        QFETCH(ui::MsgAnswer, answer);
        QFETCH(QString, replaced);
        QFETCH(QString, left);
        OutputTest t;
        QTemporaryDir dir;
        // Each held file names itself in its open= line, so the final check can tell which file
        // gained Setup.exe.
        for (const QString& name : held)
            writeFile(dir.filePath(name), "[Autorun]\r\nopen=" + name.toUtf8() + "\r\n");
        MainWindow& main = startedAt(dir.path());
        main.document().takeAutoplay({.target = QStringLiteral("Setup.exe")});
        // Only rows that expect the case question queue an answer; Ok rows queue none.
        if (answer != ui::MsgAnswer::Ok)
            MessageBoxSeam::queueAnswer(answer);
        if (chosen.isEmpty())
            SaveDialogSeam::queueAcceptProposed();
        else
            SaveDialogSeam::queueChoice(dir.filePath(chosen));
        controlsOf(main).writeButton->click();

        // The proposed name is AUTORUN.INF in every row, the spelling present in every held list.
        QCOMPARE(SaveDialogSeam::last().fileName, QStringLiteral("AUTORUN.INF"));
        const QList<MessageBoxSeam::Shown> shown = MessageBoxSeam::shown();
        if (answer != ui::MsgAnswer::Ok) {
            QCOMPARE(shown[0].text,
                     QStringLiteral("同じフォルダの「AUTORUN.INF」とは大文字・小文字だけが違い、"
                                    "ディスクでは同じ名前になります。\r\n「AUTORUN.INF」を置き換えますか？"));
            QCOMPARE(shown[0].title, QStringLiteral("確認"));
            QCOMPARE(shown[0].style, ui::MsgStyle::YesNo | ui::MsgStyle::Question | ui::MsgStyle::NoIsDefault);
        }
        // When nothing is replaced the last message shown is the question, titled 確認; otherwise it
        // is the completion message, titled 終了.
        QCOMPARE(shown.last().title, replaced.isEmpty() ? QStringLiteral("確認") : QStringLiteral("終了"));
        if (!replaced.isEmpty())
            QCOMPARE(shown.last().text,
                     left.isEmpty()
                         ? QStringLiteral("書き出しが終了しました。")
                         : QStringLiteral("書き出しが終了しました。\r\n同じフォルダに、大文字・小文字だけが違う") + left
                             + QStringLiteral("も残っています。ディスクにはこのうち一つしか入れられません。"
                                              "書き出したファイルだけを残して、ほかを消して下さい。"));
        // No new name beside them; only the file meant holds the settings.
        QCOMPARE(namesIn(dir.path()).size(), held.size());
        for (const QString& name : held)
            QCOMPARE(contents(dir.filePath(name)).contains("Setup.exe"), name == replaced);
    }

    // The file last written or read, changed since by another program, is replaced only after
    // a question whose default is No; a file removed meanwhile is simply written.
    void aFileChangedByAnotherProgramAsksFirst_data()
    {
        QTest::addColumn<QString>("meanwhile"); // "changed", "same", "removed"
        QTest::addColumn<ui::MsgAnswer>("answer");
        QTest::addColumn<bool>("written");
        QTest::addRow("changed, yes") << "changed" << ui::MsgAnswer::Yes << true;
        QTest::addRow("changed, no") << "changed" << ui::MsgAnswer::No << false;
        QTest::addRow("written again as it was") << "same" << ui::MsgAnswer::Ok << true;
        QTest::addRow("removed") << "removed" << ui::MsgAnswer::Ok << true;
    }

    void aFileChangedByAnotherProgramAsksFirst()
    {
        QFETCH(QString, meanwhile);
        QFETCH(ui::MsgAnswer, answer);
        QFETCH(bool, written);
        OutputTest t;
        QTemporaryDir dir;
        const QString file = dir.filePath("Autorun.inf");
        MainWindow& main = startedAt(dir.path());
        main.document().takeAutoplay({.target = QStringLiteral("Setup.exe")});
        SaveDialogSeam::queueAcceptProposed();
        controlsOf(main).writeButton->click();
        const QByteArray first = contents(file);
        QVERIFY(first.contains("Setup.exe"));

        const QByteArray others = "[Autorun]\r\nopen=Other.exe\r\n";
        // The first write is followed by one of three changes: new bytes, the same bytes written
        // again, or removal.
        if (meanwhile == u"changed")
            writeFile(file, others);
        else if (meanwhile == u"same")
            writeFile(file, first);
        else
            QFile::remove(file);
        main.document().takeAutoplay({.target = QStringLiteral("Mine.exe")});
        // Clears the messages from the first write so the counts below cover only the second.
        MessageBoxSeam::clearShown();
        if (answer != ui::MsgAnswer::Ok)
            MessageBoxSeam::queueAnswer(answer);
        SaveDialogSeam::queueAcceptProposed();
        controlsOf(main).writeButton->click();

        const QList<MessageBoxSeam::Shown> shown = MessageBoxSeam::shown();
        // No shows just the question; Yes shows the question then the completion message; Ok rows
        // show only the completion message.
        QCOMPARE(shown.size(), answer == ui::MsgAnswer::No ? 1 : answer == ui::MsgAnswer::Yes ? 2 : 1);
        if (answer != ui::MsgAnswer::Ok) {
            QCOMPARE(shown[0].text, "「" + file + "」は別のプログラムによって変更されています。上書きしますか？");
            QCOMPARE(shown[0].style, ui::MsgStyle::YesNo | ui::MsgStyle::Question | ui::MsgStyle::NoIsDefault);
        }
        QCOMPARE(contents(file).contains("Mine.exe"), written);
        if (!written)
            QCOMPARE(contents(file), others);
        // The changed flag clears only when the second write happened.
        QCOMPARE(main.document().isChanged(), !written);
    }

    // With the root folder gone, nothing is written anywhere: not where the program started,
    // not where the dialog would have gone.
    void aRootRemovedIsNotWrittenInto_data()
    {
        QTest::addColumn<bool>("whileTheDialogIsOpen");
        QTest::addRow("before the write") << false;
        QTest::addRow("while the dialog is open") << true;
    }

    void aRootRemovedIsNotWrittenInto()
    {
        QFETCH(bool, whileTheDialogIsOpen);
        OutputTest t;
        QTemporaryDir dir;
        const QString root = dir.filePath("my disc");
        QVERIFY(QDir().mkdir(root));
        MainWindow& main = startedAt(root);
        main.document().takeAutoplay({.target = QStringLiteral("Setup.exe")});
        if (whileTheDialogIsOpen) {
            SaveDialogSeam::queueAnswer([&](const SaveDialogSeam::Shown&) {
                QDir(root).removeRecursively();
                return std::optional<QString>(root + "/Autorun.inf");
            });
        } else {
            QDir(root).removeRecursively();
            SaveDialogSeam::queueAcceptProposed();
        }
        // The working directory is listed first to prove afterwards that nothing was written there
        // in place of the missing root.
        const QStringList here = namesIn(QDir::currentPath());
        controlsOf(main).writeButton->click();

        // When the root is removed beforehand, the command stops before opening the dialog at all.
        QCOMPARE(SaveDialogSeam::shown().size(), whileTheDialogIsOpen ? 1 : 0);
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::last().text, "ルートフォルダ「" + root + "」が見つかりません。");
        QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("書き出しエラー"));
        // The temporary directory must stay empty: the removed root is not created again.
        QVERIFY(namesIn(dir.path()).isEmpty());
        QCOMPARE(namesIn(QDir::currentPath()), here);
        QVERIFY(main.document().isChanged());
    }

    // The check and the image, with the root folder gone, say so and open nothing.
    void theDiscCommandsTellARootGone_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("title");
        QTest::addRow("check") << "check"
                               << "ディスクの検査";
        QTest::addRow("image") << "image"
                               << "ディスクイメージの作成";
    }

    void theDiscCommandsTellARootGone()
    {
        QFETCH(QString, command);
        QFETCH(QString, title);
        OutputTest t;
        QTemporaryDir dir;
        const QString root = dir.filePath("my disc");
        QVERIFY(QDir().mkdir(root));
        MainWindow& main = startedAt(root);
        // The root is removed after start, so the window still shows it when the command runs.
        QVERIFY(QDir(root).removeRecursively());
        (command == u"check" ? controlsOf(main).checkDiscMenuItem : controlsOf(main).makeImageMenuItem)->trigger();
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::last().text, "ルートフォルダ「" + root + "」が見つかりません。");
        QCOMPARE(MessageBoxSeam::last().title, title);
        // Only the message box opens; ModalSeam::unexpected() must stay 0.
        QCOMPARE(ui::ModalSeam::unexpected(), 0);
        QVERIFY(namesIn(dir.path()).isEmpty());
    }

    // A link named Autorun.inf is replaced by the file, whatever it leads to: the read-only bit
    // of that file is not the link's, and the file keeps its bytes.
    void aLinkIsReplacedWhateverItsFilesBit_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addRow("a read-only file") << 0444;
        QTest::addRow("a writable file") << 0644;
    }

    void aLinkIsReplacedWhateverItsFilesBit()
    {
        QFETCH(int, mode);
        OutputTest t;
        QTemporaryDir dir;
        const QString root = dir.filePath("disc"), linked = dir.filePath("kept.inf");
        writeFile(linked, "[Autorun]\r\nopen=kept.exe\r\n", mode_t(mode));
        QVERIFY(QDir().mkpath(root));
        // Autorun.inf in the root is a link to a file outside it, made read-only or writable by
        // the row.
        QVERIFY(QFile::link(linked, root + "/Autorun.inf"));
        MainWindow& main = startedAt(root);
        main.document().takeAutoplay({.target = QStringLiteral("Setup.exe")});
        SaveDialogSeam::queueAcceptProposed();
        controlsOf(main).writeButton->click();

        QCOMPARE(MessageBoxSeam::last().text, QStringLiteral("書き出しが終了しました。"));
        // The link itself is replaced by a regular file, and the file it pointed to keeps its
        // bytes.
        QVERIFY(!QFileInfo(root + "/Autorun.inf").isSymLink());
        QCOMPARE(contents(root + "/Autorun.inf"), QByteArray("[Autorun]\r\nopen=Setup.exe\r\n"));
        QCOMPARE(contents(linked), QByteArray("[Autorun]\r\nopen=kept.exe\r\n"));
        // The linked file's owner-write bit still matches its starting mode: set for 0644, clear
        // for 0444.
        QCOMPARE(int(QFileInfo(linked).permissions() & QFileDevice::WriteOwner) != 0, (mode & 0200) != 0);
    }

    void theDialogStartsAtTheRootAndKeepsTheChosenPath()
    {
        OutputTest t;
        QTemporaryDir dir;
        MainWindow& main = startedAt(dir.path());
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        const QString chosen = dir.filePath("sub/first.inf");
        // Two answers are queued in order: the path for the button's write, then a cancel for the
        // menu's write, whose dialog must propose that path.
        SaveDialogSeam::queueChoice(chosen);
        SaveDialogSeam::queueCancel();
        controlsOf(main).writeButton->click();
        controlsOf(main).writeMenuItem->trigger();

        const QList<SaveDialogSeam::Shown> shown = SaveDialogSeam::shown();
        QCOMPARE(shown.size(), 2);
        // The first dialog starts in the root shown in the window, which is the temporary
        // directory.
        QCOMPARE(shown[0].initDir, controlsOf(main).rootLabel->text());
        QCOMPARE(shown[0].initDir, dir.path());
        QCOMPARE(shown[0].title, QStringLiteral("ファイル名を付けて保存  (Autorun.inf)"));
        QVERIFY(shown[0].confirmsReplacing);
        QCOMPARE(
            shown[0].nameFilters,
            (QStringList{"Autorun.infファイル (Autorun.inf)", "inf ファイル(*.inf) (*.inf)", "すべて（*.*） (*.*)"}));
        QCOMPARE(shown[0].selectedType, 0);
        QCOMPARE(shown[0].fileName, QStringLiteral("Autorun.inf"));
        QCOMPARE(shown[1].fileName, chosen);
        // No switch or entry was changed, so the first write holds only the header line.
        QCOMPARE(contents(chosen), QByteArray("[Autorun]\r\n"));
        // Only the first write showed a message; the cancelled one showed none.
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
    }
};

// QTEST_MAIN builds the application object and runs every test slot; the .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(OutputCommandsTest)
#include "test_output_commands.moc"
