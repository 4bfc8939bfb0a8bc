/*
 * Checks each frame of an icon group against the entry that lists it, lists a group's frames with
 * that check, and picks the frame Windows would draw at a given size. inspectFrame tells a PNG
 * from a bitmap, fills in a missing colour depth, and compares the picture's own size with the
 * listed one. For FrameCheck::Whole it also walks a PNG's chunks with their CRCs, or decodes a
 * bitmap in full. The listing functions open the file, read the group once, and give inspectFrame
 * either the whole frame or its first FrameHeadLength bytes.
 */
#include "icons/IconFrames.h"

#include "icons/IconImageData.h"
#include "icons/IconLimits.h"

#include <QFile>

#include <array>
#include <tuple>

namespace icons {

namespace {

// The bitmap header's fields this needs: its size (4), width (4), the height of the colour rows
// and the mask together (4), planes (2), bits a pixel (2).
constexpr std::uint32_t InfoHeaderSize = 40;

// PNG: the signature (8), then chunks of length (4, big-endian), type (4), data and a CRC-32 (4)
// over type and data. The header chunk (13 bytes) comes first: width, height, bit depth, colour
// type, ...; the end chunk last.
constexpr std::uint64_t PngSignatureSize = 8;
constexpr std::uint32_t HeaderChunkLength = 13;

std::uint32_t chunkType(ByteView bytes, std::uint64_t at) { return bytes.u32be(at); }
// Packs a four-letter chunk name in the same big-endian order in which chunkType reads it, so a
// tag compares directly with a type read from the file.
constexpr std::uint32_t tag(const char (&name)[5])
{
    return std::uint32_t(std::uint8_t(name[0])) << 24 | std::uint32_t(std::uint8_t(name[1])) << 16
        | std::uint32_t(std::uint8_t(name[2])) << 8 | std::uint8_t(name[3]);
}

std::uint32_t crc32(ByteView bytes)
{
    // The 256-entry lookup table is built once, on the first call. Each byte then updates the
    // running value with one lookup, and the value starts and ends XORed with all ones.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        c = table[(c ^ bytes.data()[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// The chunks from the header to the end chunk, each lying in bytes with a CRC that agrees, and
// picture data among them.
bool pngChunksWhole(ByteView bytes)
{
    std::uint64_t at = PngSignatureSize;
    bool first = true;
    bool data = false;
    while (bytes.contains(at, 8)) {
        const std::uint64_t length = bytes.u32be(at);
        const std::uint32_t type = chunkType(bytes, at + 4);
        // length is held in 64 bits, so length + 4 cannot wrap. The CRC covers the type and the
        // data, the length + 4 bytes that end where the CRC field begins.
        if (!bytes.contains(at + 8, length + 4)
            || crc32(bytes.part(at + 4, length + 4)) != bytes.u32be(at + 8 + length))
            return false;
        // The first chunk must be the header and exactly 13 bytes long, and no later chunk may be
        // another header.
        if (first != (type == tag("IHDR")) || (first && length != HeaderChunkLength))
            return false;
        data = data || type == tag("IDAT");
        if (type == tag("IEND"))
            return data;
        first = false;
        // Example: the header chunk at 8 with length 13 puts the next chunk at 8 + 12 + 13 = 33.
        at += 12 + length;
    }
    return false;
}

// Bits a pixel of a PNG by its header's bit depth and colour type.
int pngBitCount(ByteView bytes)
{
    // Offsets 24 and 25 lie in the header chunk: 8 signature bytes, 4 of length, 4 of type, then 4
    // each of width and height. Example: depth 8 with colour type 6 gives 32, and an unknown
    // colour type gives 0.
    const int depth = bytes.u8(24);
    switch (bytes.u8(25)) {
    case 0: // grey
    case 3: // palette
        return depth;
    case 2:
        return depth * 3;
    case 4:
        return depth * 2;
    case 6:
        return depth * 4;
    }
    return 0;
}

} // namespace

QString frameProblemText(FrameProblem problem)
{
    switch (problem) {
    case FrameProblem::None:
        break;
    case FrameProblem::Unreadable:
        return QStringLiteral("画像のデータがファイルの中にありません。");
    case FrameProblem::NoImage:
        return QStringLiteral("画像のデータがビットマップでも PNG でもありません。");
    case FrameProblem::SizeDiffers:
        return QStringLiteral("画像の実際の大きさが、アイコンの一覧に書かれた大きさと違います。");
    case FrameProblem::BrokenPng:
        return QStringLiteral("PNG の画像が壊れているか、途中で切れています。");
    case FrameProblem::BrokenBitmap:
        return QStringLiteral("ビットマップの画像が壊れているか、途中で切れています。");
    }
    return {};
}

QString groupStateText(GroupState state)
{
    switch (state) {
    case GroupState::Read:
        break;
    case GroupState::NotIconFile:
        return QStringLiteral("プログラムでもアイコンファイルでもないか、読み込めないファイルです。");
    case GroupState::NoSuchGroup:
        return QStringLiteral("このインデックスのアイコンはファイルにありません。");
    case GroupState::Damaged:
        return QStringLiteral("アイコンのグループが壊れています。");
    }
    return {};
}

IconFrameInfo inspectFrame(const IconEntry& listed, ByteView bytes, FrameCheck check)
{
    IconFrameInfo info{listed.width, listed.height, listed.bitCount, false, FrameProblem::None};
    // Sets the problem and returns the info gathered so far, so the listed size and any depth
    // already found stay in the result.
    const auto problem = [&info](FrameProblem p) {
        info.problem = p;
        return info;
    };
    if (bytes.empty())
        return problem(FrameProblem::Unreadable);

    if (isPng(bytes)) {
        info.isPng = true;
        const std::optional<PngSize> size = pngSize(bytes);
        if (!size)
            return problem(FrameProblem::BrokenPng);
        if (info.bitCount == 0)
            info.bitCount = pngBitCount(bytes);
        if (size->width != std::uint32_t(listed.width) || size->height != std::uint32_t(listed.height))
            return problem(FrameProblem::SizeDiffers);
        if (check == FrameCheck::Whole && !pngChunksWhole(bytes))
            return problem(FrameProblem::BrokenPng);
        return info;
    }

    if (!bytes.contains(0, 16) || bytes.u32(0) < InfoHeaderSize)
        return problem(FrameProblem::NoImage);
    if (info.bitCount == 0)
        info.bitCount = bytes.u16(14);
    // A bitmap's height counts its colour rows and its mask together, so a 32 x 32 frame stores a
    // height of 64.
    if (bytes.i32(4) != listed.width || bytes.i32(8) / 2 != listed.height)
        return problem(FrameProblem::SizeDiffers);
    if (check == FrameCheck::Whole && !decodeDibIcon(bytes))
        return problem(FrameProblem::BrokenBitmap);
    return info;
}

IconGroupFrames listIconFrames(QIODevice& device, const IconGroupRef& which, FrameCheck check)
{
    IconGroupFile group;
    IconGroupFrames listed;
    listed.state = group.open(device, which);
    const std::vector<IconEntry>& entries = group.entries();
    listed.frames.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // With Heads, FrameHeadLength bytes a frame are enough for the bitmap fields read here, up
        // to offset 16, and the PNG header fields, up to offset 26.
        const std::vector<std::uint8_t> bytes = check == FrameCheck::Whole ? group.frameBytes(i)
                                                                           : group.frameHead(i, FrameHeadLength);
        listed.frames.push_back(inspectFrame(entries[i], ByteView(bytes), check));
    }
    return listed;
}

IconGroupFrames listIconFrames(const QString& path, const IconGroupRef& which, FrameCheck check)
{
    QFile file;
    if (!openRegularFile(path, file))
        return {};
    return listIconFrames(file, which, check);
}

IconGroupFrames listIconFrames(const QString& path, QStringView index, FrameCheck check)
{
    const std::optional<IconGroupRef> which = iconGroupRefOf(index);
    // An index text that names no group ends here, before the file is opened.
    if (!which)
        return {GroupState::NoSuchGroup, {}};
    return listIconFrames(path, *which, check);
}

std::optional<FrameChoice> frameWindowsTakes(const std::vector<IconFrameInfo>& frames, int size)
{
    if (frames.empty())
        return std::nullopt;
    // Best first: the exact size; then, of the larger ones, the smallest; then the largest of the
    // smaller ones. The deepest of equals, the first of the same.
    const auto rank = [size](const IconFrameInfo& f) {
        const bool exact = f.width == size && f.height == size;
        const bool larger = f.width >= size && f.height >= size;
        const long long area = (long long)f.width * f.height;
        // Larger frames rank by negated area, so the smallest of them wins; smaller frames rank by
        // area, so the largest wins. A frame larger on one side only counts as smaller. Example at
        // 32: of 16, 48 and 64 square, 48 is taken and scaled down; of 16 and 24, 24 is taken and
        // scaled up.
        return std::make_tuple(exact, larger, larger ? -area : area, f.bitCount);
    };
    std::size_t best = 0;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        // The strict comparison keeps the first of frames that rank equal.
        if (rank(frames[i]) > rank(frames[best]))
            best = i;
    }
    const IconFrameInfo& f = frames[best];
    const FrameScaling scaling = f.width == size && f.height == size ? FrameScaling::Exact
        : f.width >= size && f.height >= size                        ? FrameScaling::ScaledDown
                                                                     : FrameScaling::ScaledUp;
    return FrameChoice{best, scaling};
}

} // namespace icons
