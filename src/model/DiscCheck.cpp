#include "model/DiscCheck.h"

#include "model/AutorunReader.h"
#include "model/AutorunText.h"
#include "model/DiscNames.h"
#include "model/TargetOnDisc.h"
#include "system/CodePage932.h"
#include "system/FolderEntries.h"
#include "system/HostPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <memory>
#include <numeric>
#include <unistd.h>
#include <vector>

namespace {

const QString RootPath = QStringLiteral("\\");
const QString AutorunName = QStringLiteral("Autorun.inf");
const QString RewriteAutorun = QStringLiteral("「書き出し」で Autorun.inf を書き出し直して下さい。");
const QString UsedBySettings = QStringLiteral("この名前は Autorun.inf の設定で使われています。");
const QString ChooseAgain = QStringLiteral("ルートフォルダの中から対象を選び直して下さい。");
constexpr qint64 ProgressEvery = 256;

QString joinedPath(const QString& folder, const QString& name)
{
    return folder.isEmpty() ? name : folder + u'\\' + name;
}

bool isRefused(int err) { return err == EACCES || err == EPERM; }

// "ファイルの読み取りが許可されていません。" where what is "ファイル".
QString unreadableText(const QString& what, int err)
{
    return isRefused(err) ? QStringLiteral("%1の読み取りが許可されていません。").arg(what)
                          : QStringLiteral("%1を読み取れません（エラー番号 %2）。").arg(what).arg(err);
}

// "737,280,000"
QString withGroups(qint64 n)
{
    QString digits = QString::number(n);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return digits;
}

constexpr quint32 NoFolder = 0xFFFFFFFF;
// Folders kept open above the one read: deeper ones are opened again from their child.
constexpr size_t OpenAncestors = 32;

// Names as the host holds them, in blocks that never move: a reference is the block and the
// place in it.
class NameArena {
public:
    quint32 add(const QByteArray& name)
    {
        constexpr qsizetype BlockSize = qsizetype(1) << 16;
        if (m_blocks.empty() || m_used + name.size() > BlockSize) {
            m_blocks.push_back(std::make_unique<char[]>(BlockSize));
            m_used = 0;
        }
        std::memcpy(m_blocks.back().get() + m_used, name.constData(), size_t(name.size()));
        const quint32 ref = quint32(m_blocks.size() - 1) << 16 | quint32(m_used);
        m_used += name.size();
        return ref;
    }

    QByteArrayView view(quint32 ref, quint16 size) const
    {
        return QByteArrayView(m_blocks[ref >> 16].get() + (ref & 0xFFFF), size);
    }

private:
    std::vector<std::unique_ptr<char[]>> m_blocks;
    qsizetype m_used = 0;
};

// A folder met: its name in the arena and the folder it is in.
struct FolderRecord {
    quint32 parent = NoFolder;
    quint32 name = 0;
    quint16 nameSize = 0;
    bool onWay = false; // the root or a folder on the way to a target
};

enum class Found : quint8 { NameRule, UnknownKind, Link, UnreadableFile, Other, UnreadableFolder, Moved };

enum FoundFlag : quint8 {
    IsError = 1,
    UsedBySetting = 2,  // on the way to a target
    BlocksImage = 4,    // unreadable, checked for the image
    NotOnTargetWay = 8, // only matters to a disc without Joliet: never an error
};

// What the walk met, in 16 bytes: where (the folder and the name, or for a folder itself the
// folder above and its name), what, and the rule or error number. The texts are made from these
// when asked for.
struct WalkFinding {
    quint32 folder = NoFolder; // NoFolder: the root itself
    quint32 name = 0;
    quint16 nameSize = 0;
    Found kind = Found::NameRule;
    quint8 flags = 0;
    qint32 argument = 0;
};
static_assert(sizeof(WalkFinding) == 16);

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

// A name's bytes as QFile::decodeName reads them: a byte that is no UTF-8 becomes U+FFFD.
void appendDecoded(QByteArrayView bytes, QString& into)
{
    if (!isAscii(bytes) && !isUtf8(bytes)) {
        into += QString::fromUtf8(bytes);
        return;
    }
    const qsizetype at = into.size();
    into.resize(at + bytes.size()); // never more UTF-16 units than bytes
    char16_t* out = reinterpret_cast<char16_t*>(into.data()) + at;
    const auto* in = reinterpret_cast<const uchar*>(bytes.data());
    const auto* const end = in + bytes.size();
    while (in < end) {
        char32_t code = *in++;
        if (code >= 0x80) {
            const int more = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : 1;
            code &= 0x3F >> more;
            for (int i = 0; i < more; ++i)
                code = code << 6 | (*in++ & 0x3F);
        }
        if (code >= 0x10000) {
            *out++ = QChar::highSurrogate(code);
            *out++ = QChar::lowSurrogate(code);
        } else {
            *out++ = char16_t(code);
        }
    }
    into.resize(out - reinterpret_cast<const char16_t*>(into.constData()));
}

} // namespace

