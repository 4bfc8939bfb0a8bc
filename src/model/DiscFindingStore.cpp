/*
 * Turns the compact findings of a check into texts and puts them in order. Names are held as raw
 * bytes and decoded only when a text or a comparison needs them. walkFindingText builds the
 * Japanese problem and remedy of one walk finding from its kind, its argument (a rule or an errno)
 * and its flags. sortFindings fills order with one handle for each text and each walk finding,
 * sorts errors first and then by path through PathOrder, merging the runs the walk already left in
 * order, and counts the errors.
 */
#include "model/DiscFindingStore.h"

#include "model/DiscNames.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <numeric>

using namespace discCheck;

namespace discCheck {

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

// Bytes isUtf8 rejects go to QString::fromUtf8, which puts replacement characters where sequences
// are malformed; the rest are decoded by hand below, which counts on every sequence being
// complete.
void appendDecoded(QByteArrayView bytes, QString& into)
{
    if (!isAscii(bytes) && !isUtf8(bytes)) {
        into += QString::fromUtf8(bytes);
        return;
    }
    const qsizetype at = into.size();
    // Each byte yields at most one UTF-16 unit, a four-byte sequence two, so the room reserved
    // here is enough and is cut back after the loop.
    into.resize(at + bytes.size()); // never more UTF-16 units than bytes
    char16_t* out = reinterpret_cast<char16_t*>(into.data()) + at;
    const auto* in = reinterpret_cast<const uchar*>(bytes.data());
    const auto* const end = in + bytes.size();
    while (in < end) {
        char32_t code = *in++;
        if (code >= 0x80) {
            // The lead byte gives the number of continuation bytes, and the mask keeps its payload
            // bits: 0xC3 0xA9 gives 0x03 << 6 | 0x29 = 0xE9.
            const int more = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : 1;
            code &= 0x3F >> more;
            for (int i = 0; i < more; ++i)
                code = code << 6 | (*in++ & 0x3F);
        }
        // Code points beyond the 16-bit range become a surrogate pair.
        if (code >= 0x10000) {
            *out++ = QChar::highSurrogate(code);
            *out++ = QChar::lowSurrogate(code);
        } else {
            *out++ = char16_t(code);
        }
    }
    into.resize(out - reinterpret_cast<const char16_t*>(into.constData()));
}

} // namespace discCheck

namespace {

// EACCES and EPERM are worded as permission refused; any other errno is shown by its number.
bool isRefused(int err) { return err == EACCES || err == EPERM; }

// "ファイルの読み取りが許可されていません。" where what is "ファイル".
QString unreadableText(const QString& what, int err)
{
    return isRefused(err) ? QStringLiteral("%1の読み取りが許可されていません。").arg(what)
                          : QStringLiteral("%1を読み取れません（エラー番号 %2）。").arg(what).arg(err);
}

} // namespace

