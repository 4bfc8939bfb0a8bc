#include "model/DiscCheck.h"

#include "model/AutorunFileCheck.h"
#include "model/AutorunReader.h"
#include "model/AutorunText.h"
#include "model/DiscFindingStore.h"
#include "model/DiscNames.h"
#include "model/DiscWalk.h"
#include "model/ShownFileCheck.h"
#include "model/TargetOnDisc.h"
#include "system/CodePage932.h"
#include "system/HostPaths.h"
#include "system/NumberText.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <memory>

using namespace discCheck;

namespace {

const QString RootPath = QStringLiteral("\\");
const QString AutorunName = QStringLiteral("Autorun.inf");
const QString RewriteAutorun = QStringLiteral("「書き出し」で Autorun.inf を書き出し直して下さい。");
const QString ChooseAgain = QStringLiteral("ルートフォルダの中から対象を選び直して下さい。");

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

void checkTargets(const QList<WrittenTarget>& targets, const QString& root, const WalkOutcome& walk,
                  FindingList& findings)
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

// What Windows draws from the files the settings name, where the root holds them: the icon, and
// the program AutoPlay offers.
void checkShownFiles(const AutorunSettings& settings, const QString& root, FindingList& findings)
{
    const auto found = [&root](const QString& target) -> std::optional<std::pair<QString, QString>> {
        const std::optional<QStringList> names = namesOfTarget(target);
        const std::optional<QString> host = foundHostPath(target, root);
        if (!names || names->isEmpty() || !host
            || sys::HostPaths::entryTypeOf(*host) != sys::HostPaths::EntryType::File)
            return std::nullopt;
        return std::pair(*host, names->join(u'\\'));
    };
    QList<DiscFinding> shown;
    if (settings.iconOn && !settings.iconFile.isEmpty()) {
        if (const auto icon = found(settings.iconFile))
            shown += checkIconGroup(icon->first, settings.iconIndex, icon->second);
    }
    if (settings.autoplayOn && !settings.autoplayTarget.isEmpty() && !settings.autoplayFolderFlag) {
        if (const auto program = found(settings.autoplayTarget))
            shown += checkProgramVersion(program->first, program->second);
    }
    for (const DiscFinding& f : shown)
        findings.add(f.level, f.path, f.problem, f.remedy);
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
        // Some readers do read a large file: the disc may well do what the settings say.
        if (ways.contains(path.toCaseFolded()))
            w.flags |= (w.kind == Found::LargeFile ? 0 : IsError) | UsedBySetting;
    }
}

} // namespace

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

DiscCheckResult checkRootForDisc(const QString& root, const std::optional<AutorunContent>& edited,
                                 const DiscCheckHooks& hooks)
{
    const QString rootFolder = sys::HostPaths::absoluteFolder(root, QString());
    // Read first: the walk looks out for the targets it names.
    const AutorunFile onDisc = readAutorunIn(rootFolder);
    // A link is no Autorun.inf on the disc: the image keeps no link in its Joliet tree.
    const bool onDiscAtAll = onDisc.state() != AutorunFile::State::None
        && onDisc.state() != AutorunFile::State::NotAFile;
    const QString autorunName = onDiscAtAll ? onDisc.name : QString();
    const ReadAutorun* read = onDisc.read();
    QList<WrittenTarget> targets;
    if (edited) {
        targets = writtenTargets(edited->settings);
    } else if (read) {
        // Without settings given, the file's own are the ones the disc will follow, those the
        // reader turns down included.
        targets = writtenTargets(read->settings);
        for (const UnusableTarget& unusable : read->unusableTargets)
            targets.append({QStringLiteral("Autorun.inf "), unusable.target});
    }
    const QSet<QString> ways = targetWays(targets);

    auto store = std::make_shared<DiscFindingStore>();
    const WalkOutcome walk = walkRoot(QFile::encodeName(rootFolder), ways, hooks, *store);
    DiscCheckResult result;
    result.cancelled = !walk.completed;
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
                     onDisc.state() == AutorunFile::State::Unreadable
                         ? QStringLiteral("Autorun.inf を読み込めません。") + onDisc.why()
                         : onDisc.why(),
                     RewriteAutorun);
    }
    if (onDisc.twins.size() > 1) {
        findings.add(FindingLevel::Error, onDisc.twins.join(QStringLiteral("、")),
                     QStringLiteral("ルートフォルダに Autorun.inf が %1 個あります（大文字・小文字だけが違う名前）。"
                                    "ディスクでは同じ名前になり、Windows はそのうち一つしか読みません。")
                         .arg(onDisc.twins.size()),
                     QStringLiteral("一つだけを残して、ほかを消して下さい。"));
    }
    if (edited) {
        // The file as the settings write it is the same, whatever targets the reader turns down.
        QStringList differing;
        if (read && onDisc.bytes != autorunFileBytes(*edited)) {
            differing = differingControls(edited->settings, read->settings);
            if (!(edited->kept == read->kept))
                differing << QStringLiteral("設定以外の行");
        }
        if (!differing.isEmpty()) {
            findings.add(FindingLevel::Error, autorunName,
                         QStringLiteral("Autorun.inf が編集中の設定と違います（%1）。")
                             .arg(differing.join(QStringLiteral("、"))),
                         RewriteAutorun);
        }
    }
    // The file as it will be written: the settings given with their kept lines, else the
    // root's file as read.
    const std::optional<AutorunContent> content = edited ? edited
        : read                                           ? std::optional<AutorunContent>({read->settings, read->kept})
                                                         : std::nullopt;
    if (content) {
        for (const DiscFinding& f : checkAutorunContent(*content, autorunName.isEmpty() ? AutorunName : autorunName))
            findings.add(f.level, f.path, f.problem, f.remedy);
    }
    checkTargets(targets, rootFolder, walk, findings);
    if (content)
        checkShownFiles(content->settings, rootFolder, findings);
    decideWalkLevels(*store, ways);
    store->textsBefore = store->texts.size();

    if (result.totalBytes > CdrCapacity) {
        const QString dvd = result.totalBytes <= DvdrCapacity ? QStringLiteral("DVD-R（%1 バイト）には収まります。")
                                                              : QStringLiteral("DVD-R（%1 バイト）にも収まりません。");
        findings.add(FindingLevel::Notice, RootPath,
                     QStringLiteral("ファイルの大きさの合計 %1 バイトが、CD-R の容量 %2 バイトを超えています。")
                             .arg(sys::withDigitGroups(result.totalBytes), sys::withDigitGroups(CdrCapacity))
                         + dvd.arg(sys::withDigitGroups(DvdrCapacity)),
                     result.totalBytes <= DvdrCapacity ? QStringLiteral("ファイルを減らすか、DVD-R に焼いて下さい。")
                                                       : QStringLiteral("ファイルを減らして下さい。"));
    }
    return finish();
}
