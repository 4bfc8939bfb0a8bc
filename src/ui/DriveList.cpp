/*
 * Fills a combo box with the mounted file systems worth picking, and selects the one that holds
 * the current directory. Each item's text and data are both the drive path, so drive() reads the
 * data, and setDrive looks the path up by it, adding an unlisted drive at the end.
 */
#include "ui/DriveList.h"

#include "system/HostPaths.h"

#include <QDir>
#include <QStorageInfo>
#include <QStyleOptionComboBox>

using namespace sys;

namespace ui {

DriveList::DriveList(QWidget* parent)
    : QComboBox(parent)
{
    for (const QString& drive : mountedDrives())
        addItem(drive, drive);
    // If the current directory's drive is not listed, findData gives -1 and nothing is selected.
    setCurrentIndex(findData(HostPaths::driveOf(QDir::currentPath())));
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An index of -1 means no drive is chosen, so no change is announced.
        if (index >= 0)
            Q_EMIT changed();
    });
}

void DriveList::initStyleOption(QStyleOptionComboBox* option) const
{
    QComboBox::initStyleOption(option);
    if (hasFocus())
        option->state |= QStyle::State_KeyboardFocusChange;
}

QString DriveList::drive() const { return currentData().toString(); }

void DriveList::setDrive(const QString& path)
{
    const QString drive = HostPaths::driveOf(path);
    int index = findData(drive);
    if (index < 0) {
        addItem(drive, drive);
        index = count() - 1;
    }
    setCurrentIndex(index);
}

QStringList DriveList::mountedDrives()
{
    QStringList drives{QStringLiteral("/")};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = HostPaths::folderListForm(volume.rootPath());
        // Pseudo and system file systems are no place for a disc's files.
        const QByteArray type = volume.fileSystemType();
        const bool system = HostPaths::isWithin(root, QStringLiteral("/proc"))
            || HostPaths::isWithin(root, QStringLiteral("/sys")) || HostPaths::isWithin(root, QStringLiteral("/dev"))
            || (HostPaths::isWithin(root, QStringLiteral("/run"))
                && !HostPaths::isWithin(root, QStringLiteral("/run/media")));
        // The contains check also drops the volume mounted at "/" and any root met twice.
        if (system || type == "tmpfs" || type == "devtmpfs" || drives.contains(root))
            continue;
        drives.append(root);
    }
    // Sorts all but the first entry, so "/" stays on top: "/mnt/b" and "/home" come out as "/",
    // "/home", "/mnt/b".
    std::sort(drives.begin() + 1, drives.end());
    return drives;
}

} // namespace ui
