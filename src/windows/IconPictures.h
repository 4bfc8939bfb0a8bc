#pragma once

#include "icons/IconGroupRef.h"

#include <QLabel>
#include <QPixmap>
#include <QString>

#include <optional>

// Shows the icon of the file at path in picture, as the file chooser shows it: a program's
// first icon, an icon file's picture; a file that is neither is reported as unreadable and the
// picture is left alone.
void drawFileIcon(QLabel* picture, const QString& path);

// The icon an index text picks from the file at path, as the main window shows its choice: none
// or "0" is the file's own icon (as drawFileIcon draws it); another index, or "-N" (the group of
// resource identifier N), that icon alone.
// Nothing is said here about a file that shows none: see chosenIconRefusal.
void drawChosenIcon(QLabel* picture, const QString& path, const QString& index);

// What drawFileIcon says of the file at path when drawChosenIcon shows it no icon of its own:
// nothing for another index, or for a program or icon file that holds one.
std::optional<QString> chosenIconRefusal(const QString& path, const QString& index);

// The host path of the icon file the settings name, as Windows finds it in root; nothing when
// the root holds no such file.
std::optional<QString> iconFileOnDisc(const QString& root, const QString& file);

// The icon group which names (index: the one at that position) of the file at path, at the
// standard icon size; null when the file has no such icon.
QPixmap iconPixmap(const QString& path, const icons::IconGroupRef& which);
QPixmap iconPixmap(const QString& path, int index);

// Draws that icon of the file at path into picture, as the shell draws it: at 0,0, the
// standard icon size. Nothing is drawn when the file has no such icon.
void drawIcon(QLabel* picture, const QString& path, const icons::IconGroupRef& which);
void drawIcon(QLabel* picture, const QString& path, int index);
