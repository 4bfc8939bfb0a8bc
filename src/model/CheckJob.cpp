#include "model/CheckJob.h"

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
    hooks.cancelled = [&job] { return job.isCancelled(); };
    hooks.progress = [&job](qint64 entriesSeen) {
        Q_EMIT job.progressed({JobProgress::Phase::Check, entriesSeen, 0, {}});
    };
    return hooks;
}

void CheckJob::work()
{
    m_result = checkDisc(m_root, m_edited, checkHooksFor(*this, m_forImage));
    m_result.cancelled = m_result.cancelled || isCancelled();
}