class DiscFindingStore {
public:
    NameArena names;
    std::deque<FolderRecord> folders; // [0] is the root
    std::deque<WalkFinding> walked;   // in the order found
    QList<DiscFinding> texts;         // the findings not of the walk
    qsizetype textsBefore = 0;        // texts told before the walk's findings, the rest after
    std::vector<quint32> order;       // handles (see sortFindings), errors first, then by path
    qsizetype errors = 0;

    // Sorts the findings into order. A handle numbers the findings as found: the texts told
    // before the walk's, the walk's, the texts after.
    void sortFindings();

    DiscFinding finding(quint32 handle) const
    {
        const WalkFinding* w = walkFinding(handle);
        return w ? walkFindingText(*w) : text(handle);
    }

    bool isError(quint32 handle) const
    {
        const WalkFinding* w = walkFinding(handle);
        return w ? (w->flags & (IsError | BlocksImage)) != 0 : text(handle).level == FindingLevel::Error;
    }

    const DiscFinding& text(quint32 handle) const
    {
        return texts[handle < textsBefore ? handle : handle - qsizetype(walked.size())];
    }

    const WalkFinding* walkFinding(quint32 handle) const
    {
        const qsizetype at = qsizetype(handle) - textsBefore;
        return at >= 0 && at < qsizetype(walked.size()) ? &walked[size_t(at)] : nullptr;
    }

    // Names from the root, "\" between them; empty for the root.
    void appendFolderPath(quint32 folder, QString& into) const
    {
        QVarLengthArray<quint32, 32> chain;
        for (quint32 f = folder; f != NoFolder && folders[f].parent != NoFolder; f = folders[f].parent)
            chain.append(f);
        for (qsizetype i = chain.size() - 1; i >= 0; --i) {
            const FolderRecord& r = folders[chain[i]];
            appendDecoded(names.view(r.name, r.nameSize), into);
            if (i > 0)
                into += u'\\';
        }
    }

    QString folderPath(quint32 folder) const
    {
        QString path;
        appendFolderPath(folder, path);
        return path;
    }

    void appendWalkPath(const WalkFinding& w, QString& into) const
    {
        if (w.folder == NoFolder) {
            into += u'\\';
            return;
        }
        appendFolderPath(w.folder, into);
        if (folders[w.folder].parent != NoFolder)
            into += u'\\';
        appendDecoded(names.view(w.name, w.nameSize), into);
    }

    void appendPath(quint32 handle, QString& into) const
    {
        if (const WalkFinding* w = walkFinding(handle))
            appendWalkPath(*w, into);
        else
            into += text(handle).path;
    }

private:
    DiscFinding walkFindingText(const WalkFinding& w) const;
};

