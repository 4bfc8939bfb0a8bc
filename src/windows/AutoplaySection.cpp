/*
 * Builds the autoplay frame and its controls at fixed twip places. It ties the switch to enabling
 * the controls and to reporting the change, and passes the choose and clear clicks on as signals.
 * The owning window sets the shown target and the switch from outside, and calls follow when its
 * width changes. Beyond its widgets the section keeps no state.
 */
#include "windows/AutoplaySection.h"

#include "layout/WindowLayouts.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Twips.h"
#include "windows/SectionControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using namespace ui;

AutoplaySection::AutoplaySection(QWidget* container)
    : QGroupBox(container)
{
    setObjectName(QStringLiteral("autoplaySection"));
    placeTw(this, 120, 660, 7575, 1335);
    // Parented to the container rather than the frame, and placed at the frame's own top (660
    // twips), so it sits on the frame's edge and is not greyed with the frame's children.
    m_switch = newSectionSwitch(container, QStringLiteral("自動再生する"),
                                QStringLiteral("CDを入れた時に自動で開くものを設定します"), 360, 660, 1455, 255);
    m_caption = newLabel(
        this, QStringLiteral("自動再生する  *.EXE / *.COM / *.BAT / *.TXT / *.HLP /*.DOC / *.WRI / *.RTF　ファイル"),
        120, 315, 7095, 210);
    m_target = newTargetLabel(this, 135, 555, 7320, 255);
    m_folderMarker = newFolderMarker(this, 6000, 555, 1455, 255);
    m_clearButton = newPictureButton(this, ":/assets/clear.xpm", ClearTip, 5880, 930, 480, 300);
    m_chooseButton = newPictureButton(this, ":/assets/folder.xpm", ChooseTip, 6480, 855, 735, 375);

    m_switch->setObjectName(QStringLiteral("autoplaySwitch"));
    m_caption->setObjectName(QStringLiteral("autoplayCaption"));
    m_target->setObjectName(QStringLiteral("autoplayTarget"));
    m_folderMarker->setObjectName(QStringLiteral("autoplayFolderMarker"));
    m_clearButton->setObjectName(QStringLiteral("autoplayClearButton"));
    m_chooseButton->setObjectName(QStringLiteral("autoplayChooseButton"));

    // On each toggle the controls are enabled or greyed first, and switched is emitted after that,
    // so listeners find the controls already in step.
    connect(m_switch, &QCheckBox::toggled, this, [this](bool on) {
        enableControls(on);
        Q_EMIT switched(on);
    });
    connect(m_chooseButton, &QPushButton::clicked, this, &AutoplaySection::chooseClicked);
    connect(m_clearButton, &QPushButton::clicked, this, &AutoplaySection::clearClicked);
}

void AutoplaySection::showTarget(const QString& target, bool isFolder)
{
    m_target->setText(target);
    // The marker shows only for a folder; the text is set as given, and an empty one is allowed.
    m_folderMarker->setVisible(isFolder);
}

// Goes through setChecked, so the controls and the switched signal follow only when the value
// changes; a call with the current value emits nothing.
void AutoplaySection::showSwitchedOn(bool on) { m_switch->setChecked(on); }

void AutoplaySection::enableControls(bool on)
{
    // The switch is left out of this list, so it stays usable to turn the section back on.
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_caption, m_target, m_chooseButton, m_clearButton, m_folderMarker})
        control->setEnabled(on);
    // Besides being disabled, the target label's background swaps between the SectionOn and
    // SectionOff colours.
    setBackColor(m_target, on ? SectionOn : SectionOff);
}

void AutoplaySection::follow(const MainWindowLayout& l)
{
    // Only the frame width, the target width and three left edges follow the window; tops and
    // heights stay as the constructor set them.
    setWidthTw(this, l.frameWidth);
    setWidthTw(m_target, l.autoplayTargetWidth);
    setLeftTw(m_chooseButton, l.autoplayChooseLeft);
    setLeftTw(m_clearButton, l.autoplayClearLeft);
    setLeftTw(m_folderMarker, l.autoplayMarkerLeft);
}
