/*
 * Builds the controls of one shortcut entry on a tab page, places them in twips and names each
 * after the entry's one-based number. It turns its boxes' edits, its buttons' clicks and its focus
 * changes into the page's own signals, so the section above it never reaches into the controls.
 * Focus is watched through an event filter on the two boxes and the choose button. showEntry
 * pushes the model's values in, showSwitchedOn enables and colours the controls, and followWidth
 * moves them when the page's width changes.
 */
#include "windows/ShortcutEntryPage.h"

#include "layout/WindowLayouts.h"
#include "model/AutorunSettings.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"
#include "windows/SectionControls.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

using namespace ui;

ShortcutEntryPage::ShortcutEntryPage(int entry, QWidget* tab)
    : QWidget(tab)
{
    // This spot is only a first guess; ShortcutSection::placePages later moves the page to its
    // final place.
    placeTw(this, 120, 150, 6735, 1335); // placed on the tab when the tab's size is known
    m_caption = newLabel(
        this, QStringLiteral("実行する  *.EXE / *.COM / *.BAT / *.TXT / *.HLP /*.DOC / *.WRI / *.RTF　ファイル"), 0, 0,
        6855, 255);
    m_target = newTargetLabel(this, 0, 240, 6735, 255);
    // The marker lies over the right end of the target label, and showEntry shows it only for
    // entries whose folderFlag is set.
    m_folderMarker = newFolderMarker(this, 5280, 240, 1455, 255);
    m_chooseButton = newPictureButton(this, ":/assets/folder.xpm", ChooseTip, 5865, 525, 615, 375);
    m_nameCaption = newLabel(this, QStringLiteral("表示するショートカット名"), 0, 720, 2895, 255);
    m_identifierCaption = newLabel(this, QStringLiteral("ショートカット識別名 （重複不可）"), 3360, 720, 3135, 255);
    m_clearButton = newButton(this, QString(), ClearTip, 6495, 720, 135, 180);
    m_clearButton->setFont(pGothic(8.25));
    m_nameBox = newOneLineBox(this, QString(), QStringLiteral("表示されるショートカット名を指定"), 0, 960, 2775, 270);
    // The default identifier uses the one-based number, the same number the tab caption shows.
    m_identifierBox = newOneLineBox(this, defaultIdentifier(entry + 1),
                                    QStringLiteral("重複しなければどんな名前でもいいです"), 3360, 960, 2055, 270);

    // For entry 0 the prefix is "shortcut1", which gives names such as "shortcut1Page" and
    // "shortcut1NameBox".
    const QString prefix = QStringLiteral("shortcut%1").arg(entry + 1);
    const std::initializer_list<std::pair<QObject*, const char*>> parts = {{this, "Page"},
                                                                           {m_caption, "Caption"},
                                                                           {m_target, "Target"},
                                                                           {m_folderMarker, "FolderMarker"},
                                                                           {m_chooseButton, "ChooseButton"},
                                                                           {m_nameCaption, "NameCaption"},
                                                                           {m_identifierCaption, "IdentifierCaption"},
                                                                           {m_clearButton, "ClearButton"},
                                                                           {m_nameBox, "NameBox"},
                                                                           {m_identifierBox, "IdentifierBox"}};
    for (const auto& [object, part] : parts)
        object->setObjectName(prefix + QLatin1String(part));

    // The box's text as it is now: a change made inside another (a pasted line break taken
    // out) announces the text from before it afterwards.
    connect(m_nameBox, &QLineEdit::textChanged, this, [this] { Q_EMIT nameEdited(m_nameBox->text()); });
    connect(m_identifierBox, &QLineEdit::textChanged, this,
            [this] { Q_EMIT identifierEdited(m_identifierBox->text()); });
    connect(m_chooseButton, &QPushButton::clicked, this, &ShortcutEntryPage::chooseClicked);
    connect(m_clearButton, &QPushButton::clicked, this, &ShortcutEntryPage::clearClicked);
    // Only these three are filtered, so in eventFilter any watched object other than the choose
    // button is one of the two line edits.
    for (QWidget* control : std::initializer_list<QWidget*>{m_nameBox, m_identifierBox, m_chooseButton})
        control->installEventFilter(this);
}

QList<QWidget*> ShortcutEntryPage::controls() const
{
    // The page itself is left out, so showSwitchedOn changes its children but never the page.
    return {m_caption,           m_target,      m_folderMarker, m_chooseButton, m_nameCaption,
            m_identifierCaption, m_clearButton, m_nameBox,      m_identifierBox};
}

void ShortcutEntryPage::showEntry(const ShortcutEntry& entry)
{
    m_target->setText(entry.target);
    // setText fires textChanged even when the change comes from the program, so a differing value
    // is announced again through nameEdited or identifierEdited.
    for (const auto& [box, text] : {std::pair{m_nameBox, entry.displayName}, {m_identifierBox, entry.identifier}})
        if (box->text() != text)
            box->setText(text);
    m_folderMarker->setVisible(entry.folderFlag);
}

void ShortcutEntryPage::showSwitchedOn(bool on)
{
    // Every child is switched, the captions included, so the whole page greys out together.
    for (QWidget* control : controls())
        control->setEnabled(on);
    // When switched off, the boxes take the section's colour, so they no longer look like boxes.
    setBackColor(m_target, on ? SectionOn : SectionOff);
    setBoxBackColor(m_nameBox, on ? BoxOn : SectionOff);
    setBoxBackColor(m_identifierBox, on ? BoxOn : SectionOff);
}

void ShortcutEntryPage::followWidth()
{
    // Only horizontal places and widths come from the layout rule, and the caption always takes
    // the target's width.
    const ShortcutPageLayout l = layoutShortcutPage(toTwips(width()));
    setWidthTw(m_target, l.targetWidth);
    setWidthTw(m_caption, l.targetWidth);
    setLeftTw(m_chooseButton, l.chooseLeft);
    setLeftTw(m_clearButton, l.clearLeft);
    setLeftTw(m_folderMarker, l.markerLeft);
}

// Setting the focus sends FocusIn to the box, and eventFilter answers that by selecting all of its
// text.
void ShortcutEntryPage::focusIdentifier() { m_identifierBox->setFocus(Qt::OtherFocusReason); }

bool ShortcutEntryPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_chooseButton)
            Q_EMIT chooseFocused();
        else
            static_cast<QLineEdit*>(watched)->selectAll();
    }
    // Only the identifier box reports leaving, because the identifier is checked when the box is
    // left.
    if (event->type() == QEvent::FocusOut && watched == m_identifierBox) {
        // Focus that leaves the window (another window, a menu) or enters the menu bar, by
        // mouse or keyboard, is not a move to another control of this window.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A move into the menu bar for any other reason is caught by testing the widget that now
        // holds the focus.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason
            && !qobject_cast<QMenuBar*>(QApplication::focusWidget()))
            Q_EMIT identifierLeft(QApplication::focusWidget());
    }
    // The base filter returns false, so every event still reaches the watched control.
    return QWidget::eventFilter(watched, event);
}