namespace {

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

std::optional<QByteArray> writtenBytesOf(const AutorunSettings& settings)
{
    return sys::toCp932(autorunTextAsString(buildAutorunText(settings)));
}

// The lines of text whose key begins with key.
QStringList linesOfKey(const QStringList& lines, const QString& key)
{
    QStringList found;
    for (const QString& line : lines) {
        if (line.startsWith(key, Qt::CaseInsensitive))
            found << line;
    }
    return found;
}

// The controls whose lines differ between the two settings, as the builder writes them.
QStringList differingControls(const AutorunSettings& a, const AutorunSettings& b)
{
    const QStringList linesA = buildAutorunText(a);
    const QStringList linesB = buildAutorunText(b);
    QStringList differing;
    const std::pair<const char*, QString> keys[] = {{"open=", QStringLiteral("「自動再生する」")},
                                                    {"icon=", QStringLiteral("「アイコンを表示する」")},
                                                    {"shell\\", QStringLiteral("ショートカット")}};
    for (const auto& [key, control] : keys) {
        if (linesOfKey(linesA, QLatin1String(key)) != linesOfKey(linesB, QLatin1String(key)))
            differing << control;
    }
    return differing;
}

// The findings not of the walk, into the store.
class FindingList {
public:
    explicit FindingList(DiscFindingStore& store)
        : m_store(store)
    {
    }

    void add(FindingLevel level, const QString& path, const QString& problem, const QString& remedy)
    {
        // Two controls with one target are told once.
        const QString key = QString::number(int(level)) + u'\n' + path + u'\n' + problem;
        if (!m_keys.contains(key)) {
            m_keys.insert(key);
            m_store.texts.append({level, path, problem, remedy});
        }
    }

private:
    DiscFindingStore& m_store;
    QSet<QString> m_keys;
};

// The targets' paths and the folders on their way, case-folded.
QSet<QString> targetWays(const QList<WrittenTarget>& targets)
{
    QSet<QString> ways;
    for (const WrittenTarget& t : targets) {
        const std::optional<QStringList> names = namesOfTarget(t.target);
        QString path;
        for (const QString& name : names.value_or(QStringList()))
            ways.insert((path = joinedPath(path, name)).toCaseFolded());
    }
    return ways;
}

void checkTargets(const QList<WrittenTarget>& targets, const QString& root, const Walk& walk, FindingList& findings)
{
    const auto error = [&findings](const QString& path, const QString& problem, const QString& remedy) {
        findings.add(FindingLevel::Error, path, problem, remedy);
    };
    TargetLookup lookup(root);
    for (const WrittenTarget& t : targets) {
        const std::optional<QStringList> names = namesOfTarget(t.target);
        const QString path = names && !names->isEmpty() ? names->join(u'\\') : t.target;
        const TargetStatus status = lookup.statusOf(t.target);
        if (status == TargetStatus::Missing) {
            error(path, t.control + QStringLiteral("の対象がルートフォルダにありません。"),
                  QStringLiteral("対象をルートフォルダに置くか、選び直して下さい。"));
        } else if (!isUsable(status) && status != TargetStatus::NameNotOnWindows) {
            // A name Windows cannot hold is told below, by its rule.
            error(path, t.control + QStringLiteral("の対象が") + reasonTargetIsUnusable(status) + u'。', ChooseAgain);
        }
        if (!names)
            continue;
        // What the root holds the walk tells, as it is spelt there; the rest by the target's text.
        QString way;
        for (const QString& name : *names) {
            const bool folderTooLong = isPathTooLongForJoliet(way);
            way = joinedPath(way, name);
            if (walk.waysMet.contains(way.toCaseFolded()))
                continue;
            for (const DiscNameRule rule : rulesBrokenByName(name))
                error(way, problemText(rule, name) + UsedBySettings, remedyText(rule));
            if (isPathTooLongForJoliet(way) && !folderTooLong)
                error(way, problemText(DiscNameRule::PathTooLong, way) + UsedBySettings,
                      remedyText(DiscNameRule::PathTooLong));
        }
    }
}

// The level of what the walk met, now that the settings' targets are known.
void decideWalkLevels(DiscFindingStore& store, const QSet<QString>& ways)
{
    if (ways.isEmpty())
        return;
    QString path;
    for (WalkFinding& w : store.walked) {
        // Only what is in a folder on a way can be on a way itself.
        if ((w.flags & NotOnTargetWay) || w.folder == NoFolder || !store.folders[w.folder].onWay)
            continue;
        path.clear();
        store.appendWalkPath(w, path);
        if (ways.contains(path.toCaseFolded()))
            w.flags |= IsError | UsedBySetting;
    }
}

} // namespace

