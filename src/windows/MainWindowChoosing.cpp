// MainWindow's choose buttons: each opens the file chooser for its entry and applies the choice.
#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "windows/IconPictures.h"
#include "windows/MainWindow.h"

#include <QLineEdit>

using namespace platform;

std::optional<TargetChoice> MainWindow::openFileChooser(TargetKind kind, const Label* target, const Label* marker)
{
    if (!m_openers.chooseTarget)
        return std::nullopt;
    ChooserRequest request;
    request.kind = kind;
    request.root = rootLabel->caption();
    request.currentTarget = target->caption();
    request.folderMarkerShown = marker && marker->isShownProperty();
    return m_openers.chooseTarget(request);
}

void MainWindow::chooseAutoplayTarget()
{
    const std::optional<TargetChoice> choice = openFileChooser(TargetKind::Autoplay, autoplayTarget,
                                                               autoplayFolderMarker);
    if (!choice)
        return;
    autoplayTarget->setCaption(choice->target);
    autoplayFolderMarker->setVisible(choice->isFolder);
}

void MainWindow::chooseShortcutTarget(int k)
{
    const ShortcutEntryControls& entry = entries[k - 1];
    const std::optional<TargetChoice> choice = openFileChooser(TargetKind::Shortcut, entry.target, entry.marker);
    if (!choice)
        return;
    entry.target->setCaption(choice->target);
    entry.nameBox->setText(choice->suggestedName);
    entry.marker->setVisible(choice->isFolder);
}

void MainWindow::chooseIcon()
{
    const std::optional<TargetChoice> choice = openFileChooser(TargetKind::Icon, iconFileLabel, nullptr);
    if (!choice)
        return;
    if (!choice->holdsIcons) {
        iconFileLabel->setCaption(choice->target);
        iconPicture->clear();
        iconIndexLabel->setCaption(QString());
        return;
    }
    iconIndexLabel->setCaption(choice->iconIndex);
    iconFileLabel->setCaption(choice->target);
    drawChosenIcon(iconPicture, choice->iconFile, choice->iconIndex);
}
