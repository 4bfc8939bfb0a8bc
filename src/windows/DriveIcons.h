#pragma once

#include "model/WindowsView.h"

#include <QImage>
#include <QList>
#include <QString>

// The drive's icon at one size as Explorer draws it: from the frame of the icon group that
// Windows takes for that size, scaled where the size differs.
struct DriveIconPicture {
    int size = 0;
    QImage image;   // size x size; null where nothing can be drawn
    QString frame;  // which frame: "48×48 32 ビット", "256 なし: 48×48 を拡大"
    QString whyNot; // why image is null
};

// The pictures of icon (nothing: the file names no icon) at each of sizes. The file is read once
// for the group's frames, and each frame drawn is decoded once.
QList<DriveIconPicture> driveIconPictures(const std::optional<DriveIcon>& icon, const QList<int>& sizes);
