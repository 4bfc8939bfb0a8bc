#pragma once

#include "model/AutorunText.h"
#include "model/DiscCheck.h"

#include <QList>
#include <QString>

// What Windows ignores or shortens in an Autorun.inf as content writes it, the lines kept
// included: a verb Windows does not take, a label longer than Explorer shows, an architecture
// section without a line [autorun] has, a command whose first folder holds a half-width blank.
// Findings on the file itself name it by autorunName.
QList<DiscFinding> checkAutorunContent(const AutorunContent& content, const QString& autorunName);
