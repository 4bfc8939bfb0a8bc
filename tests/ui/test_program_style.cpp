/*
 * Checks that ProgramStyle, built around a Fusion style, draws group-box frames and the horizontal
 * tool-bar extension button exactly as a plain Fusion style does. Each test renders the same thing
 * through both styles and compares the images pixel by pixel, using a data table of cases.
 * initTestCase makes one Fusion instance as the reference and a second one that is passed to
 * ProgramStyle's constructor.
 */
#include "ui/ProgramStyle.h"

#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

#include <memory>

using namespace ui;

// The program's style reads two of Fusion's pictures itself; what it draws must not differ by a
// pixel from what Fusion draws.
class ProgramStyleTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QStyle> fusion;
    std::unique_ptr<ProgramStyle> ours;

    // Renders an unshown 180x90 group box set up the same way for either style, so any difference
    // in the grabbed images comes from the style alone.
    static QImage drawn(QStyle* style, const QString& title, bool checkable, bool enabled)
    {
        QGroupBox box(title);
        box.setStyle(style);
        box.setCheckable(checkable);
        box.setEnabled(enabled);
        box.resize(180, 90);
        return box.grab().toImage();
    }

private Q_SLOTS:
    void initTestCase()
    {
        fusion.reset(QStyleFactory::create(QStringLiteral("Fusion")));
        ours = std::make_unique<ProgramStyle>(QStyleFactory::create(QStringLiteral("Fusion")));
        // Only the reference is checked; without a Fusion style every comparison would be
        // meaningless.
        QVERIFY(fusion);
    }

    void groupBoxFramesLookAsFusionDrawsThem_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("no title") << QString() << false << true;
        QTest::newRow("title") << QStringLiteral("抽出したｱｲｺﾝ") << false << true;
        QTest::newRow("check box, no title") << QString() << true << true;
        QTest::newRow("check box and title") << QStringLiteral("自動再生する") << true << true;
        QTest::newRow("disabled") << QStringLiteral("抽出したｱｲｺﾝ") << false << false;
    }

    void groupBoxFramesLookAsFusionDrawsThem()
    {
        QFETCH(QString, title);
        QFETCH(bool, checkable);
        QFETCH(bool, enabled);
        const QImage expected = drawn(fusion.get(), title, checkable, enabled);
        // Two null images compare equal, so without this check a failed grab would let the
        // comparison pass.
        QVERIFY(!expected.isNull());
        QCOMPARE(drawn(ours.get(), title, checkable, enabled), expected);
    }

    void menuBarExtensionButtonLooksAsFusionDrawsIt_data()
    {
        QTest::addColumn<int>("direction"); // 0: no option, as a menu bar asks
        QTest::newRow("no option") << 0;
        QTest::newRow("left to right") << int(Qt::LeftToRight);
        QTest::newRow("right to left") << int(Qt::RightToLeft);
    }

    void menuBarExtensionButtonLooksAsFusionDrawsIt()
    {
        QFETCH(int, direction);
        QStyleOption option;
        option.direction = Qt::LayoutDirection(direction);
        // A zero direction hands the style a null option, as in the first row.
        const QStyleOption* given = direction ? &option : nullptr;
        const QIcon expected = fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, given);
        const QIcon icon = ours->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, given);
        // An icon with no sizes would make the loop below compare nothing.
        QVERIFY(!expected.availableSizes().isEmpty());
        QCOMPARE(icon.availableSizes(), expected.availableSizes());
        // Every available size is compared in both normal and disabled modes.
        for (const QSize& size : expected.availableSizes()) {
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
                QCOMPARE(icon.pixmap(size, mode).toImage(), expected.pixmap(size, mode).toImage());
        }
    }
};

QTEST_MAIN(ProgramStyleTest)
#include "test_program_style.moc"
