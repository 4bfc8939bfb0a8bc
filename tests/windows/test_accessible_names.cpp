#include "app/ProgramFlow.h"
#include "support/ProgramSteps.h"
#include "support/WindowTest.h"
#include "ui/FormHandle.h"
#include "ui/PictureBox.h"
#include "windows/AboutBox.h"
#include "windows/FileChooser.h"
#include "windows/IconIndexChooser.h"
#include "windows/MainWindow.h"
#include "windows/RootFolderWindow.h"

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using ui::ModalSeam;

namespace {

// What a screen reader reaches: the controls that take the focus, and the pictures that take
// a click.
bool isControl(const QWidget* widget)
{
    return widget->focusPolicy() != Qt::NoFocus || qobject_cast<const ui::PictureBox*>(widget);
}

// Every control of window that a screen reader would announce without a name.
QStringList unnamedControls(QWidget& window)
{
    QStringList unnamed;
    const QList<QWidget*> widgets = window.findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (!isControl(widget))
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << QStringLiteral("%1 %2 (%3)")
                           .arg(window.objectName(), widget->objectName(), widget->metaObject()->className());
    }
    return unnamed;
}

} // namespace

class AccessibleNamesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each window as the user meets it: the root window, MainWindow, the chooser and its index
    // chooser, the preview and the About box.
    void everyWindowNamesEveryControl()
    {
        WindowTest windows;
        QTemporaryDir root;
        QVERIFY(QFile::copy(QStringLiteral(PKR_ICON_PROGRAMS "/two-64.exe"), root.filePath("SETUP.EXE")));
        QStringList checked, unnamed;
        auto check = [&](QWidget& window) {
            checked << window.objectName();
            unnamed << unnamedControls(window);
        };

        visitEveryWindow(root.path(), QStringLiteral("SETUP.EXE"), check);

        QCOMPARE(checked, EveryWindow);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
        QCOMPARE(ModalSeam::unexpected(), 0);
    }
};

QTEST_MAIN(AccessibleNamesTest)
#include "test_accessible_names.moc"
