/*
 * Builds a preview window: a read-only rich text box above a copy button and a back button. The
 * constructor places the controls at design positions in twips. layoutControls stretches and moves
 * them as the window is resized. An event filter on the box turns a plain Enter into a click on
 * the back button, and the copy button puts the box's text on the clipboard.
 */
#include "windows/PrevewForm.h"

#include "layout/WindowLayouts.h"

#include "platform/Clipboard.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/RichTextBox.h"
#include "platform/Twips.h"

#include <QKeyEvent>
#include <QPushButton>

using namespace platform;

PrevewForm::PrevewForm()
{
    setObjectName(QStringLiteral("PrevewForm"));
    setWindowTitle(QStringLiteral("ポコリン　 ～ プレビュー"));
    QWidget* c = client();

    RichTextBox1 = new RichTextBox(c);
    RichTextBox1->setFont(pGothic(12));
    RichTextBox1->setToolTip(QStringLiteral("現在設定されているAutorun情報です"));
    // Shown as it will be written; selecting and copying stay possible.
    RichTextBox1->setReadOnly(true);
    RichTextBox1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Installing the filter here lets eventFilter see the box's key presses before the box handles
    // them.
    RichTextBox1->installEventFilter(this);
    placeTw(RichTextBox1, 15, 0, 8535, 4695);

    Command2 = newButton(c, QStringLiteral("クリップボードにコピー"), QStringLiteral("表示されてる内容をクリップボードにコピーします"), 4560, 4920, 1935, 375);

    Command1 = newButton(c, QStringLiteral("戻る"), QStringLiteral("前の画面に戻ります"), 6840, 4800, 1335, 495);

    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    Command2->setObjectName(QStringLiteral("Command2"));
    Command1->setObjectName(QStringLiteral("Command1"));

    setDefaultButton(Command1);
    setCancelButton(Command1);
    setTabOrder(RichTextBox1, Command2);
    setTabOrder(Command2, Command1);
    // The width 8550 equals the box's 15 plus its 8535, so the box reaches the right edge of the
    // client area.
    setClientSizeTw(8550, 5415);

    connect(Command1, &QPushButton::clicked, this, &PrevewForm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &PrevewForm::Command2_Click);
}

bool PrevewForm::eventFilter(QObject* watched, QEvent* event)
{
    // The box keeps Enter for itself even when read-only; here Enter is the default button's.
    if (watched == RichTextBox1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Keypad Enter carries KeypadModifier, so masking that flag out lets both Enter keys
        // through. Shift+Enter or Ctrl+Enter still go to the box.
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            Command1->click();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void PrevewForm::layoutControls()
{
    const PrevewFormLayout l = layoutPrevewForm(outerSize(clientWidthTw(), clientHeightTw()));
    // Heights and tops change only when the layout reports tall. Otherwise only the widths and
    // left edges follow the window.
    if (l.tall) {
        setHeightTw(RichTextBox1, l.richTextBoxHeight);
        setTopTw(Command1, l.command1Top);
        setTopTw(Command2, l.command2Top);
    }
    setWidthTw(RichTextBox1, l.richTextBoxWidth);
    setLeftTw(Command1, l.command1Left);
    setLeftTw(Command2, l.command2Left);
}

// Back closes the form through closeByProgram.
void PrevewForm::Command1_Click() { closeByProgram(); }

void PrevewForm::Command2_Click()
{
    Clipboard::clear();
    Clipboard::setText(RichTextBox1->text());
}
