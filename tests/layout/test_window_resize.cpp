/*
 * Resizes real windows as a drag of the border would, then checks where their controls sit in
 * pixels against twip figures passed through toPixels, or against the layout functions themselves.
 * dragClientTo sets the client size and lets events run, so that a window's return to its minimum
 * has happened before any check. placesOfControls and verifyControlsWhole check that the named
 * visible controls lie inside the client area and that none overlaps another, and discWindow
 * builds each disc window with its search of the drives held back. Each test holds a WindowTest
 * while it runs.
 */
#include "app/ProgramFlow.h"
#include "layout/WindowLayouts.h"
#include "support/MainWindowControls.h"
#include "support/WindowControls.h"
#include "support/WindowTest.h"
#include "ui/FileList.h"
#include "ui/FixedWidthTabs.h"
#include "ui/FolderList.h"
#include "ui/FormHandle.h"
#include "ui/Twips.h"
#include "windows/DiscBurnWindow.h"
#include "windows/DiscCheckWindow.h"
#include "windows/DiscImageWindow.h"
#include "windows/FileChooser.h"
#include "windows/MainWindow.h"
#include "windows/PreviewWindow.h"
#include "windows/RootFolderWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using ui::toPixels;

namespace {

// Resizes the client area to width × height pixels, as a drag of the border would.
void dragClientTo(ui::Form& form, int width, int height)
{
    form.show();
    // The frame is the outer size minus the client size, so adding it back asks for exactly the
    // client size given.
    const QSize frame = form.size() - form.client()->size();
    form.resize(QSize(width, height) + frame);
    // The window system reports the new geometry as an event of its own; so does a window
    // that sets itself back to its minimum.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The controls of a window shown now, by their names, where they sit on its client area.
QMap<QString, QRect> placesOfControls(const ui::Form& form)
{
    QMap<QString, QRect> places;
    for (const QWidget* control : form.client()->findChildren<QWidget*>()) {
        const QString name = control->objectName();
        // Unnamed controls, Qt's own qt_ helpers and hidden controls are left out, so only the
        // window's own controls are checked.
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")) && control->isVisibleTo(&form))
            places[name] = QRect(control->mapTo(form.client(), QPoint()), control->size());
    }
    return places;
}

// Every control shown lies whole inside the client area, and none over another.
void verifyControlsWhole(const ui::Form& form)
{
    const QMap<QString, QRect> places = placesOfControls(form);
    // With fewer than two controls the overlap check below would compare nothing.
    QVERIFY(places.size() > 1);
    for (auto a = places.begin(); a != places.end(); ++a) {
        QVERIFY2(form.client()->rect().contains(*a), qPrintable(a.key()));
        // Starting at the next entry tests each pair once.
        for (auto b = std::next(a); b != places.end(); ++b)
            QVERIFY2(!a->intersects(*b), qPrintable(a.key() + " over " + b.key()));
    }
}

ui::Form& discWindow(const QString& which, const QString& root)
{
    // Any name other than check or image gives the burn window.
    if (which == QLatin1String("check"))
        return ui::createForm<DiscCheckWindow>(std::make_shared<CheckJob>(root, std::nullopt));
    if (which == QLatin1String("image"))
        return ui::createForm<DiscImageWindow>(root, DiscImageWindow::JobFor{});
    // Its search of the drives is held back: the window stays as it opens.
    const auto noDrive = [](const sys::CancelToken&) { return DriveSearch{}; };
    const auto noMedium = [](const QString&, QString&, const sys::CancelToken&) { return DiscMedium{}; };
    // The drive search finds nothing and the medium query returns an empty DiscMedium, so the
    // window keeps its opening layout.
    return ui::createForm<DiscBurnWindow>(root, 0, DiscBurnWindow::DriveAccess{noDrive, noMedium},
                                          DiscBurnWindow::JobFor{});
}

} // namespace

class WindowResizeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mainWindowComesBackToItsMinimum()
    {
        WindowTest t;
        MainWindow& main = ProgramFlow::mainWindow();
        // Dragged to 100 by 100 pixels, the window comes back to a client area of 7800 by 8070
        // twips, which outerSize turns into the layout's minimum of 7920 by 8760.
        dragClientTo(main, 100, 100);
        QCOMPARE(main.client()->size(), QSize(toPixels(7800), toPixels(8070)));
        // These are the same figures as the layout test's row at the minimum.
        QCOMPARE(controlsOf(main).autoplaySection->width(), toPixels(7575));
        QCOMPARE(controlsOf(main).rootLabel->width(), toPixels(7095));
        QCOMPARE(controlsOf(main).autoplayTarget->width(), toPixels(7335));
        QCOMPARE(controlsOf(main).autoplayFolderMarker->x(), toPixels(6015));
        QCOMPARE(controlsOf(main).autoplayChooseButton->x(), toPixels(6480));
        QCOMPARE(controlsOf(main).shortcutClearButton->x(), toPixels(5640));
        QCOMPARE(controlsOf(main).entries[4].page->width(), toPixels(6735));
        QCOMPARE(controlsOf(main).entries[4].choose->x(), toPixels(5880));
        QCOMPARE(controlsOf(main).entries[4].clear->x(), toPixels(6495));
        QCOMPARE(controlsOf(main).entries[3].marker->x(), toPixels(5280));
        QCOMPARE(controlsOf(main).shortcutTabs->tabWidthTw(), 1402);
    }

