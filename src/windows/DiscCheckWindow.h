#pragma once

#include "model/CheckJob.h"
#include "ui/Form.h"

#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class FindingsModel;

// The check of the root folder as the disc will be read. While it runs away from the window,
// the window counts the entries looked at and offers to stop it; a check that ends with
// findings lists them here, a clean one says so in a message, and a cancelled one shows nothing.
class DiscCheckWindow : public ui::Form {
    Q_OBJECT

public:
    // Shows job, which it cancels when it closes.
    explicit DiscCheckWindow(std::shared_ptr<CheckJob> job);

    // Starts the check in the background and shows the window modal until it closes.
    void checkAndShow();

Q_SIGNALS:
    // The check ran to its end (it was not stopped).
    void checked(const DiscCheckResult& result);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showProgress(const JobProgress& progress);
    void showResult(const DiscCheckResult& result);
    void showFindings(const DiscCheckResult& result);
    // The finding of row, whole, under the table.
    void showDetailOf(int row);
    // The selected findings as tab-separated text, one finding a line.
    QString selectedText() const;

    std::shared_ptr<CheckJob> m_job;

    // The count while the check runs, its findings once it has.
    QStackedWidget* pages;
    QWidget* progressPage;
    QLabel* progressLabel;
    QPushButton* cancelButton;
    QWidget* findingsPage;
    QLabel* countLabel;
    QTableView* findingsTable;
    FindingsModel* findingsModel;
    QPlainTextEdit* findingDetail;
    QPushButton* closeButton;
};
