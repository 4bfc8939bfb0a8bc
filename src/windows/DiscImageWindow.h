#pragma once

#include "model/DiscImage.h"
#include "ui/Form.h"
#include "ui/SaveDialog.h"

#include <atomic>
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
    // Makes the image asked for, reporting progress and asking whether to stop.
    using Maker =
        std::function<ImageOutcome(const ImageRequest& request, const std::function<void(double percent)>& progress,
                                   const std::function<bool()>& cancelled)>;

    DiscImageWindow(const QString& root, Maker maker);

private:
    void labelEdited();
    void browse();
    void make();
    // While the image is made, the window shows its progress and takes nothing else.
    void setMaking(bool making);
    void showProgress(double percent);
    void showOutcome(const ImageOutcome& outcome, const QString& image);

    QString m_root;
    Maker m_maker;
    bool m_making = false;
    // Set once the window closes; the maker asks it while xorriso runs.
    std::shared_ptr<std::atomic<bool>> m_stop = std::make_shared<std::atomic<bool>>(false);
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
