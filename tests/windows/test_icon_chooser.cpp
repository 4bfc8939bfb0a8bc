/*
 * Tests the icon-choosing flow end to end: the main window's icon button opens a modal file
 * chooser, and that chooser's index button opens a modal icon index chooser. Because a modal form
 * blocks the click that opens it, each test queues a handler on ModalSeam before the click. The
 * handler runs with the opened form, acts on its controls and closes or accepts it, while results
 * are captured by reference and compared once the click returns. MessageBoxSeam records every
 * message box and supplies queued answers, so tests check titles, texts and styles. Shown pictures
 * are compared with IconReader's images of the same file and index.
 */
#include "app/ApplicationSetup.h"
#include "app/ProgramFlow.h"
#include "icons/IconReader.h"
#include "model/TargetPaths.h"
#include "support/FocusFrames.h"
#include "support/MainWindowControls.h"
#include "support/ProgramSteps.h"
#include "support/WindowControls.h"
#include "support/WindowTest.h"
#include "ui/FileList.h"
#include "ui/FolderList.h"
#include "ui/FormHandle.h"
#include "ui/PictureBox.h"
#include "ui/Twips.h"
#include "windows/FileChooser.h"
#include "windows/IconIndexChooser.h"
#include "windows/IconPictures.h"
#include "windows/MainWindow.h"
#include "windows/RootFolderWindow.h"

#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using ui::MessageBoxSeam;
using ui::ModalSeam;
using MsgAnswer = ui::MsgAnswer;

