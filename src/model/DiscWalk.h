#pragma once

// The walk of a root folder for the disc check: every entry looked at once, the root opened once
// and every folder below it from the folder above, what it meets kept in the store.

#include "model/DiscCheck.h"

#include <QByteArray>
#include <QSet>
#include <QString>

class DiscFindingStore;

namespace discCheck {

struct WalkOutcome {
    bool completed = false; // false where cancelled
    QSet<QString> waysMet;  // the ways found in the tree, in any letter case
    qint64 entriesSeen = 0;
    qint64 totalBytes = 0;
};

// Walks root; ways are the targets' paths and the folders on their way, case-folded.
WalkOutcome walkRoot(const QByteArray& root, const QSet<QString>& ways, const DiscCheckHooks& hooks,
                     DiscFindingStore& store);

} // namespace discCheck
