#pragma once

#include <QByteArray>

#include <memory>

namespace sys {

// The file a disc image is written into: made in its folder, which is held open from the start,
// without a name (O_TMPFILE) where the file system allows, so that a failure, a cancel or even
// a killed program leaves nothing; it gets its name only once complete. Where the file system
// refuses unnamed files, it is written under a hidden partial name, removed on every failure.
class ImageOutput {
public:
    enum class Naming {
        UnnamedWherePossible,
        Partial, // the fallback alone, as on a file system without unnamed files
    };

    // An output for the image named name (no "/") in folder; nothing, with err set, where the
    // folder cannot be opened or the file not made there.
    static std::unique_ptr<ImageOutput> create(const QByteArray& folder, const QByteArray& name, int& err,
                                               Naming naming = Naming::UnnamedWherePossible);
    ~ImageOutput();
    ImageOutput(const ImageOutput&) = delete;
    ImageOutput& operator=(const ImageOutput&) = delete;

    // Read and written by whoever makes the image; stays ours.
    int descriptor() const { return m_file; }
    // The name the image has meanwhile in its folder; empty while it has none.
    const QByteArray& partialName() const { return m_partialName; }
    qint64 size() const;

    enum class Placing {
        Done,
        NameTaken,    // a file of the name appeared meanwhile and is not replaced
        FolderMoved,  // the folder is no longer at its path
        PartialTaken, // something else was put in place of the partial name: the image is lost
        Failed,       // err tells why
    };
    // Gives the image its name in the folder, in one step: replacing a file of that name only
    // where replaceExisting is set. After Done the output no longer removes anything.
    Placing putInPlace(bool replaceExisting, int& err);

private:
    ImageOutput(int folder, int file, QByteArray folderPath, QByteArray name, QByteArray partialName);
    bool linkFileAs(const QByteArray& name, int& err) const;

    int m_folder;
    int m_file;
    QByteArray m_folderPath;
    QByteArray m_name;
    QByteArray m_partialName;
    bool m_placed = false;
};

} // namespace sys