    void mainWindowStretchesToTheRightAndNotDown()
    {
        WindowTest t;
        MainWindow& main = ProgramFlow::mainWindow();
        // The 66 extra pixels must read back as 990 twips of extra frame width.
        dragClientTo(main, toPixels(7800) + 66, toPixels(8070) + 200);
        // The layout is rebuilt from the client size the window reports, so the controls are
        // compared with the same calculation the window uses.
        const MainWindowLayout l = layoutMainWindow(outerSize(main.clientWidthTw(), main.clientHeightTw(), true));
        QCOMPARE(l.frameWidth, 7575.0 + 990);
        QCOMPARE(controlsOf(main).shortcutSection->width(), toPixels(l.frameWidth));
        QCOMPARE(controlsOf(main).iconClearButton->x(), toPixels(l.iconClearLeft));
        QCOMPARE(controlsOf(main).shortcutTabs->width(), toPixels(l.tabStripWidth));
        QCOMPARE(controlsOf(main).shortcutTabs->tabWidthTw(), int(l.tabWidth));
        QCOMPARE(controlsOf(main).entries[3].target->width(), toPixels(l.pageWidth));
        // The choose button sits 855 twips from the page's right end: at 6735 that is 5880, as in
        // the layout test.
        QCOMPARE(controlsOf(main).entries[3].choose->x(), toPixels(l.pageWidth - 855));
        // 200 pixels more height moves the quit button down by nothing and leaves the section 3000
        // twips high.
        QCOMPARE(controlsOf(main).quitButton->y(), toPixels(7530)); // taller moves nothing
        QCOMPARE(controlsOf(main).shortcutSection->height(), toPixels(3000));
    }

    void rootWindowComesBackToItsMinimum()
    {
        WindowTest t;
        ProgramFlow::start();
        RootFolderWindow& root = *openWindow<RootFolderWindow>();
        // Dragged to 10 by 10, the client area comes back to 3645 by 2910, which is the layout's
        // minimum of 3765 by 3315 less 120 and 405.
        dragClientTo(root, 10, 10);
        QCOMPARE(root.client()->size(), QSize(toPixels(3645), toPixels(2910)));
        QCOMPARE(controlsOf(root).folderList->height(), toPixels(915));
        QCOMPARE(controlsOf(root).okButton->y(), toPixels(2460));
        QCOMPARE(controlsOf(root).cancelButton->y(), toPixels(2460));
        QCOMPARE(controlsOf(root).pathBox->width(), toPixels(3390));
        QCOMPARE(controlsOf(root).promptFirstLine->x(), toPixels(135));
    }

    void chooserFollowsItsSize()
    {
        WindowTest t;
        FileChooser& chooser = ui::createForm<FileChooser>(ChooserRequest{}, FileChooser::IndexChooser{});
        // A client width of 6000 − 120 gives an outer width of 6000; the height of 10 pixels is
        // raised to an outer height of 3000.
        dragClientTo(chooser, toPixels(6000 - 120), 10);
        QCOMPARE(chooser.client()->height(), toPixels(3000 - 405));
        QCOMPARE(controlsOf(chooser).folderList->width(), toPixels(3000));
        QCOMPARE(controlsOf(chooser).fileList->x(), toPixels(3015));
        QCOMPARE(controlsOf(chooser).fileList->width(), toPixels(2880));
        QCOMPARE(controlsOf(chooser).folderList->height(), toPixels(960));
        QCOMPARE(controlsOf(chooser).cancelButton->y(), toPixels(2025));
        QCOMPARE(controlsOf(chooser).folderSwitch->y(), toPixels(2190));
        QCOMPARE(controlsOf(chooser).okButton->x(), toPixels(4080)); // buttons keep their lefts
    }

