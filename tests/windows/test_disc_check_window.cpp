#include "app/ProgramFlow.h"
#include "model/DiscCheck.h"
#include "support/Files.h"
#include "support/MainWindowControls.h"
#include "support/ProgramSteps.h"
#include "support/WindowControls.h"
#include "support/WindowTest.h"
#include "ui/BackgroundWork.h"
#include "ui/FormHandle.h"
#include "ui/ModalSeam.h"
#include "ui/SaveDialog.h"
#include "windows/DiscCheckWindow.h"
#include "windows/MainWindow.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using ui::BackgroundSeam;
using ui::MessageBoxSeam;
using ui::ModalSeam;
using ui::MsgAnswer;
using ui::SaveDialogSeam;

Q_DECLARE_METATYPE(ui::MsgAnswer)

namespace {

const QString Title = QStringLiteral("ディスクの検査");
const QString CleanMessage = QStringLiteral("問題は見つかりませんでした。");
const QString UnsavedQuestion = QStringLiteral("設定がまだ書き出されていません。\r\n書き出してから検査しますか？");

// Joliet keeps 64 characters of a name.
const QString LongName = QString(61, u'a') + QStringLiteral(".exe");

// A row of the table, its cells in column order; each cell's tooltip holds its whole text.
QStringList rowCells(const QTableView* table, int row)
{
    QStringList cells;
    for (int column = 0; column < table->model()->columnCount(); ++column) {
        const QModelIndex cell = table->model()->index(row, column);
        cells << cell.data().toString();
        [&] { QCOMPARE(cell.data(Qt::ToolTipRole).toString(), cells.last()); }();
    }
    return cells;
}

int rowCount(const QTableView* table) { return table->model()->rowCount(); }

QString header(const QTableView* table, int column)
{
    return table->model()->headerData(column, Qt::Horizontal).toString();
}

// Where a cell is drawn in the table's viewport.
QPoint cellCenter(const QTableView* table, int row, int column)
{
    return table->visualRect(table->model()->index(row, column)).center();
}

QStringList findingCells(const DiscFinding& f) { return {levelText(f.level), f.path, f.problem, f.remedy}; }

// What the check window showed once its check had run to its end.
struct CheckSeen {
    bool shown = false;
    bool closedItself = false;
    QString count;
    QList<QStringList> rows;
};

// Queues the handling of the next check window: the check runs to its end, the window's rows
// are read, and the window is left to close by Enter.
void queueCheck(CheckSeen& seen)
{
    ModalSeam::queue([&seen](ui::Form& form) {
        auto* window = qobject_cast<DiscCheckWindow*>(&form);
        if (!window)
            return;
        seen.shown = true;
        finishBackgroundWork();
        seen.closedItself = window->isClosed();
        if (seen.closedItself)
            return;
        const DiscCheckWindowControls c = controlsOf(*window);
        seen.count = c.countLabel->text();
        for (int row = 0; row < rowCount(c.findingsTable); ++row)
            seen.rows << rowCells(c.findingsTable, row);
        activate(window);
        QTest::keyClick(c.findingsTable, Qt::Key_Return);
    });
}

// Root folder with Setup.exe and Other.exe, and an Autorun.inf written by the window that
// opens Setup.exe.
MainWindow& startedWithWrittenFile(const QTemporaryDir& root)
{
    touch(root.filePath("Setup.exe"));
    touch(root.filePath("Other.exe"));
    MainWindow& main = startedAt(root.path());
    main.document().takeAutoplay({.target = QStringLiteral("Setup.exe")});
    SaveDialogSeam::queueChoice(root.filePath("Autorun.inf"));
    controlsOf(main).writeButton->click();
    [&] { QVERIFY(!main.document().isChanged()); }();
    MessageBoxSeam::clearShown();
    return main;
}

} // namespace

class DiscCheckWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void menuItemFollowsReadingBehindASeparator()
    {
        WindowTest t;
        MainWindow& main = ProgramFlow::mainWindow();
        QAction* item = controlsOf(main).checkDiscMenuItem;
        QCOMPARE(item->text(), QStringLiteral("ディスクの検査"));
        QCOMPARE(item->shortcut(), QKeySequence("Ctrl+K"));
        QCOMPARE(item->shortcutContext(), Qt::WindowShortcut);

        QMenu* output = nullptr;
        for (QMenu* menu : main.findChildren<QMenu*>()) {
            if (menu->actions().contains(controlsOf(main).readMenuItem))
                output = menu;
        }
        QVERIFY(output);
        QCOMPARE(output->title(), QStringLiteral("出力"));
        const QList<QAction*> actions = output->actions();
        const qsizetype read = actions.indexOf(controlsOf(main).readMenuItem);
        QCOMPARE(actions.size(), read + 5); // the disc image and the burn follow
        QVERIFY(actions[read + 1]->isSeparator());
        QCOMPARE(actions[read + 2], item);
        QCOMPARE(actions[read + 3], controlsOf(main).makeImageMenuItem);
    }

    // The table lists what the model finds, in its order, errors first; a name too long for
    // Joliet is an error where the settings use it and a notice elsewhere.
    void findingsAreListedAndCounted()
    {
        WindowTest t;
        QTemporaryDir root;
        touch(root.filePath(LongName));
        touch(root.filePath("unused-" + LongName));
        MainWindow& main = startedAt(root.path());
        main.document().takeAutoplay({.target = LongName});
        const QList<DiscFinding> expected = checkRootForDisc(root.path(), main.document().settings()).findings();

        CheckSeen seen;
        MessageBoxSeam::queueAnswer(MsgAnswer::No); // not written first: checked against the settings
        queueCheck(seen);
        controlsOf(main).checkDiscMenuItem->trigger();

        QVERIFY(seen.shown);
        QVERIFY(!seen.closedItself);
        QCOMPARE(seen.rows.size(), expected.size());
        for (int row = 0; row < expected.size(); ++row)
            QCOMPARE(seen.rows[row], findingCells(expected[row]));
        const auto longRow = std::find_if(seen.rows.begin(), seen.rows.end(),
                                          [](const QStringList& cells) { return cells[1] == LongName; });
        QVERIFY(longRow != seen.rows.end());
        QCOMPARE((*longRow)[0], QStringLiteral("エラー"));
        const auto errors = std::count_if(seen.rows.begin(), seen.rows.end(), [](const QStringList& cells) {
            return cells[0] == QStringLiteral("エラー");
        });
        QVERIFY(std::is_partitioned(seen.rows.begin(), seen.rows.end(),
                                    [](const QStringList& cells) { return cells[0] == QStringLiteral("エラー"); }));
        QVERIFY(errors >= 2 && errors < seen.rows.size()); // the file missing, the long target; the unused name
        QCOMPARE(seen.count, QStringLiteral("エラー %1 件、注意 %2 件").arg(errors).arg(seen.rows.size() - errors));
        QCOMPARE(MessageBoxSeam::shown().size(), 1); // the question alone
        QCOMPARE(MessageBoxSeam::shown()[0].text, UnsavedQuestion);
        QCOMPARE(ModalSeam::leftOpen(), 0); // Enter closed it
        QCOMPARE(ModalSeam::unexpected(), 0);
    }

    // The table is read-only, follows the window's size, and Ctrl+C copies the selected rows
    // as tab-separated lines; Esc closes it.
    void resultWindowCopiesSelectedRowsAndResizes()
    {
        WindowTest t;
        QTemporaryDir root;
        touch(root.filePath(LongName));
        touch(root.filePath("b-" + LongName));
        touch(root.filePath("c-" + LongName));
        DiscCheckWindow& window = ui::createForm<DiscCheckWindow>(
            std::make_shared<CheckJob>(root.path(), std::nullopt));
        bool escClosed = false;
        QString copied;
        ModalSeam::queue([&](ui::Form&) {
            finishBackgroundWork();
            const DiscCheckWindowControls c = controlsOf(window);
            QCOMPARE(header(c.findingsTable, 0), QStringLiteral("レベル"));
            QCOMPARE(header(c.findingsTable, 1), QStringLiteral("パス"));
            QCOMPARE(header(c.findingsTable, 2), QStringLiteral("問題"));
            QCOMPARE(header(c.findingsTable, 3), QStringLiteral("対処"));
            QCOMPARE(c.findingsTable->editTriggers(), QAbstractItemView::NoEditTriggers);
            QVERIFY(rowCount(c.findingsTable) >= 4); // three long names and the missing file
            QCOMPARE(c.closeButton->text(), QStringLiteral("閉じる"));
            QVERIFY(c.closeButton->isDefault());

            activate(&window);
            const QSize tableBefore = c.findingsTable->size();
            const QPoint closeBefore = c.closeButton->pos();
            QList<int> widthsBefore;
            for (int column = 0; column < 4; ++column)
                widthsBefore << c.findingsTable->columnWidth(column);
            window.resize(window.size() + QSize(200, 100));
            QCOMPARE(c.findingsTable->size(), tableBefore + QSize(200, 100));
            QCOMPARE(c.closeButton->pos(), closeBefore + QPoint(200, 100));
            // The problem, the longest text, takes the room gained.
            QCOMPARE(c.findingsTable->columnWidth(2), widthsBefore[2] + 200);
            for (int column : {0, 1, 3})
                QCOMPARE(c.findingsTable->columnWidth(column), widthsBefore[column]);

            QWidget* rows = c.findingsTable->viewport();
            QTest::mouseClick(rows, Qt::LeftButton, {}, cellCenter(c.findingsTable, 2, 1));
            QTest::mouseClick(rows, Qt::LeftButton, Qt::ControlModifier, cellCenter(c.findingsTable, 0, 1));
            QGuiApplication::clipboard()->setText(QStringLiteral("earlier"));
            QTest::keyClick(c.findingsTable, Qt::Key_C, Qt::ControlModifier);
            copied = QGuiApplication::clipboard()->text();
            const QString expected = rowCells(c.findingsTable, 0).join(u'\t') + u'\n'
                + rowCells(c.findingsTable, 2).join(u'\t') + u'\n';
            QCOMPARE(copied, expected);

            QTest::keyClick(c.findingsTable, Qt::Key_Escape);
            escClosed = window.isClosed();
        });
        window.checkAndShow();
        QVERIFY(!copied.isEmpty());
        QVERIFY(escClosed);
        QCOMPARE(ModalSeam::leftOpen(), 0);
    }

    void cleanRootShowsOneMessage()
    {
        WindowTest t;
        QTemporaryDir root;
        MainWindow& main = startedWithWrittenFile(root);

        CheckSeen seen;
        queueCheck(seen);
        activate(&main);
        QTest::keyClick(&main, Qt::Key_K, Qt::ControlModifier);

        QVERIFY(seen.shown);
        QVERIFY(seen.closedItself);
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::last().text, CleanMessage);
        QCOMPARE(MessageBoxSeam::last().title, Title);
        QCOMPARE(MessageBoxSeam::last().style, ui::MsgStyle::Flags(ui::MsgStyle::Information));
    }

    // Stopped however the user stops it, the check ends at the next entry and nothing more is
    // shown. The window shows the count it reached up to then.
    void cancelStopsTheCheck_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addRow("cancel button") << "button";
        QTest::addRow("escape") << "escape";
        QTest::addRow("close box") << "close box";
    }

    void cancelStopsTheCheck()
    {
        QFETCH(QString, how);
        WindowTest t;
        QTemporaryDir root;
        touch(root.filePath(LongName)); // would be listed, had the check gone on
        for (int i = 0; i < 600; ++i)
            touch(root.filePath(QStringLiteral("f%1").arg(i)));

        DiscCheckWindow* window = nullptr;
        QString shownAtStop;
        const auto job = std::make_shared<CheckJob>(root.path(), std::nullopt);
        window = &ui::createForm<DiscCheckWindow>(job);
        QObject::connect(job.get(), &Job::progressed, [&](const JobProgress& progress) {
            if (progress.entriesSeen != 256)
                return;
            // The check runs on this thread here: what it posted reaches the window now.
            QCoreApplication::sendPostedEvents();
            const DiscCheckWindowControls c = controlsOf(*window);
            shownAtStop = c.progressLabel->text();
            if (how == QLatin1String("button"))
                c.cancelButton->click();
            else if (how == QLatin1String("escape"))
                QTest::keyClick(window, Qt::Key_Escape);
            else
                window->close();
        });
        QString shownFirst;
        QString cancelCaption;
        ModalSeam::queue([&](ui::Form&) {
            shownFirst = controlsOf(*window).progressLabel->text();
            cancelCaption = controlsOf(*window).cancelButton->text();
            finishBackgroundWork();
        });
        const QPointer<DiscCheckWindow> guard(window);
        window->checkAndShow();

        QCOMPARE(shownFirst, QStringLiteral("調べた項目: 0"));
        QCOMPARE(cancelCaption, QStringLiteral("キャンセル"));
        QCOMPARE(shownAtStop, QStringLiteral("調べた項目: 256"));
        QVERIFY(job->isFinished() && job->result().cancelled);
        QCOMPARE(job->result().entriesSeen, 256);
        QVERIFY(!guard || guard->isClosed());
        QVERIFY(MessageBoxSeam::shown().isEmpty());
        QCOMPARE(ModalSeam::leftOpen(), 0);
        QCOMPARE(ModalSeam::unexpected(), 0);
    }

    // Started, read back or written, the window holds nothing the file lacks: the file on disc is
    // checked as it is, the targets the reader turned down included, and nothing advises writing
    // the empty settings of a fresh start over a good file.
    void anUnchangedWindowChecksTheFileAsItIs()
    {
        WindowTest t;
        QTemporaryDir root;
        touch(root.filePath("Setup.exe"));
        QFile file(root.filePath("Autorun.inf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[autorun]\r\nopen=Setup.exe\r\nicon=a:b.ico\r\n");
        file.close();
        MainWindow& main = startedAt(root.path());
        QVERIFY(!main.document().isChanged());

        CheckSeen seen;
        queueCheck(seen);
        controlsOf(main).checkDiscMenuItem->trigger();

        QVERIFY(seen.shown);
        QCOMPARE(seen.rows.size(), 1);
        QCOMPARE(seen.rows[0][0], QStringLiteral("エラー"));
        QCOMPARE(seen.rows[0][1], QStringLiteral("a:b.ico"));
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    // With settings not yet written: Yes writes first and checks only a written file, No checks
    // the file on disc against the settings, Cancel does nothing.
    void unsavedSettingsAreOfferedForWriting_data()
    {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<bool>("saveChosen");
        QTest::addColumn<QString>("outcome"); // "clean", "findings" or "none"
        QTest::addRow("yes, written") << MsgAnswer::Yes << true << "clean";
        QTest::addRow("yes, save dialog cancelled") << MsgAnswer::Yes << false << "none";
        QTest::addRow("no") << MsgAnswer::No << false << "findings";
        QTest::addRow("cancel") << MsgAnswer::Cancel << false << "none";
    }

    void unsavedSettingsAreOfferedForWriting()
    {
        QFETCH(MsgAnswer, answer);
        QFETCH(bool, saveChosen);
        QFETCH(QString, outcome);
        WindowTest t;
        QTemporaryDir root;
        MainWindow& main = startedWithWrittenFile(root);
        main.document().takeAutoplay({.target = QStringLiteral("Other.exe")});
        QVERIFY(main.document().hasUnsavedTargets());
        const qsizetype dialogsBefore = SaveDialogSeam::shown().size();

        MessageBoxSeam::queueAnswer(answer);
        if (answer == MsgAnswer::Yes)
            saveChosen ? SaveDialogSeam::queueChoice(root.filePath("Autorun.inf")) : SaveDialogSeam::queueCancel();
        CheckSeen seen;
        if (outcome != QLatin1String("none"))
            queueCheck(seen);
        controlsOf(main).checkDiscMenuItem->trigger();

        const QList<MessageBoxSeam::Shown> shown = MessageBoxSeam::shown();
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown[0].text, UnsavedQuestion);
        QCOMPARE(shown[0].title, Title);
        QCOMPARE(shown[0].style, ui::MsgStyle::YesNoCancel | ui::MsgStyle::Question);
        QCOMPARE(SaveDialogSeam::shown().size() - dialogsBefore, answer == MsgAnswer::Yes ? 1 : 0);
        QCOMPARE(ModalSeam::unexpected(), 0);
        QCOMPARE(BackgroundSeam::held(), 0);
        QCOMPARE(seen.shown, outcome != QLatin1String("none"));
        if (outcome == QLatin1String("clean")) {
            QVERIFY(!main.document().isChanged());
            QCOMPARE(shown.size(), 3);
            QCOMPARE(shown[1].text, QStringLiteral("書き出しが終了しました。"));
            QCOMPARE(shown[2].text, CleanMessage);
        } else if (outcome == QLatin1String("findings")) {
            QCOMPARE(shown.size(), 1);
            QVERIFY(main.document().isChanged());
            QCOMPARE(seen.rows.size(), 1);
            QCOMPARE(seen.rows[0][0], QStringLiteral("エラー"));
            QCOMPARE(seen.rows[0][1], QStringLiteral("Autorun.inf"));
            QVERIFY2(seen.rows[0][2].contains(QStringLiteral("「自動再生する」")), qPrintable(seen.rows[0][2]));
        } else {
            QCOMPARE(shown.size(), 1);
            QVERIFY(main.document().isChanged());
        }
        QVERIFY(contents(root.filePath("Autorun.inf"))
                    .contains(outcome == QLatin1String("clean") ? "open=Other.exe" : "open=Setup.exe"));
    }
};

QTEST_MAIN(DiscCheckWindowTest)
#include "test_disc_check_window.moc"
