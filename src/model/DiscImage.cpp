/*
 * Turns a typed volume label into what the ISO 9660 and Joliet trees hold, proposes a label and an
 * image file from the root folder's name, judges an image path on the host, builds xorriso's
 * argument lists, and reads a finished image or disc back against its own Autorun.inf. The
 * functions share no state. imageArguments wraps treeArguments between the output and -commit, so
 * an image run maps the root exactly as treeArguments does.
 */
#include "model/DiscImage.h"

#include "model/AutorunReader.h"
#include "model/AutorunText.h"
#include "model/TargetOnDisc.h"
#include "model/TargetPaths.h"
#include "system/JolietImage.h"
#include "system/PathOnHost.h"
#include "system/Xorriso.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

constexpr qsizetype IsoLabelLimit = 32;
constexpr qsizetype JolietLabelLimit = 16;

bool isIsoLabelCharacter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'; }

QString shown(const QByteArray& path) { return QFile::decodeName(path); }

} // namespace

VolumeLabel volumeLabelFor(const QString& typed)
{
    VolumeLabel label;
    // The label is built even when a refusal follows, cut to 32 characters first: "my disc-1"
    // becomes "MY_DISC_1", the space and "-" each turning into "_".
    for (const QChar c : typed.toUpper().left(IsoLabelLimit))
        label.iso9660 += isIsoLabelCharacter(c) ? c : QChar(u'_');
    // Joliet takes a prefix of the already cleaned ISO 9660 label, so both hold the same
    // characters: a 20-character label gives Joliet its first 16.
    label.joliet = label.iso9660.left(JolietLabelLimit);
    const bool ascii = std::all_of(typed.cbegin(), typed.cend(),
                                   [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; });
    // Refusals are tried in this order and only the first is kept; the length tested is that of
    // the typed text, not of the upper-cased one.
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
    // A refused name, such as an empty one or one in Japanese, falls back to "CDROM"; otherwise a
    // folder "Photos 2" proposes "PHOTOS_2".
    return label.refusal.isEmpty() ? label.iso9660 : QStringLiteral("CDROM");
}

QString proposedImagePath(const QString& rootFolder)
{
    const QFileInfo root(rootFolder);
    // absolutePath is the folder holding the root, so "/home/u/Photos" proposes
    // "/home/u/Photos.iso"; an empty file name falls back to "cdrom".
    const QString name = root.fileName().isEmpty() ? QStringLiteral("cdrom") : root.fileName();
    return QDir(root.absolutePath()).filePath(name + QStringLiteral(".iso"));
}

ImagePlace imagePlaceFor(const QByteArray& imagePath, const QByteArray& rootFolder)
{
    using sys::PathOnHost::Entry;
    const auto refused = [](const QString& why) { return ImagePlace{ImagePlace::Verdict::Refused, why}; };
    if (imagePath.trimmed().isEmpty())
        return refused(QStringLiteral("イメージファイルを指定して下さい。"));
    const QByteArray image = sys::PathOnHost::absolute(imagePath);
    const QByteArray folder = sys::PathOnHost::folderOf(image);
    const QByteArray realFolder = sys::PathOnHost::canonical(folder);
    if (realFolder.isEmpty() || sys::PathOnHost::entryAt(realFolder) != Entry::Folder)
        return refused(QStringLiteral("イメージを置くフォルダ「%1」がありません。").arg(shown(folder)));
    const QByteArray realRoot = sys::PathOnHost::canonical(rootFolder);
    // A "/" is added before the prefix test so that "/a/bc" is not taken as inside "/a/b"; a root
    // already ending in "/", as "/" does, is used as it is. Where the root cannot be resolved,
    // this test is skipped.
    if (!realRoot.isEmpty()
        && (realFolder == realRoot || realFolder.startsWith(realRoot.endsWith('/') ? realRoot : realRoot + '/')))
        return refused(QStringLiteral(
            "イメージファイルはルートフォルダの外に置いて下さい。中に置くと、イメージが自分自身を含んでしまいます。"));
    switch (sys::PathOnHost::entryAt(image)) {
    case Entry::Folder:
        return refused(QStringLiteral("「%1」はフォルダです。").arg(shown(image)));
    case Entry::Other:
        return refused(
            QStringLiteral("「%1」はパイプや装置などの特別なファイルです。ディスクイメージは普通のファイルに作ります。")
                .arg(shown(image)));
    // A file, or a link that leads nowhere, is Taken and nothing at all is Free; both still need
    // write permission in the folder, and without it they break out to the refusal after the
    // switch.
    case Entry::File:
    case Entry::DanglingLink:
        if (!sys::PathOnHost::mayWriteIn(realFolder))
            break;
        return {ImagePlace::Verdict::Taken, {}};
    case Entry::None:
        if (!sys::PathOnHost::mayWriteIn(realFolder))
            break;
        return {ImagePlace::Verdict::Free, {}};
    }
    return refused(QStringLiteral("イメージを置くフォルダ「%1」に書き込む権限がありません。").arg(shown(folder)));
}

