#include "model/DiscWalk.h"

#include "model/DiscFindingStore.h"
#include "model/DiscNames.h"
#include "system/FolderEntries.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <unistd.h>
#include <vector>

using namespace discCheck;

namespace {

constexpr qint64 ProgressEvery = 256;
// Folders kept open above the one read: deeper ones are opened again from their child.
constexpr size_t OpenAncestors = 32;

// One pass over the tree. The root is opened once and every folder below it from the folder
// above, a link never followed, so that nothing outside the root is reached, whatever is moved
// while the check runs. Only the nearest folders above stay open; one closed is opened again
// from below and taken only where it is the folder it was.
class Walk {
public:
    // ways: the targets' paths and the folders on their way, case-folded.
    Walk(const QByteArray& root, const QSet<QString>& ways, const DiscCheckHooks& hooks, DiscFindingStore& store)
        : m_root(root)
        , m_ways(ways)
        , m_hooks(hooks)
        , m_store(store)
    {
    }

    ~Walk()
    {
        for (const Frame& frame : m_stack) {
            if (frame.fd >= 0)
                ::close(frame.fd);
        }
    }

    // False when cancelled.
    bool run()
    {
        m_store.folders.push_back({NoFolder, 0, 0, !m_ways.isEmpty()});
        Frame root;
        root.folder = 0;
        root.onWay = !m_ways.isEmpty();
        root.fd = sys::openFolder(m_root, root.identity);
        if (root.fd < 0) {
            report(NoFolder, {}, Found::UnreadableFolder, errno);
        } else {
            if (m_hooks.beforeFolder)
                m_hooks.beforeFolder(QString());
            m_stack.push_back(std::move(root));
            if (!readFolder(m_stack.back()))
                return false;
        }
        while (!m_stack.empty()) {
            if (m_stack.back().next == m_stack.back().subfolders.size()) {
                leaveFolder();
                continue;
            }
            Pending child = std::move(m_stack.back().subfolders[m_stack.back().next++]);
            if (!enter(child))
                return false;
        }
        if (m_hooks.progress)
            m_hooks.progress(entriesSeen);
        return true;
    }

    QSet<QString> waysMet; // the ways found in the tree, in any letter case
    qint64 entriesSeen = 0;
    qint64 totalBytes = 0;

private:
    // A folder met and not yet read.
    struct Pending {
        quint32 folder = 0;
        sys::FolderIdentity identity;
        int level = 0;              // folders between it and the root, itself counted
        qsizetype jolietLength = 0; // of its path in a Joliet tree
        bool pathReported = false;  // it or a folder above it is over the path limit already
        bool onWay = false;         // it is the root or a folder on the way to a target
        QString folded;             // its path, case-folded, where onWay
    };

    struct Frame : Pending {
        int fd = -1; // -1 once closed for being far above
        std::vector<Pending> subfolders;
        size_t next = 0;
    };

    struct NameRef {
        quint32 ref = 0;
        quint16 size = 0;
    };

    void report(quint32 folder, NameRef name, Found kind, qint32 argument = 0, quint8 flags = 0)
    {
        m_store.walked.push_back({folder, name.ref, name.size, kind, flags, argument});
    }

    // A folder's own finding, told where it is in the folder above.
    void reportFolder(quint32 folder, Found kind, qint32 argument = 0, quint8 flags = 0)
    {
        const FolderRecord& r = m_store.folders[folder];
        report(r.parent, {r.name, r.nameSize}, kind, argument, flags);
    }

    quint8 unreadableFlags() const { return m_hooks.forImage ? quint8(BlocksImage) : quint8(0); }

