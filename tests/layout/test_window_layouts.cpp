#include "layout/WindowLayouts.h"

#include <QTest>

class WindowLayoutsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void designClientAreasGiveTheDesignOuterSizes()
    {
        QCOMPARE(outerSize(7800, 8070, true).width, 7920.0);
        QCOMPARE(outerSize(7800, 8070, true).height, 8760.0);
        QCOMPARE(outerSize(5430, 5085).height, 5490.0);
        QCOMPARE(outerSize(3750, 5865).width, 3870.0);
        QCOMPARE(outerSize(8550, 5415).height, 5820.0);
    }

    void mainFormAtItsMinimumAndWider_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("extra");
        QTest::addColumn<int>("tabWidth");
        QTest::addRow("at the minimum") << 7920.0 << 8760.0 << 0.0 << 1402;
        QTest::addRow("dragged smaller") << 5000.0 << 3000.0 << 0.0 << 1402;
        QTest::addRow("1000 wider") << 8920.0 << 8760.0 << 1000.0 << 1602;
        QTest::addRow("taller") << 7920.0 << 12000.0 << 0.0 << 1402;
    }

    void mainFormAtItsMinimumAndWider()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, extra);
        QFETCH(int, tabWidth);
        const MainFormLayout l = layoutMainForm({width, height});
        QCOMPARE(l.size.width, std::max(width, 7920.0));
        QCOMPARE(l.size.height, std::max(height, 8760.0));
        QCOMPARE(l.frameWidth, 7575 + extra);
        QCOMPARE(l.lblTaisyouWidth, 7095 + extra);
        QCOMPARE(l.label3Width, 7335 + extra);
        QCOMPARE(l.label5Width, 7335 + extra);
        QCOMPARE(l.label17Left, 6015 + extra);
        QCOMPARE(l.command1Left, 6480 + extra);
        QCOMPARE(l.cmbCrea1Left, 5880 + extra);
        QCOMPARE(l.command3Left, 6480 + extra);
        QCOMPARE(l.command10Left, 5640 + extra);
        QCOMPARE(l.tabStripWidth, 7095 + extra);
        QCOMPARE(l.pageWidth, 6735 + extra);
        QCOMPARE(int(l.tabWidth), tabWidth);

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
        QCOMPARE(int(roundHalfEven(stripWidth / 5 - 17)), tabWidth);
    }

    void selectDirForm()
    {
        const SelectDirFormLayout low = layoutSelectDirForm({5550, 2000});
        QCOMPARE(low.size.height, 3000.0);
        QCOMPARE(low.dir1Height, 960.0);
        QCOMPARE(low.file1Height, 1020.0);
        QCOMPARE(low.buttonsTop, 2025.0);
        QCOMPARE(low.command4Top, 1590.0);
        QCOMPARE(low.frame1Top, 1350.0);
        QCOMPARE(low.label4Top, 1425.0);
        QCOMPARE(low.check1Top, 2190.0);

        const SelectDirFormLayout wide = layoutSelectDirForm({6000, 5490});
        QCOMPARE(wide.dir1Width, 3000.0);
        QCOMPARE(wide.file1Left, 3015.0);
        QCOMPARE(wide.file1Width, 2880.0);

        const SelectDirFormLayout design = layoutSelectDirForm({5550, 5490});
        QCOMPARE(design.buttonsTop, 4515.0);
        QCOMPARE(layoutSelectDirForm({5551, 5490}).dir1Width, 2775.5); // an exact half
    }

    void rootFolderFormAtItsMinimumAndDesign()
    {
        const RootFolderFormLayout min = layoutRootFolderForm({1000, 1000}, 3495, 1095);
        QCOMPARE(min.size.width, 3765.0);
        QCOMPARE(min.size.height, 3315.0);
        QCOMPARE(min.dir1Height, 915.0);
        QCOMPARE(min.buttonsTop, 2460.0);
        QCOMPARE(min.listsWidth, 3390.0);
        QCOMPARE(min.label1Left, 135.0);
        QCOMPARE(min.label2Left, 135.0);

        const RootFolderFormLayout design = layoutRootFolderForm({3870, 6270}, 3495, 1095);
        QCOMPARE(design.listsWidth, 3495.0);
        QCOMPARE(design.command2Left, 2640.0);
        QCOMPARE(design.txtRootPathTop, 4995.0);
        QCOMPARE(design.dir1Height, 3870.0);
    }

    void prevewFormKeepsItsVerticalPlacesWhenLow_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("tall");
        QTest::addRow("design") << 5820.0 << true;
        QTest::addRow("2001") << 2001.0 << true;
        QTest::addRow("2000") << 2000.0 << false;
        QTest::addRow("1500") << 1500.0 << false;
    }

    void prevewFormKeepsItsVerticalPlacesWhenLow()
    {
        QFETCH(double, height);
        QFETCH(bool, tall);
        const PrevewFormLayout l = layoutPrevewForm({8670, height});
        QCOMPARE(l.tall, tall);
        QCOMPARE(l.richTextBoxWidth, 8535.0);
        QCOMPARE(l.command1Left, 6960.0);
        QCOMPARE(l.command2Left, 4560.0);
        if (tall)
            QCOMPARE(l.richTextBoxHeight, height - 1095);
    }
};

QTEST_APPLESS_MAIN(WindowLayoutsTest)
#include "test_window_layouts.moc"
