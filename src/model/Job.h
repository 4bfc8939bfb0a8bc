#pragma once

#include "system/CancelToken.h"

#include <QObject>
#include <QString>

#include <atomic>

// A long piece of work on the disc (the check, the image): run() does it on whatever thread
// calls it, requestCancel() stops it at its next look from any thread, progressed() tells how
// far it is, finished() that it is over, however it ended, and a result type of its own says
// how. What it must ask mid-way it asks its JobQuestions. A job never makes a window: windows
// show one, the command line runs one.

// How far a job is: the phase it is in and that phase's own measure.
struct JobProgress {
    enum class Phase { Check, Make, Verify, PutInPlace, Burn, Eject };
    Phase phase = Phase::Check;
    qint64 entriesSeen = 0; // Check: the entries looked at so far
    double percent = 0;     // Make, Burn: how much is written
    QString partialFile;    // Make: where the image lies meanwhile under a name, if it must have one
    QString speed;          // Burn: the drive's speed as xorriso tells it ("8.0xC")
    int secondsLeft = -1;   // Burn: the time left as far as it can be told, else -1
};
Q_DECLARE_METATYPE(JobProgress)

struct DiscCheckResult;

// What a job asks whoever runs it; asked on the job's thread, and the job waits for the answer.
class JobQuestions {
public:
    virtual ~JobQuestions() = default;
    // The check before an image is over (its findings in result): go on making the image?
    virtual bool goOnAfterCheck(const DiscCheckResult& result) = 0;
};

class Job : public QObject {
    Q_OBJECT

public:
    // Does the work to its end, a cancel or a failure, then emits finished(); once.
    void run();
    // Any thread, any time, any number of times; after the end it changes nothing.
    void requestCancel();
    bool isCancelled() const { return m_cancel.isCancelled(); }
    bool isFinished() const { return m_finished.load(); }

    // Asked by the job where it must ask; none answers every question with yes.
    void setQuestions(JobQuestions* questions) { m_questions = questions; }

Q_SIGNALS:
    void progressed(const JobProgress& progress);
    void finished();

protected:
    virtual void work() = 0;
    const sys::CancelToken& cancelToken() const { return m_cancel; }
    JobQuestions* questions() const { return m_questions; }

private:
    sys::CancelToken m_cancel;
    JobQuestions* m_questions = nullptr;
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_finished{false};
};
