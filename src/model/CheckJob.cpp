/*
 * Runs the disc check as a job and supplies the root preparation that image and burn jobs share.
 * checkHooksFor ties a check's cancel test and progress reports to a job. openRootAndCheck
 * resolves and opens the root, and where asked runs the check through the open folder and then
 * asks whether to go on.
 */
#include "model/CheckJob.h"

#include "system/PathOnHost.h"

CheckJob::CheckJob(const QString& root, const std::optional<AutorunContent>& edited, bool forImage)
    : m_root(root)
    , m_edited(edited)
    , m_forImage(forImage)
{
}

DiscCheckHooks checkHooksFor(Job& job, bool forImage)
{
    DiscCheckHooks hooks;
    hooks.forImage = forImage;
    // Both hooks hold job by reference, so they must not be used after job is gone.
    hooks.cancelled = [&job] { return job.isCancelled(); };
    hooks.progress = [&job](qint64 entriesSeen) {
        Q_EMIT job.progressed({JobProgress::Phase::Check, entriesSeen, 0, {}});
    };
    return hooks;
}

RootReady openRootAndCheck(Job& job, JobQuestions* questions, const QByteArray& root, bool checkFirst,
                           sys::OpenFolder& folder, DiscCheckResult& check)
{
    const QByteArray resolved = sys::PathOnHost::canonical(root);
    if (resolved.isEmpty() || !folder.open(resolved))
        return RootReady::Missing;
    if (checkFirst) {
        // No edited settings are passed, so the Autorun.inf is checked as it stands on disk, with
        // forImage always true.
        check = checkRootForDisc(folder.pathThroughDescriptor(), std::nullopt, checkHooksFor(job, true));
        if (check.cancelled || job.isCancelled() || (questions && !questions->goOnAfterCheck(check)))
            return RootReady::Cancelled;
    }
    // A cancel that arrives after the check, or with no check at all, still ends as Cancelled.
    return job.isCancelled() ? RootReady::Cancelled : RootReady::Ready;
}

void CheckJob::work()
{
    m_result = checkRootForDisc(m_root, m_edited, checkHooksFor(*this, m_forImage));
    // Cancelled if either the check noticed the cancel or the job was cancelled after it returned.
    m_result.cancelled = m_result.cancelled || isCancelled();
}
