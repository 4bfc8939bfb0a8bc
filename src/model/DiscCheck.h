#pragma once

#include "model/AutorunText.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The check of a root folder as Windows will read it from the burnt disc: its names by the
// rules of DiscNames.h, what a disc cannot hold, and whether the root's Autorun.inf does what
// the settings say. Nothing in the root is changed, and nothing but folders, the root's
// Autorun.inf and the icon file and program the settings name is opened (regular files alone,
// never waited on).

// Bytes of a CD-R (80 minutes) and of a single-layer DVD-R.
inline constexpr qint64 CdrCapacity = 737'280'000;
inline constexpr qint64 DvdrCapacity = 4'700'372'992;

enum class FindingLevel {
    Error,  // the disc will not do what the settings say
    Notice, // a name the disc changes or hides, or what the disc cannot hold, away from the settings
};

// "エラー" or "注意".
QString levelText(FindingLevel level);

struct DiscFinding {
    FindingLevel level = FindingLevel::Notice;
    QString path;    // root-relative, "\" between names; "\" is the root itself
    QString problem; // what is wrong, in Japanese
    QString remedy;  // what to do, in Japanese

    bool operator==(const DiscFinding&) const = default;
};

// How a caller on another thread follows and stops the check. The functions are called on the
// checking thread.
struct DiscCheckHooks {
    std::function<bool()> cancelled;                  // asked between entries; true stops the check
    std::function<void(qint64 entriesSeen)> progress; // told every few hundred entries, and at the end
    // Told each folder's root-relative path ("\" between names, empty for the root) before the
    // folder is opened; the root, opened at the start, before it is read.
    std::function<void(const QString& relativeFolder)> beforeFolder;
    // Checking for the disc image: what cannot be read is an error, since xorriso fails on it.
    bool forImage = false;
};

// The findings of a check, held compact; see DiscCheckResult.
class DiscFindingStore;

struct DiscCheckResult {
    bool cancelled = false; // stopped early: only the entries met so far, nothing else compared
    qint64 entriesSeen = 0; // entries below the root, links and special files included
    qint64 totalBytes = 0;  // the sizes of the regular files added up

    // The findings: errors first, then by path (ignoring case, then as spelt, then as found),
    // each once. Their texts are made when asked for.
    qsizetype count() const;
    DiscFinding finding(qsizetype i) const; // 0 <= i < count()
    QList<DiscFinding> findings() const;    // all of them at once, for a few
    qsizetype errors() const;               // the findings of level Error

    std::shared_ptr<const DiscFindingStore> store; // shared by copies; empty: no findings
};

// Checks root (a host path) and the settings its Autorun.inf holds, or edited instead where
// given (the settings being edited with the lines kept, compared with the file as well). A
// symbolic link is reported and never followed; a pipe, a device or a socket is reported and
// never opened.
DiscCheckResult checkRootForDisc(const QString& root, const std::optional<AutorunContent>& edited = std::nullopt,
                                 const DiscCheckHooks& hooks = {});