// For a name rule the argument holds the rule, and a path too long is worded with the whole path
// rather than the name; for the unreadable kinds the argument is the errno.
DiscFinding DiscFindingStore::walkFindingText(const WalkFinding& w) const
{
    DiscFinding f;
    appendWalkPath(w, f.path);
    const QString readable = QStringLiteral("読み取れるように権限を変えて下さい。");
    switch (w.kind) {
    case Found::NameRule: {
        const auto rule = DiscNameRule(w.argument);
        QString name;
        appendDecoded(names.view(w.name, w.nameSize), name);
        f.problem = problemText(rule, rule == DiscNameRule::PathTooLong ? f.path : name);
        f.remedy = remedyText(rule);
        break;
    }
    case Found::UnknownKind:
        f.problem = isRefused(w.argument) ? QStringLiteral("種類を調べることが許可されていません。")
                                          : QStringLiteral("種類を調べられません（エラー番号 %1）。").arg(w.argument);
        f.remedy = readable;
        break;
    case Found::Link:
        f.problem = QStringLiteral(
            "シンボリックリンクです。リンク先はたどらず、調べていません。ディスクイメージには入れません。");
        f.remedy = QStringLiteral("ディスクに入れるものは、リンクではなく実物をルートフォルダに置いて下さい。");
        break;
    case Found::UnreadableFile:
        f.problem = unreadableText(QStringLiteral("ファイル"), w.argument);
        f.remedy = readable;
        break;
    case Found::Other:
        f.problem = QStringLiteral("ファイルでもフォルダでもありません（パイプ、装置、ソケット）。開かずに調べました。"
                                   "ディスクイメージには入れません。");
        f.remedy = QStringLiteral("ディスクには焼けないので、ルートフォルダから取り除いて下さい。");
        break;
    case Found::UnreadableFolder:
        f.problem = unreadableText(QStringLiteral("フォルダの中"), w.argument);
        f.remedy = readable;
        break;
    case Found::LargeFile:
        f.problem = QStringLiteral("4 GiB（4,294,967,296 バイト）以上のファイルです。ディスクには複数のエクステントに"
                                   "分けて入れられ、読めない機器やプログラムがあります。");
        f.remedy = QStringLiteral("4 GiB 未満のファイルに分けるか、読ませる機器で読めることを確かめて下さい。");
        break;
    case Found::Moved:
        f.problem = QStringLiteral("検査の間に移されたか置き換えられたため、中を調べていません。");
        f.remedy = QStringLiteral("検査の間はルートフォルダの中を変えずに、もう一度検査して下さい。");
        break;
    }
    // A finding that blocks the image is always an error; IsError alone marks the other errors,
    // and neither flag leaves a notice.
    if (w.flags & BlocksImage)
        f.problem += QStringLiteral("ディスクイメージを作れません。");
    if (w.flags & UsedBySetting)
        f.problem += UsedBySettings;
    f.level = w.flags & (IsError | BlocksImage) ? FindingLevel::Error : FindingLevel::Notice;
    return f;
}

namespace {

// Orders handles as the paths they stand for: ignoring case, then as spelt, then as found. Two
// findings of one folder compare by their names; of two folders, by the folders' paths where
// those differ before either ends, which is kept for each folder up to a bound.
class PathOrder {
public:
    // One null string per folder, filled in lazily by folderPath; the vector never resizes, so
    // views into it stay valid.
    explicit PathOrder(const DiscFindingStore& store)
        : m_store(store)
        , m_folderPaths(store.folders.size())
    {
    }

    // Errors sort before notices, and equal paths fall back to the handle, which keeps the order
    // total and findings of one path as found.
    bool operator()(quint32 a, quint32 b)
    {
        const bool errorA = m_store.isError(a);
        if (errorA != m_store.isError(b))
            return errorA;
        const int c = compare(a, b);
        return c != 0 ? c < 0 : a < b;
    }

private:
    static constexpr qsizetype FolderPathsBound = qsizetype(1) << 22; // characters

    // Two names in one folder compare alone; for two folders, a case-folded difference in the
    // shared length of their paths decides; otherwise the whole paths are built and compared.
    // Example: "A\b" and "a\B\c" agree over three characters and go on to full paths.
    int compare(quint32 a, quint32 b)
    {
        const WalkFinding* wa = m_store.walkFinding(a);
        const WalkFinding* wb = m_store.walkFinding(b);
        const bool inFolders = wa && wb && wa->folder != NoFolder && wb->folder != NoFolder;
        if (inFolders && wa->folder == wb->folder)
            return compareNames(m_store.names.view(wa->name, wa->nameSize), m_store.names.view(wb->name, wb->nameSize));
        if (inFolders) {
            const QStringView pa = folderPath(wa->folder, m_folderA);
            const QStringView pb = folderPath(wb->folder, m_folderB);
            const qsizetype common = std::min(pa.size(), pb.size());
            if (common > 0) {
                const int folded = pa.left(common).compare(pb.left(common), Qt::CaseInsensitive);
                if (folded != 0)
                    return folded;
            }
        }
        m_pathA.truncate(0);
        m_pathB.truncate(0);
        appendPath(a, wa, m_pathA);
        appendPath(b, wb, m_pathB);
        return compareStrings(m_pathA, m_pathB);
    }

