#include "model/DiscImage.h"

#include "model/AutorunReader.h"
#include "model/AutorunText.h"
#include "model/TargetOnDisc.h"
#include "model/TargetPaths.h"
#include "system/HostPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>

namespace {

constexpr qsizetype IsoLabelLimit = 32;
constexpr qsizetype JolietLabelLimit = 16;

bool isIsoLabelCharacter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'; }

// A target's path in the image: "Doc\Readme.txt" is "/Doc/Readme.txt", a folder's without
// the trailing "\"; nothing for the root itself or a target above it.
std::optional<QString> imagePathOf(const QString& target)
{
    const std::optional<QStringList> names = namesOfTarget(target);
    if (!names || names->isEmpty())
        return std::nullopt;
    return u'/' + names->join(u'/');
}

// The settings the root's Autorun.inf holds, and its name; nothing when it holds none or it
// cannot be read.
std::optional<AutorunSettings> settingsOnDisc(const QString& root, QString& name)
{
    name = autorunFileNameIn(root);
    if (name.isEmpty())
        return std::nullopt;
    const AutorunFile onDisc = readAutorunFile(root, name);
    return onDisc.read ? std::optional(onDisc.read->settings) : std::nullopt;
}

} // namespace

VolumeLabel volumeLabelFor(const QString& typed)
{
    VolumeLabel label;
    for (const QChar c : typed.toUpper().left(IsoLabelLimit))
        label.iso9660 += isIsoLabelCharacter(c) ? c : QChar(u'_');
    label.joliet = label.iso9660.left(JolietLabelLimit);
    const bool ascii = std::all_of(typed.cbegin(), typed.cend(),
                                   [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; });
    if (typed.trimmed().isEmpty())
        label.refusal = QStringLiteral("ボリュームラベルを入力して下さい。");
    else if (typed.size() > IsoLabelLimit)
        label.refusal = QStringLiteral("ボリュームラベルは 32 文字までです。");
    else if (!ascii)
        label.refusal = QStringLiteral(
            "ボリュームラベルには英字・数字・「_」を使って下さい（ISO 9660 の決まりです）。");
    return label;
}

QString proposedLabel(const QString& rootFolder)
{
    const QString name = QFileInfo(rootFolder).fileName();
    const VolumeLabel label = volumeLabelFor(name);
    return label.refusal.isEmpty() ? label.iso9660 : QStringLiteral("CDROM");
}

QString proposedImagePath(const QString& rootFolder)
{
    const QFileInfo root(rootFolder);
    const QString name = root.fileName().isEmpty() ? QStringLiteral("cdrom") : root.fileName();
    return QDir(root.absolutePath()).filePath(name + QStringLiteral(".iso"));
}

QString imagePathRefusal(const QString& imagePath, const QString& rootFolder)
{
    const QString image = QFileInfo(imagePath).absoluteFilePath();
    const QString folder = QFileInfo(QFileInfo(image).absolutePath()).canonicalFilePath();
    const QString root = QFileInfo(rootFolder).canonicalFilePath();
    if (folder.isEmpty())
        return QStringLiteral("イメージを置くフォルダ「%1」がありません。").arg(QFileInfo(image).absolutePath());
    if (!root.isEmpty() && sys::HostPaths::isWithin(folder, root))
        return QStringLiteral(
            "イメージファイルはルートフォルダの外に置いて下さい。中に置くと、イメージが自分自身を含んでしまいます。");
    return {};
}

QStringList imageArguments(const QString& root, const QString& image, const VolumeLabel& label, bool longJolietNames)
{
    QStringList arguments{QStringLiteral("-abort_on"),
                          QStringLiteral("WARNING"),
                          QStringLiteral("-return_with"),
                          QStringLiteral("WARNING"),
                          QStringLiteral("32"),
                          QStringLiteral("-outdev"),
                          image,
                          QStringLiteral("-volid"),
                          label.iso9660,
                          QStringLiteral("-joliet"),
                          QStringLiteral("on"),
                          QStringLiteral("-rockridge"),
                          QStringLiteral("on")};
    if (longJolietNames)
        arguments << QStringLiteral("-compliance") << QStringLiteral("joliet_long_names");
    arguments << QStringLiteral("-map") << root << QStringLiteral("/");
    // A Joliet tree holds no link and no special file, and xorriso's warning about each would
    // fail the image: they are left out, as the check tells.
    arguments << QStringLiteral("-find / -type l -or -type p -or -type b -or -type c -or -type s -exec rm --")
                     .split(u' ')
              << QStringLiteral("-commit");
    return arguments;
}

