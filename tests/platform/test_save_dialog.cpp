/*
 * Tests SaveDialog in three ways: turning a caption|pattern filter string into Qt name filters,
 * setting up Qt's own file dialog from its properties, and answering through SaveDialogSeam from a
 * queue. showSave blocks in the dialog's loop, so the real-dialog tests post their action first
 * with whenTheDialogShows, and it runs inside that loop. cleanup stops the seam after every test,
 * so a seam started in one test does not answer the next.
 */
#include "platform/SaveDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace platform;

namespace {

// Captions and patterns alternate, separated by bars.
const QString WriteFilter = QStringLiteral(
    "Autorun.infファイル|Autorun.inf|inf ファイル(*.inf)|*.inf|すべて（*.*）|*.*");

// Runs act on the file dialog once its own loop is running, as a user would act in it.
void whenTheDialogShows(std::function<void(QFileDialog&)> act)
{
    // A queued call runs only when an event loop processes it, which here is the dialog's own loop
    // inside showSave. It acts on the visible file dialog it finds among the top-level widgets and
    // aborts if there is none. If the action left the dialog open, the dialog is rejected so that
    // showSave returns.
    QMetaObject::invokeMethod(
        qApp,
        [act] {
            QFileDialog* dialog = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                    dialog = d;
            }
            if (!dialog)
                qFatal("no file dialog is showing");
            act(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        },
        Qt::QueuedConnection);
}

// Index 1 selects the first filter, as the real-dialog test shows by finding the first caption
// chosen.
SaveDialog prepared(const QString& folder)
{
    SaveDialog dialog(QStringLiteral("Autorun.inf"));
    dialog.setInitDir(folder);
    dialog.setDialogTitle(QStringLiteral("ファイル名を付けて保存  (Autorun.inf)"));
    dialog.setOptions(SaveDialog::OverwritePrompt | SaveDialog::HideReadOnly);
    dialog.setFilter(WriteFilter);
    dialog.setFilterIndex(1);
    return dialog;
}

} // namespace

class SaveDialogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { SaveDialogSeam::stop(); }

    // Each caption becomes "caption (patterns)", with semicolons turned into blanks. A trailing
    // caption without a pattern is dropped, and an empty string gives no filters.
    void filterBecomesNameFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("nameFilters");
        QTest::addRow("the write command's three")
            << WriteFilter
            << QStringList{"Autorun.infファイル (Autorun.inf)", "inf ファイル(*.inf) (*.inf)", "すべて（*.*） (*.*)"};
        QTest::addRow("several patterns") << "Text|*.txt;*.doc" << QStringList{"Text (*.txt *.doc)"};
        QTest::addRow("a caption without pattern is left out") << "A|*.a|B" << QStringList{"A (*.a)"};
        QTest::addRow("none") << "" << QStringList{};
    }

    void filterBecomesNameFilters()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, nameFilters);
        QCOMPARE(SaveDialog::nameFiltersOf(filter), nameFilters);
    }

    // Qt's own dialog, set up from the properties; what it accepts becomes the file name.
    void theRealDialogIsSetUpFromItsProperties()
    {
        QTemporaryDir dir;
        // The canonical path lets the comparison with the dialog's absolute path hold even if the
        // temporary folder is reached through a symbolic link.
        const QString folder = QDir(dir.path()).canonicalPath();
        SaveDialog dialog = prepared(folder);

        QString title, selectedFilter, directory, proposed;
        QStringList filters, captions;
        bool own = false, saves = false, asksBeforeReplacing = false;
        whenTheDialogShows([&](QFileDialog& d) {
            title = d.windowTitle();
            filters = d.nameFilters();
            selectedFilter = d.selectedNameFilter();
            if (auto* types = d.findChild<QComboBox*>("fileTypeCombo")) {
                for (int i = 0; i < types->count(); ++i)
                    captions << types->itemText(i);
            }
            directory = d.directory().absolutePath();
            proposed = d.selectedFiles().value(0);
            own = d.testOption(QFileDialog::DontUseNativeDialog);
            saves = d.acceptMode() == QFileDialog::AcceptSave;
            asksBeforeReplacing = !d.testOption(QFileDialog::DontConfirmOverwrite);
            d.selectFile(folder + "/chosen.inf");
            // Calling QDialog::accept skips QFileDialog's own accept handling, so the dialog
            // closes as accepted without asking to replace a file.
            static_cast<QDialog&>(d).accept(); // as its Save button does
        });
        QCOMPARE(dialog.showSave().number, 0);

        QCOMPARE(title, QStringLiteral("ファイル名を付けて保存  (Autorun.inf)"));
        QCOMPARE(filters, SaveDialog::nameFiltersOf(WriteFilter));
        // The user sees the captions as given, the first one chosen.
        const QStringList given{"Autorun.infファイル", "inf ファイル(*.inf)", "すべて（*.*）"};
        // The dialog's filters carry their patterns, but the combo box shows only the captions.
        QCOMPARE(captions, given);
        QCOMPARE(selectedFilter, given.first());
        QCOMPARE(directory, folder);
        QCOMPARE(proposed, folder + "/Autorun.inf");
        QVERIFY(own);
        QVERIFY(saves);
        QVERIFY(asksBeforeReplacing);
        QCOMPARE(dialog.fileName(), folder + "/chosen.inf");

        // The kept path is proposed next time, in its own folder, whatever the start folder.
        QVERIFY(QDir(folder).mkdir("other"));
        dialog.setInitDir(folder + "/other");
        whenTheDialogShows([&](QFileDialog& d) {
            directory = d.directory().absolutePath();
            proposed = d.selectedFiles().value(0);
            d.reject();
        });
        // Rejecting the dialog gives the cancelled number and keeps the file name from the
        // accepted run, which is also proposed in its own folder instead of the new start folder.
        QCOMPARE(dialog.showSave().number, 32755);
        QCOMPARE(directory, folder);
        QCOMPARE(proposed, folder + "/chosen.inf");
        QCOMPARE(dialog.fileName(), folder + "/chosen.inf");
    }

    void withoutOverwritePromptItReplacesWithoutAsking()
    {
        QTemporaryDir dir;
        SaveDialog dialog = prepared(dir.path());
        dialog.setOptions(SaveDialog::HideReadOnly);
        bool asks = true;
        whenTheDialogShows([&](QFileDialog& d) { asks = !d.testOption(QFileDialog::DontConfirmOverwrite); });
        // Without OverwritePrompt, the dialog is set not to confirm. The action only reads this,
        // and the helper then rejects the dialog.
        QCOMPARE(dialog.showSave().number, 32755);
        QVERIFY(!asks);
    }

    void theSeamAnswersAndRecords()
    {
        SaveDialogSeam::start();
        SaveDialog dialog = prepared("/start");
        SaveDialogSeam::queueChoice("/start/x.inf");
        SaveDialogSeam::queueCancel();

        // The queued choice is taken and the cancel follows. The third call finds nothing queued,
        // so it is cancelled and counted as unanswered. A cancel leaves the earlier file name in
        // place.
        QCOMPARE(dialog.showSave().number, 0);
        QCOMPARE(dialog.fileName(), QStringLiteral("/start/x.inf"));
        const Failure cancelled = dialog.showSave();
        QCOMPARE(cancelled.number, 32755);
        QVERIFY(!cancelled.description.isEmpty());
        QCOMPARE(dialog.fileName(), QStringLiteral("/start/x.inf"));
        QCOMPARE(dialog.showSave().number, 32755); // nothing queued: cancelled, and counted

        const QList<SaveDialogSeam::Shown> shown = SaveDialogSeam::shown();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown[0].initDir, QStringLiteral("/start"));
        QCOMPARE(shown[0].title, QStringLiteral("ファイル名を付けて保存  (Autorun.inf)"));
        QCOMPARE(shown[0].options, SaveDialog::OverwritePrompt | SaveDialog::HideReadOnly);
        QCOMPARE(shown[0].filter, WriteFilter);
        QCOMPARE(shown[0].nameFilters.size(), 3);
        QCOMPARE(shown[0].filterIndex, 1);
        QCOMPARE(shown[0].fileName, QStringLiteral("Autorun.inf"));
        // Each showing records the file name it started with, so the second one shows the path
        // kept from the first.
        QCOMPARE(shown[1].fileName, QStringLiteral("/start/x.inf"));
        QCOMPARE(SaveDialogSeam::unanswered(), 1);
    }
};

QTEST_MAIN(SaveDialogTest)
#include "test_save_dialog.moc"