    // Opens and reads child, in the folder on top; false when cancelled.
    bool enter(Pending& child)
    {
        const size_t parentAt = m_stack.size() - 1;
        if (m_stack[parentAt].fd < 0)
            return true; // the folder above was moved away: told already
        if (m_hooks.beforeFolder)
            m_hooks.beforeFolder(m_store.folderPath(child.folder));
        const FolderRecord& record = m_store.folders[child.folder];
        const QByteArray name = m_store.names.view(record.name, record.nameSize).toByteArray();
        Frame frame;
        static_cast<Pending&>(frame) = std::move(child);
        sys::FolderIdentity opened;
        frame.fd = sys::openFolderAt(m_stack[parentAt].fd, name.constData(), opened);
        if (frame.fd < 0) {
            // A link or a file in its place: it was replaced since it was listed.
            const int err = errno;
            if (err == ELOOP || err == ENOTDIR || err == ENOENT)
                reportFolder(frame.folder, Found::Moved);
            else
                reportFolder(frame.folder, Found::UnreadableFolder, err, unreadableFlags());
            return true;
        }
        if (opened != frame.identity) {
            ::close(frame.fd);
            reportFolder(frame.folder, Found::Moved);
            return true;
        }
        m_stack.push_back(std::move(frame));
        if (!readFolder(m_stack.back()))
            return false;
        if (m_stack.back().subfolders.empty()) {
            leaveFolder();
            return true;
        }
        // Only the nearest folders above stay open; the root always does.
        if (m_stack.size() > OpenAncestors + 1) {
            Frame& far = m_stack[m_stack.size() - 1 - OpenAncestors];
            if (&far != &m_stack.front() && far.fd >= 0) {
                ::close(far.fd);
                far.fd = -1;
            }
        }
        return true;
    }

    // Done with the folder on top: the folder above is opened again where it was closed.
    void leaveFolder()
    {
        Frame done = std::move(m_stack.back());
        m_stack.pop_back();
        if (!m_stack.empty()) {
            Frame& parent = m_stack.back();
            // Even with nothing left to read, it leads on up: from a folder that stayed where it
            // was, the one above is found again by "..".
            if (parent.fd < 0)
                reopen(m_stack.size() - 1, done.fd);
        }
        if (done.fd >= 0)
            ::close(done.fd);
    }

    void reopen(size_t at, int childFd)
    {
        Frame& frame = m_stack[at];
        sys::FolderIdentity opened;
        if (childFd >= 0) {
            frame.fd = sys::openFolderAt(childFd, "..", opened);
            if (frame.fd >= 0 && opened == frame.identity)
                return;
            if (frame.fd >= 0)
                ::close(frame.fd);
            frame.fd = -1;
        }
        // Its child moved elsewhere: down again from the nearest folder still open, each folder
        // on the way the one it was.
        size_t open = at;
        while (open > 0 && m_stack[open - 1].fd < 0)
            --open;
        int fd = open > 0 ? m_stack[open - 1].fd : -1;
        for (size_t i = open; fd >= 0 && i <= at; ++i) {
            const FolderRecord& record = m_store.folders[m_stack[i].folder];
            const QByteArray name = m_store.names.view(record.name, record.nameSize).toByteArray();
            const int below = sys::openFolderAt(fd, name.constData(), opened);
            if (i > open)
                ::close(fd);
            fd = below >= 0 && opened == m_stack[i].identity ? below : -1;
            if (below >= 0 && fd < 0)
                ::close(below);
        }
        frame.fd = fd;
        if (fd < 0) {
            reportFolder(frame.folder, Found::Moved);
            frame.subfolders.clear();
            frame.next = 0;
        }
    }

    bool readFolder(Frame& folder)
    {
        std::vector<sys::FolderEntry> entries;
        const auto keepGoing = [this] {
            if (m_hooks.cancelled && m_hooks.cancelled())
                return false;
            if (++entriesSeen % ProgressEvery == 0 && m_hooks.progress)
                m_hooks.progress(entriesSeen);
            return true;
        };
        const sys::FolderReading reading = sys::readFolderEntries(folder.fd, keepGoing, entries);
        if (reading.cancelled)
            return false;
        if (reading.error != 0) {
            if (folder.folder == 0)
                report(NoFolder, {}, Found::UnreadableFolder, reading.error, unreadableFlags());
            else
                reportFolder(folder.folder, Found::UnreadableFolder, reading.error, unreadableFlags());
        }

        // Names that are no UTF-8 are told apart by their bytes, letter case aside.
        std::vector<bool> utf8(entries.size());
        for (size_t i = 0; i < entries.size(); ++i)
            utf8[i] = isAscii(entries[i].rawName) || isUtf8(entries[i].rawName);
        std::vector<quint32> sorted(entries.size());
        std::iota(sorted.begin(), sorted.end(), 0);
        const auto bytesFolded = [&](quint32 i, quint32 j) {
            return utf8[i] && utf8[j] ? 0 : qstricmp(entries[i].rawName.constData(), entries[j].rawName.constData());
        };
        std::sort(sorted.begin(), sorted.end(), [&](quint32 i, quint32 j) {
            const sys::FolderEntry& a = entries[i];
            const sys::FolderEntry& b = entries[j];
            int c = QString::compare(a.name, b.name, Qt::CaseInsensitive);
            if (c == 0)
                c = bytesFolded(i, j);
            if (c == 0)
                c = a.name < b.name ? -1 : b.name < a.name ? 1 : 0;
            return c != 0 ? c < 0 : a.rawName < b.rawName;
        });
        // Sorted so, names equal but for letter case are neighbours.
        const auto twins = [&](size_t i, size_t j) {
            return j < sorted.size()
                && QString::compare(entries[sorted[i]].name, entries[sorted[j]].name, Qt::CaseInsensitive) == 0
                && bytesFolded(sorted[i], sorted[j]) == 0;
        };
        for (size_t i = 0; i < sorted.size(); ++i)
            readEntry(folder, entries[sorted[i]], utf8[sorted[i]], twins(i, i + 1) || (i > 0 && twins(i, i - 1)));
        return true;
    }

