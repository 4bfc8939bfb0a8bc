#include "windows/SelectDirForm.h"
#include "windows/PrevewForm.h"
#include "platform/RichTextBox.h"
#include "windows/MainForm.h"
#include "layout/WindowLayouts.h"
#include "platform/FileList.h"
#include "platform/FolderList.h"
#include "platform/Label.h"
#include "platform/TabStrip.h"
#include "platform/Twips.h"
#include "windows/Forms.h"
#include "windows/Root_Folder_Select_Form.h"
#include "support/WindowTest.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using platform::toPixels;

namespace {

// Resizes the client area to width × height pixels, as a drag of the border would.
void dragClientTo(platform::Form& form, int width, int height)
{
    form.show();
    const QSize frame = form.size() - form.client()->size();
    form.resize(QSize(width, height) + frame);
    // The window system reports the new geometry as an event of its own; so does a window
    // that sets itself back to its minimum.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

class WindowResizeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mainFormComesBackToItsMinimum()
    {
        WindowTest t;
        MainForm& main = Forms::mainForm();
        dragClientTo(main, 100, 100);
        QCOMPARE(main.client()->size(), QSize(toPixels(7800), toPixels(8070)));
        QCOMPARE(main.Frame->width(), toPixels(7575));
        QCOMPARE(main.lblTaisyou->width(), toPixels(7095));
        QCOMPARE(main.Label3->width(), toPixels(7335));
        QCOMPARE(main.Label17->x(), toPixels(6015));
        QCOMPARE(main.Command1->x(), toPixels(6480));
        QCOMPARE(main.Command10->x(), toPixels(5640));
        QCOMPARE(main.S_Picture[4]->width(), toPixels(6735));
        QCOMPARE(main.Command8->x(), toPixels(5880));
        QCOMPARE(main.Command15->x(), toPixels(6495));
        QCOMPARE(main.OpenFolder3->x(), toPixels(5280));
        QCOMPARE(main.TabStrip1->tabWidthTw(), 1402);
    }

    void mainFormStretchesToTheRightAndNotDown()
    {
        WindowTest t;
        MainForm& main = Forms::mainForm();
        dragClientTo(main, toPixels(7800) + 66, toPixels(8070) + 200);
        const MainFormLayout l = layoutMainForm(outerSize(main.clientWidthTw(), main.clientHeightTw(), true));
        QCOMPARE(l.frameWidth, 7575.0 + 990);
        QCOMPARE(main.Frame3->width(), toPixels(l.frameWidth));
        QCOMPARE(main.CmbCrea2->x(), toPixels(l.cmbCrea2Left));
        QCOMPARE(main.TabStrip1->width(), toPixels(l.tabStripWidth));
        QCOMPARE(main.TabStrip1->tabWidthTw(), int(l.tabWidth));
        QCOMPARE(main.Label21->width(), toPixels(l.pageWidth));
        QCOMPARE(main.Command7->x(), toPixels(l.pageWidth - 855));
        QCOMPARE(main.CmdEnd->y(), toPixels(7530)); // taller moves nothing
        QCOMPARE(main.Frame3->height(), toPixels(3000));
    }

    void rootWindowComesBackToItsMinimum()
    {
        WindowTest t;
        Module1::Start();
        Root_Folder_Select_Form& root = Forms::rootFolderSelectForm();
        dragClientTo(root, 10, 10);
        QCOMPARE(root.client()->size(), QSize(toPixels(3645), toPixels(2910)));
        QCOMPARE(root.Dir1->height(), toPixels(915));
        QCOMPARE(root.Command1->y(), toPixels(2460));
        QCOMPARE(root.CmdCancel->y(), toPixels(2460));
        QCOMPARE(root.TxtRootPath->width(), toPixels(3390));
        QCOMPARE(root.Label1->x(), toPixels(135));
    }

    void chooserFollowsItsSize()
    {
        WindowTest t;
        SelectDirForm& chooser = Forms::selectDirForm();
        dragClientTo(chooser, toPixels(6000 - 120), 10);
        QCOMPARE(chooser.client()->height(), toPixels(3000 - 405));
        QCOMPARE(chooser.Dir1->width(), toPixels(3000));
        QCOMPARE(chooser.File1->x(), toPixels(3015));
        QCOMPARE(chooser.File1->width(), toPixels(2880));
        QCOMPARE(chooser.Dir1->height(), toPixels(960));
        QCOMPARE(chooser.Command2->y(), toPixels(2025));
        QCOMPARE(chooser.Check1->y(), toPixels(2190));
        QCOMPARE(chooser.Command1->x(), toPixels(4080)); // buttons keep their lefts
    }

    void previewKeepsItsVerticalPlacesWhenLow()
    {
        WindowTest t;
        PrevewForm& preview = Forms::prevewForm();
        dragClientTo(preview, toPixels(9000 - 120), toPixels(3000 - 405));
        QCOMPARE(preview.RichTextBox1->height(), toPixels(3000 - 1095));
        QCOMPARE(preview.Command1->y(), toPixels(3000 - 990));
        QCOMPARE(preview.Command1->x(), toPixels(9000 - 1710));
        QCOMPARE(preview.RichTextBox1->width(), toPixels(9000 - 135));

        dragClientTo(preview, toPixels(6000 - 120), toPixels(1995 - 405));
        QCOMPARE(preview.RichTextBox1->height(), toPixels(3000 - 1095)); // kept
        QCOMPARE(preview.Command2->y(), toPixels(3000 - 900));
        QCOMPARE(preview.Command2->x(), toPixels(6000 - 4110)); // widths still follow
    }

    void minimizedWindowsAreLeftAlone()
    {
        WindowTest t;
        MainForm& main = Forms::mainForm();
        dragClientTo(main, toPixels(7800) + 100, toPixels(8070));
        const int frameWidth = main.Frame->width();
        main.setWindowState(Qt::WindowMinimized);
        main.client()->resize(10, 10);
        QCOMPARE(main.Frame->width(), frameWidth);
    }
};

QTEST_MAIN(WindowResizeTest)
#include "test_window_resize.moc"