    void appendPath(quint32 handle, const WalkFinding* w, QString& into)
    {
        if (!w || w->folder == NoFolder) {
            m_store.appendPath(handle, into);
            return;
        }
        into += folderPath(w->folder, m_folderScratch);
        // Folder 0 is the root, whose path is empty, so its entries get no separator before the
        // name.
        if (w->folder != 0)
            into += u'\\';
        appendDecoded(m_store.names.view(w->name, w->nameSize), into);
    }

    // The path of folder, kept where the bound allows, else made in scratch.
    QStringView folderPath(quint32 folder, QString& scratch)
    {
        if (folder == 0)
            return {};
        // Paths are kept until 2^22 characters are held in all; past that each is rebuilt into the
        // caller's scratch, one per side so both views stay valid together.
        QString& kept = m_folderPaths[folder];
        if (!kept.isNull())
            return kept;
        QString& into = m_folderPathsSize < FolderPathsBound ? kept : scratch;
        into.truncate(0);
        m_store.appendFolderPath(folder, into);
        if (&into == &kept)
            m_folderPathsSize += kept.size();
        return into;
    }

    static int lower(char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : uchar(c); }

    // Ignoring case, then as spelt.
    static int compareStrings(QStringView a, QStringView b)
    {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        // Case decides only when the folded strings are equal: "ABC" sorts before "abc", since 'A'
        // is below 'a'.
        return folded != 0 ? folded : a < b ? -1 : b < a ? 1 : 0;
    }

    int compareNames(QByteArrayView a, QByteArrayView b)
    {
        // For ASCII names the bytes are compared directly, lowering only A to Z, which orders them
        // as compareStrings would without decoding.
        if (isAscii(a) && isAscii(b)) {
            const qsizetype common = std::min(a.size(), b.size());
            for (qsizetype i = 0; i < common; ++i) {
                const int d = lower(a[i]) - lower(b[i]);
                if (d != 0)
                    return d;
            }
            if (a.size() != b.size())
                return a.size() < b.size() ? -1 : 1;
            return std::memcmp(a.data(), b.data(), size_t(common));
        }
        m_pathA.truncate(0);
        m_pathB.truncate(0);
        appendDecoded(a, m_pathA);
        appendDecoded(b, m_pathB);
        return compareStrings(m_pathA, m_pathB);
    }

    const DiscFindingStore& m_store;
    std::vector<QString> m_folderPaths; // by folder, null where not kept yet
    qsizetype m_folderPathsSize = 0;
    QString m_folderA; // scratch beyond the bound
    QString m_folderB;
    QString m_folderScratch;
    QString m_pathA;
    QString m_pathB;
};

} // namespace

void DiscFindingStore::sortFindings()
{
    const qsizetype total = texts.size() + qsizetype(walked.size());
    order.resize(size_t(total));
    std::iota(order.begin(), order.end(), quint32(0));
    // The walk finds most in order, folder by folder: its runs are merged.
    PathOrder less(*this);
    // A run ends wherever a handle sorts before its predecessor; each pass then merges runs two by
    // two, an odd one left over, until one run remains. Example: bounds {0,4,7,10} become
    // {0,7,10}, then {0,10}.
    std::vector<size_t> runs{0};
    for (size_t i = 1; i < order.size(); ++i) {
        if (less(order[i], order[i - 1]))
            runs.push_back(i);
    }
    runs.push_back(order.size());
    while (runs.size() > 2) {
        std::vector<size_t> merged{0};
        for (size_t r = 0; r + 1 < runs.size(); r += 2) {
            if (r + 2 < runs.size()) {
                const auto first = order.begin() + qsizetype(runs[r]);
                const auto middle = order.begin() + qsizetype(runs[r + 1]);
                // Two runs already in order across their boundary are left unmerged.
                if (less(*middle, *(middle - 1)))
                    std::inplace_merge(first, middle, order.begin() + qsizetype(runs[r + 2]), std::ref(less));
            }
            merged.push_back(runs[std::min(r + 2, runs.size() - 1)]);
        }
        runs = std::move(merged);
    }
    // Errors sort first, so this count is also the length of the leading block of errors.
    errors = std::count_if(order.cbegin(), order.cend(), [this](quint32 h) { return isError(h); });
}
