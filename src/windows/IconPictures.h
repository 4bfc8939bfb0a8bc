#pragma once

#include "platform/PictureBox.h"

#include <QString>

// The extension of strFileName without its dot, letter case kept; empty when the name holds
// no dot or ends in one. The search runs back over folder separators too.
QString GetFileExt(const QString& strFileName);

// Draws icon index of the file at path into picture, as the shell draws it: at 0,0, the
// standard icon size. Nothing is drawn when the file has no such icon.
void drawIcon(platform::PictureBox* picture, const QString& path, int index);
