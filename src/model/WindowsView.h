#pragma once

#include "icons/IconGroupRef.h"
#include "model/AutorunText.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What Windows shows of a disc by the documented rules of its Autorun.inf, worked out from the
// file as a write gives it (the settings and the lines kept) and from the root folder's files:
// the drive's name and icon, its shortcut menu, and what happens when the disc goes in.

// Explorer shows no more of a disc's label.
inline constexpr qsizetype ExplorerLabelLength = 32;

// Blanks and other control characters, which Windows' verbs never hold, and "\" and "=",
// which end a verb in the file: each once.
QString charactersNotInVerb(const QString& verb);

// A menu caption as Windows draws it: "&" underlines the letter after it and is not shown,
// "&&" shows one "&".
struct MenuCaption {
    QString text;
    qsizetype mnemonic = -1; // where the underlined letter stands in text; -1 for none
    bool operator==(const MenuCaption&) const = default;
};
MenuCaption menuCaptionOf(const QString& caption);

// One entry of the drive's shortcut menu.
struct DriveMenuEntry {
    MenuCaption caption;
    QString verb; // empty for AutoPlay
    bool isDefault = false;
    QString whyGreyed; // set where the entry cannot work
    QString tip;       // what choosing it does
};

// The disc's icon as icon= names it; nothing when the file names none.
struct DriveIcon {
    QString file;              // as the line writes it
    QString index;             // as the line writes it: digits, "-" and digits, or empty
    icons::IconGroupRef group; // the group the index names
    QString hostPath;          // where the root holds it; empty when it does not
    QString whyNone;           // set where nothing can be shown: not on the disc, no such index
};

enum class WindowsVersion { Xp, VistaAnd7, EightTo11 };

// What a version of Windows does when the disc goes in.
struct Insertion {
    enum class Outcome {
        Nothing,   // no program to run
        RunsAtOnce, // the program runs without a question
        Offered,   // offered in the AutoPlay dialog, run only when chosen
    };
    WindowsVersion version;
    Outcome outcome = Outcome::Nothing;
    QString words;
};

// The program run or offered on insertion.
struct AutorunProgram {
    QString key;      // "open" or "shellexecute", as the file spells it
    QString command;  // the line's value
    QString hostPath; // the program where the root holds it; empty where it does not
};

struct WindowsView {
    QString driveCaption;
    bool captionFromLabel = false; // from label=, else the volume label
    std::optional<DriveIcon> icon;
    // The autorun's own part of the menu: AutoPlay, then the shell\ entries in file order.
    QList<DriveMenuEntry> menu;
    // The system's own entries after a separator; their order is not documented.
    QStringList systemEntries;
    std::optional<AutorunProgram> program;
    QList<Insertion> insertions; // XP, Vista and 7, 8 to 11
    QStringList notes;           // what the file says that Windows ignores on a CD
};

// The view of content's file on a CD whose root folder is root (host path): targets are looked
// up as Windows finds them, in any letter case.
WindowsView windowsViewOf(const AutorunContent& content, const QString& root);

// The version's name as the window writes it: "XP", "Vista・7", "8・10・11".
QString windowsVersionName(WindowsVersion version);
