#pragma once

#include "model/AutorunText.h"
#include "model/DiscCheck.h"
#include "model/Job.h"

#include <optional>

// The hooks by which a check run inside job tells job's progress and stops at job's cancel;
// forImage as in DiscCheckHooks.
DiscCheckHooks checkHooksFor(Job& job, bool forImage);

// The check of a root folder as the disc will be read (see DiscCheck.h), as a job.
class CheckJob : public Job {
    Q_OBJECT

public:
    // edited: the settings being edited, compared with the root's file; none checks the file
    // as it is. forImage: an image will be made next, which fails on what cannot be read.
    CheckJob(const QString& root, const std::optional<AutorunContent>& edited, bool forImage = false);

    // Once finished; cancelled where it was stopped.
    const DiscCheckResult& result() const { return m_result; }

private:
    void work() override;

    QString m_root;
    std::optional<AutorunContent> m_edited;
    bool m_forImage;
    DiscCheckResult m_result;
};
