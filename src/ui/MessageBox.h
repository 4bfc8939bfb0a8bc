#pragma once

#include <QFlags>
#include <QList>
#include <QString>

namespace ui {

// A message box's buttons and its icon, combined with |: MsgStyle::YesNo | MsgStyle::Question.
namespace MsgStyle {
enum Flag {
    OkOnly = 0x00,
    YesNo = 0x01,
    YesNoCancel = 0x02,
    Question = 0x10,
    Exclamation = 0x20,
    Information = 0x40,
    // いいえ is the default button (Enter): for questions whose はい loses something.
    NoIsDefault = 0x100,
    // The text can be selected and copied: an address or a path the user is to open elsewhere.
    SelectableText = 0x1000,
};
Q_DECLARE_FLAGS(Flags, Flag)
Q_DECLARE_OPERATORS_FOR_FLAGS(Flags)
} // namespace MsgStyle

// The button the user pressed.
enum class MsgAnswer { Ok, Yes, No, Cancel };

// Shows a modal message box over the active window and returns the answer. Without a title
// the box carries the program's title.
MsgAnswer MsgBox(const QString& text, MsgStyle::Flags style = MsgStyle::OkOnly, const QString& title = QString());

// Lets tests answer message boxes without showing them, and read back every box "shown".
class MessageBoxSeam {
public:
    struct Shown {
        QString text;
        QString title;
        MsgStyle::Flags style;
        MsgAnswer answer = MsgAnswer::Ok;
    };

    static void start(); // from now on boxes are recorded and answered from the queue
    static void stop();
    static bool active();
    static void queueAnswer(MsgAnswer answer);
    static QList<Shown> shown();
    static Shown last();
    static void clearShown();
    // Yes/No boxes shown while no answer was queued (each was answered No; a box that also offers
    // Cancel, Cancel).
    static int unanswered();
    // Called by MsgBox when the seam is active.
    static MsgAnswer answer(const QString& text, MsgStyle::Flags style, const QString& title);
};

} // namespace ui