DiscFinding DiscFindingStore::walkFindingText(const WalkFinding& w) const
{
    DiscFinding f;
    appendWalkPath(w, f.path);
    const QString readable = QStringLiteral("読み取れるように権限を変えて下さい。");
    switch (w.kind) {
    case Found::NameRule: {
        const auto rule = DiscNameRule(w.argument);
        QString name;
        appendDecoded(names.view(w.name, w.nameSize), name);
        f.problem = problemText(rule, rule == DiscNameRule::PathTooLong ? f.path : name);
        f.remedy = remedyText(rule);
        break;
    }
    case Found::UnknownKind:
        f.problem = isRefused(w.argument) ? QStringLiteral("種類を調べることが許可されていません。")
                                          : QStringLiteral("種類を調べられません（エラー番号 %1）。").arg(w.argument);
        f.remedy = readable;
        break;
    case Found::Link:
        f.problem = QStringLiteral(
            "シンボリックリンクです。リンク先はたどらず、調べていません。ディスクイメージには入れません。");
        f.remedy = QStringLiteral("ディスクに入れるものは、リンクではなく実物をルートフォルダに置いて下さい。");
        break;
    case Found::UnreadableFile:
        f.problem = unreadableText(QStringLiteral("ファイル"), w.argument);
        f.remedy = readable;
        break;
    case Found::Other:
        f.problem = QStringLiteral("ファイルでもフォルダでもありません（パイプ、装置、ソケット）。開かずに調べました。"
                                   "ディスクイメージには入れません。");
        f.remedy = QStringLiteral("ディスクには焼けないので、ルートフォルダから取り除いて下さい。");
        break;
    case Found::UnreadableFolder:
        f.problem = unreadableText(QStringLiteral("フォルダの中"), w.argument);
        f.remedy = readable;
        break;
    case Found::Moved:
        f.problem = QStringLiteral("検査の間に移されたか置き換えられたため、中を調べていません。");
        f.remedy = QStringLiteral("検査の間はルートフォルダの中を変えずに、もう一度検査して下さい。");
        break;
    }
    if (w.flags & BlocksImage)
        f.problem += QStringLiteral("ディスクイメージを作れません。");
    if (w.flags & UsedBySetting)
        f.problem += UsedBySettings;
    f.level = w.flags & (IsError | BlocksImage) ? FindingLevel::Error : FindingLevel::Notice;
    return f;
}

namespace {

// Orders handles as the paths they stand for: ignoring case, then as spelt, then as found. Two
// findings of one folder compare by their names; of two folders, by the folders' paths where
// those differ before either ends, which is kept for each folder up to a bound.
class PathOrder {
public:
    explicit PathOrder(const DiscFindingStore& store)
        : m_store(store)
        , m_folderPaths(store.folders.size())
    {
    }

    bool operator()(quint32 a, quint32 b)
    {
        const bool errorA = m_store.isError(a);
        if (errorA != m_store.isError(b))
            return errorA;
        const int c = compare(a, b);
        return c != 0 ? c < 0 : a < b;
    }

private:
    static constexpr qsizetype FolderPathsBound = qsizetype(1) << 22; // characters

    int compare(quint32 a, quint32 b)
    {
        const WalkFinding* wa = m_store.walkFinding(a);
        const WalkFinding* wb = m_store.walkFinding(b);
        const bool inFolders = wa && wb && wa->folder != NoFolder && wb->folder != NoFolder;
        if (inFolders && wa->folder == wb->folder)
            return compareNames(m_store.names.view(wa->name, wa->nameSize), m_store.names.view(wb->name, wb->nameSize));
        if (inFolders) {
            const QStringView pa = folderPath(wa->folder, m_folderA);
            const QStringView pb = folderPath(wb->folder, m_folderB);
            const qsizetype common = std::min(pa.size(), pb.size());
            if (common > 0) {
                const int folded = pa.left(common).compare(pb.left(common), Qt::CaseInsensitive);
                if (folded != 0)
                    return folded;
            }
        }
        m_pathA.truncate(0);
        m_pathB.truncate(0);
        appendPath(a, wa, m_pathA);
        appendPath(b, wb, m_pathB);
        return compareStrings(m_pathA, m_pathB);
    }

