/*
 * Shows the autorun text in a read-only plain text box, with a copy button and a back button.
 * showText fills the box, and text returns its contents with CRLF line ends, which copyClicked
 * then puts on the clipboard. layoutControls stretches the box and moves the buttons on resize,
 * down to a minimum client size set in the constructor. An event filter on the box turns a plain
 * Enter into a click on back, and back calls reject.
 */
#include "windows/PreviewWindow.h"

#include "layout/WindowLayouts.h"
#include "ui/Clipboard.h"
#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace ui;

PreviewWindow::PreviewWindow()
{
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(QStringLiteral("ポコリン　 ～ プレビュー"));
    QWidget* c = client();

    textBox = new QPlainTextEdit(c);
    textBox->setFont(pGothic(12));
    textBox->setToolTip(QStringLiteral("現在設定されているAutorun情報です"));
    // Shown as it will be written; selecting and copying stay possible.
    textBox->setReadOnly(true);
    textBox->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    textBox->installEventFilter(this);
    placeTw(textBox, 15, 0, 8535, 4695);

    copyButton = newButton(c, QStringLiteral("クリップボードにコピー"),
                           QStringLiteral("表示されてる内容をクリップボードにコピーします"), 4560, 4920, 1935, 375);

    backButton = newButton(c, QStringLiteral("戻る"), QStringLiteral("前の画面に戻ります"), 6840, 4800, 1335, 495);

    textBox->setObjectName(QStringLiteral("textBox"));
    copyButton->setObjectName(QStringLiteral("copyButton"));
    backButton->setObjectName(QStringLiteral("backButton"));

    setDefaultButton(backButton);
    setCancelButton(backButton);
    setTabOrder(textBox, copyButton);
    setTabOrder(copyButton, backButton);
    setClientSizeTw(8550, 5415);
    // The client minimum comes from PreviewWindowMinWidth and PreviewWindowMinHeight, reduced by
    // 120 twips in width and 405 in height.
    setClientMinimumTw(PreviewWindowMinWidth - 120, PreviewWindowMinHeight - 405);

    connect(backButton, &QPushButton::clicked, this, &PreviewWindow::backClicked);
    connect(copyButton, &QPushButton::clicked, this, &PreviewWindow::copyClicked);
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The box keeps Enter for itself even when read-only; here Enter is the default button's.
    if (watched == textBox && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Masking out KeypadModifier lets keypad Enter through along with Return. Enter with any
        // other modifier stays with the box.
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            backButton->click();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void PreviewWindow::layoutControls()
{
    const PreviewWindowLayout l = layoutPreviewWindow(outerSize(clientWidthTw(), clientHeightTw()));
    // Vertical sizes and places change only when the layout reports tall. Widths and left edges
    // are set on every call.
    if (l.tall) {
        setHeightTw(textBox, l.textBoxHeight);
        setTopTw(backButton, l.backTop);
        setTopTw(copyButton, l.copyTop);
    }
    setWidthTw(textBox, l.textBoxWidth);
    setLeftTw(backButton, l.backLeft);
    setLeftTw(copyButton, l.copyLeft);
}

void PreviewWindow::showText(const QString& text) { textBox->setPlainText(text); }

QString PreviewWindow::text() const
{
    // The box keeps one "\n" between its lines, whatever line end came in.
    QString plain = textBox->toPlainText();
    // For example, a box holding the lines "A" and "B" gives "A\r\nB".
    plain.replace(u'\n', QStringLiteral("\r\n"));
    return plain;
}

// Back closes the window through reject.
void PreviewWindow::backClicked() { reject(); }

void PreviewWindow::copyClicked()
{
    Clipboard::clear();
    // Copies through text(), so the clipboard gets CRLF line ends rather than the box's bare "\n".
    Clipboard::setText(text());
}
