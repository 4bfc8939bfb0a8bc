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

#include <algorithm>
#include <cerrno>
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

QString shownPath(const QString& relative) { return relative.isEmpty() ? RootPath : relative; }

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

// What the walk met, its level decided once the settings' targets are known.
struct Met {
    QString path;
    QString problem;
    QString remedy;
    bool errorOnTargetWay = true; // false where it only matters to a disc without Joliet
};

struct PendingFolder {
    QByteArray hostPath;
    QString relative;          // empty for the root
    int level = 0;             // folders between it and the root, itself counted
    bool pathReported = false; // it or a folder above it is over the path limit already
    bool onWay = false;        // it is the root or a folder on the way to a target
    QString folded;            // relative, case-folded, where onWay
};

// One pass over the tree, one folder open at a time; folders are opened by path without
// following a link, so nothing outside the root is ever reached.
class Walk {
public:
    // ways: the targets' paths and the folders on their way, case-folded.
    Walk(const QByteArray& root, const QSet<QString>& ways, const DiscCheckHooks& hooks)
        : m_ways(ways)
        , m_hooks(hooks)
    {
        m_pending.push_back({root, QString(), 0, false, !ways.isEmpty(), QString()});
    }

    // False when cancelled.
    bool run()
    {
        while (!m_pending.empty()) {
            const PendingFolder folder = std::move(m_pending.back());
            m_pending.pop_back();
            if (!readFolder(folder))
                return false;
        }
        if (m_hooks.progress)
            m_hooks.progress(entriesSeen);
        return true;
    }

    QList<Met> met;
    QSet<QString> waysMet; // the ways found in the tree, in any letter case
    qint64 entriesSeen = 0;
    qint64 totalBytes = 0;

private:
    void report(const QString& path, const QString& problem, const QString& remedy, bool errorOnTargetWay = true)
    {
        met.append({path, problem, remedy, errorOnTargetWay});
    }

    bool readFolder(const PendingFolder& folder)
    {
        std::vector<sys::FolderEntry> entries;
        const auto keepGoing = [this] {
            if (m_hooks.cancelled && m_hooks.cancelled())
                return false;
            if (++entriesSeen % ProgressEvery == 0 && m_hooks.progress)
                m_hooks.progress(entriesSeen);
            return true;
        };
        // The root may be reached through a link; below it, none is followed.
        const sys::FolderReading reading = sys::readFolderEntries(folder.hostPath, folder.level == 0, keepGoing, entries);
        if (reading.cancelled)
            return false;
        if (reading.error != 0)
            reportUnreadableFolder(folder, reading.error);

        std::sort(entries.begin(), entries.end(), [](const sys::FolderEntry& a, const sys::FolderEntry& b) {
            const int folded = QString::compare(a.name, b.name, Qt::CaseInsensitive);
            return folded != 0 ? folded < 0 : a.name < b.name;
        });
        // Sorted so, names equal but for letter case are neighbours.
        const auto twins = [&entries](size_t i, size_t j) {
            return j < entries.size() && QString::compare(entries[i].name, entries[j].name, Qt::CaseInsensitive) == 0;
        };
        for (size_t i = 0; i < entries.size(); ++i)
            readEntry(folder, entries[i], twins(i, i + 1) || (i > 0 && twins(i, i - 1)));
        return true;
    }