QStringList treeArguments(int rootDescriptor, const VolumeLabel& label, bool longJolietNames)
{
    // The root is reached through its descriptor: what xorriso reads is the folder opened at
    // the start, whatever its path leads to by now. "param" follows the root's "/dev/fd/N"
    // link alone, and "mount" lets xorriso go on from there, where the folder is on another
    // file system than that link; links inside are not followed.
    QStringList arguments{
        QStringLiteral("-volid"),     label.iso9660,        QStringLiteral("-joliet"), QStringLiteral("on"),
        QStringLiteral("-rockridge"), QStringLiteral("on"), QStringLiteral("-follow"), QStringLiteral("param:mount")};
    if (longJolietNames)
        arguments << QStringLiteral("-compliance") << QStringLiteral("joliet_long_names");
    // The descriptor's path becomes the image's root "/". xorriso runs its commands in the order
    // given, so the -find below must follow -map to see the mapped tree.
    arguments << QStringLiteral("-map") << sys::Xorriso::descriptorPath(rootDescriptor) << QStringLiteral("/");
    // A Joliet tree holds no link and no special file, and xorriso's warning about each would
    // fail the image: they are left out, as the check tells.
    arguments
        << QStringLiteral("-find / -type l -or -type p -or -type b -or -type c -or -type s -exec rm --").split(u' ');
    return arguments;
}

// The warning settings come first, so they hold for everything after them: "-return_with WARNING
// 32" makes a warning end xorriso with 32, and "-commit" comes last, after the tree is mapped.
QStringList imageArguments(int rootDescriptor, int imageDescriptor, const VolumeLabel& label, bool longJolietNames)
{
    // The image's file has no name yet: it is reached through its descriptor too.
    return QStringList{QStringLiteral("-abort_on"),
                       QStringLiteral("WARNING"),
                       QStringLiteral("-return_with"),
                       QStringLiteral("WARNING"),
                       QStringLiteral("32"),
                       QStringLiteral("-outdev"),
                       QStringLiteral("stdio:") + sys::Xorriso::descriptorPath(imageDescriptor)}
    + treeArguments(rootDescriptor, label, longJolietNames) + QStringList{QStringLiteral("-commit")};
}

ImageVerification verifyImage(const sys::JolietImage& image, ReadBackFrom from)
{
    // The messages name what was read: the image file, or the disc burnt.
    const QString where = from == ReadBackFrom::Image ? QStringLiteral("イメージ") : QStringLiteral("ディスク");
    ImageVerification verification;
    QStringList spelled;
    const std::optional<sys::JolietEntry> autorun = image.find({QStringLiteral("Autorun.inf")}, &spelled);
    // A folder named Autorun.inf counts as none; returning here leaves autorunFound false and no
    // target checked.
    if (!autorun || autorun->isFolder) {
        verification.unverified << QStringLiteral("%1に Autorun.inf がありません。").arg(where);
        return verification;
    }
    verification.autorunFound = true;
    const std::optional<QByteArray> bytes = image.read(*autorun, AutorunReadLimit);
    if (!bytes) {
        verification.unverified << QStringLiteral("%1の Autorun.inf を読めません。").arg(where);
        return verification;
    }
    verification.autorunBytes = *bytes;
    QString refusal;
    // No root: the targets are looked for in the image, not on the host.
    const std::optional<ReadAutorun> read = readAutorun(*bytes, QString(), refusal);
    if (!read) {
        verification.unverified << refusal;
        return verification;
    }
    QStringList targets;
    for (const WrittenTarget& written : writtenTargets(read->settings))
        targets << written.target;
    for (const UnusableTarget& unusable : read->unusableTargets)
        targets << unusable.target;

    QSet<QString> seen;
    for (const QString& target : targets) {
        const std::optional<QStringList> names = namesOfTarget(target);
        const bool nameNotOnWindows = names && std::any_of(names->cbegin(), names->cend(), [](const QString& name) {
                                          return nameProblemOf(name) != NameProblem::None;
                                      });
        // A target whose names cannot be had, that holds a name Windows cannot open, or that
        // starts with two backslashes is not looked for; only a name problem gives the
        // NameNotOnWindows reason, every other case AboveRoot.
        if (!names || nameNotOnWindows || target.startsWith(QLatin1String("\\\\"))) {
            const QString problem = QStringLiteral("「%1」は%2。")
                                        .arg(target,
                                             reasonTargetIsUnusable(nameNotOnWindows ? TargetStatus::NameNotOnWindows
                                                                                     : TargetStatus::AboveRoot));
            if (!verification.unverified.contains(problem))
                verification.unverified << problem;
            continue;
        }
        if (names->isEmpty())
            continue; // the root itself
        // The case-folded path is the key, as Windows compares names on a disc: targets
        // "Setup.exe" and "SETUP.EXE" fold to one key and are checked once.
        const QString path = u'/' + names->join(u'/');
        if (seen.contains(path.toCaseFolded()))
            continue;
        seen.insert(path.toCaseFolded());
        const std::optional<sys::JolietEntry> entry = image.find(*names);
        // A target ending in "\" must be a folder in the image; one without it is counted whatever
        // kind it is found as.
        if (!entry)
            verification.unverified << QStringLiteral("%1 が%2にありません。").arg(path, where);
        else if (target.endsWith(u'\\') && !entry->isFolder)
            verification.unverified << QStringLiteral("%1 が%2では別の種類になっています。").arg(path, where);
        else
            ++verification.targetsVerified;
    }
    return verification;
}
