/*
 * Lists the regular files or the folders of one folder, skipping names that begin with a dot, and
 * returns them sorted without regard to letter case; when the folder cannot be opened, names is
 * left as it was.
 */
#include "platform/DirectoryListing.h"

#include "platform/HostPaths.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <dirent.h>

namespace platform {

Failure listDirectory(const QString& folder, EntryKind kind, QStringList& names)
{
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return failureFromErrno(errno);
    QStringList found;
    const unsigned char wanted = kind == EntryKind::File ? DT_REG : DT_DIR;
    while (const dirent* entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name.startsWith(u'.'))
            continue;
        bool matches = entry->d_type == wanted;
        // A link, or an entry whose type the file system does not report, is judged by what it
        // leads to, so a link to a folder counts as a folder.
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            const QFileInfo info(HostPaths::join(folder, name));
            matches = kind == EntryKind::File ? info.isFile() : info.isDir();
        }
        if (matches)
            found.append(name);
    }
    ::closedir(dir);
    std::sort(found.begin(), found.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    names = found;
    return {};
}

} // namespace platform
