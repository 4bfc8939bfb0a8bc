#pragma once

#include "model/BurnJob.h"
#include "model/DiscDrives.h"
#include "ui/Form.h"

#include <QPointer>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

// Lists the drives with what their media hold, asks for the volume label and the options, and
// burns the root folder on the disc chosen, away from the window, with its progress and a way
// to stop; then says what came of it. Nothing is written before 書き込み is pressed.
class DiscBurnWindow : public ui::Form {
    Q_OBJECT

public:
    // How the window finds the drives and asks what a medium holds, away from the window.
    struct DriveAccess {
        std::function<DriveSearch(const sys::CancelToken& cancel)> findDrives;
        AskMedium mediumIn;
    };
    // The job that burns what is asked.
    using JobFor = std::function<std::shared_ptr<BurnJob>(const BurnRequest& request)>;

    // treeBytes: what the root's files add up to, as the check found.
    DiscBurnWindow(const QString& root, qint64 treeBytes, DriveAccess drives, JobFor jobFor);

Q_SIGNALS:
    // A termination signal stopped the burn (every job's cancel sees it), and the window has
    // closed: outcome says what the disc holds, for whoever ends the program to tell, since no
    // one may be there to answer a message box.
    void endedBySignal(const QString& outcome);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    enum class State {
        Searching, // the drives and their media are looked for
        Ready,
        Asking, // 書き込み was pressed: the chosen drive's medium is asked again
        Burning,
        Stopping, // cancelled; the job is ending
    };
    // A drive as last asked.
    struct DriveSeen {
        DiscDrive drive;
        DiscMedium medium;
        QString failure; // why its medium could not be asked
    };

    void search();
    void showDrives(const QList<DriveSeen>& drives, const QString& why);
    void driveChosen();
    void labelEdited();
    void burnPressed();
    // The chosen drive's medium asked again: refused, asked about, or burnt.
    void burnOn(const DriveSeen& seen);
    void cancelPressed();
    // Asks before a write on a write-once disc is stopped; true to stop it.
    bool stopConfirmed();
    void setState(State state);
    void showProgress(const JobProgress& progress);
    void showOutcome(const BurnOutcome& outcome);
    const DriveSeen* chosenDrive() const;

    QString m_root;
    qint64 m_treeBytes;
    DriveAccess m_drives;
    JobFor m_jobFor;
    State m_state = State::Searching;
    QList<DriveSeen> m_seen;
    QString m_whyNoDrive;
    // Stops a search or a question to a drive when the window closes.
    sys::CancelToken m_lookCancel;
    // The burn running, and the medium it writes on.
    std::shared_ptr<BurnJob> m_job;
    BurnRequest m_request;
    DiscMedium m_burning;
    JobProgress::Phase m_phase = JobProgress::Phase::Burn;
    // Where the focus was when 書き込み was pressed.
    QPointer<QWidget> m_focusBefore;

    QLabel* driveCaption;
    QListWidget* driveList;
    QPushButton* searchButton;
    QLabel* driveNote;
    QLabel* labelCaption;
    QLineEdit* labelBox;
    QLabel* labelNote;
    QCheckBox* testWriteSwitch;
    QLabel* testWriteNote;
    QCheckBox* verifySwitch;
    QCheckBox* ejectSwitch;
    QCheckBox* closeDiscSwitch;
    QProgressBar* progressBar;
    QLabel* progressNote;
    QPushButton* burnButton;
    QPushButton* cancelButton;
};
