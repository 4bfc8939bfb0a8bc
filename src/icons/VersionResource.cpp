#include "icons/VersionResource.h"

#include "icons/IconFile.h"
#include "icons/PeResourceTree.h"

#include <QFile>

#include <vector>

namespace icons {

namespace {

// A block: its length (2, children included), its value's length (2: bytes for binary values,
// UTF-16 units for text), its type (2: 1 text, 0 binary), its key (UTF-16LE, ending in a 0),
// padding to 4 bytes, the value, padding to 4 bytes, then its children, each on 4 bytes.
constexpr std::uint64_t BlockHeaderSize = 6;
// A version resource's length field is 16 bits: no more of it is ever read.
constexpr std::uint32_t MostResourceBytes = 0xFFFF;

constexpr std::uint64_t aligned(std::uint64_t offset) { return (offset + 3) & ~std::uint64_t(3); }

struct Block {
    QString key;
    std::uint64_t value = 0;       // where the value starts
    std::uint64_t valueLength = 0; // as the block gives it
    std::uint64_t children = 0;    // where the children start
    std::uint64_t end = 0;         // where the block ends
};

// UTF-16LE units from at up to a 0 or to end; nothing when no 0 comes before end and
// terminated is asked for.
std::optional<QString> textAt(ByteView bytes, std::uint64_t at, std::uint64_t end, std::uint64_t* after, bool terminated)
{
    QString text;
    for (; at + 2 <= end; at += 2) {
        const char16_t unit = bytes.u16(at);
        if (unit == 0) {
            if (after)
                *after = at + 2;
            return text;
        }
        text += QChar(unit);
    }
    if (terminated)
        return std::nullopt;
    if (after)
        *after = end;
    return text;
}

// The block at offset, which must lie before limit; nothing when it does not, or its key runs out
// of it.
std::optional<Block> blockAt(ByteView bytes, std::uint64_t offset, std::uint64_t limit)
{
    if (limit > bytes.size() || offset > limit || limit - offset < BlockHeaderSize)
        return std::nullopt;
    const std::uint64_t length = bytes.u16(offset);
    if (length < BlockHeaderSize || length > limit - offset)
        return std::nullopt;
    Block block;
    block.end = offset + length;
    block.valueLength = bytes.u16(offset + 2);
    const bool text = bytes.u16(offset + 4) == 1;
    std::uint64_t afterKey = 0;
    const std::optional<QString> key = textAt(bytes, offset + BlockHeaderSize, block.end, &afterKey, true);
    if (!key)
        return std::nullopt;
    block.key = *key;
    block.value = std::min(aligned(afterKey), block.end);
    // A binary value must lie in its block; a text's length is taken loosely, as some tools count
    // it in bytes, and its text ends at its 0 anyway.
    const std::uint64_t valueBytes = text ? block.valueLength * 2 : block.valueLength;
    if (!text && valueBytes > block.end - block.value)
        return std::nullopt;
    block.children = std::min(aligned(block.value + std::min(valueBytes, block.end - block.value)), block.end);
    return block;
}

// The children of a block; nothing when one of them does not lie in it. Each child is at least
// a header long, so the walk always moves on.
std::optional<std::vector<Block>> childrenOf(ByteView bytes, const Block& parent)
{
    std::vector<Block> children;
    std::uint64_t at = parent.children;
    while (at < parent.end && parent.end - at >= BlockHeaderSize) {
        const std::optional<Block> child = blockAt(bytes, at, parent.end);
        if (!child)
            return std::nullopt;
        children.push_back(*child);
        at = aligned(child->end);
    }
    return children;
}

const Block* childNamed(const std::vector<Block>& blocks, const QString& key)
{
    for (const Block& block : blocks) {
        if (block.key == key)
            return &block;
    }
    return nullptr;
}

// The string table's key ("041104b0": language and code page in hex) of the first translation
// the file lists; empty when it lists none.
QString firstTranslation(ByteView bytes, const std::vector<Block>& top)
{
    const Block* varInfo = childNamed(top, QStringLiteral("VarFileInfo"));
    if (!varInfo)
        return {};
    const std::vector<Block> vars = childrenOf(bytes, *varInfo).value_or(std::vector<Block>());
    const Block* translation = childNamed(vars, QStringLiteral("Translation"));
    if (!translation || translation->valueLength < 4 || !bytes.contains(translation->value, 4)
        || translation->value + 4 > translation->end)
        return {};
    return QStringLiteral("%1%2")
        .arg(bytes.u16(translation->value), 4, 16, QLatin1Char('0'))
        .arg(bytes.u16(translation->value + 2), 4, 16, QLatin1Char('0'));
}

} // namespace

VersionReading versionStringsOf(ByteView bytes)
{
    const VersionReading damaged{VersionState::Damaged, {}};
    const std::optional<Block> root = blockAt(bytes, 0, bytes.size());
    if (!root || root->key != QLatin1String("VS_VERSION_INFO"))
        return damaged;
    const std::optional<std::vector<Block>> top = childrenOf(bytes, *root);
    if (!top)
        return damaged;
    VersionReading reading{VersionState::Read, {}};
    const Block* stringInfo = childNamed(*top, QStringLiteral("StringFileInfo"));
    if (!stringInfo)
        return reading;
    const std::optional<std::vector<Block>> tables = childrenOf(bytes, *stringInfo);
    if (!tables)
        return damaged;
    if (tables->empty())
        return reading;
    const Block* table = &tables->front();
    const QString language = firstTranslation(bytes, *top);
    for (const Block& t : *tables) {
        if (!language.isEmpty() && t.key.compare(language, Qt::CaseInsensitive) == 0)
            table = &t;
    }
    const std::optional<std::vector<Block>> strings = childrenOf(bytes, *table);
    if (!strings)
        return damaged;
    const auto valueOf = [&](const QString& key) {
        const Block* s = childNamed(*strings, key);
        return s ? textAt(bytes, s->value, s->end, nullptr, false).value_or(QString()) : QString();
    };
    reading.strings.fileDescription = valueOf(QStringLiteral("FileDescription"));
    reading.strings.companyName = valueOf(QStringLiteral("CompanyName"));
    reading.strings.productName = valueOf(QStringLiteral("ProductName"));
    return reading;
}

VersionReading readVersionStrings(QIODevice& device)
{
    if (!isRandomAccess(device))
        return {};
    DeviceSource source(device);
    PeResourceTree tree;
    if (iconFileKind(source) != IconFileKind::Program || !tree.load(source))
        return {};
    const VersionReading damaged{VersionState::Damaged, {}};
    for (const PeResourceTree::Entry& type : tree.root()) {
        if (type.name != PeResourceTree::VersionType)
            continue;
        const std::optional<std::uint32_t> directory = PeResourceTree::directoryOf(type);
        const std::optional<std::vector<PeResourceTree::Entry>> names
            = directory ? tree.entriesOf(*directory) : std::nullopt;
        if (!names || names->empty())
            return damaged;
        const std::optional<PeResourceTree::Span> data = tree.dataUnder(names->front().target, *directory);
        if (!data)
            return damaged;
        std::vector<std::uint8_t> bytes;
        if (!tree.readPart(*data, 0, std::min(data->size, MostResourceBytes), bytes))
            return damaged;
        return versionStringsOf(ByteView(bytes));
    }
    return {};
}

VersionReading readVersionStrings(const QString& path)
{
    QFile file;
    if (!openRegularFile(path, file))
        return {};
    return readVersionStrings(file);
}

} // namespace icons
