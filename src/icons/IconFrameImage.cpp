/*
 * Turns the frames of an icon group into ARGB32 images. The group is opened once through
 * IconGroupFile, and each frame's bytes are checked by inspectFrame. Only a frame that passes is
 * decoded, by Qt's reader for a PNG or by decodeDibIcon for a bitmap. A frame that fails either
 * step keeps a null image and gets the text of its problem.
 */
#include "icons/IconFrameImage.h"

#include "icons/IconGroupFile.h"
#include "icons/IconImageData.h"
#include "icons/IconLimits.h"

#include <QFile>

namespace icons {

namespace {

DecodedFrame decodedFrame(const IconGroupFile& group, std::size_t i)
{
    const std::vector<std::uint8_t> bytes = group.frameBytes(i);
    DecodedFrame decoded;
    // A bitmap's rows are checked by decoding them; a PNG's chunks here, as the check does, since
    // a PNG reader may draw one that is cut short.
    decoded.info = inspectFrame(group.entries()[i], ByteView(bytes), isPng(ByteView(bytes)) ? FrameCheck::Whole : FrameCheck::Heads);
    if (decoded.info.problem == FrameProblem::None)
        decoded.image = decodeFrameBytes(ByteView(bytes));
    if (decoded.image.isNull()) {
        // inspectFrame found nothing wrong, yet decoding gave no image. The problem is named after
        // the frame's kind, so a null image never comes with an empty failure text.
        if (decoded.info.problem == FrameProblem::None)
            decoded.info.problem = decoded.info.isPng ? FrameProblem::BrokenPng : FrameProblem::BrokenBitmap;
        decoded.failure = frameProblemText(decoded.info.problem);
    }
    return decoded;
}

} // namespace

QImage decodeFrameBytes(ByteView bytes)
{
    if (isPng(bytes)) {
        const std::optional<PngSize> size = pngSize(bytes);
        // The size in the PNG's own header is bounded before Qt decodes it, so a zero or oversized
        // side never reaches QImage::fromData.
        if (!size || size->width == 0 || size->height == 0 || size->width > MaxImageSide || size->height > MaxImageSide)
            return {};
        const QImage image = QImage::fromData(bytes.data(), int(bytes.size()), "PNG");
        return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
    }
    const std::optional<Pixels> pixels = decodeDibIcon(bytes);
    if (!pixels)
        return {};
    QImage image(pixels->width, pixels->height, QImage::Format_ARGB32);
    // Copied a row at a time through scanLine, so the copy does not depend on the image's bytes
    // per line.
    for (int y = 0; y < pixels->height; ++y)
        std::copy_n(pixels->argb.data() + std::size_t(y) * pixels->width, pixels->width,
                    reinterpret_cast<QRgb*>(image.scanLine(y)));
    return image;
}

DecodedGroup decodeIconFrames(QIODevice& device, const IconGroupRef& which)
{
    IconGroupFile group;
    DecodedGroup decoded;
    decoded.state = group.open(device, which);
    for (std::size_t i = 0; i < group.entries().size(); ++i)
        decoded.frames.push_back(decodedFrame(group, i));
    return decoded;
}

DecodedGroup decodeIconFrames(const QString& path, const IconGroupRef& which)
{
    QFile file;
    if (!openRegularFile(path, file))
        return {};
    return decodeIconFrames(file, which);
}

DecodedFrame decodeIconFrame(const QString& path, const IconGroupRef& which, std::size_t frame)
{
    QFile file;
    IconGroupFile group;
    // A file that cannot be opened as a regular file reports NotIconFile, the same as a file that
    // is no icon file.
    const GroupState state = openRegularFile(path, file) ? group.open(file, which) : GroupState::NotIconFile;
    if (state != GroupState::Read)
        return {{}, {}, groupStateText(state)};
    if (frame >= group.entries().size())
        return {{}, {}, QStringLiteral("このアイコンのグループに、その番号の画像はありません。")};
    return decodedFrame(group, frame);
}

} // namespace icons
