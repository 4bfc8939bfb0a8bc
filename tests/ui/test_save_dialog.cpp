/*
 * Tests SaveDialog, which shows Qt's own non-native QFileDialog for saving and returns the
 * accepted path or nothing. The tests check how file types become name filters, how the dialog is
 * set up from SaveDialog's properties, and that its texts, sizes and dates are Japanese. They also
 * check that it writes nothing under the user's home or configuration folders, and that
 * SaveDialogSeam stands in for it with queued answers while recording each showing. Tests of the
 * real dialog queue a callback with whenTheDialogShows before calling showSave, which blocks in
 * the dialog's loop until the callback accepts or rejects it.
 */
#include "app/ApplicationSetup.h"
#include "support/Files.h"
#include "ui/SaveDialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <functional>

using namespace ui;

namespace {

// The three types the tests set the dialog up with. The first names a single file rather than a
// wildcard, and two of the captions already contain parentheses of their own.
const QList<FileType> WriteTypes = {{QStringLiteral("Autorun.infファイル"), {QStringLiteral("Autorun.inf")}},
                                    {QStringLiteral("inf ファイル(*.inf)"), {QStringLiteral("*.inf")}},
                                    {QStringLiteral("すべて（*.*）"), {QStringLiteral("*.*")}}};

// Runs act on the file dialog once its own loop is running, as a user would act in it.
void whenTheDialogShows(std::function<void(QFileDialog&)> act)
{
    // The call is queued, so it runs only once events are processed. That first happens inside the
    // modal loop that showSave starts, so it must be queued before showSave is called.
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
            // A callback that neither accepts nor rejects still ends the dialog, so showSave
            // returns nullopt instead of blocking the test.
            if (dialog->isVisible())
                dialog->reject();
        },
        Qt::QueuedConnection);
}

// Sets the dialog up as the tests expect: proposing Autorun.inf in folder, asking before
// replacing, and with the first of WriteTypes selected.
SaveDialog prepared(const QString& folder)
{
    SaveDialog dialog(QStringLiteral("Autorun.inf"));
    dialog.setInitDir(folder);
    dialog.setDialogTitle(QStringLiteral("ファイル名を付けて保存  (Autorun.inf)"));
    dialog.setConfirmsReplacing(true);
    dialog.setFileTypes(WriteTypes);
    dialog.setSelectedType(0);
    return dialog;
}

// A text a Japanese user reads as Japanese: no English word, unless within Japanese.
bool readsAsJapanese(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    // Any character beyond ASCII makes the text Japanese, so mixed captions such as the first of
    // WriteTypes pass. Pure ASCII passes only when it has no two letters in a row, so "OK" fails
    // while "12", "a" or an empty tooltip passes.
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > 0x7f; })
        || !word.match(text).hasMatch();
}

// Everything in the folder, hidden entries included.
QStringList entriesBelow(const QString& folder)
{
    QStringList found;
    // Returns full paths and descends into subfolders; an empty list means the folder holds
    // nothing at all.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

} // namespace

class SaveDialogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Set up as the program sets itself up: Qt's texts and the locale in Japanese.
    void initTestCase() { setUpApplication(); }
    // Stops the seam after every test, so the tests that need Qt's real dialog never meet a seam
    // left running.
    void cleanup() { SaveDialogSeam::stop(); }

    void fileTypesBecomeNameFilters_data()
    {
        QTest::addColumn<QList<FileType>>("types");
        QTest::addColumn<QStringList>("nameFilters");
        // Each caption is followed by its patterns in parentheses, even when the caption already
        // shows them; several patterns are joined by a space.
        QTest::addRow("the write command's three")
            << WriteTypes
            << QStringList{"Autorun.infファイル (Autorun.inf)", "inf ファイル(*.inf) (*.inf)", "すべて（*.*） (*.*)"};
        QTest::addRow("several patterns")
            << QList<FileType>{{"Text", {"*.txt", "*.doc"}}} << QStringList{"Text (*.txt *.doc)"};
        QTest::addRow("none") << QList<FileType>{} << QStringList{};
    }

    void fileTypesBecomeNameFilters()
    {
        QFETCH(QList<FileType>, types);
        QFETCH(QStringList, nameFilters);
        QCOMPARE(SaveDialog::nameFiltersOf(types), nameFilters);
    }

    // Qt's own dialog, set up from the properties; what it accepts becomes the file name.
    void theRealDialogIsSetUpFromItsProperties()
    {
        QTemporaryDir dir;
        // Canonical, so the path compares equal to the folder the dialog reports even when the
        // temporary folder lies behind a symbolic link.
        const QString folder = QDir(dir.path()).canonicalPath();
        SaveDialog dialog = prepared(folder);

        QString title, selectedFilter, directory, proposed;
        QStringList filters, captions;
        bool own = false, saves = false, asksBeforeReplacing = false;
        whenTheDialogShows([&](QFileDialog& d) {
            title = d.windowTitle();
            filters = d.nameFilters();
            selectedFilter = d.selectedNameFilter();
            // Captions are read from the combo box the user sees; if it isn't found, captions
            // stays empty and the comparison below fails.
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
            static_cast<QDialog&>(d).accept(); // as its Save button does
        });
        QCOMPARE(dialog.showSave(), std::optional<QString>(folder + "/chosen.inf"));

        QCOMPARE(title, QStringLiteral("ファイル名を付けて保存  (Autorun.inf)"));
        QCOMPARE(filters, SaveDialog::nameFiltersOf(WriteTypes));
        // The user sees the captions as given, the first one chosen.
        const QStringList given{"Autorun.infファイル", "inf ファイル(*.inf)", "すべて（*.*）"};
        QCOMPARE(captions, given);
        // The selected name filter is expected to read as the bare caption, not as the caption
        // with its patterns that was set.
        QCOMPARE(selectedFilter, given.first());
        QCOMPARE(directory, folder);
        // With nothing accepted yet, the proposal is the initial name inside the start folder.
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
        // Cancelling returns nullopt and leaves the kept file name as it was.
        QCOMPARE(dialog.showSave(), std::nullopt);
        QCOMPARE(directory, folder);
        QCOMPARE(proposed, folder + "/chosen.inf");
        QCOMPARE(dialog.fileName(), folder + "/chosen.inf");
    }

    // Whatever the session's language (the tests run in the C locale): its words, the type of
    // each entry, sizes and dates.
    void everyTextAndDateTheDialogShowsIsJapanese()
    {
        QTemporaryDir dir;
        const QString folder = QDir(dir.path()).canonicalPath();
        QVERIFY(QDir(folder).mkdir("sub"));
        // One 300-byte file and one folder, so the view has a row with a size and a row whose size
        // is empty.
        writeFile(folder + "/Autorun.inf", QByteArray(300, 'x'));
        SaveDialog dialog = prepared(folder);
        const QLocale japanese(QLocale::Japanese, QLocale::Japan);
        QStringList english;
        QMap<QString, QStringList> rows;
        whenTheDialogShows([&](QFileDialog& d) {
            const auto* view = d.findChild<QTreeView*>("treeView");
            const QAbstractItemModel* model = view->model();
            // Qt lists the folder and learns each entry's type on threads of its own.
            const auto cell = [&](int row, int column) {
                return model->index(row, column, view->rootIndex()).data().toString();
            };
            const auto listed = [&] {
                for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
                    if (cell(row, 2).isEmpty() || cell(row, 3).isEmpty())
                        return false;
                }
                return model->rowCount(view->rootIndex()) == 2; // the first filter shows only Autorun.inf
            };
            // Polls until both rows are listed with their type and date columns filled.
            QTRY_VERIFY(listed());
            for (int row = 0; row < 2; ++row)
                rows[cell(row, 0)] = QStringList{cell(row, 1), cell(row, 2), cell(row, 3)};
            // Collects every header, tooltip, label, button and action text. Those that read as
            // Japanese are removed afterwards, leaving only English ones, of which there must be
            // none.
            for (int column = 0; column < model->columnCount(); ++column)
                english << model->headerData(column, Qt::Horizontal).toString();
            for (const QWidget* w : d.findChildren<QWidget*>()) {
                english << w->toolTip();
                if (const auto* label = qobject_cast<const QLabel*>(w))
                    english << label->text();
                if (const auto* button = qobject_cast<const QAbstractButton*>(w))
                    english << button->text();
            }
            for (const QAction* action : d.findChildren<QAction*>())
                english << action->text();
        });
        QCOMPARE(dialog.showSave(), std::nullopt);

        english.erase(std::remove_if(english.begin(), english.end(), readsAsJapanese), english.end());
        QCOMPARE(english, QStringList());
        QCOMPARE(rows.keys(), (QStringList{"Autorun.inf", "sub"}));
        for (const QString& name : rows.keys()) {
            const QFileInfo file(folder + u'/' + name);
            // A folder shows no size; a file shows its size as the Japanese locale formats it.
            QCOMPARE(rows[name][0], file.isDir() ? QString() : japanese.formattedDataSize(file.size()));
            QVERIFY2(readsAsJapanese(rows[name][1]), qPrintable(rows[name][1]));
            QCOMPARE(rows[name][2], japanese.toString(file.lastModified(), QLocale::ShortFormat));
        }
    }

    // Qt's dialog would keep its history, last folder and view in the user's settings.
    void theDialogLeavesNothingInTheUsersFolders()
    {
        // The helper program runs in a child process whose home and configuration folders are
        // empty temporary ones, so anything the dialog kept in the user's settings would appear
        // there.
        QTemporaryDir home, config, disc;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home.path());
        environment.insert("XDG_CONFIG_HOME", config.path());
        QProcess run;
        run.setProcessEnvironment(environment);
        run.start(QStringLiteral(PKR_SAVE_DIALOG_ONCE), {disc.path()});
        QVERIFY(run.waitForFinished(60000));
        // The helper's output reports one choice and one cancellation; after it exits, all three
        // folders must still be empty.
        QCOMPARE(run.readAllStandardOutput().trimmed(), QByteArray("chosen 1, cancelled 1"));
        QVERIFY2(run.exitCode() == 0, run.readAllStandardError().constData());
        QCOMPARE(entriesBelow(home.path()), QStringList());
        QCOMPARE(entriesBelow(config.path()), QStringList());
        QCOMPARE(entriesBelow(disc.path()), QStringList()); // the dialog only chose the file
    }

    void withoutOverwritePromptItReplacesWithoutAsking()
    {
        QTemporaryDir dir;
        SaveDialog dialog = prepared(dir.path());
        dialog.setConfirmsReplacing(false);
        // Starts true, so a callback that never ran cannot pass the check.
        bool asks = true;
        whenTheDialogShows([&](QFileDialog& d) { asks = !d.testOption(QFileDialog::DontConfirmOverwrite); });
        // The callback leaves the dialog open, so whenTheDialogShows rejects it.
        QCOMPARE(dialog.showSave(), std::nullopt);
        QVERIFY(!asks);
    }

    void theSeamAnswersAndRecords()
    {
        SaveDialogSeam::start();
        SaveDialog dialog = prepared("/start");
        // Two answers are queued for three showings: the first is chosen, the second cancelled,
        // and the third finds the queue empty.
        SaveDialogSeam::queueChoice("/start/x.inf");
        SaveDialogSeam::queueCancel();

        QCOMPARE(dialog.showSave(), std::optional<QString>("/start/x.inf"));
        QCOMPARE(dialog.fileName(), QStringLiteral("/start/x.inf"));
        QCOMPARE(dialog.showSave(), std::nullopt);
        QCOMPARE(dialog.fileName(), QStringLiteral("/start/x.inf"));
        QCOMPARE(dialog.showSave(), std::nullopt); // nothing queued: cancelled, and counted

        const QList<SaveDialogSeam::Shown> shown = SaveDialogSeam::shown();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown[0].initDir, QStringLiteral("/start"));
        QCOMPARE(shown[0].title, QStringLiteral("ファイル名を付けて保存  (Autorun.inf)"));
        QVERIFY(shown[0].confirmsReplacing);
        QCOMPARE(shown[0].fileTypes, WriteTypes);
        QCOMPARE(shown[0].nameFilters.size(), 3);
        QCOMPARE(shown[0].selectedType, 0);
        QCOMPARE(shown[0].fileName, QStringLiteral("Autorun.inf"));
        // The second showing proposes the path accepted by the first, not the initial name.
        QCOMPARE(shown[1].fileName, QStringLiteral("/start/x.inf"));
        // Only the third showing had no queued answer.
        QCOMPARE(SaveDialogSeam::unanswered(), 1);
    }
};

QTEST_MAIN(SaveDialogTest)
#include "test_save_dialog.moc"
