#pragma once

#include "model/ImageJob.h"
#include "ui/Form.h"
#include "ui/SaveDialog.h"

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// Asks for the image file and the volume label, makes the disc image of the root folder away
// from the window with a progress bar and a way to stop, and says what came of it.
class DiscImageWindow : public ui::Form {
    Q_OBJECT

public:
    // The job that makes the image asked for.
    using JobFor = std::function<std::shared_ptr<ImageJob>(const ImageRequest& request)>;

    DiscImageWindow(const QString& root, JobFor jobFor);

private:
    enum class State {
        Ready,
        Making, // the window shows the image's progress and takes nothing else
    };

    void labelEdited();
    void browse();
    void make();
    void setState(State state);
    void showProgress(const JobProgress& progress);
    void showOutcome(const ImageOutcome& outcome, const QString& image);

    QString m_root;
    JobFor m_jobFor;
    State m_state = State::Ready;
    // The job making the image, while it runs.
    std::shared_ptr<ImageJob> m_job;
    ui::SaveDialog m_saveDialog;

    QLabel* imageCaption;
    QLineEdit* imagePathBox;
    QPushButton* browseButton;
    QLabel* labelCaption;
    QLineEdit* labelBox;
    QLabel* labelNote;
    QCheckBox* longNamesSwitch;
    QProgressBar* progressBar;
    QPushButton* makeButton;
    QPushButton* cancelButton;
};
