/*
 * Builds, for each requested size, the picture of a drive icon as Windows would pick and scale it.
 * A missing icon, a reason already known, an unreadable group or an empty group gives one blank
 * picture per size, each carrying that reason. Otherwise each size asks frameWindowsTakes for a
 * frame and describes it with frameWords. That frame is decoded only once: decodes are kept by
 * frame index, so sizes that share a frame share one decode.
 */
#include "windows/DriveIcons.h"

#include "icons/IconFrameImage.h"
#include "icons/IconFrames.h"

#include <QHash>

namespace {

QString frameSize(const icons::IconFrameInfo& f) { return QStringLiteral("%1×%2").arg(f.width).arg(f.height); }

// Which frame Windows took for size, in words.
QString frameWords(const icons::IconFrameInfo& f, icons::FrameScaling scaling, int size)
{
    // Exact names the frame's dimensions, its bit count when it is positive, and PNG; the scaled
    // cases name the missing size and the frame that was used instead.
    switch (scaling) {
    case icons::FrameScaling::Exact: {
        QString words = frameSize(f);
        if (f.bitCount > 0)
            words += QStringLiteral(" %1 ビット").arg(f.bitCount);
        return f.isPng ? words + QStringLiteral(" PNG") : words;
    }
    case icons::FrameScaling::ScaledDown:
        return QStringLiteral("%1 なし: %2 を縮小").arg(size).arg(frameSize(f));
    case icons::FrameScaling::ScaledUp:
        return QStringLiteral("%1 なし: %2 を拡大").arg(size).arg(frameSize(f));
    }
    return {};
}

} // namespace

QList<DriveIconPicture> driveIconPictures(const std::optional<DriveIcon>& icon, const QList<int>& sizes)
{
    QList<DriveIconPicture> pictures;
    // Gives one blank picture per requested size, in the order of sizes, each with the same
    // reason; an empty sizes gives an empty list.
    const auto allBlank = [&](const QString& why) {
        for (const int size : sizes)
            pictures.append({size, {}, {}, why});
        return pictures;
    };
    if (!icon)
        return allBlank(QStringLiteral("icon= がないため、Windows の標準のドライブのアイコンになります。"));
    if (!icon->whyNone.isEmpty())
        return allBlank(icon->whyNone);

    const icons::IconGroupFrames group = icons::listIconFrames(icon->hostPath, icon->group);
    if (group.state != icons::GroupState::Read)
        return allBlank(icons::groupStateText(group.state));
    if (group.frames.empty())
        return allBlank(QStringLiteral("アイコンのグループに画像がありません。"));

    QHash<std::size_t, icons::DecodedFrame> decoded;
    for (const int size : sizes) {
        const icons::FrameChoice choice = *icons::frameWindowsTakes(group.frames, size);
        const icons::IconFrameInfo& info = group.frames[choice.frame];
        DriveIconPicture picture{size, {}, frameWords(info, choice.scaling, size), {}};
        if (!decoded.contains(choice.frame))
            decoded.insert(choice.frame, icons::decodeIconFrame(icon->hostPath, icon->group, choice.frame));
        const icons::DecodedFrame& frame = decoded[choice.frame];
        // A frame that failed to decode leaves the image null with its failure. An exact frame is
        // used as decoded, and any other is stretched to size×size, so a 48×48 frame drawn at 256
        // fills 256×256.
        if (frame.image.isNull())
            picture.whyNot = frame.failure;
        else if (choice.scaling == icons::FrameScaling::Exact)
            picture.image = frame.image;
        else
            picture.image = frame.image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        pictures.append(picture);
    }
    return pictures;
}