    void readEntry(Frame& folder, const sys::FolderEntry& entry, bool utf8, bool hasCaseTwin)
    {
        std::optional<NameRef> stored;
        const auto name = [&] {
            if (!stored)
                stored = NameRef{m_store.names.add(entry.rawName), quint16(entry.rawName.size())};
            return *stored;
        };
        const auto found = [&](Found kind, qint32 argument = 0, quint8 flags = 0) {
            report(folder.folder, name(), kind, argument, flags);
        };
        const auto broken = [&](DiscNameRule rule, quint8 flags = 0) { found(Found::NameRule, qint32(rule), flags); };
        // Case-folded only on the targets' ways: no other path is ever looked up.
        QString folded;
        const bool onWay = folder.onWay
            && m_ways.contains(folded = joinedPath(folder.folded, entry.name.toCaseFolded()));
        if (onWay)
            waysMet.insert(folded);
        for (const DiscNameRule rule : rulesBrokenByName(entry.name))
            broken(rule);
        if (!utf8)
            broken(DiscNameRule::NotUtf8);
        if (hasCaseTwin)
            broken(DiscNameRule::CaseTwin);
        // Joliet cuts each name first; below a folder left out, everything is left out with it:
        // that folder alone is told.
        const qsizetype jolietLength = jolietPathLength(folder.jolietLength, entry.name);
        const bool pathTooLong = !folder.pathReported && jolietLength > JolietPathLimit;
        if (pathTooLong)
            broken(DiscNameRule::PathTooLong);

        using Kind = sys::FolderEntry::Kind;
        switch (entry.kind) {
        case Kind::Unknown:
            found(Found::UnknownKind, entry.kindError, unreadableFlags());
            break;
        case Kind::Link:
            found(Found::Link);
            break;
        case Kind::Folder: {
            const int level = folder.level + 1;
            if (level == FolderLevelLimit + 1)
                broken(DiscNameRule::TooDeep, NotOnTargetWay);
            const NameRef n = name();
            const quint32 index = quint32(m_store.folders.size());
            m_store.folders.push_back({folder.folder, n.ref, n.size, onWay});
            folder.subfolders.push_back({index,
                                         {entry.device, entry.inode},
                                         level,
                                         jolietLength,
                                         folder.pathReported || pathTooLong,
                                         onWay,
                                         folded});
            break;
        }
        case Kind::File:
            totalBytes += entry.size;
            // A target that not every reader reads.
            if (onWay && entry.size >= LargeFileSize)
                found(Found::LargeFile);
            if (entry.readError != 0)
                found(Found::UnreadableFile, entry.readError, unreadableFlags());
            break;
        case Kind::Other:
            found(Found::Other);
            break;
        }
    }

    const QByteArray m_root;
    const QSet<QString>& m_ways;
    const DiscCheckHooks& m_hooks;
    DiscFindingStore& m_store;
    std::vector<Frame> m_stack; // the root and the folders down to the one read
};

} // namespace

namespace discCheck {

WalkOutcome walkRoot(const QByteArray& root, const QSet<QString>& ways, const DiscCheckHooks& hooks,
                     DiscFindingStore& store)
{
    Walk walk(root, ways, hooks, store);
    WalkOutcome outcome;
    outcome.completed = walk.run();
    outcome.waysMet = std::move(walk.waysMet);
    outcome.entriesSeen = walk.entriesSeen;
    outcome.totalBytes = walk.totalBytes;
    return outcome;
}

} // namespace discCheck
