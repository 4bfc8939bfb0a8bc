#pragma once

#include "icons/ByteView.h"
#include "icons/IconFrames.h"
#include "icons/IconGroupRef.h"

#include <QImage>
#include <QString>

#include <vector>

// The frames of an icon group as pictures, each at its own size.
namespace icons {

struct DecodedFrame {
    IconFrameInfo info;
    QImage image;    // ARGB32 at the frame's own size; null when it cannot be drawn
    QString failure; // why image is null (Japanese); empty when it is not
};

struct DecodedGroup {
    GroupState state = GroupState::NotIconFile;
    std::vector<DecodedFrame> frames; // every frame of the group, in its order
};

// Frame number frame of the group which names in the file at path. A frame that is not there
// or cannot be drawn has a null image and says why.
DecodedFrame decodeIconFrame(const QString& path, const IconGroupRef& which, std::size_t frame);

// Every frame of the group, the file opened and the group read once.
DecodedGroup decodeIconFrames(const QString& path, const IconGroupRef& which);
DecodedGroup decodeIconFrames(QIODevice& device, const IconGroupRef& which);

// One frame's bytes as a picture at its own size; null when they are no picture that can be drawn.
QImage decodeFrameBytes(ByteView bytes);

} // namespace icons
