#pragma once

#include "model/DiscBurn.h"
#include "model/DiscCheck.h"
#include "model/DiscDrives.h"
#include "model/Job.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// What to burn: the root's contents to the disc in device. The root is the host's bytes.
struct BurnRequest {
    QByteArray root;
    QString device;
    BurnOptions options;
    bool checkFirst = false; // the check is the job's first phase (else the caller ran it)
};

// Said of a disc whose data the burn may have begun to erase or overwrite when it stopped.
inline const QString FormerDataMayBeLost = QStringLiteral("ディスクにあったデータは消えているかもしれません。");

struct BurnOutcome {
    enum class Status {
        Verified,    // burnt, its MD5 and its Autorun.inf with their targets read back from the disc
        NotVerified, // burnt, but unverified names what did not read back
        Burnt,       // burnt and not read back, as asked
        Simulated,   // a test write went through; nothing was written
        Cancelled,   // stopped; mayBeUnusable where a write-once disc had begun to be written
        Failed,      // message says why; nothing was written unless mayBeUnusable
    };
    Status status = Status::Failed;
    QString message;
    QString medium;          // what the drive held before: "CD-R 空き 702 MB"
    qint64 bytesWritten = 0; // of the session
    int targetsVerified = 0;
    QStringList unverified;
    QStringList warnings; // xorriso's warnings during the write (names left out of Joliet...)
    bool mayBeUnusable = false;
    // Stopped or failed once xorriso had begun on a disc that held data: erasing or overwriting
    // it may have begun.
    bool formerDataMayBeLost = false;
};

// Checks the root (where asked), asks the drive what it holds and refuses what cannot be burnt
// before anything is written, burns the tree with xorriso, reads it back from the disc (the
// session's MD5, the Autorun.inf and its targets in the Joliet tree) and ejects the disc. One
// burn at a time holds a drive. A cancel or a termination signal stops xorriso at once; once
// the write is through, it stops only the reading back, and the outcome says the disc is burnt.
class BurnJob : public Job {
    Q_OBJECT

public:
    // askMedium: how the drive is asked what it holds.
    explicit BurnJob(BurnRequest request, AskMedium askMedium = &mediumIn);

    const BurnRequest& request() const { return m_request; }
    const BurnOutcome& outcome() const { return m_outcome; }
    const DiscCheckResult& checkResult() const { return m_check; }

private:
    void work() override;
    BurnOutcome burn();
    void verify(const DiscMedium& medium, const QByteArray& autorunAtStart, BurnOutcome& outcome);

    BurnRequest m_request;
    AskMedium m_askMedium;
    BurnOutcome m_outcome;
    DiscCheckResult m_check;
};

// The file a pseudo-drive writes, or the device itself: what is opened to read the disc back.
QString deviceFile(const QString& device);
