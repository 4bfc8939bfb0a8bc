#pragma once

#include "model/AutorunText.h"
#include "model/DiscCheck.h"
#include "model/Job.h"
#include "system/OpenFolder.h"

#include <QByteArray>

#include <optional>

// The hooks by which a check run inside job tells job's progress and stops at job's cancel;
// forImage as in DiscCheckHooks.
DiscCheckHooks checkHooksFor(Job& job, bool forImage);

// How the root of an image or a burn is made ready: held open, and checked first where asked.
enum class RootReady {
    Ready,     // folder holds the root; check holds the check's result where it ran
    Missing,   // the root is not there, or not a folder that opens
    Cancelled, // the check was stopped, or questions declined to go on after it
};

// Resolves root once (a root given through a link is the folder it leads to from then on) and
// opens it into folder; where checkFirst, checks it inside job through the folder held (a name
// that is not valid UTF-8 has no path as text) and asks questions, where there are any, whether
// to go on.
RootReady openRootAndCheck(Job& job, JobQuestions* questions, const QByteArray& root, bool checkFirst,
                           sys::OpenFolder& folder, DiscCheckResult& check);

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