    void previewKeepsItsVerticalPlacesWhenLow()
    {
        WindowTest t;
        PreviewWindow& preview = ui::createForm<PreviewWindow>();
        // An outer size of 9000 by 3000: above 2000 high, the window is tall, so its text box
        // takes the height less 1095.
        dragClientTo(preview, toPixels(9000 - 120), toPixels(3000 - 405));
        QCOMPARE(controlsOf(preview).textBox->height(), toPixels(3000 - 1095));
        QCOMPARE(controlsOf(preview).backButton->y(), toPixels(3000 - 990));
        QCOMPARE(controlsOf(preview).backButton->x(), toPixels(9000 - 1710));
        QCOMPARE(controlsOf(preview).textBox->width(), toPixels(9000 - 135));

        // 2400 is still above 2000, so the text box keeps following the height.
        dragClientTo(preview, toPixels(6000 - 120), toPixels(2400 - 405));
        QCOMPARE(controlsOf(preview).textBox->height(), toPixels(2400 - 1095));
        QCOMPARE(controlsOf(preview).copyButton->y(), toPixels(2400 - 900));
        QCOMPARE(controlsOf(preview).copyButton->x(), toPixels(6000 - 4110));
    }

    // Smaller than its minimum, the window comes back to it with both buttons whole in view.
    void previewComesBackToItsMinimum()
    {
        WindowTest t;
        PreviewWindow& preview = ui::createForm<PreviewWindow>();
        dragClientTo(preview, 60, 60);
        // The minimum outer size is 4230 by 2400, and the client is that less 120 and 405.
        QCOMPARE(preview.client()->size(), QSize(toPixels(4230 - 120), toPixels(2400 - 405)));
        const QRect client = preview.client()->rect();
        // The casts give the initializer list a single element type.
        for (QWidget* button : {static_cast<QWidget*>(controlsOf(preview).copyButton),
                                static_cast<QWidget*>(controlsOf(preview).backButton)})
            QVERIFY(client.contains(button->geometry()));
        QVERIFY(controlsOf(preview).textBox->height() > 0);
    }

    // The disc windows come back to their first size at the least, every control whole and
    // none over another; a progress bar shown there finds its room kept. Made larger, their
    // boxes take the room.
    void discWindowsKeepTheirControlsWhole_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QSize>("smallestTw");
        QTest::addColumn<QString>("widening");
        QTest::addColumn<bool>("growsDown");
        // smallestTw is the least client size in twips, widening is the control that takes added
        // room, and growsDown says whether it also takes added height.
        QTest::addRow("check") << "check" << QSize(5400, 2700) << "progressLabel" << false;
        QTest::addRow("image") << "image" << QSize(8400, 3030) << "imagePathBox" << false;
        QTest::addRow("burn") << "burn" << QSize(9600, 5700) << "driveList" << true;
    }

    void discWindowsKeepTheirControlsWhole()
    {
        QFETCH(QString, window);
        QFETCH(QSize, smallestTw);
        QFETCH(QString, widening);
        QFETCH(bool, growsDown);
        WindowTest t;
        QTemporaryDir root;
        ui::Form& form = discWindow(window, root.path());
        dragClientTo(form, 10, 10);
        const QSize smallest = form.client()->size();
        // The window may open larger than the figure, so only a lower bound is checked.
        QVERIFY(smallest.width() >= toPixels(smallestTw.width()));
        QVERIFY(smallest.height() >= toPixels(smallestTw.height()));
        verifyControlsWhole(form);
        // Only windows with a progressBar child run this check: showing the bar must leave every
        // other control where it was, because its room is already kept.
        if (auto* bar = form.findChild<QProgressBar*>(QStringLiteral("progressBar"))) {
            const QMap<QString, QRect> before = placesOfControls(form);
            bar->show();
            QCoreApplication::processEvents();
            QMap<QString, QRect> after = placesOfControls(form);
            // The bar itself is new in the after map, so it is removed before the maps are
            // compared.
            after.remove(QStringLiteral("progressBar"));
            QCOMPARE(after, before);
            verifyControlsWhole(form);
            // Hidden again so that the resize check below starts from the window's first state.
            bar->hide();
        }

        const QWidget* box = childNamed<QWidget>(form, widening);
        const QSize boxBefore = box->size();
        // 300 by 200 more pixels: the client grows by exactly that, and the box widens by 300 and
        // grows down by 200 only where growsDown is set.
        dragClientTo(form, smallest.width() + 300, smallest.height() + 200);
        QCOMPARE(form.client()->size(), smallest + QSize(300, 200));
        QCOMPARE(box->size(), boxBefore + QSize(300, growsDown ? 200 : 0));
        verifyControlsWhole(form);
    }

    void minimizedWindowsAreLeftAlone()
    {
        WindowTest t;
        MainWindow& main = ProgramFlow::mainWindow();
        dragClientTo(main, toPixels(7800) + 100, toPixels(8070));
        const int frameWidth = controlsOf(main).autoplaySection->width();
        // While minimized, a resize of the client to 10 by 10 must leave the controls as they
        // were, so the section keeps the width it had after the wider drag.
        main.setWindowState(Qt::WindowMinimized);
        main.client()->resize(10, 10);
        QCOMPARE(controlsOf(main).autoplaySection->width(), frameWidth);
    }
};

QTEST_MAIN(WindowResizeTest)
#include "test_window_resize.moc"