    void readEntry(const PendingFolder& folder, const sys::FolderEntry& entry, bool hasCaseTwin)
    {
        const QString path = joinedPath(folder.relative, entry.name);
        // Case-folded only on the targets' ways: no other path is ever looked up.
        QString folded;
        const bool onWay = folder.onWay && m_ways.contains(folded = joinedPath(folder.folded, entry.name.toCaseFolded()));
        if (onWay)
            waysMet.insert(folded);
        for (const DiscNameRule rule : rulesBrokenByName(entry.name))
            report(path, problemText(rule, entry.name), remedyText(rule));
        if (hasCaseTwin)
            report(path, problemText(DiscNameRule::CaseTwin, entry.name), remedyText(DiscNameRule::CaseTwin));
        // Below a folder left out, everything is left out with it: that folder alone is told.
        const bool pathTooLong = !folder.pathReported && isPathTooLongForJoliet(path);
        if (pathTooLong)
            report(path, problemText(DiscNameRule::PathTooLong, path), remedyText(DiscNameRule::PathTooLong));

        using Kind = sys::FolderEntry::Kind;
        switch (entry.kind) {
        case Kind::Unknown:
            report(path, isRefused(entry.kindError)
                             ? QStringLiteral("種類を調べることが許可されていません。")
                             : QStringLiteral("種類を調べられません（エラー番号 %1）。").arg(entry.kindError),
                   QStringLiteral("読み取れるように権限を変えて下さい。"));
            break;
        case Kind::Link:
            report(path, QStringLiteral("シンボリックリンクです。リンク先はたどらず、調べていません。ディスクイメージには入れません。"),
                   QStringLiteral("ディスクに入れるものは、リンクではなく実物をルートフォルダに置いて下さい。"));
            break;
        case Kind::Folder: {
            const int level = folder.level + 1;
            if (level == FolderLevelLimit + 1)
                report(path, problemText(DiscNameRule::TooDeep, entry.name), remedyText(DiscNameRule::TooDeep), false);
            m_pending.push_back({folder.hostPath + '/' + entry.rawName, path, level,
                                 folder.pathReported || pathTooLong, onWay, folded});
            break;
        }
        case Kind::File:
            totalBytes += entry.size;
            if (entry.readError != 0) {
                report(path, unreadableText(QStringLiteral("ファイル"), entry.readError),
                       QStringLiteral("読み取れるように権限を変えて下さい。"));
            }
            break;
        case Kind::Other:
            report(path,
                   QStringLiteral("ファイルでもフォルダでもありません（パイプ、装置、ソケット）。開かずに調べました。ディスクイメージには入れません。"),
                   QStringLiteral("ディスクには焼けないので、ルートフォルダから取り除いて下さい。"));
            break;
        }
    }

    void reportUnreadableFolder(const PendingFolder& folder, int err)
    {
        report(shownPath(folder.relative), unreadableText(QStringLiteral("フォルダの中"), err),
               QStringLiteral("読み取れるように権限を変えて下さい。"));
    }

    const QSet<QString>& m_ways;
    const DiscCheckHooks& m_hooks;
    std::vector<PendingFolder> m_pending;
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

class FindingList {
public:
    void add(FindingLevel level, const QString& path, const QString& problem, const QString& remedy)
    {
        // Two controls with one target are told once.
        const QString key = QString::number(int(level)) + u'\n' + path + u'\n' + problem;
        if (!m_keys.contains(key)) {
            m_keys.insert(key);
            m_findings.append({level, path, problem, remedy});
        }
    }

    QList<DiscFinding> sorted() &&
    {
        std::stable_sort(m_findings.begin(), m_findings.end(), [](const DiscFinding& a, const DiscFinding& b) {
            if (a.level != b.level)
                return a.level == FindingLevel::Error;
            const int folded = QString::compare(a.path, b.path, Qt::CaseInsensitive);
            return folded != 0 ? folded < 0 : a.path < b.path;
        });
        return std::move(m_findings);
    }

private:
    QList<DiscFinding> m_findings;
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

void addWalkFindings(const Walk& walk, const QSet<QString>& ways, FindingList& findings)
{
    for (const Met& m : walk.met) {
        if (m.errorOnTargetWay && ways.contains(m.path.toCaseFolded()))
            findings.add(FindingLevel::Error, m.path, m.problem + UsedBySettings, m.remedy);
        else
            findings.add(FindingLevel::Notice, m.path, m.problem, m.remedy);
    }
}

} // namespace

qsizetype DiscCheckResult::errors() const
{
    return std::count_if(findings.cbegin(), findings.cend(),
                         [](const DiscFinding& f) { return f.level == FindingLevel::Error; });
}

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

    Walk walk(QFile::encodeName(rootFolder), ways, hooks);
    DiscCheckResult result;
    result.cancelled = !walk.run();
    result.entriesSeen = walk.entriesSeen;
    result.totalBytes = walk.totalBytes;
    FindingList findings;
    if (result.cancelled) {
        addWalkFindings(walk, ways, findings);
        result.findings = std::move(findings).sorted();
        return result;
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
    addWalkFindings(walk, ways, findings);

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
    result.findings = std::move(findings).sorted();
    return result;
}