namespace {

// A root folder holding program and icon files made by the real toolchain.
struct IconTree {
    // The temporary folder and the copied fixtures are deleted when the IconTree is destroyed, so
    // each test starts from a fresh folder.
    QTemporaryDir dir;
    IconTree()
    {
        // These build-time macros name the folders holding the prebuilt fixture programs and icon
        // files.
        const QString programs = QStringLiteral(PKR_ICON_PROGRAMS);
        const QString sources = QStringLiteral(PKR_ICON_SOURCES);
        // The copy results are not checked here; fixturesHoldDistinctIcons fails if the copies or
        // their icons are missing. The upper-case SETUP.EXE shows that names keep their case, and
        // twenty.exe holds more icons than the index chooser can show.
        QFile::copy(programs + "/two-64.exe", dir.filePath("SETUP.EXE"));
        QFile::copy(programs + "/twenty-32.exe", dir.filePath("twenty.exe"));
        QFile::copy(programs + "/one-64.exe", dir.filePath("one.exe"));
        QFile::copy(programs + "/noicon-32.exe", dir.filePath("noicon.exe"));
        QFile::copy(sources + "/icon-03.ico", dir.filePath("LOGO.ICO"));
        // A file that is not a program, saved under an .ico name, so its extension sends it to
        // icon reading, which then fails.
        QFile::copy(sources + "/not-a-program.exe", dir.filePath("broken.ico"));
    }
    // Gives the absolute path that IconReader and the compared labels use for a fixture name.
    QString path(const QString& name) const { return dir.filePath(name); }
};

// Opens the icon chooser, picks file and acts in it.
void inIconChooser(MainWindow& main, const QString& file, const std::function<void(FileChooser&)>& act)
{
    // Queued before the click because the click does not return until the chooser closes. The file
    // is picked first, so act always starts with that file selected. act must close or accept the
    // chooser.
    ModalSeam::queue([file, act](ui::Form& form) {
        auto& chooser = static_cast<FileChooser&>(form);
        pickFile(chooser, file);
        act(chooser);
    });
    controlsOf(main).iconChooseButton->click();
}

// Pictures compare premultiplied: a pixmap keeps no colour under full transparency.
QImage premultiplied(const QPixmap& picture)
{
    // In premultiplied ARGB32, every fully transparent pixel is stored as zero. Comparing with ==
    // then sees only what is visible, not colour left over under transparency.
    return picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
QImage shown(const QLabel* picture) { return premultiplied(picture->pixmap()); }
QImage shown(const ui::PictureBox* box) { return premultiplied(box->picture()); }
QImage icon(const QString& path, int index)
{
    // The reference image for a file and icon index, in the same format that shown() produces.
    return icons::IconReader::iconImage(path, index).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

// QtTest runs the private slots in order, and each slot ending in _data supplies the rows for the
// slot of the same name without that suffix.
class IconChooserTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The program's own fonts, so that texts measure as the user sees them.
    void initTestCase() { setUpApplication(); }

    // The rows show that the extension is the text after the last dot in the whole string, with
    // its case kept. It is empty when there is no dot or nothing follows the dot. A dot in a
    // folder name therefore yields "dir/setup" for "/srv/my.dir/setup".
    void fileExtensionOfAName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ext");
        QTest::addRow("program") << "setup.exe"
                                 << "exe";
        QTest::addRow("two dots") << "a.b.ico"
                                  << "ico";
        QTest::addRow("upper case kept") << "SETUP.EXE"
                                         << "EXE";
        QTest::addRow("no dot") << "readme"
                                << "";
        QTest::addRow("ends in a dot") << "readme."
                                       << "";
        QTest::addRow("empty") << ""
                               << "";
        QTest::addRow("dot in a folder") << "/srv/my.dir/setup"
                                         << "dir/setup";
    }

    void fileExtensionOfAName()
    {
        QFETCH(QString, name);
        QFETCH(QString, ext);
        QCOMPARE(::fileExtension(name), ext);
    }

    // Each check below guards a comparison made by a later test.
    void fixturesHoldDistinctIcons()
    {
        IconTree tree;
        // Otherwise the picture comparisons below would prove nothing.
        QVERIFY(!icon(tree.path("SETUP.EXE"), 0).isNull());
        QVERIFY(!icon(tree.path("LOGO.ICO"), 0).isNull());
        // twenty.exe must give different pictures at 3, 7, 0 and 5, the indices that the picking
        // and keyboard tests tell apart.
        QVERIFY(icon(tree.path("twenty.exe"), 3) != icon(tree.path("twenty.exe"), 7));
        QVERIFY(icon(tree.path("twenty.exe"), 0) != icon(tree.path("twenty.exe"), 5));
        // Needed so that clickingFilesPreviewsTheirIcons can tell the program's preview from the
        // icon file's preview.
        QVERIFY(icon(tree.path("SETUP.EXE"), 0) != icon(tree.path("LOGO.ICO"), 0));
    }

    void aMouseClickOnAProgramEnablesTheIndexButton()
    {
        // Focus arriving with the click makes the first row current before the click selects.
        WindowTest t;
        IconTree tree;
        MainWindow& main = startedAt(tree.dir.path());
        bool enabled = false;
        // The click is a real mouse press at the row's centre in the list viewport, so focus
        // handling runs just as it does for a user.
        ModalSeam::queue([&](ui::Form& form) {
            auto& chooser = static_cast<FileChooser&>(form);
            activate(&chooser);
            const QModelIndex setup = controlsOf(chooser).fileList->model()->index(
                controlsOf(chooser).fileList->rowOf("SETUP.EXE"), 0);
            QTest::mouseClick(controlsOf(chooser).fileList->viewport(), Qt::LeftButton, {},
                              controlsOf(chooser).fileList->visualRect(setup).center());
            // Read before close(), while the chooser's controls still exist.
            enabled = controlsOf(chooser).indexButton->isEnabled();
            chooser.close();
        });
        controlsOf(main).iconChooseButton->click();
        QVERIFY(enabled);
    }

    void clickingFilesPreviewsTheirIcons()
    {
        WindowTest t;
        IconTree tree;
        MainWindow& main = startedAt(tree.dir.path());
        QList<bool> enabled;
        QStringList index;
        QList<bool> sameIcon;
        // SETUP.EXE, then LOGO.ICO: a program enables the index button and shows index "0", while
        // an icon file disables the button and clears the index.
        inIconChooser(main, "SETUP.EXE", [&](FileChooser& chooser) {
            enabled << controlsOf(chooser).indexButton->isEnabled();
            index << controlsOf(chooser).iconIndexLabel->text();
            sameIcon << (shown(controlsOf(chooser).iconPreview) == icon(tree.path("SETUP.EXE"), 0));
            pickFile(chooser, "LOGO.ICO");
            enabled << controlsOf(chooser).indexButton->isEnabled();
            index << controlsOf(chooser).iconIndexLabel->text();
            sameIcon << (shown(controlsOf(chooser).iconPreview) == icon(tree.path("LOGO.ICO"), 0));
            chooser.close();
        });
        QCOMPARE(enabled, (QList<bool>{true, false}));
        QCOMPARE(index, (QStringList{"0", ""}));
        QCOMPARE(sameIcon, (QList<bool>{true, true}));
        // Neither pick may raise a message box.
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    void anIconFileThatCannotBeReadIsReportedAndTheChooserStaysUsable()
    {
        WindowTest t;
        IconTree tree;
        MainWindow& main = startedAt(tree.dir.path());
        bool empty = false;
        // broken.ico leaves the preview empty and raises exactly one message box. SETUP.EXE can
        // still be picked and accepted afterwards.
        inIconChooser(main, "broken.ico", [&](FileChooser& chooser) {
            empty = controlsOf(chooser).iconPreview->pixmap().isNull();
            pickFile(chooser, "SETUP.EXE");
            controlsOf(chooser).okButton->click();
        });
        QVERIFY(empty);
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::shown().first().title, QStringLiteral("ポコリン(PKR)"));
        // The main window shows only the file name, not the full path.
        QCOMPARE(controlsOf(main).iconFileLabel->text(), QStringLiteral("SETUP.EXE"));
    }

    // A name with no extension, or one ending in a dot, gets the longer message with the extra
    // bracketed clause; an unknown extension gets the shorter one.
    void iconGetRefusesOtherFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addRow("no extension") << "readme"
                                      << "このファイルは読み込めません！（アイコンが抽出出来ませんでした。） ";
        QTest::addRow("ends in a dot") << "readme."
                                       << "このファイルは読み込めません！（アイコンが抽出出来ませんでした。） ";
        QTest::addRow("a text file") << "readme.txt"
                                     << "このファイルは読み込めません！";
    }

