#pragma once

#include <QString>

// Which entry of the settings the file chooser fills.
enum class TargetKind {
    Autoplay, // a file or folder opened when the disc is inserted
    Shortcut, // a file or folder of a shortcut-menu entry
    Icon,     // a program or icon file whose icon the drive shows
};

// What the file chooser is opened for.
struct ChooserRequest {
    TargetKind kind = TargetKind::Autoplay;
    QString root;                   // the root folder, in the folder list's form
    QString currentTarget;          // the entry's target text now; the chooser opens at its folder
    bool folderMarkerShown = false; // the entry's target is a folder: deliver a folder again
};

// What the file chooser delivers into its entry. Every member has an initializer, so that a
// choice may name only the fields it needs ({.target = ..., .isFolder = true}).
struct TargetChoice {
    QString target{};      // root-relative, "\" between components; "\" is the root itself
    bool isFolder = false; // the folder marker is shown for it
    // A shortcut entry's display name for it: the file's name, or the folder's with " を表示".
    QString suggestedName{};

    // Icon entries only: the index text ("0", a number, or empty for an icon file), and whether
    // the file holds any icon at all.
    QString iconIndex{};
    bool holdsIcons = true;
};
