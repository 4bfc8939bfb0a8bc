#include "model/DiscImage.h"

#include "model/TargetPaths.h"
#include "system/HostPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace {

constexpr qsizetype IsoLabelLimit = 32;
constexpr qsizetype JolietLabelLimit = 16;

bool isIsoLabelCharacter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'; }

// A target's path in the image: "Doc\Readme.txt" is "/Doc/Readme.txt"; a folder's ends
// without "\".
QString imagePathOf(QString target)
{
    while (target.endsWith(u'\\'))
        target.chop(1);
    return u'/' + target.replace(u'\\', u'/');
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
    arguments << QStringLiteral("-map") << root << QStringLiteral("/") << QStringLiteral("-commit");
    return arguments;
}

QList<sys::Xorriso::ImageEntry> expectedInImage(const QString& root, const QString& autorunName,
                                                const AutorunSettings& settings)
{
    QList<sys::Xorriso::ImageEntry> expected;
    const auto expect = [&](const QString& target) {
        if (target.isEmpty() || target == QLatin1String("\\"))
            return;
        const QFileInfo host(hostPathOfTarget(target, root));
        const sys::Xorriso::ImageEntry entry{imagePathOf(target), host.isDir(), host.isDir() ? 0 : host.size()};
        if (!expected.contains(entry))
            expected.append(entry);
    };
    expect(autorunName);
    if (settings.autoplayOn)
        expect(settings.autoplayTarget);
    if (settings.iconOn)
        expect(settings.iconFile);
    if (settings.shortcutsOn) {
        for (const ShortcutEntry& entry : settings.entries)
            expect(entry.target);
    }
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
