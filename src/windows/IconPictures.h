#pragma once

#include <QLabel>
#include <QPixmap>
#include <QString>

// Shows the icon of the file at path in picture, as the file chooser shows it: a program's
// first icon, an icon file's picture; a file that is neither is reported as unreadable and the
// picture is left alone.
void drawFileIcon(QLabel* picture, const QString& path);

// The icon an index text picks from the file at path, as the main window shows its choice: none
// or "0" is the file's own icon (drawFileIcon); another index, that icon alone.
void drawChosenIcon(QLabel* picture, const QString& path, const QString& index);

// Icon index of the file at path, at the standard icon size; null when the file has no such icon.
QPixmap iconPixmap(const QString& path, int index);

// Draws icon index of the file at path into picture, as the shell draws it: at 0,0, the
// standard icon size. Nothing is drawn when the file has no such icon.
void drawIcon(QLabel* picture, const QString& path, int index);
