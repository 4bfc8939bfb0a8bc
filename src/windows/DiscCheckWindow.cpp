#include "windows/DiscCheckWindow.h"

#include "system/NumberText.h"
#include "ui/BackgroundWork.h"
#include "ui/Clipboard.h"
#include "ui/Controls.h"
#include "ui/MessageBox.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using namespace ui;

namespace {

const QString Title = QStringLiteral("ディスクの検査");

constexpr int ProblemColumn = 2;
constexpr int RemedyColumn = 3;
// The detail's room: the path, the problem and the remedy, one of them wrapped.
constexpr int DetailLines = 4;

QString progressText(qint64 entriesSeen)
{
    return QStringLiteral("調べた項目: %1").arg(sys::withDigitGroups(entriesSeen));
}

QStringList cellsOf(const DiscFinding& f) { return {levelText(f.level), f.path, f.problem, f.remedy}; }

QString detailOf(const QStringList& cells)
{
    return QStringLiteral("パス: %1\n問題: %2\n対処: %3").arg(cells[1], cells[ProblemColumn], cells[RemedyColumn]);
}

} // namespace

// The findings of a result as rows, their texts made as rows are shown.
class FindingsModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setResult(const DiscCheckResult& result)
    {
        beginResetModel();
        m_result = result;
        m_cachedRow = -1;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_result.count()); }

    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 4; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
            return {};
        // A long text is read whole in its tooltip.
        return cells(index.row()).value(index.column());
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const QStringList headers = {QStringLiteral("レベル"), QStringLiteral("パス"), QStringLiteral("問題"),
                                            QStringLiteral("対処")};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return headers.value(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    // A row's cells in column order.
    const QStringList& cells(int row) const
    {
        // A view asks for each cell of a row in turn.
        if (row != m_cachedRow) {
            m_cachedCells = cellsOf(m_result.finding(row));
            m_cachedRow = row;
        }
        return m_cachedCells;
    }

private:
    DiscCheckResult m_result;
    mutable int m_cachedRow = -1;
    mutable QStringList m_cachedCells;
};

DiscCheckWindow::DiscCheckWindow(std::shared_ptr<CheckJob> job)
    : m_job(std::move(job))
{
    setObjectName(QStringLiteral("DiscCheckWindow"));
    setWindowTitle(QStringLiteral("ポコリン　 ～ ") + Title);
    auto* clientLayout = new QVBoxLayout(client());
    clientLayout->setContentsMargins(0, 0, 0, 0);
    pages = new QStackedWidget(client());
    clientLayout->addWidget(pages);

    progressPage = new QWidget(pages);
    progressLabel = newCaption(progressPage, progressText(0));
    progressLabel->setAlignment(Qt::AlignCenter);
    cancelButton = newButton(progressPage, QStringLiteral("キャンセル"), QStringLiteral("検査を中止します"));
    // The count and its button in the middle of the window, a line apart.
    auto* progressLayout = new QVBoxLayout(progressPage);
    progressLayout->addStretch();
    progressLayout->addWidget(progressLabel);
    progressLayout->addSpacing(progressLabel->fontMetrics().height());
    progressLayout->addWidget(cancelButton, 0, Qt::AlignHCenter);
    progressLayout->addStretch();
    pages->addWidget(progressPage);

    findingsPage = new QWidget(pages);
    countLabel = newCaption(findingsPage);
    findingsTable = new QTableView(findingsPage);
    findingsModel = new FindingsModel(findingsTable);
    findingsTable->setModel(findingsModel);
    findingsTable->setToolTip(QStringLiteral("見つかった問題の一覧です"));
    findingsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    findingsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    findingsTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    findingsTable->setWordWrap(false);
    findingsTable->verticalHeader()->hide();
    // Rows of one height: a million findings are laid out without measuring each.
    findingsTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The problem and the remedy, the long texts, share what room the window has.
    findingsTable->horizontalHeader()->setSectionResizeMode(ProblemColumn, QHeaderView::Stretch);
    findingsTable->horizontalHeader()->setSectionResizeMode(RemedyColumn, QHeaderView::Stretch);
    findingsTable->installEventFilter(this);
    // The current finding whole, however narrow its cells: wrapped, anywhere a name allows no
    // break, and scrolled where it is longer still.
    findingDetail = new QPlainTextEdit(findingsPage);
    findingDetail->setReadOnly(true);
    findingDetail->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    findingDetail->setToolTip(QStringLiteral("選んだ問題の全文です"));
    findingDetail->setFixedHeight(findingDetail->fontMetrics().lineSpacing() * DetailLines
                                  + 2 * (findingDetail->frameWidth() + int(findingDetail->document()->documentMargin())));
    closeButton = newButton(findingsPage, QStringLiteral("閉じる"), QStringLiteral("検査の結果を閉じます"));
    auto* findingsLayout = new QVBoxLayout(findingsPage);
    findingsLayout->addWidget(countLabel);
    findingsLayout->addWidget(findingsTable, 1);
    findingsLayout->addWidget(findingDetail);
    findingsLayout->addWidget(closeButton, 0, Qt::AlignRight);
    pages->addWidget(findingsPage);
    pages->setCurrentWidget(progressPage);

    progressLabel->setObjectName(QStringLiteral("progressLabel"));
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    countLabel->setObjectName(QStringLiteral("countLabel"));
    findingsTable->setObjectName(QStringLiteral("findingsTable"));
    findingDetail->setObjectName(QStringLiteral("findingDetail"));
    closeButton->setObjectName(QStringLiteral("closeButton"));

    setCancelButton(cancelButton);
    // The findings' size from the start: a window manager may answer a resize of a window it
    // has only just shown with the old size, so the window never changes size on its own.
    setClientSizeTw(11400, 5400);
    setClientMinimumTw(5400, 2700);
    fitClientMinimumToLayout();

    connect(findingsTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { showDetailOf(current.row()); });
    connect(cancelButton, &QPushButton::clicked, this, &DiscCheckWindow::reject);
    connect(closeButton, &QPushButton::clicked, this, &DiscCheckWindow::reject);
    // However the window closes, a check still running stops.
    connect(this, &QDialog::finished, this, [job = m_job] { job->requestCancel(); });
    // Queued, wherever the job runs: what it tells is shown from the event loop, as from
    // another thread.
    connect(m_job.get(), &Job::progressed, this, &DiscCheckWindow::showProgress, Qt::QueuedConnection);
    connect(
        m_job.get(), &Job::finished, this, [this] { showResult(m_job->result()); }, Qt::QueuedConnection);
}

