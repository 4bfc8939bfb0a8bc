// libFuzzer harness for the icon reader: any bytes, as a program file or an icon file, must give
// a count, images and frame lists without a crash, a sanitizer report or a broken promise of the
// interface.
#include "icons/IconFrameImage.h"
#include "icons/IconFrames.h"
#include "icons/IconReader.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// The frames of one group, listed by their heads and to their ends, and decoded: the three
// agree on the group and its frames, and a frame without a picture says why.
void checkGroup(QBuffer& buffer, const icons::IconGroupRef& which)
{
    using namespace icons;
    const IconGroupFrames heads = listIconFrames(buffer, which, FrameCheck::Heads);
    const IconGroupFrames whole = listIconFrames(buffer, which, FrameCheck::Whole);
    const DecodedGroup decoded = decodeIconFrames(buffer, which);
    require(heads.state == whole.state && heads.state == decoded.state);
    require(heads.frames.size() == whole.frames.size() && heads.frames.size() == decoded.frames.size());
    require(heads.state == GroupState::Read || heads.frames.empty());
    for (std::size_t i = 0; i < heads.frames.size(); ++i) {
        const IconFrameInfo& f = heads.frames[i];
        require(f.width >= 1 && f.width <= 256 && f.height >= 1 && f.height <= 256);
        // A frame whose head is sound may still be broken further on, never the other way round.
        require(f.problem == FrameProblem::None || whole.frames[i].problem == f.problem);
        const DecodedFrame& d = decoded.frames[i];
        require(d.image.isNull() != d.failure.isEmpty());
        require(d.image.isNull() || (d.image.width() == f.width && d.image.height() == f.height));
    }
    for (const int size : {16, 32, 48, 96, 256}) {
        const std::optional<FrameChoice> choice = frameWindowsTakes(heads.frames, size);
        require(choice.has_value() == !heads.frames.empty());
        require(!choice || choice->frame < heads.frames.size());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace icons;
    QBuffer buffer;
    buffer.setData(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!buffer.open(QIODevice::ReadOnly))
        return 0;

    const int count = IconReader::iconCount(buffer);
    require(count >= 0);
    for (const int index : {0, 1, count - 1, count}) {
        const QImage image = IconReader::iconImage(buffer, index);
        if (image.isNull())
            continue;
        require(index >= 0 && index < count);
        require(image.size() == QSize(IconReader::StandardIconSize, IconReader::StandardIconSize));
        require(image.format() == QImage::Format_ARGB32);
    }
    for (const std::uint32_t position : {0u, std::uint32_t(count)})
        checkGroup(buffer, IconGroupRef::position(position));
    for (const std::uint32_t id : {1u, 2u, 7u})
        checkGroup(buffer, IconGroupRef::identifier(id));
    return 0;
}
