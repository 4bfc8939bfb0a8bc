#pragma once

#include "icons/ByteView.h"
#include "icons/IconEntry.h"
#include "icons/IconGroupFile.h"
#include "icons/IconGroupRef.h"

#include <QIODevice>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

// The frames of one icon group (the images of the sizes and colour depths it holds), as Windows
// picks among them, read by the bounds-checked reader of this folder: only the group's directory
// and the frames' first bytes, or, asked for, the whole frames of that one group.
namespace icons {

// Why a frame cannot be drawn as its group lists it.
enum class FrameProblem {
    None,
    Unreadable,   // its bytes are not in the file
    NoImage,      // neither a bitmap nor a PNG
    SizeDiffers,  // the picture is not of the size the group gives
    BrokenPng,    // begins as a PNG, but is none, or one cut short or damaged
    BrokenBitmap, // a bitmap cut short, or of a kind that cannot be drawn
};

// The reason, in Japanese, for the window and the check; empty for None.
QString frameProblemText(FrameProblem problem);

// What a GroupState other than Read means, in Japanese; empty for Read.
QString groupStateText(GroupState state);

struct IconFrameInfo {
    int width = 0; // as the group lists it: 1 to 256 (a 0 there stands for 256)
    int height = 0;
    int bitCount = 0;   // colour depth, bits a pixel: the group's, else the picture's own; 0 unknown
    bool isPng = false; // the frame is a PNG file, else a bitmap
    FrameProblem problem = FrameProblem::None;

    bool operator==(const IconFrameInfo&) const = default;
};

struct IconGroupFrames {
    GroupState state = GroupState::NotIconFile;
    std::vector<IconFrameInfo> frames; // in the group's order; empty unless state is Read
};

enum class FrameCheck {
    Heads, // each frame's header alone: its kind, size and depth (a few bytes a frame)
    Whole, // each frame to its end: a bitmap's rows and mask, a PNG's chunks and their checksums
};

// The frames of the group which names in the file at path (a program or an icon file). Only a
// regular file is read, never waited on.
IconGroupFrames listIconFrames(const QString& path, const IconGroupRef& which, FrameCheck check = FrameCheck::Heads);
IconGroupFrames listIconFrames(QIODevice& device, const IconGroupRef& which, FrameCheck check = FrameCheck::Heads);

// The same with the index text of an icon= line ("", "3", "-7"); a text that is no index names
// no group.
IconGroupFrames listIconFrames(const QString& path, QStringView index, FrameCheck check = FrameCheck::Heads);

// What a frame's bytes are, against the directory entry that lists them: bytes may be the whole
// frame or (Heads) its first HeadLength bytes.
constexpr std::size_t FrameHeadLength = 40;
IconFrameInfo inspectFrame(const IconEntry& listed, ByteView bytes, FrameCheck check);

// How Windows draws an icon at one size from a group: the frame of exactly that size, else the
// next larger scaled down, else the largest scaled up; among frames of one size, the deepest.
enum class FrameScaling { Exact, ScaledDown, ScaledUp };
struct FrameChoice {
    std::size_t frame = 0; // index into the frames
    FrameScaling scaling = FrameScaling::Exact;

    bool operator==(const FrameChoice&) const = default;
};
// Nothing for a group without frames. Goes by the sizes the group lists, whatever their problems.
std::optional<FrameChoice> frameWindowsTakes(const std::vector<IconFrameInfo>& frames, int size);

} // namespace icons
