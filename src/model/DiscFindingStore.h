#pragma once

// The findings of a disc check as the check keeps them: compact, their texts made when asked
// for. Shared by the check and its walk of the tree; nothing else includes it.

#include "model/DiscCheck.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVarLengthArray>

#include <cstring>
#include <deque>
#include <memory>
#include <vector>

namespace discCheck {

constexpr quint32 NoFolder = 0xFFFFFFFF;

// Names as the host holds them, in blocks that never move: a reference is the block and the
// place in it.
class NameArena {
public:
    quint32 add(const QByteArray& name)
    {
        constexpr qsizetype BlockSize = qsizetype(1) << 16;
        if (m_blocks.empty() || m_used + name.size() > BlockSize) {
            m_blocks.push_back(std::make_unique<char[]>(BlockSize));
            m_used = 0;
        }
        std::memcpy(m_blocks.back().get() + m_used, name.constData(), size_t(name.size()));
        const quint32 ref = quint32(m_blocks.size() - 1) << 16 | quint32(m_used);
        m_used += name.size();
        return ref;
    }

    QByteArrayView view(quint32 ref, quint16 size) const
    {
        return QByteArrayView(m_blocks[ref >> 16].get() + (ref & 0xFFFF), size);
    }

private:
    std::vector<std::unique_ptr<char[]>> m_blocks;
    qsizetype m_used = 0;
};

// A folder met: its name in the arena and the folder it is in.
struct FolderRecord {
    quint32 parent = NoFolder;
    quint32 name = 0;
    quint16 nameSize = 0;
    bool onWay = false; // the root or a folder on the way to a target
};

enum class Found : quint8 { NameRule, UnknownKind, Link, UnreadableFile, Other, UnreadableFolder, Moved, LargeFile };

// The size from which a file takes several extents on the disc; told of the settings' targets.
constexpr qint64 LargeFileSize = qint64(4) << 30;

enum FoundFlag : quint8 {
    IsError = 1,
    UsedBySetting = 2,  // on the way to a target
    BlocksImage = 4,    // unreadable, checked for the image
    NotOnTargetWay = 8, // only matters to a disc without Joliet: never an error
};

// What the walk met, in 16 bytes: where (the folder and the name, or for a folder itself the
// folder above and its name), what, and the rule or error number. The texts are made from these
// when asked for.
struct WalkFinding {
    quint32 folder = NoFolder; // NoFolder: the root itself
    quint32 name = 0;
    quint16 nameSize = 0;
    Found kind = Found::NameRule;
    quint8 flags = 0;
    qint32 argument = 0;
};
static_assert(sizeof(WalkFinding) == 16);

bool isAscii(QByteArrayView bytes);

// A name's bytes as QFile::decodeName reads them: a byte that is no UTF-8 becomes U+FFFD.
void appendDecoded(QByteArrayView bytes, QString& into);

inline QString joinedPath(const QString& folder, const QString& name)
{
    return folder.isEmpty() ? name : folder + u'\\' + name;
}

inline const QString UsedBySettings = QStringLiteral("この名前は Autorun.inf の設定で使われています。");

} // namespace discCheck

class DiscFindingStore {
public:
    discCheck::NameArena names;
    std::deque<discCheck::FolderRecord> folders; // [0] is the root
    std::deque<discCheck::WalkFinding> walked;   // in the order found
    QList<DiscFinding> texts;                    // the findings not of the walk
    qsizetype textsBefore = 0;                   // texts told before the walk's findings, the rest after
    std::vector<quint32> order;                  // handles (see sortFindings), errors first, then by path
    qsizetype errors = 0;

    // Sorts the findings into order. A handle numbers the findings as found: the texts told
    // before the walk's, the walk's, the texts after.
    void sortFindings();

    DiscFinding finding(quint32 handle) const
    {
        const discCheck::WalkFinding* w = walkFinding(handle);
        return w ? walkFindingText(*w) : text(handle);
    }

    bool isError(quint32 handle) const
    {
        const discCheck::WalkFinding* w = walkFinding(handle);
        return w ? (w->flags & (discCheck::IsError | discCheck::BlocksImage)) != 0
                 : text(handle).level == FindingLevel::Error;
    }

    const DiscFinding& text(quint32 handle) const
    {
        return texts[handle < textsBefore ? handle : handle - qsizetype(walked.size())];
    }

    const discCheck::WalkFinding* walkFinding(quint32 handle) const
    {
        const qsizetype at = qsizetype(handle) - textsBefore;
        return at >= 0 && at < qsizetype(walked.size()) ? &walked[size_t(at)] : nullptr;
    }

    // Names from the root, "\" between them; empty for the root.
    void appendFolderPath(quint32 folder, QString& into) const
    {
        QVarLengthArray<quint32, 32> chain;
        for (quint32 f = folder; f != discCheck::NoFolder && folders[f].parent != discCheck::NoFolder;
             f = folders[f].parent)
            chain.append(f);
        for (qsizetype i = chain.size() - 1; i >= 0; --i) {
            const discCheck::FolderRecord& r = folders[chain[i]];
            discCheck::appendDecoded(names.view(r.name, r.nameSize), into);
            if (i > 0)
                into += u'\\';
        }
    }

    QString folderPath(quint32 folder) const
    {
        QString path;
        appendFolderPath(folder, path);
        return path;
    }

    void appendWalkPath(const discCheck::WalkFinding& w, QString& into) const
    {
        if (w.folder == discCheck::NoFolder) {
            into += u'\\';
            return;
        }
        appendFolderPath(w.folder, into);
        if (folders[w.folder].parent != discCheck::NoFolder)
            into += u'\\';
        discCheck::appendDecoded(names.view(w.name, w.nameSize), into);
    }

    void appendPath(quint32 handle, QString& into) const
    {
        if (const discCheck::WalkFinding* w = walkFinding(handle))
            appendWalkPath(*w, into);
        else
            into += text(handle).path;
    }

private:
    DiscFinding walkFindingText(const discCheck::WalkFinding& w) const;
};
