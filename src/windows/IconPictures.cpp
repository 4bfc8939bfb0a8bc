/*
 * Reads icons out of program and icon files into pixmaps, draws them into labels, and decides
 * which message applies when a file gives no icon. Drawing always goes through iconPixmap, which
 * turns the image IconReader returns into a pixmap; drawIcon changes the label only when that
 * pixmap is not null. drawChosenIcon and drawFileIcon clear the label first, so a failed read
 * leaves it blank. drawChosenIcon, chosenIconRefusal and drawFileIcon share one extension rule:
 * exe is read at position 0, ico only when the reader counts at least one icon, and anything else
 * shows nothing. drawFileIcon shows the refusal text as a message box, while chosenIconRefusal
 * returns it to the caller.
 */
#include "windows/IconPictures.h"

#include "icons/IconReader.h"
#include "model/TargetOnDisc.h"
#include "model/TargetPaths.h"
#include "system/HostPaths.h"
#include "system/TextCompare.h"
#include "ui/MessageBox.h"

QPixmap iconPixmap(const QString& path, const icons::IconGroupRef& which)
{
    return QPixmap::fromImage(icons::IconReader::iconImage(path, which));
}

QPixmap iconPixmap(const QString& path, int index)
{
    // A negative index gives a null pixmap without opening the file; for example, -1 gives null
    // and 3 reads the group at position 3.
    return index < 0 ? QPixmap() : iconPixmap(path, icons::IconGroupRef::position(quint32(index)));
}

void drawIcon(QLabel* picture, const QString& path, const icons::IconGroupRef& which)
{
    const QPixmap icon = iconPixmap(path, which);
    // A null pixmap leaves whatever the label showed before, so callers that want a blank picture
    // clear it first.
    if (!icon.isNull())
        picture->setPixmap(icon);
}

void drawIcon(QLabel* picture, const QString& path, int index)
{
    if (index >= 0)
        drawIcon(picture, path, icons::IconGroupRef::position(quint32(index)));
}

namespace {

const QString NoExtension = QStringLiteral("このファイルは読み込めません！（アイコンが抽出出来ませんでした。） ");
const QString NoIconInIconFile = QStringLiteral(
    "このアイコンファイルは読み込めません！（画像として読み込めませんでした。）");
const QString NeitherProgramNorIcon = QStringLiteral("このファイルは読み込めません！");

// Only an empty text or exactly "0" counts as the file's own icon; "00" or " 0" go through
// iconGroupRefOf instead.
bool isFileOwnIcon(const QString& index) { return index.isEmpty() || index == QLatin1String("0"); }

} // namespace

void drawChosenIcon(QLabel* picture, const QString& path, const QString& index)
{
    // Cleared first, so an index that does not parse, or a file that yields no icon, leaves the
    // picture blank rather than showing the previous icon.
    picture->clear();
    if (!isFileOwnIcon(index)) {
        // A position, or "-N": the group of resource identifier N.
        if (const std::optional<icons::IconGroupRef> which = icons::iconGroupRefOf(index))
            drawIcon(picture, path, *which);
        return;
    }
    const QString extension = fileExtension(path);
    // For the file's own icon, exe is tried at position 0 directly, ico only when it holds an
    // icon, and any other extension stays blank.
    if (sys::sameTextIgnoringCase(extension, QStringLiteral("exe"))
        || (sys::sameTextIgnoringCase(extension, QStringLiteral("ico")) && icons::IconReader::iconCount(path) > 0))
        drawIcon(picture, path, 0);
}

std::optional<QString> chosenIconRefusal(const QString& path, const QString& index)
{
    // This mirrors drawChosenIcon: any other index is never refused here, even if nothing could be
    // drawn for it.
    if (!isFileOwnIcon(index))
        return std::nullopt;
    const QString extension = fileExtension(path);
    if (extension.isEmpty())
        return NoExtension;
    if (sys::sameTextIgnoringCase(extension, QStringLiteral("exe")))
        return std::nullopt;
    if (sys::sameTextIgnoringCase(extension, QStringLiteral("ico")))
        return icons::IconReader::iconCount(path) == 0 ? std::optional(NoIconInIconFile) : std::nullopt;
    return NeitherProgramNorIcon;
}

std::optional<QString> iconFileOnDisc(const QString& root, const QString& file)
{
    const std::optional<QString> path = foundHostPath(file, root);
    // A name that resolves to a folder or to another kind of entry counts as not found.
    if (path && sys::HostPaths::entryTypeOf(*path) == sys::HostPaths::EntryType::File)
        return path;
    return std::nullopt;
}

void drawFileIcon(QLabel* picture, const QString& path)
{
    using ui::MsgBox;
    const QString extension = fileExtension(path);
    if (extension.isEmpty()) {
        // On this path and on the final one, the label is not cleared, so its previous picture
        // stays.
        MsgBox(NoExtension);
        return;
    }
    if (sys::sameTextIgnoringCase(extension, QStringLiteral("exe"))) {
        picture->clear();
        drawIcon(picture, path, 0);
        return;
    }
    if (sys::sameTextIgnoringCase(extension, QStringLiteral("ico"))) {
        picture->clear();
        if (icons::IconReader::iconCount(path) == 0)
            MsgBox(NoIconInIconFile);
        else
            drawIcon(picture, path, 0);
        return;
    }
    MsgBox(NeitherProgramNorIcon);
}
