#pragma once

#include "model/DiscCheck.h"
#include "model/DiscImage.h"
#include "model/Job.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// What to make: an image of the root's contents. Paths are the host's bytes, so that a name
// that is not valid UTF-8 reaches the system as it came.
struct ImageRequest {
    QByteArray root;
    QByteArray image;
    VolumeLabel label;
    bool longJolietNames = false; // Joliet names up to 103 characters instead of 64
    bool checkFirst = false;      // the check is the job's first phase (else the caller ran it)
    bool replaceExisting = false; // the user agreed to replace a file of the image's name
};

struct ImageOutcome {
    enum class Status {
        Verified,    // made, and its Autorun.inf and their targets are in its Joliet tree
        NotVerified, // made, but unverified names what the tree lacks
        Cancelled,   // stopped; nothing is left
        Failed,      // not made (message says why); nothing is left
    };
    Status status = Status::Failed;
    QString message;
    qint64 size = 0;         // of the image made
    int targetsVerified = 0; // the targets found besides the Autorun.inf
    QStringList unverified;
};

// Checks the root (where asked), makes the image with xorriso into a file without a name,
// verifies it from its own Joliet tree, and only then gives it its name, without replacing a
// file that appeared meanwhile. A cancel, a termination signal or a failure in any phase
// leaves nothing.
class ImageJob : public Job {
    Q_OBJECT

public:
    explicit ImageJob(ImageRequest request);

    const ImageRequest& request() const { return m_request; }
    // Once finished.
    const ImageOutcome& outcome() const { return m_outcome; }
    // The check's result, where the job ran it.
    const DiscCheckResult& checkResult() const { return m_check; }

private:
    void work() override;
    ImageOutcome make();

    ImageRequest m_request;
    ImageOutcome m_outcome;
    DiscCheckResult m_check;
};
