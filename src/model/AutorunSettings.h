#pragma once

#include <QString>

#include <array>

// The identifier entry k (1 to 5) has until one is given: "Menu1" to "Menu5".
inline QString defaultIdentifier(int k) { return QStringLiteral("Menu%1").arg(k); }

// One command of the drive's shortcut menu.
struct ShortcutEntry {
    QString displayName;
    QString identifier;
    QString target;          // root-relative; "\" is the root itself
    bool folderFlag = false; // the target is a folder, opened with Explorer

    bool operator==(const ShortcutEntry&) const = default;
};

// What an Autorun.inf says, as the document holds it; the builder reads a copy.
// The defaults are the settings before the first root is accepted.
struct AutorunSettings {
    QString rootFolder = QStringLiteral("c:\\");

    bool autoplayOn = true;
    QString autoplayTarget;
    bool autoplayFolderFlag = false;

    bool iconOn = true;
    QString iconFile;
    QString iconIndex; // decimal digits, "-" and digits (a group's resource identifier), or empty

    bool shortcutsOn = true;
    std::array<ShortcutEntry, 5> entries{{
        {QString(), defaultIdentifier(1), QString(), false},
        {QString(), defaultIdentifier(2), QString(), false},
        {QString(), defaultIdentifier(3), QString(), false},
        {QString(), defaultIdentifier(4), QString(), false},
        {QString(), defaultIdentifier(5), QString(), false},
    }};

    bool operator==(const AutorunSettings&) const = default;
};
