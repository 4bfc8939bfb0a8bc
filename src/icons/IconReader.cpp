/*
 * Answers how many icon groups a file has and what a group's image looks like. Path overloads open
 * a regular file and hand it to the device overloads. Those check random access and identify the
 * file by content. For images they open one group, rank its entries toward StandardIconSize, and
 * return the first of the few best that decodes, at the standard size.
 */
#include "icons/IconReader.h"

#include "icons/IcoDirectory.h"
#include "icons/IconFile.h"
#include "icons/IconFrameImage.h"
#include "icons/IconGroupFile.h"
#include "icons/PeIconGroups.h"

#include <QFile>

namespace icons::IconReader {

namespace {

using namespace icons;

// A candidate that fails to decode gives way to the next best, but only a few are tried, so
// that a group listing thousands of broken images costs little.
constexpr std::size_t MostCandidates = 4;

QImage atStandardSize(const QImage& image)
{
    // A frame that failed to decode stays null, which lets the caller move on to the next
    // candidate.
    if (image.isNull())
        return {};
    // Converting before and after scaling gives every returned image ARGB32, whatever format the
    // decoder produced.
    QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    if (argb.width() == StandardIconSize && argb.height() == StandardIconSize)
        return argb;
    return argb.scaled(StandardIconSize, StandardIconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

} // namespace

int iconCount(QIODevice& device)
{
    if (!isRandomAccess(device))
        return 0;
    DeviceSource source(device);
    switch (iconFileKind(source)) {
    case IconFileKind::Program: {
        PeIconGroups program;
        // A program that fails to load counts as having no icons.
        return program.load(source) ? program.groupCount() : 0;
    }
    case IconFileKind::IconFile:
        // An icon file counts as one group when its directory reads.
        return readIcoDirectory(source) ? 1 : 0;
    case IconFileKind::None:
        break;
    }
    return 0;
}

// The first of the best few entries that decodes, at the standard size.
QImage iconImage(QIODevice& device, const IconGroupRef& which)
{
    IconGroupFile group;
    if (group.open(device, which) != GroupState::Read)
        return {};
    const std::vector<std::size_t> order = preferenceOrder(group.entries(), StandardIconSize);
    // The cap counts the candidates tried: a group of ten entries is tried at most four times.
    for (std::size_t i = 0; i < order.size() && i < MostCandidates; ++i) {
        const QImage image = atStandardSize(decodeFrameBytes(ByteView(group.frameBytes(order[i]))));
        if (!image.isNull())
            return image;
    }
    return {};
}

QImage iconImage(QIODevice& device, int index)
{
    // Rejected before the cast, which would turn -1 into a huge position.
    if (index < 0)
        return {};
    return iconImage(device, IconGroupRef::position(std::uint32_t(index)));
}

int iconCount(const QString& path)
{
    QFile file;
    if (!openRegularFile(path, file))
        return 0;
    return iconCount(file);
}

QImage iconImage(const QString& path, const IconGroupRef& which)
{
    QFile file;
    if (!openRegularFile(path, file))
        return {};
    return iconImage(file, which);
}

QImage iconImage(const QString& path, int index)
{
    if (index < 0)
        return {};
    return iconImage(path, IconGroupRef::position(std::uint32_t(index)));
}

} // namespace icons::IconReader
