/*
 * MsgBox turns a MsgStyle into a QMessageBox's icon, buttons, default button and escape button,
 * runs the box modal over Form::frontWindow(), and maps the pressed button back to a MsgAnswer.
 * While MessageBoxSeam is started, MsgBox shows nothing and instead hands its text, style and
 * title to answer. answer takes the next queued answer, or a default, and records the box in the
 * shared SeamState. start and stop both reset that state, so no answers or records carry over from
 * one test to the next.
 */
#include "ui/MessageBox.h"

#include "system/Application.h"
#include "ui/Form.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPushButton>

using namespace sys;

namespace ui {

namespace {

// Shared by MsgBox and every MessageBoxSeam call; answers is a first-in, first-out queue.
struct SeamState {
    bool active = false;
    QList<MsgAnswer> answers;
    QList<MessageBoxSeam::Shown> shown;
    int unanswered = 0;
};

SeamState& seam()
{
    static SeamState state;
    return state;
}

// When a style sets more than one icon flag, Question wins over Exclamation, and Exclamation over
// Information.
QMessageBox::Icon iconOf(MsgStyle::Flags style)
{
    if (style & MsgStyle::Question)
        return QMessageBox::Question;
    if (style & MsgStyle::Exclamation)
        return QMessageBox::Warning;
    if (style & MsgStyle::Information)
        return QMessageBox::Information;
    return QMessageBox::NoIcon;
}

constexpr Qt::TextInteractionFlags Selectable = Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;

// A box sets its text's flags from the style again whenever the style changes, which can happen
// up to its showing: the text is made selectable once the box is shown.
class KeepTextSelectable : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            static_cast<QMessageBox*>(watched)->setTextInteractionFlags(Selectable);
        return false;
    }
};

} // namespace

MsgAnswer MsgBox(const QString& text, MsgStyle::Flags style, const QString& title)
{
    const QString shownTitle = title.isEmpty() ? Application::title() : title;
    if (seam().active)
        return MessageBoxSeam::answer(text, style, shownTitle);

    const bool withCancel = style.testFlag(MsgStyle::YesNoCancel);
    // YesNoCancel implies the Yes/No pair, so a style that sets both flags still gets three
    // buttons.
    const bool yesNo = withCancel || style.testFlag(MsgStyle::YesNo);
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    if (yesNo)
        buttons = withCancel ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                             : QMessageBox::Yes | QMessageBox::No;
    KeepTextSelectable keepSelectable; // outlives the box that it watches
    QMessageBox box(iconOf(style), shownTitle, text, buttons, Form::frontWindow());
    box.setTextFormat(Qt::PlainText);
    if (style.testFlag(MsgStyle::SelectableText)) {
        box.setTextInteractionFlags(Selectable);
        box.installEventFilter(&keepSelectable);
    }
    if (!yesNo)
        box.setDefaultButton(QMessageBox::Ok);
    else
        box.setDefaultButton(style.testFlag(MsgStyle::NoIsDefault) ? QMessageBox::No : QMessageBox::Yes);
    // Esc presses Cancel when it is offered, else No; an OK-only box gets no escape button set
    // here.
    if (yesNo)
        box.setEscapeButton(withCancel ? QMessageBox::Cancel : QMessageBox::No);
    const int result = box.exec();
    if (result == QMessageBox::Yes)
        return MsgAnswer::Yes;
    if (result == QMessageBox::No)
        return MsgAnswer::No;
    if (result == QMessageBox::Cancel)
        return MsgAnswer::Cancel;
    // Any other result, Ok included, maps to Ok.
    return MsgAnswer::Ok;
}

void MessageBoxSeam::start()
{
    seam() = SeamState{};
    seam().active = true;
}

void MessageBoxSeam::stop() { seam() = SeamState{}; }

bool MessageBoxSeam::active() { return seam().active; }

void MessageBoxSeam::queueAnswer(MsgAnswer answer) { seam().answers.append(answer); }

QList<MessageBoxSeam::Shown> MessageBoxSeam::shown() { return seam().shown; }

// With nothing recorded, this returns a default Shown: empty strings, no style flags and the
// answer Ok.
MessageBoxSeam::Shown MessageBoxSeam::last() { return seam().shown.isEmpty() ? Shown{} : seam().shown.last(); }

void MessageBoxSeam::clearShown() { seam().shown.clear(); }

int MessageBoxSeam::unanswered() { return seam().unanswered; }

MsgAnswer MessageBoxSeam::answer(const QString& text, MsgStyle::Flags style, const QString& title)
{
    const bool withCancel = style.testFlag(MsgStyle::YesNoCancel);
    const bool yesNo = withCancel || style.testFlag(MsgStyle::YesNo);
    // Without a queued answer the default is Cancel for three buttons, No for two and Ok for one.
    // For example, a YesNo box with an empty queue returns No and raises unanswered from 0 to 1;
    // an OK-only box is never counted as unanswered.
    MsgAnswer answer = withCancel ? MsgAnswer::Cancel : yesNo ? MsgAnswer::No : MsgAnswer::Ok;
    if (!seam().answers.isEmpty())
        answer = seam().answers.takeFirst();
    else if (yesNo)
        ++seam().unanswered;
    // Every box is recorded, whether its answer was queued or not, together with the answer it was
    // given.
    seam().shown.append({text, title, style, answer});
    return answer;
}

} // namespace ui
