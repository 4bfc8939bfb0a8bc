/*
 * Checks the twip figures from the layout functions directly, with no widgets: outer sizes for
 * client areas, the main window at its minimum and wider, the rounding of tab widths, and the file
 * chooser, root folder and preview windows at low and design sizes. Each row traces one input to
 * fixed numbers, so a change to a layout constant shows up as a failed comparison.
 */
#include "layout/WindowLayouts.h"

#include <QTest>

class WindowLayoutsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void designClientAreasGiveTheDesignOuterSizes()
    {
        // With the flag the width grows by 120 and the height by 690 (7800 to 7920, 8070 to 8760);
        // without it the height grows by 405 (5085 to 5490) and the width again by 120.
        QCOMPARE(outerSize(7800, 8070, true).width, 7920.0);
        QCOMPARE(outerSize(7800, 8070, true).height, 8760.0);
        QCOMPARE(outerSize(5430, 5085).height, 5490.0);
        QCOMPARE(outerSize(3750, 5865).width, 3870.0);
        QCOMPARE(outerSize(8550, 5415).height, 5820.0);
    }

    void mainWindowAtItsMinimumAndWider_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("extra");
        QTest::addColumn<int>("tabWidth");
        // extra is how much wider the window is than 7920. The tab width is strip ÷ 5 − 17, so
        // 7095 gives 1402 and 8095 gives 1602.
        QTest::addRow("at the minimum") << 7920.0 << 8760.0 << 0.0 << 1402;
        // A size below the minimum is raised to it, so every figure is the one at the minimum.
        QTest::addRow("dragged smaller") << 5000.0 << 3000.0 << 0.0 << 1402;
        QTest::addRow("1000 wider") << 8920.0 << 8760.0 << 1000.0 << 1602;
        QTest::addRow("taller") << 7920.0 << 12000.0 << 0.0 << 1402;
    }

    void mainWindowAtItsMinimumAndWider()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, extra);
        QFETCH(int, tabWidth);
        const MainWindowLayout l = layoutMainWindow({width, height});
        // Neither side ever drops below 7920 by 8760.
        QCOMPARE(l.size.width, std::max(width, 7920.0));
        QCOMPARE(l.size.height, std::max(height, 8760.0));
        // Every horizontal width and left moves by exactly extra; a greater height changes none of
        // them.
        QCOMPARE(l.frameWidth, 7575 + extra);
        QCOMPARE(l.rootLabelWidth, 7095 + extra);
        QCOMPARE(l.autoplayTargetWidth, 7335 + extra);
        QCOMPARE(l.iconFileWidth, 7335 + extra);
        QCOMPARE(l.autoplayMarkerLeft, 6015 + extra);
        QCOMPARE(l.autoplayChooseLeft, 6480 + extra);
        QCOMPARE(l.autoplayClearLeft, 5880 + extra);
        QCOMPARE(l.iconChooseLeft, 6480 + extra);
        QCOMPARE(l.shortcutClearLeft, 5640 + extra);
        QCOMPARE(l.tabStripWidth, 7095 + extra);
        QCOMPARE(l.pageWidth, 6735 + extra);
        QCOMPARE(int(l.tabWidth), tabWidth);

        // The page layout takes its width from the main layout's pageWidth.
        const ShortcutPageLayout page = layoutShortcutPage(l.pageWidth);
        QCOMPARE(page.targetWidth, 6735 + extra);
        QCOMPARE(page.chooseLeft, 5880 + extra);
        QCOMPARE(page.clearLeft, 6495 + extra);
        QCOMPARE(page.markerLeft, 5280 + extra);
    }

    void tabWidthRoundsHalvesToEven_data()
    {
        QTest::addColumn<double>("stripWidth");
        QTest::addColumn<int>("tabWidth");
        // strip ÷ 5 − 17 lands on .5 for these widths
        QTest::addRow("1402.5 down") << 7097.5 << 1402;
        QTest::addRow("1403.5 up") << 7102.5 << 1404;
        QTest::addRow("1402.2") << 7096.0 << 1402;
    }

    void tabWidthRoundsHalvesToEven()
    {
        QFETCH(double, stripWidth);
        QFETCH(int, tabWidth);
        QCOMPARE(int(tabWidthFor(stripWidth)), tabWidth);
    }

    void fileChooserAtItsMinimumWiderAndDesign()
    {
        const FileChooserLayout low = layoutFileChooser({5550, 2000});
        QCOMPARE(low.size.height, 3000.0);
        QCOMPARE(low.folderListHeight, 960.0);
        QCOMPARE(low.fileListHeight, 1020.0);
        // At the design height of 5490 the buttons sit at 4515; lifted to 3000 they move up by the
        // 2490 difference, to 2025.
        QCOMPARE(low.buttonsTop, 2025.0);
        QCOMPARE(low.indexButtonTop, 1590.0);
        QCOMPARE(low.iconFrameTop, 1350.0);
        QCOMPARE(low.documentNoteTop, 1425.0);
        QCOMPARE(low.folderSwitchTop, 2190.0);

        const FileChooserLayout wide = layoutFileChooser({6000, 5490});
        // The folder list takes half the width, and the file list starts 15 twips to its right.
        QCOMPARE(wide.folderListWidth, 3000.0);
        QCOMPARE(wide.fileListLeft, 3015.0);
        QCOMPARE(wide.fileListWidth, 2880.0);

        const FileChooserLayout design = layoutFileChooser({5550, 5490});
        QCOMPARE(design.buttonsTop, 4515.0);
        // The half is kept unrounded.
        QCOMPARE(layoutFileChooser({5551, 5490}).folderListWidth, 2775.5); // an exact half
    }

    void rootFolderWindowAtItsMinimumAndDesign()
    {
        // Asked for 1000 by 1000, the window is raised to its minimum, where the lists are 3390
        // wide instead of the 3495 they have at the design size.
        const RootFolderWindowLayout min = layoutRootFolderWindow({1000, 1000}, 3495, 1095);
        QCOMPARE(min.size.width, 3765.0);
        QCOMPARE(min.size.height, 3315.0);
        QCOMPARE(min.folderListHeight, 915.0);
        QCOMPARE(min.buttonsTop, 2460.0);
        QCOMPARE(min.listsWidth, 3390.0);
        QCOMPARE(min.firstPromptLeft, 135.0);
        QCOMPARE(min.secondPromptLeft, 135.0);

        const RootFolderWindowLayout design = layoutRootFolderWindow({3870, 6270}, 3495, 1095);
        QCOMPARE(design.listsWidth, 3495.0);
        QCOMPARE(design.quitLeft, 2640.0);
        QCOMPARE(design.pathBoxTop, 4995.0);
        QCOMPARE(design.folderListHeight, 3870.0);
    }

    void previewWindowKeepsItsVerticalPlacesWhenLow_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("tall");
        QTest::addRow("design") << 5820.0 << true;
        // Only heights above 2000 count as tall; 2001 is tall and 2000 is not.
        QTest::addRow("2001") << 2001.0 << true;
        QTest::addRow("2000") << 2000.0 << false;
        QTest::addRow("1500") << 1500.0 << false;
    }

    void previewWindowKeepsItsVerticalPlacesWhenLow()
    {
        QFETCH(double, height);
        QFETCH(bool, tall);
        const PreviewWindowLayout l = layoutPreviewWindow({8670, height});
        QCOMPARE(l.tall, tall);
        // The horizontal figures are the same at every height.
        QCOMPARE(l.textBoxWidth, 8535.0);
        QCOMPARE(l.backLeft, 6960.0);
        QCOMPARE(l.copyLeft, 4560.0);
        // Only a tall window sizes its text box from the height: 5820 gives 4725.
        if (tall)
            QCOMPARE(l.textBoxHeight, height - 1095);
    }
};

QTEST_APPLESS_MAIN(WindowLayoutsTest)
#include "test_window_layouts.moc"
