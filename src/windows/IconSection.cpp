/*
 * Builds the main window's icon section at fixed twip positions and keeps what it shows in step
 * with the settings. Its switch is parented to the container, not to the section, and its toggle
 * drives both the enabled state of the section's controls and the switched signal. showIcon always
 * rewrites the file and index labels but reads the icon file again only when the root, file and
 * index differ from the last draw. follow later adjusts widths and button positions to the window
 * layout.
 */
#include "windows/IconSection.h"

#include "layout/WindowLayouts.h"
#include "model/TargetOnDisc.h"
#include "system/HostPaths.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Twips.h"
#include "windows/IconPictures.h"
#include "windows/SectionControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using namespace ui;

IconSection::IconSection(QWidget* container)
    : QGroupBox(container)
{
    setObjectName(QStringLiteral("iconSection"));
    placeTw(this, 120, 2115, 7575, 2055);
    // The switch shares the section's top, 2115 twips, and lives in the container, so it sits
    // across the frame's upper edge instead of being clipped inside it.
    m_switch = newSectionSwitch(container, QStringLiteral("アイコンを表示する"),
                                QStringLiteral("ｱｲｺﾝを表示したい時チェックを入れます"), 360, 2115, 1815, 255);
    m_caption = newLabel(this, QStringLiteral("抽出対象の *.EXE ／ *.ICO ﾌｧｲﾙ"), 120, 360, 3135, 210);
    m_fileLabel = newTargetLabel(this, 135, 600, 7275, 255);
    m_frame = newFrame(this, QStringLiteral("抽出したｱｲｺﾝ"), 360, 915, 2295, 1020);
    m_frame->setToolTip(QStringLiteral("抽出したｱｲｺﾝを表示します"));
    m_picture = newPicture(m_frame, 225, 330, 540, 540);
    m_picture->setToolTip(QStringLiteral("抽出したｱｲｺﾝを表示します"));
    const QString indexTip = QStringLiteral("ｱｲｺﾝのｲﾝﾃﾞｯｸｽ番号です。普通は”0”");
    m_indexCaption = newLabel(m_frame, QStringLiteral("ｲﾝﾃﾞｯｸｽ番号"), 1095, 345, 1035, 195);
    m_indexCaption->setToolTip(indexTip);
    m_indexLabel = newBoxedLabel(m_frame, 1095, 585, 360, 255);
    m_indexLabel->setToolTip(indexTip);
    m_clearButton = newPictureButton(this, ":/assets/clear.xpm", ClearTip, 5880, 1080, 495, 300);
    m_chooseButton = newPictureButton(this, ":/assets/folder.xpm", ChooseTip, 6480, 1005, 735, 375);

    m_switch->setObjectName(QStringLiteral("iconSwitch"));
    m_caption->setObjectName(QStringLiteral("iconCaption"));
    m_fileLabel->setObjectName(QStringLiteral("iconFileLabel"));
    m_frame->setObjectName(QStringLiteral("iconFrame"));
    m_picture->setObjectName(QStringLiteral("iconPicture"));
    m_indexCaption->setObjectName(QStringLiteral("iconIndexCaption"));
    m_indexLabel->setObjectName(QStringLiteral("iconIndexLabel"));
    m_clearButton->setObjectName(QStringLiteral("iconClearButton"));
    m_chooseButton->setObjectName(QStringLiteral("iconChooseButton"));

    // Controls are enabled or disabled before switched is emitted, so listeners already see the
    // new state.
    connect(m_switch, &QCheckBox::toggled, this, [this](bool on) {
        enableControls(on);
        Q_EMIT switched(on);
    });
    connect(m_chooseButton, &QPushButton::clicked, this, &IconSection::chooseClicked);
    connect(m_clearButton, &QPushButton::clicked, this, &IconSection::clearClicked);
}

void IconSection::showIcon(const QString& root, const QString& file, const QString& index)
{
    m_fileLabel->setText(file);
    m_indexLabel->setText(index);
    // An empty file also forgets the last draw, so naming the same file again later reads and
    // draws it anew.
    if (file.isEmpty()) {
        m_picture->clear();
        m_drawnFrom.clear();
        return;
    }
    const QStringList drawnFrom{root, file, index};
    // Repeating the same triple, such as root, "a.exe" and "0" twice, reads the file only once;
    // the labels above are still refreshed each time.
    if (drawnFrom == m_drawnFrom)
        return;
    // The triple is recorded before drawing, so a file that yields no icon is not read again on
    // every call either.
    m_drawnFrom = drawnFrom;
    // Cleared before looking up the file, so a name the root does not hold shows a blank picture.
    m_picture->clear();
    // The icon as Windows finds it on the disc, in whatever letter case the host spells it.
    if (const std::optional<QString> path = iconFileOnDisc(root, file))
        drawChosenIcon(m_picture, *path, index);
}

void IconSection::showSwitchedOn(bool on) { m_switch->setChecked(on); }

void IconSection::enableControls(bool on)
{
    // The switch is left out of this list so it always stays usable to turn the section back on.
    for (QWidget* control : std::initializer_list<QWidget*>{m_caption, m_fileLabel, m_chooseButton, m_clearButton,
                                                            m_frame, m_picture, m_indexCaption, m_indexLabel})
        control->setEnabled(on);
    // The file label's fill shows the on or off state as well as its enabled state.
    setBackColor(m_fileLabel, on ? SectionOn : SectionOff);
}

void IconSection::follow(const MainWindowLayout& l)
{
    // Only the section width, the file label width and the two buttons' left edges follow the
    // layout; tops and heights keep their constructor values.
    setWidthTw(this, l.frameWidth);
    setWidthTw(m_fileLabel, l.iconFileWidth);
    setLeftTw(m_chooseButton, l.iconChooseLeft);
    setLeftTw(m_clearButton, l.iconClearLeft);
}
