/*
 * Runs a job's work once, then marks it finished and signals.
 */
#include "model/Job.h"

void Job::run()
{
    if (m_started.exchange(true))
        return;
    work();
    m_finished = true;
    Q_EMIT finished();
}

void Job::requestCancel() { m_cancel.cancel(); }