    void appendPath(quint32 handle, const WalkFinding* w, QString& into)
    {
        if (!w || w->folder == NoFolder) {
            m_store.appendPath(handle, into);
            return;
        }
        into += folderPath(w->folder, m_folderScratch);
        if (w->folder != 0)
            into += u'\\';
        appendDecoded(m_store.names.view(w->name, w->nameSize), into);
    }

    // The path of folder, kept where the bound allows, else made in scratch.
    QStringView folderPath(quint32 folder, QString& scratch)
    {
        if (folder == 0)
            return {};
        QString& kept = m_folderPaths[folder];
        if (!kept.isNull())
            return kept;
        QString& into = m_folderPathsSize < FolderPathsBound ? kept : scratch;
        into.truncate(0);
        m_store.appendFolderPath(folder, into);
        if (&into == &kept)
            m_folderPathsSize += kept.size();
        return into;
    }

    static int lower(char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : uchar(c); }

    // Ignoring case, then as spelt.
    static int compareStrings(QStringView a, QStringView b)
    {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded : a < b ? -1 : b < a ? 1 : 0;
    }

    int compareNames(QByteArrayView a, QByteArrayView b)
    {
        if (isAscii(a) && isAscii(b)) {
            const qsizetype common = std::min(a.size(), b.size());
            for (qsizetype i = 0; i < common; ++i) {
                const int d = lower(a[i]) - lower(b[i]);
                if (d != 0)
                    return d;
            }
            if (a.size() != b.size())
                return a.size() < b.size() ? -1 : 1;
            return std::memcmp(a.data(), b.data(), size_t(common));
        }
        m_pathA.truncate(0);
        m_pathB.truncate(0);
        appendDecoded(a, m_pathA);
        appendDecoded(b, m_pathB);
        return compareStrings(m_pathA, m_pathB);
    }

    const DiscFindingStore& m_store;
    std::vector<QString> m_folderPaths; // by folder, null where not kept yet
    qsizetype m_folderPathsSize = 0;
    QString m_folderA; // scratch beyond the bound
    QString m_folderB;
    QString m_folderScratch;
    QString m_pathA;
    QString m_pathB;
};

} // namespace

void DiscFindingStore::sortFindings()
{
    const qsizetype total = texts.size() + qsizetype(walked.size());
    order.resize(size_t(total));
    std::iota(order.begin(), order.end(), quint32(0));
    // The walk finds most in order, folder by folder: its runs are merged.
    PathOrder less(*this);
    std::vector<size_t> runs{0};
    for (size_t i = 1; i < order.size(); ++i) {
        if (less(order[i], order[i - 1]))
            runs.push_back(i);
    }
    runs.push_back(order.size());
    while (runs.size() > 2) {
        std::vector<size_t> merged{0};
        for (size_t r = 0; r + 1 < runs.size(); r += 2) {
            if (r + 2 < runs.size()) {
                const auto first = order.begin() + qsizetype(runs[r]);
                const auto middle = order.begin() + qsizetype(runs[r + 1]);
                if (less(*middle, *(middle - 1)))
                    std::inplace_merge(first, middle, order.begin() + qsizetype(runs[r + 2]), std::ref(less));
            }
            merged.push_back(runs[std::min(r + 2, runs.size() - 1)]);
        }
        runs = std::move(merged);
    }
    errors = std::count_if(order.cbegin(), order.cend(), [this](quint32 h) { return isError(h); });
}

qsizetype DiscCheckResult::count() const { return store ? qsizetype(store->order.size()) : 0; }

DiscFinding DiscCheckResult::finding(qsizetype i) const { return store->finding(store->order[size_t(i)]); }

QList<DiscFinding> DiscCheckResult::findings() const
{
    QList<DiscFinding> all;
    all.reserve(count());
    for (qsizetype i = 0; i < count(); ++i)
        all.append(finding(i));
    return all;
}

