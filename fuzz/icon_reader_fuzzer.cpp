// libFuzzer harness for the icon reader: any bytes, as a program file or an icon file, must give
// a count and images without a crash, a sanitizer report or a broken promise of the interface.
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
    return 0;
}
