#include "model/CheckJob.h"

CheckJob::CheckJob(const QString& root, const std::optional<AutorunSettings>& edited, bool forImage)
    : m_root(root)
    , m_edited(edited)
    , m_forImage(forImage)
{
}

void CheckJob::work()
{
    DiscCheckHooks hooks;
    hooks.forImage = m_forImage;
    hooks.cancelled = [token = cancelToken()] { return token.isCancelled(); };
    hooks.progress = [this](qint64 entriesSeen) { Q_EMIT progressed({JobProgress::Phase::Check, entriesSeen, 0, {}}); };
    m_result = checkDisc(m_root, m_edited, hooks);
    m_result.cancelled = m_result.cancelled || isCancelled();
}