qsizetype DiscCheckResult::errors() const { return store ? store->errors : 0; }

QString levelText(FindingLevel level)
{
    return level == FindingLevel::Error ? QStringLiteral("エラー") : QStringLiteral("注意");
}

DiscCheckResult checkDisc(const QString& root, const std::optional<AutorunSettings>& edited,
                          const DiscCheckHooks& hooks)
{
    const QString rootFolder = sys::HostPaths::absoluteFolder(root, QString());
    // Read first: the walk looks out for the targets it names.
    const AutorunFile onDisc = readAutorunIn(rootFolder);
    // A link is no Autorun.inf on the disc: the image keeps no link in its Joliet tree.
    const bool onDiscAtAll = onDisc.state != AutorunFile::State::None && onDisc.state != AutorunFile::State::NotAFile;
    const QString autorunName = onDiscAtAll ? onDisc.name : QString();
    const std::optional<ReadAutorun>& read = onDisc.read;
    QList<WrittenTarget> targets;
    if (edited) {
        targets = writtenTargets(*edited);
    } else if (read) {
        // Without settings given, the file's own are the ones the disc will follow, those the
        // reader turns down included.
        targets = writtenTargets(read->settings);
        for (const UnusableTarget& unusable : read->unusableTargets)
            targets.append({QStringLiteral("Autorun.inf "), unusable.target});
    }
    const QSet<QString> ways = targetWays(targets);

    auto store = std::make_shared<DiscFindingStore>();
    Walk walk(QFile::encodeName(rootFolder), ways, hooks, *store);
    DiscCheckResult result;
    result.cancelled = !walk.run();
    result.entriesSeen = walk.entriesSeen;
    result.totalBytes = walk.totalBytes;
    FindingList findings(*store);
    const auto finish = [&result, &store] {
        store->sortFindings();
        if (!store->order.empty())
            result.store = std::move(store);
        return result;
    };
    if (result.cancelled) {
        decideWalkLevels(*store, ways);
        return finish();
    }

    if (autorunName.isEmpty()) {
        findings.add(FindingLevel::Error, AutorunName, QStringLiteral("ルートフォルダに Autorun.inf がありません。"),
                     QStringLiteral("「書き出し」で Autorun.inf をルートフォルダに書き出して下さい。"));
    } else if (!read) {
        findings.add(FindingLevel::Error, autorunName,
                     onDisc.state == AutorunFile::State::Unreadable
                         ? QStringLiteral("Autorun.inf を読み込めません。") + onDisc.why
                         : onDisc.why,
                     RewriteAutorun);
    }
    if (edited) {
        // The file as the settings write it is the same, whatever targets the reader turns down.
        const QStringList differing = !read || onDisc.bytes == writtenBytesOf(*edited)
            ? QStringList()
            : differingControls(*edited, read->settings);
        if (!differing.isEmpty()) {
            findings.add(FindingLevel::Error, autorunName,
                         QStringLiteral("Autorun.inf が編集中の設定と違います（%1）。")
                             .arg(differing.join(QStringLiteral("、"))),
                         RewriteAutorun);
        }
    }
    checkTargets(targets, rootFolder, walk, findings);
    decideWalkLevels(*store, ways);
    store->textsBefore = store->texts.size();

    if (result.totalBytes > CdrCapacity) {
        const QString dvd = result.totalBytes <= DvdrCapacity ? QStringLiteral("DVD-R（%1 バイト）には収まります。")
                                                              : QStringLiteral("DVD-R（%1 バイト）にも収まりません。");
        findings.add(FindingLevel::Notice, RootPath,
                     QStringLiteral("ファイルの大きさの合計 %1 バイトが、CD-R の容量 %2 バイトを超えています。")
                             .arg(withGroups(result.totalBytes), withGroups(CdrCapacity))
                         + dvd.arg(withGroups(DvdrCapacity)),
                     result.totalBytes <= DvdrCapacity ? QStringLiteral("ファイルを減らすか、DVD-R に焼いて下さい。")
                                                       : QStringLiteral("ファイルを減らして下さい。"));
    }
    return finish();
}
