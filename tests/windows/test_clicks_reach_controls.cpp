#include "support/ProgramSteps.h"
#include "support/WindowTest.h"
#include "ui/FormHandle.h"
#include "windows/HelpWindow.h"
#include "windows/MainWindow.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool isButtonOrBox(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget)
        || qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)
        || qobject_cast<const QAbstractScrollArea*>(widget) || qobject_cast<const QTabBar*>(widget);
}

// Whether the design shows point p (in window's coordinates) of control: p lies inside each of
// its containers, and no control or panel placed above it, or above one of its containers,
// covers p. Labels cover nothing: they lie on the surface, beneath everything.
bool designShows(const QWidget& window, const QWidget& control, QPoint p)
{
    for (const QWidget* w = &control; w != &window; w = w->parentWidget()) {
        const QWidget* container = w->parentWidget();
        const QPoint inContainer = container->mapFrom(&window, p);
        if (!w->geometry().contains(inContainer))
            return false;
        const QObjectList siblings = container->children();
        for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
            const auto* above = qobject_cast<const QWidget*>(siblings[i]);
            if (above && !above->isWindow() && above->isVisible() && !qobject_cast<const QLabel*>(above)
                && above->geometry().contains(inContainer))
                return false;
        }
    }
    return true;
}

QString nameOf(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("the window itself");
    return QStringLiteral("%1 (%2)").arg(widget->objectName(), widget->metaObject()->className());
}

// Every enabled button and box of window, with the number of its points that the design shows
// but a click does not reach, by what takes them instead.
QStringList pointsTakenFromControls(const QWidget& window)
{
    QStringList taken;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (!isButtonOrBox(control) || !control->isVisible() || !control->isEnabled())
            continue;
        QMap<QString, int> takers;
        const QRect place(control->mapTo(&window, QPoint()), control->size());
        for (int y = place.top(); y <= place.bottom(); ++y) {
            for (int x = place.left(); x <= place.right(); ++x) {
                const QPoint p(x, y);
                if (!designShows(window, *control, p))
                    continue;
                const QWidget* reached = window.childAt(p);
                if (reached != control && !control->isAncestorOf(reached))
                    ++takers[nameOf(reached)];
            }
        }
        for (auto taker = takers.cbegin(); taker != takers.cend(); ++taker)
            taken << QStringLiteral("%1 points of %2 reach %3").arg(taker.value()).arg(nameOf(control), taker.key());
    }
    return taken;
}

} // namespace

class ClicksReachControlsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyPointShownOfAControlTakesItsClicks_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("page"); // the main window's shortcut page in front
        for (const QString& window : EveryWindow) {
            if (window != QLatin1String("MainWindow"))
                QTest::addRow("%s", qPrintable(window)) << window << -1;
        }
        for (int page = 0; page < 5; ++page)
            QTest::addRow("MainWindow, shortcut page %d in front", page + 1) << "MainWindow" << page;
        QTest::addRow("HelpWindow") << "HelpWindow" << -1;
    }

    // Captions, notes and pictures overlap buttons and boxes in several windows (the identifier
    // caption lies across the lower half of each shortcut page's choose button).
    void everyPointShownOfAControlTakesItsClicks()
    {
        QFETCH(QString, window);
        QFETCH(int, page);
        WindowTest t;
        QTemporaryDir root;
        QVERIFY(QFile::copy(QStringLiteral(PKR_ICON_PROGRAMS "/two-64.exe"), root.filePath("SETUP.EXE")));
        QStringList taken;
        int visited = 0;
        auto check = [&](QWidget& shown) {
            if (shown.objectName() != window)
                return;
            ++visited;
            if (auto* main = qobject_cast<MainWindow*>(&shown))
                main->selectTab(page);
            taken = pointsTakenFromControls(shown);
        };

        if (window == QLatin1String("HelpWindow")) {
            QVERIFY(QFile::copy(QStringLiteral(PKR_HELP_DOCUMENT), root.filePath("help.html")));
            auto& help = ui::createForm<HelpWindow>();
            help.showDocument(root.filePath("help.html"));
            help.showModeless();
            check(help);
        } else {
            visitEveryWindow(root.path(), QStringLiteral("SETUP.EXE"), check);
        }

        QCOMPARE(visited, 1);
        QVERIFY2(taken.isEmpty(), qPrintable(taken.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(ClicksReachControlsTest)
#include "test_clicks_reach_controls.moc"
