// libFuzzer harness for the version resource reader: any bytes, as a program file and as a
// version resource alone, must be read without a crash, a hang, a sanitizer report or a read
// outside them.
#include "icons/VersionResource.h"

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
    const VersionReading program = readVersionStrings(buffer);
    require(program.state == VersionState::Read || program.strings == VersionStrings());

    const VersionReading resource = versionStringsOf(ByteView(data, size));
    require(resource.state != VersionState::None);
    require(resource.state == VersionState::Read || resource.strings == VersionStrings());
    // No string is longer than the bytes it came from.
    for (const QString* s :
         {&resource.strings.fileDescription, &resource.strings.companyName, &resource.strings.productName})
        require(std::size_t(s->size()) * 2 <= size);
    return 0;
}