    // The path is never created, so these rows check refusals decided before any icon could be
    // read.
    void iconGetRefusesOtherFiles()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        WindowTest t;
        QLabel picture;
        // A non-null picture is set first, so the last check can show that a refusal leaves it as
        // it was.
        picture.setPixmap(QPixmap(4, 4));
        drawFileIcon(&picture, QStringLiteral("/srv/cd/") + name);
        QCOMPARE(MessageBoxSeam::last().text, message);
        QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("ポコリン(PKR)"));
        QCOMPARE(MessageBoxSeam::last().style, ui::MsgStyle::Flags(ui::MsgStyle::OkOnly));
        QVERIFY(!picture.pixmap().isNull()); // the picture is not touched
    }

    // SETUP.EXE shows both of its icons, while twenty.exe shows only 16 of its 20 but still
    // reports the full count. frameHeight is in the units that ui::toPixels converts from.
    void theIndexChooserShowsUpToSixteenIcons_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<int>("frameHeight");
        QTest::addColumn<QString>("count");
        QTest::addRow("two") << "SETUP.EXE" << 2 << 970 << "2個";
        QTest::addRow("twenty") << "twenty.exe" << 16 << 2985 << "20個";
    }

    void theIndexChooserShowsUpToSixteenIcons()
    {
        QFETCH(QString, file);
        QFETCH(int, pictures);
        QFETCH(int, frameHeight);
        QFETCH(QString, count);
        WindowTest t;
        IconTree tree;
        MainWindow& main = startedAt(tree.dir.path());
        int visible = -1, height = 0;
        QString countText, path;
        bool lastDrawn = false, decideEnabled = true, countFits = false;
        QString indexAfterCancel;
        inIconChooser(main, file, [&](FileChooser& chooser) {
            ModalSeam::queue([&](ui::Form& form) {
                auto& getIcon = static_cast<IconIndexChooser&>(form);
                visible = 0;
                // isVisibleTo tests visibility relative to the form, not the screen. Each bool
                // adds 0 or 1, so visible ends up as the count of shown pictures.
                for (ui::PictureBox* picture : controlsOf(getIcon).icons)
                    visible += picture->isVisibleTo(&getIcon);
                height = controlsOf(getIcon).iconsFrame->height();
                countText = controlsOf(getIcon).countLabel->text();
                // A three-digit count still reads whole on one line in the box.
                controlsOf(getIcon).countLabel->setText(QStringLiteral("184個"));
                countFits = !controlsOf(getIcon).countLabel->wordWrap()
                    && controlsOf(getIcon).countLabel->fontMetrics().horizontalAdvance(
                           controlsOf(getIcon).countLabel->text())
                        <= controlsOf(getIcon).countLabel->contentsRect().width();
                path = controlsOf(getIcon).programPathBox->text();
                decideEnabled = controlsOf(getIcon).decideButton->isEnabled();
                // pictures - 1 is the last shown slot, for example 15 for twenty.exe, and it must
                // hold the icon at that same index.
                lastDrawn = shown(controlsOf(getIcon).icons[pictures - 1]) == icon(tree.path(file), pictures - 1);
                // Emitting clicked() picks icon 1. Cancelling afterwards must leave the file
                // chooser's index at its former "0".
                controlsOf(getIcon).icons[1]->clicked();
                controlsOf(getIcon).cancelButton->click(); // "キャンセル" keeps the former index
            });
            // Opens the index chooser, which runs the handler queued just above.
            controlsOf(chooser).indexButton->click();
            indexAfterCancel = controlsOf(chooser).iconIndexLabel->text();
            chooser.close();
        });
        QCOMPARE(visible, pictures);
        QCOMPARE(height, ui::toPixels(frameHeight));
        QCOMPARE(countText, count);
        QVERIFY(countFits);
        QCOMPARE(path, tree.path(file));
        QVERIFY(!decideEnabled);
        QVERIFY(lastDrawn);
        QCOMPARE(indexAfterCancel, QStringLiteral("0"));
        // Every modal form opened by this test must have been closed.
        QCOMPARE(ModalSeam::leftOpen(), 0);
    }

    // One row picks by single clicks and then 決定; the other row accepts with a double click alone.
    void pickingAndAccepting_data()
    {
        QTest::addColumn<bool>("byDoubleClick");
        QTest::addColumn<QString>("index");
        QTest::addRow("3, then 7, then 決定") << false << "7";
        QTest::addRow("double click on 5") << true << "5";
    }

    void pickingAndAccepting()
    {
        QFETCH(bool, byDoubleClick);
        QFETCH(QString, index);
        WindowTest t;
        IconTree tree;
        MainWindow& main = startedAt(tree.dir.path());
        QString label6;
        QString chosen;
        bool previewed = false, closedByDoubleClick = false;
        inIconChooser(main, "twenty.exe", [&](FileChooser& chooser) {
            ModalSeam::queue([&](ui::Form& form) {
                auto& getIcon = static_cast<IconIndexChooser&>(form);
                if (byDoubleClick) {
                    // A double click accepts icon 5 and closes the chooser at once. The handler
                    // returns, so 決定 is never clicked.
                    QTest::mouseDClick(controlsOf(getIcon).icons[5], Qt::LeftButton, {}, QPoint(5, 5));
                    closedByDoubleClick = getIcon.isClosed();
                    return;
                }
                // Clicks at (5, 5) land inside each picture. A second click replaces the first
                // pick, so the chosen label reads "7".
                QTest::mouseClick(controlsOf(getIcon).icons[3], Qt::LeftButton, {}, QPoint(5, 5));
                QTest::mouseClick(controlsOf(getIcon).icons[7], Qt::LeftButton, {}, QPoint(5, 5));
                label6 = controlsOf(getIcon).chosenIndexLabel->text();
                previewed = shown(controlsOf(getIcon).chosenPicture) == icon(tree.path("twenty.exe"), 7);
                controlsOf(getIcon).decideButton->click();
            });
            controlsOf(chooser).indexButton->click();
            chosen = controlsOf(chooser).iconIndexLabel->text();
            // The double-click row has no chosen-picture step to check, so it counts as previewed.
            previewed = previewed || byDoubleClick;
            // After the index chooser closes, the file chooser's preview shows the icon at the
            // accepted index.
            QVERIFY(shown(controlsOf(chooser).iconPreview) == icon(tree.path("twenty.exe"), index.toInt()));
            controlsOf(chooser).okButton->click();
        });
        QCOMPARE(chosen, index);
        if (byDoubleClick)
            QVERIFY(closedByDoubleClick);
        else
            QCOMPARE(label6, QStringLiteral("7"));
        QVERIFY(previewed);
        QCOMPARE(ModalSeam::leftOpen(), 0);
        // The chooser's OK hands the index and the icon on to the main window.
        QCOMPARE(controlsOf(main).iconIndexLabel->text(), index);
        // Only the file name reaches the main window, even though the icon was read from the full
        // path.
        QCOMPARE(controlsOf(main).iconFileLabel->text(), QStringLiteral("twenty.exe"));
        QVERIFY(shown(controlsOf(main).iconPicture) == icon(tree.path("twenty.exe"), index.toInt()));
    }

    // The arrows move the focus among the icons shown, in the grid's own places.
    void arrowKeysMoveAmongTheShownIcons_data()
    {
        // From the rows, the grid holds four icons per row. For example, 0 → Right 1 → Right 2 →
        // Down 6, and Right at 3 wraps to 4. Moves that would leave the grid or reach a slot with
        // no icon keep the focus where it is. A highlight beyond the shown icons starts the focus
        // at icon 0.
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("from");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("to");
        using Keys = QList<int>;
        QTest::addRow("right, right, down")
            << "twenty.exe" << 0 << Keys{Qt::Key_Right, Qt::Key_Right, Qt::Key_Down} << 6;
        QTest::addRow("right at a row's end") << "twenty.exe" << 3 << Keys{Qt::Key_Right} << 4;
        QTest::addRow("left at a row's start") << "twenty.exe" << 8 << Keys{Qt::Key_Left} << 7;
        QTest::addRow("up from the first row") << "twenty.exe" << 2 << Keys{Qt::Key_Up} << 2;
        QTest::addRow("down from the last row") << "twenty.exe" << 13 << Keys{Qt::Key_Down} << 13;
        QTest::addRow("right from the last of sixteen") << "twenty.exe" << 15 << Keys{Qt::Key_Right} << 15;
        QTest::addRow("end, then up") << "twenty.exe" << 0 << Keys{Qt::Key_End, Qt::Key_Up} << 11;
        QTest::addRow("home") << "twenty.exe" << 9 << Keys{Qt::Key_Home} << 0;
        QTest::addRow("down onto no icon") << "SETUP.EXE" << 0 << Keys{Qt::Key_Down} << 0;
        QTest::addRow("right past the last") << "SETUP.EXE" << 0 << Keys{Qt::Key_Right, Qt::Key_Right} << 1;
        QTest::addRow("highlighted beyond the icons") << "SETUP.EXE" << 7 << Keys{} << 0;
    }

    void arrowKeysMoveAmongTheShownIcons()
    {
        QFETCH(QString, file);
        QFETCH(int, from);
        QFETCH(QList<int>, keys);
        QFETCH(int, to);
        WindowTest t;
        IconTree tree;
        // Built directly with a file path and a highlighted index, without going through the file
        // chooser.
        auto& chooser = ui::createForm<IconIndexChooser>(tree.path(file), from);
        activate(&chooser);
        // Each key goes to whichever widget has the focus at that moment, so a series of keys
        // follows the focus as it moves.
        for (int key : keys)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(QApplication::focusWidget(), controlsOf(chooser).icons[to]);
        // The icon that ends with the focus must also draw the focus over its own whole rectangle.
        QVERIFY(showsTheFocus(controlsOf(chooser).icons[to], controlsOf(chooser).icons[to],
                              controlsOf(chooser).icons[to]->rect()));
        // Moving the focus picks nothing: the pick stays with a click, Space or Enter.
        QVERIFY(controlsOf(chooser).chosenIndexLabel->text().isEmpty());
        QVERIFY(!controlsOf(chooser).decideButton->isEnabled());
        // Tab leaves the grid and comes back to the highlighted icon.
        QTest::keyClick(controlsOf(chooser).icons[to], Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != controlsOf(chooser).icons[to]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), controlsOf(chooser).icons[to]);
    }

    // Space only picks the icon in the chooser, while Enter accepts it and closes the chooser.
    void spaceAndEnterOnAnIcon_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        QTest::addRow("Space picks it") << int(Qt::Key_Space) << false;
        QTest::addRow("Enter takes it") << int(Qt::Key_Return) << true;
    }

    void spaceAndEnterOnAnIcon()
    {
        QFETCH(int, key);
        QFETCH(bool, closes);
        WindowTest t;
        IconTree tree;
        auto& chooser = ui::createForm<IconIndexChooser>(tree.path("twenty.exe"), 0);
        // Records each accepted emission and its arguments; the first argument is the accepted
        // index.
        QSignalSpy accepted(&chooser, &IconIndexChooser::accepted);
        activate(&chooser);
        // Right moves the focus from icon 0 to icon 1, so the key below acts on icon 1.
        QTest::keyClick(controlsOf(chooser).icons[0], Qt::Key_Right);
        QTest::keyClick(controlsOf(chooser).icons[1], Qt::Key(key));
        QCOMPARE(chooser.isClosed(), closes);
        if (closes) {
            QCOMPARE(accepted.count(), 1);
            // The first emission's first argument is the index that was accepted.
            QCOMPARE(accepted.first().first().toInt(), 1);
            return;
        }
        QCOMPARE(controlsOf(chooser).chosenIndexLabel->text(), QStringLiteral("1"));
        QVERIFY(shown(controlsOf(chooser).chosenPicture) == icon(tree.path("twenty.exe"), 1));
        QVERIFY(controlsOf(chooser).decideButton->isEnabled());
        // Picking with Space must not accept anything.
        QCOMPARE(accepted.count(), 0);
    }

    // With the keyboard alone: the program in the file list, ｲﾝﾃﾞｯｸｽ指定, arrows, Enter takes the
    // icon and leaves the focus on "OK！", whose Enter then delivers it. Opened again on the same
    // file, the index chooser highlights the icon taken before.
    void theIconIsChosenByKeyboardAlone()
    {
        WindowTest t;
        IconTree tree;
        MainWindow& main = startedAt(tree.dir.path());
        // Which control has the focus, by name: the windows are gone when it is compared.
        QString focusOnOpening, focusAfterTaking, focusOnReopening;
        // The object name is read at once, while the focused widget still exists.
        const auto focused = [] { return QApplication::focusWidget()->objectName(); };
        ModalSeam::queue([&](ui::Form& form) {
            auto& chooser = static_cast<FileChooser&>(form);
            activate(&chooser);
            controlsOf(chooser).fileList->setFocus(Qt::TabFocusReason);
            QTest::keyClick(controlsOf(chooser).fileList, Qt::Key_End); // twenty.exe, the last
            QCOMPARE(controlsOf(chooser).fileList->fileName(), QStringLiteral("twenty.exe"));
            // Queued before the index button is pressed. From icon 0, Right gives icon 1 and Down
            // gives icon 5, and Enter accepts icon 5.
            ModalSeam::queue([&](ui::Form& indexForm) {
                auto& getIcon = static_cast<IconIndexChooser&>(indexForm);
                activate(&getIcon);
                focusOnOpening = focused();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            });
            controlsOf(chooser).indexButton->setFocus(Qt::TabFocusReason);
            // Space on the focused button presses it and opens the index chooser.
            QTest::keyClick(controlsOf(chooser).indexButton, Qt::Key_Space);
            // The file chooser is activated again after the index chooser closes, so the focus
            // read next is the file chooser's.
            activate(&chooser);
            focusAfterTaking = focused();

            // Reopened on the same file, the chooser should highlight icon 5. Escape closes it and
            // leaves index 5 in place.
            ModalSeam::queue([&](ui::Form& indexForm) {
                activate(&indexForm);
                focusOnReopening = focused();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            });
            controlsOf(chooser).indexButton->click();
            QCOMPARE(controlsOf(chooser).iconIndexLabel->text(), QStringLiteral("5")); // Esc kept it
            controlsOf(chooser).okButton->setFocus(Qt::TabFocusReason);
            QTest::keyClick(controlsOf(chooser).okButton, Qt::Key_Return);
        });
        controlsOf(main).iconChooseButton->click();
        QCOMPARE(focusOnOpening, QStringLiteral("icon0"));
        QCOMPARE(focusAfterTaking, QStringLiteral("okButton"));
        QCOMPARE(focusOnReopening, QStringLiteral("icon5"));
        QCOMPARE(ModalSeam::leftOpen(), 0);
        QCOMPARE(controlsOf(main).iconFileLabel->text(), QStringLiteral("twenty.exe"));
        QCOMPARE(controlsOf(main).iconIndexLabel->text(), QStringLiteral("5"));
        QVERIFY(shown(controlsOf(main).iconPicture) == icon(tree.path("twenty.exe"), 5));
    }

    // A click on the program already selected starts it again at index "0" and icon 0.
    void clickingTheSelectedProgramAgainResetsItsIndex()
    {
        WindowTest t;
        IconTree tree;
        MainWindow& main = startedAt(tree.dir.path());
        QString indexBefore, indexAfter;
        bool iconZeroShown = false;
        inIconChooser(main, "twenty.exe", [&](FileChooser& chooser) {
            activate(&chooser);
            ModalSeam::queue([](ui::Form& form) {
                auto& getIcon = static_cast<IconIndexChooser&>(form);
                // Picks icon 5 and accepts it, so the index is "5" before the row is clicked
                // again.
                controlsOf(getIcon).icons[5]->clicked();
                controlsOf(getIcon).decideButton->click();
            });
            controlsOf(chooser).indexButton->click();
            indexBefore = controlsOf(chooser).iconIndexLabel->text();
            const QModelIndex row = controlsOf(chooser).fileList->model()->index(
                controlsOf(chooser).fileList->rowOf("twenty.exe"), 0);
            // A real mouse click on the row already selected must reset the index to "0" and the
            // preview to icon 0.
            QTest::mouseClick(controlsOf(chooser).fileList->viewport(), Qt::LeftButton, {},
                              controlsOf(chooser).fileList->visualRect(row).center());
            indexAfter = controlsOf(chooser).iconIndexLabel->text();
            iconZeroShown = shown(controlsOf(chooser).iconPreview) == icon(tree.path("twenty.exe"), 0);
            chooser.close();
        });
        QCOMPARE(indexBefore, QStringLiteral("5"));
        QCOMPARE(indexAfter, QStringLiteral("0"));
        QVERIFY(iconZeroShown);
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    // A program with one icon or none shows an information box instead of opening the index
    // chooser, and its index stays "0".
    void oneIconOrNoneNeedsNoIndex_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addRow("one") << "one.exe";
        QTest::addRow("none") << "noicon.exe";
    }

    void oneIconOrNoneNeedsNoIndex()
    {
        QFETCH(QString, file);
        WindowTest t;
        IconTree tree;
        MainWindow& main = startedAt(tree.dir.path());
        QString index;
        inIconChooser(main, file, [&](FileChooser& chooser) {
            controlsOf(chooser).indexButton->click();
            index = controlsOf(chooser).iconIndexLabel->text();
            chooser.close();
        });
        QCOMPARE(
            MessageBoxSeam::last().text,
            QStringLiteral("\"") + file
                + QStringLiteral("\"には、アイコンは１つ（または０個）しか格納されていません。\r\n従ってインデックスを"
                                 "設定する必要はありません"));
        QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("インデックスえらー"));
        QCOMPARE(MessageBoxSeam::last().style, ui::MsgStyle::Flags(ui::MsgStyle::Information));
        QCOMPARE(index, QStringLiteral("0"));
        // No modal form opened that had no queued handler, so the index chooser never appeared.
        QCOMPARE(ModalSeam::unexpected(), 0);
    }

    void aRemovedFileIsReportedByTheIndexButton()
    {
        WindowTest t;
        IconTree tree;
        MainWindow& main = startedAt(tree.dir.path());
        inIconChooser(main, "SETUP.EXE", [&](FileChooser& chooser) {
            // The file is removed after it was picked, so only the index button's own check can
            // find it missing. The message names the full path.
            QFile::remove(tree.path("SETUP.EXE"));
            controlsOf(chooser).indexButton->click();
            chooser.close();
        });
        QCOMPARE(MessageBoxSeam::last().text,
                 tree.path("SETUP.EXE") + QStringLiteral(" は存在しません。\r\n正しく選択してください。"));
        QCOMPARE(MessageBoxSeam::last().title, QStringLiteral("フォルダ 選択エラー"));
    }

    void deliveringIconFiles()
    {
        WindowTest t;
        IconTree tree;
        MainWindow& main = startedAt(tree.dir.path());
        // Starts with index "3" so that each later pick visibly replaces it.
        main.document().takeIcon({.iconIndex = QStringLiteral("3")});
        // Accepting an icon file clears the index and shows that file's icon 0.
        inIconChooser(main, "LOGO.ICO", [](FileChooser& chooser) { controlsOf(chooser).okButton->click(); });
        QCOMPARE(controlsOf(main).iconFileLabel->text(), QStringLiteral("LOGO.ICO"));
        QVERIFY(controlsOf(main).iconIndexLabel->text().isEmpty());
        QVERIFY(shown(controlsOf(main).iconPicture) == icon(tree.path("LOGO.ICO"), 0));

        // Accepting a program sets the index to "0".
        inIconChooser(main, "SETUP.EXE", [](FileChooser& chooser) { controlsOf(chooser).okButton->click(); });
        QCOMPARE(controlsOf(main).iconIndexLabel->text(), QStringLiteral("0"));
        QVERIFY(shown(controlsOf(main).iconPicture) == icon(tree.path("SETUP.EXE"), 0));
    }

    void aProgramWithoutIconsIsConfirmed()
    {
        WindowTest t;
        IconTree tree;
        MainWindow& main = startedAt(tree.dir.path());
        // Main-window state set beforehand, so that a refused pick can be seen to leave it
        // unchanged. The 4x4 picture shows that accepting later clears it.
        main.document().takeIcon({.target = QStringLiteral("SETUP.EXE"), .iconIndex = QStringLiteral("1")});
        controlsOf(main).iconPicture->setPixmap(QPixmap(4, 4));
        bool openAfterNo = false;
        // Answers are used in the order queued: No for the first OK, Yes for the second.
        MessageBoxSeam::queueAnswer(MsgAnswer::No);
        MessageBoxSeam::queueAnswer(MsgAnswer::Yes);
        inIconChooser(main, "noicon.exe", [&](FileChooser& chooser) {
            controlsOf(chooser).okButton->click();
            // After No, the chooser stays open and the main window still shows SETUP.EXE.
            openAfterNo = !chooser.isClosed();
            QCOMPARE(controlsOf(main).iconFileLabel->text(), QStringLiteral("SETUP.EXE"));
            controlsOf(chooser).okButton->click();
        });
        QVERIFY(openAfterNo);
        QCOMPARE(MessageBoxSeam::shown().size(), 2);
        QCOMPARE(MessageBoxSeam::last().text,
                 QStringLiteral("\"noicon.exe\"には、アイコンが一つも格納されていません。\r\n"
                                "このファイルをアイコンに指定しても、アイコンは表示されないかもしれません。\r\n"
                                "アイコンに設定して宜しいですか？"));
        QCOMPARE(MessageBoxSeam::last().style, ui::MsgStyle::Flags(ui::MsgStyle::YesNo | ui::MsgStyle::Question));
        QCOMPARE(controlsOf(main).iconFileLabel->text(), QStringLiteral("noicon.exe"));
        QVERIFY(controlsOf(main).iconIndexLabel->text().isEmpty());
        // A program with no icons, once accepted, leaves the index empty and the main window
        // picture null.
        QVERIFY(controlsOf(main).iconPicture->pixmap().isNull());
        QCOMPARE(ModalSeam::leftOpen(), 0);
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(IconChooserTest)
#include "test_icon_chooser.moc"
