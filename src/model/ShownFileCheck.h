#pragma once

#include "model/DiscCheck.h"

#include <QList>
#include <QString>

// What Windows draws from the files the settings name: the drive's icon from the icon group the
// icon= line picks, and the program AutoPlay offers with the name and publisher of its version
// resource. Findings name the file by path, root-relative as the check writes paths.

// The icon group index names in the icon file at hostPath: whether there is one, whether its
// frames can be drawn, and whether it holds the sizes and colours Explorer's views need.
QList<DiscFinding> checkIconGroup(const QString& hostPath, const QString& index, const QString& path);

// Whether the version resource of the program at hostPath can be read, where it has one.
QList<DiscFinding> checkProgramVersion(const QString& hostPath, const QString& path);
