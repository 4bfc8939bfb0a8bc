/*
 * Turns what the icon and version readers report into findings, each with a Japanese problem and
 * remedy text. For an icon group, a state other than Read yields one error and stops. A readable
 * group is then checked frame by frame, then for missing sizes, then for colour depth. A program
 * gets a finding only when its version resource is damaged.
 */
#include "model/ShownFileCheck.h"

#include "icons/IconFrames.h"
#include "icons/VersionResource.h"

#include <algorithm>

namespace {

// The remedy shared by findings where the chosen group cannot be found.
const QString ChooseIconAgain = QStringLiteral("「アイコンを表示する」でアイコンを選び直して下さい。");

// "アイコン（インデックス 3）" or "アイコン（リソース ID 7、インデックス -7）".
QString groupName(const QString& index)
{
    // A leading minus marks a resource ID: "-7" shows ID 7 and index -7, and an empty index shows
    // as 0.
    if (index.startsWith(u'-'))
        return QStringLiteral("アイコン（リソース ID %1、インデックス %2）").arg(index.mid(1), index);
    return QStringLiteral("アイコン（インデックス %1）").arg(index.isEmpty() ? QStringLiteral("0") : index);
}

QString frameName(const icons::IconFrameInfo& f)
{
    // For example "32×32 32 ビット PNG", or with no suffix for a frame that is not PNG.
    return QStringLiteral("%1×%2 %3 ビット%4")
        .arg(f.width)
        .arg(f.height)
        .arg(f.bitCount)
        .arg(f.isPng ? QStringLiteral(" PNG") : QString());
}

bool holdsSize(const std::vector<icons::IconFrameInfo>& frames, int size)
{
    return std::any_of(frames.begin(), frames.end(), [size](const icons::IconFrameInfo& f) {
        // Only an exact square of that size counts; a 32×16 frame holds neither 32 nor 16.
        return f.width == size && f.height == size;
    });
}

// "16×16、32×32" of the sizes the frames lack.
QStringList sizesLacking(const std::vector<icons::IconFrameInfo>& frames, std::initializer_list<int> sizes)
{
    // Sizes are kept in the order given: frames of only 32×32 checked against {16, 32} give
    // ["16×16"].
    QStringList lacking;
    for (const int size : sizes) {
        if (!holdsSize(frames, size))
            lacking << QStringLiteral("%1×%1").arg(size);
    }
    return lacking;
}

} // namespace

QList<DiscFinding> checkIconGroup(const QString& hostPath, const QString& index, const QString& path)
{
    using icons::GroupState;
    const icons::IconGroupFrames group = icons::listIconFrames(hostPath, index, icons::FrameCheck::Whole);
    QList<DiscFinding> findings;
    const auto add = [&](FindingLevel level, const QString& problem, const QString& remedy) {
        findings.append({level, path, problem, remedy});
    };
    // Each failure state returns a single error at once, so the notices below are reached only for
    // a readable group.
    switch (group.state) {
    case GroupState::NotIconFile:
        add(FindingLevel::Error,
            QStringLiteral("アイコンのファイルが、プログラムでもアイコンファイルでもないか、読み込めません。Windows は"
                           "ドライブのアイコンを表示しません。"),
            QStringLiteral("アイコンファイル（.ico）か、アイコンを持つプログラムを選んで下さい。"));
        return findings;
    case GroupState::NoSuchGroup:
        add(FindingLevel::Error,
            QStringLiteral("%1がファイルにありません。Windows はドライブのアイコンを表示しません。")
                .arg(groupName(index)),
            ChooseIconAgain);
        return findings;
    case GroupState::Damaged:
        add(FindingLevel::Error,
            QStringLiteral("%1が壊れています（画像の一覧が読めません）。Windows はドライブのアイコンを表示しま"
                           "せん。")
                .arg(groupName(index)),
            QStringLiteral("アイコンを作り直すか、別のアイコンを選んで下さい。"));
        return findings;
    case GroupState::Read:
        break;
    }

    const std::vector<icons::IconFrameInfo>& frames = group.frames;
    // One notice for each frame whose problem is not None, so a group can yield several.
    for (const icons::IconFrameInfo& f : frames) {
        if (f.problem != icons::FrameProblem::None)
            add(FindingLevel::Notice,
                QStringLiteral("アイコンの %1 の画像が使えません。%2この大きさの表示では、アイコンが出ないか別の"
                               "画像から拡大・縮小されます。")
                    .arg(frameName(f), icons::frameProblemText(f.problem)),
                QStringLiteral("アイコンを作り直して下さい。"));
    }
    // Missing sizes are joined with "、" in the problem and with " と " in the remedy, one finding
    // per call.
    const auto lacks = [&](std::initializer_list<int> sizes, const QString& effect) {
        const QStringList lacking = sizesLacking(frames, sizes);
        if (!lacking.isEmpty())
            add(FindingLevel::Notice,
                QStringLiteral("アイコンに %1 の画像がありません。").arg(lacking.join(QStringLiteral("、"))) + effect,
                QStringLiteral("アイコンに %1 の画像を加えて下さい。").arg(lacking.join(QStringLiteral(" と "))));
    };
    lacks({16, 32}, QStringLiteral("Explorer は大きい画像を縮小して表示するため、細かいところがつぶれます。"));
    lacks({48, 256}, QStringLiteral("Explorer の大きい表示（並べて表示、大アイコン、特大アイコン）では、小さい画像を"
                                    "拡大するのでぼやけます。"));
    // A bitCount of 0 fails the test, so a single frame of unknown depth prevents this notice.
    const bool sixteenColours = std::all_of(frames.begin(), frames.end(), [](const icons::IconFrameInfo& f) {
        return f.bitCount > 0 && f.bitCount <= 4;
    });
    if (sixteenColours)
        add(FindingLevel::Notice, QStringLiteral("アイコンの画像がすべて 16 色以下です。今の Windows では見劣りします。"),
            QStringLiteral("32 ビット（フルカラーと透明度）の画像をアイコンに加えて下さい。"));
    return findings;
}

QList<DiscFinding> checkProgramVersion(const QString& hostPath, const QString& path)
{
    // Only the Damaged state yields a finding; any other state yields none.
    if (icons::readVersionStrings(hostPath).state != icons::VersionState::Damaged)
        return {};
    return {{FindingLevel::Notice, path,
             QStringLiteral("プログラムのバージョン情報が壊れていて読めません。自動再生のダイアログに、プログラムの"
                            "説明と発行元が表示されません。"),
             QStringLiteral("プログラムを作り直して、バージョン情報（説明・会社名・製品名）を正しく入れて下さい。")}};
}
