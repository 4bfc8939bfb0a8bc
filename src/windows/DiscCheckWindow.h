#pragma once

#include "model/DiscCheck.h"
#include "ui/Form.h"

#include <atomic>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTableView;
class FindingsModel;

// The check of the root folder as the disc will be read. While it runs away from the window,
// the window counts the entries looked at and offers to stop it; a check that ends with
// findings lists them here, a clean one says so in a message, and a cancelled one shows nothing.
class DiscCheckWindow : public ui::Form {
    Q_OBJECT

public:
    // The check to run, given the hooks by which the window follows and stops it.
    using Check = std::function<DiscCheckResult(const DiscCheckHooks& hooks)>;

    explicit DiscCheckWindow(Check check);

    // Starts the check in the background and shows the window modal until it closes.
    void checkAndShow();

Q_SIGNALS:
    // The check ran to its end (it was not stopped).
    void checked(const DiscCheckResult& result);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void layoutControls() override;

private:
    void showProgress(qint64 entriesSeen);
    void showResult(const DiscCheckResult& result);
    void showFindings(const DiscCheckResult& result);
    // The selected findings as tab-separated text, one finding a line.
    QString selectedText() const;

    Check m_check;
    // Set once the window closes; the check asks it between entries.
    std::shared_ptr<std::atomic<bool>> m_stop = std::make_shared<std::atomic<bool>>(false);
    bool m_showingFindings = false;

    QLabel* progressLabel;
    QPushButton* cancelButton;
    QLabel* countLabel;
    QTableView* findingsTable;
    FindingsModel* findingsModel;
    QPushButton* closeButton;
};