QList<sys::Xorriso::ImageEntry> expectedInImage(const QString& root, const QString& autorunName,
                                                const AutorunSettings& settings)
{
    QList<sys::Xorriso::ImageEntry> expected;
    const auto expect = [&](const QString& target) {
        const std::optional<QString> path = imagePathOf(target);
        if (!path)
            return;
        const QFileInfo host(hostPathOfTarget(target, root));
        const sys::Xorriso::ImageEntry entry{*path, host.isDir(), host.isDir() ? 0 : host.size()};
        if (!expected.contains(entry))
            expected.append(entry);
    };
    expect(autorunName);
    for (const WrittenTarget& written : writtenTargets(settings))
        expect(written.target);
    return expected;
}

QStringList unverified(const QList<sys::Xorriso::ImageEntry>& expected, const QList<sys::Xorriso::ImageEntry>& found)
{
    QHash<QString, sys::Xorriso::ImageEntry> byPath;
    for (const sys::Xorriso::ImageEntry& entry : found)
        byPath.insert(entry.path, entry);
    QStringList problems;
    for (const sys::Xorriso::ImageEntry& entry : expected) {
        const auto it = byPath.constFind(entry.path);
        if (it == byPath.cend())
            problems << QStringLiteral("%1 がイメージにありません。").arg(entry.path);
        else if (it->isFolder != entry.isFolder)
            problems << QStringLiteral("%1 がイメージでは別の種類になっています。").arg(entry.path);
        else if (!entry.isFolder && it->size != entry.size)
            problems << QStringLiteral("%1 の大きさがイメージでは %2 バイトです（元は %3 バイト）。")
                            .arg(entry.path)
                            .arg(it->size)
                            .arg(entry.size);
    }
    return problems;
}

ImageOutcome makeVerifiedImage(const ImageRequest& request, const std::function<void(double percent)>& progress,
                               const std::function<bool()>& cancelled)
{
    ImageOutcome outcome;
    const QFileInfo image(request.image);
    QTemporaryFile partial(image.dir().filePath(QStringLiteral(".%1.XXXXXX.part").arg(image.fileName())));
    if (!partial.open()) {
        outcome.message = QStringLiteral("「%1」を作れません。%2").arg(request.image, partial.errorString());
        return outcome;
    }
    // Readable by all, as a file made the usual way; a temporary file is the owner's alone.
    partial.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                           | QFileDevice::ReadOther);
    partial.close(); // empty: xorriso writes a new image into it rather than a session onto one

    const sys::Xorriso::Outcome made = sys::Xorriso::run(
        imageArguments(request.root, partial.fileName(), request.label, request.longJolietNames), progress, cancelled);
    if (made.cancelled) {
        outcome.status = ImageOutcome::Status::Cancelled;
        return outcome;
    }
    // xorriso goes on reading the files it has open when the root goes away, and would leave
    // an image of a folder that is no longer there.
    if (!QFileInfo(request.root).isDir()) {
        outcome.message =
            QStringLiteral("作成中にルートフォルダ「%1」が見つからなくなりました。イメージは作りませんでした。")
                .arg(request.root);
        return outcome;
    }
    if (!made.succeeded) {
        outcome.message = QStringLiteral("イメージを作れませんでした。\n%1%2")
                              .arg(made.outOfSpace ? QStringLiteral("イメージを置く場所の空きが足りません。\n")
                                                   : QString(),
                                   made.message);
        return outcome;
    }
    QString autorunName;
    const std::optional<AutorunSettings> settings = settingsOnDisc(request.root, autorunName);
    if (!settings)
        outcome.unverified << QStringLiteral("ルートフォルダに読める Autorun.inf がありません。");
    const QList<sys::Xorriso::ImageEntry> expected = settings ? expectedInImage(request.root, autorunName, *settings)
                                                              : QList<sys::Xorriso::ImageEntry>{};
    QStringList paths;
    for (const sys::Xorriso::ImageEntry& entry : expected)
        paths << entry.path;
    if (paths.isEmpty())
        paths << QStringLiteral("/"); // the image is read back all the same
    QString message;
    const std::optional<QList<sys::Xorriso::ImageEntry>> found =
        sys::Xorriso::jolietEntries(partial.fileName(), paths, message);
    if (!found) {
        outcome.message = QStringLiteral("できたイメージを読めませんでした。\n%1").arg(message);
        return outcome;
    }
    // rename() replaces a file of that name in one step; QFile::rename would refuse it.
    if (std::rename(QFile::encodeName(partial.fileName()).constData(), QFile::encodeName(request.image).constData())
        != 0) {
        outcome.message = QStringLiteral("「%1」に名前を付けられませんでした。").arg(request.image);
        return outcome;
    }
    partial.setAutoRemove(false);
    outcome.size = QFileInfo(request.image).size();
    outcome.unverified += unverified(expected, *found);
    outcome.targetsVerified = int(expected.size()) - 1;
    outcome.status = outcome.unverified.isEmpty() ? ImageOutcome::Status::Verified : ImageOutcome::Status::NotVerified;
    return outcome;
}