void DiscCheckWindow::checkAndShow()
{
    runInBackground([job = m_job] { job->run(); });
    exec();
}

void DiscCheckWindow::showProgress(const JobProgress& progress)
{
    if (pages->currentWidget() == progressPage)
        progressLabel->setText(progressText(progress.entriesSeen));
}

void DiscCheckWindow::showResult(const DiscCheckResult& result)
{
    if (isClosed() || m_job->isCancelled() || result.cancelled)
        return;
    Q_EMIT checked(result);
    if (result.count() == 0) {
        reject();
        MsgBox(QStringLiteral("問題は見つかりませんでした。"), MsgStyle::Information, Title);
        return;
    }
    showFindings(result);
}

void DiscCheckWindow::showFindings(const DiscCheckResult& result)
{
    const qsizetype errors = result.errors();
    countLabel->setText(QStringLiteral("エラー %1 件、注意 %2 件")
                            .arg(sys::withDigitGroups(errors), sys::withDigitGroups(result.count() - errors)));
    findingsModel->setResult(result);

    pages->setCurrentWidget(findingsPage);
    setDefaultButton(closeButton);
    setCancelButton(closeButton);
    // The level fits its words, the path shows some sixteen characters; the detail and the
    // tooltips show the whole text.
    findingsTable->resizeColumnToContents(0);
    findingsTable->setColumnWidth(1, findingsTable->fontMetrics().horizontalAdvance(QString(16, QChar(0x3000))));
    findingsTable->selectionModel()->setCurrentIndex(findingsModel->index(0, 0), QItemSelectionModel::NoUpdate);
    findingsTable->setFocus();
}

void DiscCheckWindow::showDetailOf(int row)
{
    findingDetail->setPlainText(row >= 0 && row < findingsModel->rowCount() ? detailOf(findingsModel->cells(row))
                                                                           : QString());
}

QString DiscCheckWindow::selectedText() const
{
    QList<int> rows;
    for (const QModelIndex& index : findingsTable->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    QString text;
    for (const int row : rows)
        text += findingsModel->cells(row).join(u'\t') + u'\n';
    return text;
}

bool DiscCheckWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The table would copy its current cell alone.
    if (watched == findingsTable && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        const QString text = selectedText();
        if (!text.isEmpty()) {
            Clipboard::clear();
            Clipboard::setText(text);
        }
        return true;
    }
    return Form::eventFilter(watched, event);
}
