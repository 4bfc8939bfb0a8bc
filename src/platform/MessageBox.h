#pragma once

#include <QList>
#include <QString>

namespace platform {

// Styles add a button set to an icon, as the windows give them.
namespace MsgStyle {
constexpr int OkOnly = 0;
constexpr int YesNo = 4;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;
} // namespace MsgStyle

namespace MsgAnswer {
constexpr int Ok = 1;
constexpr int Yes = 6;
constexpr int No = 7;
} // namespace MsgAnswer

// Shows a modal message box over the active window and returns the answer. Without a title
// the box carries the program's title.
int MsgBox(const QString& text, int style = MsgStyle::OkOnly, const QString& title = QString());

// Lets tests answer message boxes without showing them, and read back every box "shown".
class MessageBoxSeam {
public:
    struct Shown {
        QString text;
        QString title;
        int style = 0;
        int answer = 0;
    };

    static void start();   // from now on boxes are recorded and answered from the queue
    static void stop();
    static bool active();
    static void queueAnswer(int answer);
    static QList<Shown> shown();
    static Shown last();
    static void clearShown();
    // Yes/No boxes shown while no answer was queued (each was answered No).
    static int unanswered();
    // Called by MsgBox when the seam is active.
    static int answer(const QString& text, int style, const QString& title);
};

} // namespace platform
