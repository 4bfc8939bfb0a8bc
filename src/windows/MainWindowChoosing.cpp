// MainWindow's choose buttons: each opens the file chooser for its entry and applies the choice.
#include "system/Failure.h"
#include "windows/MainWindow.h"

using namespace ui;

std::optional<TargetChoice> MainWindow::openFileChooser(TargetKind kind, const QString& currentTarget,
                                                        bool folderMarkerShown)
{
    // With no chooseTarget opener, or with the root folder gone, no choice is made. The
    // missing-root message's title ends with the number of the NotFound failure.
    if (!m_openers.chooseTarget
        || !rootFolderFound(QStringLiteral("エラー発生 ")
                            + QString::number(sys::failureOf(sys::Fault::NotFound).number)))
        return std::nullopt;
    // The request carries the kind, the root, the current target and whether its folder marker
    // shows; the opener's answer is returned unchanged.
    ChooserRequest request;
    request.kind = kind;
    request.root = m_document.rootFolder();
    request.currentTarget = currentTarget;
    request.folderMarkerShown = folderMarkerShown;
    return m_openers.chooseTarget(request);
}

void MainWindow::chooseAutoplayTarget()
{
    const AutorunSettings& s = m_document.settings();
    // The document changes only when a choice comes back; otherwise it stays as it was.
    if (const std::optional<TargetChoice> choice = openFileChooser(TargetKind::Autoplay, s.autoplayTarget,
                                                                   s.autoplayFolderFlag))
        m_document.takeAutoplay(*choice);
}

void MainWindow::chooseShortcutTarget(int entry)
{
    // entry counts from 0 and must name an existing entry, because it indexes entries directly.
    const ShortcutEntry& shown = m_document.settings().entries[size_t(entry)];
    if (const std::optional<TargetChoice> choice = openFileChooser(TargetKind::Shortcut, shown.target,
                                                                   shown.folderFlag))
        m_document.takeShortcut(entry, *choice);
}

void MainWindow::chooseIcon()
{
    // Icons have no folder marker, so false is passed.
    if (const std::optional<TargetChoice> choice = openFileChooser(TargetKind::Icon, m_document.settings().iconFile,
                                                                   false))
        m_document.takeIcon(*choice);
}
