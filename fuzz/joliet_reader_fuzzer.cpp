// libFuzzer harness for the reader of a disc image's Joliet tree. The bytes are the image from
// its sector 16 on (the sectors before are never read, so the fuzzer spends nothing on them).
// Any bytes must read without a crash or a sanitizer report and with bounded work; every entry
// listed must be found again by its names, and a file read must give the bytes it was listed with.
#include "system/JolietImage.h"

#include <QSet>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

constexpr off_t SystemArea = 16 * 2048;
// A hostile tree may hold loops: the walk stops after this many folders.
constexpr int FolderLimit = 64;
// find() lists every folder on the way: deeper paths are only walked, not looked up.
constexpr int FindDepth = 4;
constexpr qint64 ReadLimit = 1 << 16;

struct Folder {
    QStringList names;
    sys::JolietEntry entry;
    bool findable = true; // every name on its way is the first of its folder alike but for letter case
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const int fd = ::memfd_create("image", MFD_CLOEXEC);
    require(fd >= 0, "an image file");
    require(::ftruncate(fd, 0) == 0 && ::ftruncate(fd, SystemArea) == 0, "an empty system area");
    require(size == 0 || ::pwrite(fd, data, size, SystemArea) == ssize_t(size), "the image written");

    QString why;
    const std::optional<sys::JolietImage> image = sys::JolietImage::open(fd, why);
    require(image || !why.isEmpty(), "a refusal says why");
    if (!image)
        return 0;
    require(image->root().isFolder, "the root is a folder");
    require(image->entries(image->root()).has_value(), "an open image's root reads");

    QList<Folder> folders{{{}, image->root(), true}};
    for (int walked = 0; walked < FolderLimit && !folders.isEmpty(); ++walked) {
        const Folder folder = folders.takeFirst();
        const std::optional<QList<sys::JolietEntry>> inside = image->entries(folder.entry);
        if (!inside)
            continue;
        QSet<QString> seen;
        for (const sys::JolietEntry& entry : *inside) {
            qint64 bytes = 0;
            for (const auto& extent : entry.extents)
                bytes += extent.second;
            require(!entry.extents.isEmpty(), "an entry has an extent");
            require(entry.size == (entry.isFolder ? 0 : bytes), "a file's size is its extents'");

            const QStringList names = folder.names + QStringList{entry.name};
            // Windows finds the first of names alike but for letter case.
            const bool findable = folder.findable && !seen.contains(entry.name.toCaseFolded());
            seen.insert(entry.name.toCaseFolded());
            QStringList spelled;
            const std::optional<sys::JolietEntry> found = names.size() <= FindDepth ? image->find(names, &spelled)
                                                                                    : std::nullopt;
            if (findable && names.size() <= FindDepth) {
                require(found.has_value(), "a listed entry is found by its names");
                require(found->isFolder == entry.isFolder && found->extents == entry.extents,
                        "the entry found is the one listed");
            }
            if (found && findable)
                require(spelled == names, "names spelled as the image spells them are kept");
            if (found)
                require(QStringList(spelled).join(u'/').toCaseFolded() == names.join(u'/').toCaseFolded(),
                        "what is found is named alike but for letter case");

            if (entry.isFolder) {
                require(!image->read(entry, ReadLimit), "a folder is not read");
                folders.append({names, entry, findable});
                continue;
            }
            const std::optional<QByteArray> read = image->read(entry, ReadLimit);
            if (read)
                require(read->size() == entry.size, "a file reads as many bytes as its size");
            if (entry.size > 0)
                require(!image->read(entry, entry.size - 1), "a file over the limit is not read");
        }
    }
    return 0;
}
