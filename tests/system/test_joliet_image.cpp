/*
 * Tests the Joliet reader, JolietImage, against two kinds of image: one xorriso builds once in
 * initTestCase from a tree written to a temporary folder, and small images put together here byte
 * by byte in anonymous memory files. The xorriso image checks lookup through find, which ignores
 * letter case, reading file bodies with read under a byte limit, and a full walk through root and
 * entries compared with xorriso's own listing. Each hand-made image is built from record,
 * descriptor and image and carries one malformed or unusual structure. They check what open
 * refuses and with which message, which folders entries rejects, and how extents are read. Tests
 * that need xorriso skip when it is not installed; the hand-made ones always run.
 */
#include "support/Files.h"
#include "system/JolietImage.h"
#include "system/Xorriso.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

using namespace sys;

namespace {

// An entry as a listing gives it: its path from the root, "/" first.
struct Listed {
    // Joined from the folder names walked, e.g. "/Data/big.bin"; it is compared as text after
    // sorting, so it must match xorriso's listing exactly.
    QString path;
    bool isFolder = false;
    qint64 size = 0;
};

// The ISO 9660 logical block size; every block number in a record is multiplied by it, so block 21
// starts at byte 43008.
constexpr int Sector = 2048;
// Flag bits at byte 25 of a directory record: 0x02 marks a folder, and 0x80 says the file goes on
// in the next record.
constexpr quint8 Folder = 0x02;
constexpr quint8 MultiExtent = 0x80;

// ---- Hand-made images: the fewest bytes that show each fault.

void putBothEndian(QByteArray& bytes, int at, quint32 value)
{
    // Writes the little-endian copy into the first four bytes and the big-endian copy into the
    // next four, as ISO 9660 both-endian fields are laid out; 0x01020304 becomes 04 03 02 01 01 02
    // 03 04.
    for (int k = 0; k < 4; ++k) {
        bytes[at + k] = char(value >> (8 * k));
        bytes[at + 7 - k] = char(value >> (8 * k));
    }
}

// Writes each UTF-16 code unit high byte first, the big-endian UCS-2 that Joliet names use; "a"
// becomes 00 61, so every name built here has an even byte count.
QByteArray ucs2(const QString& name)
{
    QByteArray bytes;
    for (QChar c : name)
        bytes.append(char(c.unicode() >> 8)).append(char(c.unicode()));
    return bytes;
}

// A directory record holding rawName as it stands ("\0" is ".", "\1" is "..").
QByteArray record(const QByteArray& rawName, quint32 block, quint32 bytes, quint8 flags = 0, quint8 attributeBlocks = 0)
{
    // There are 33 fixed bytes before the name, and an odd total then gets one pad byte. A
    // one-character name is 2 bytes, 35 in all, padded to 36; the one-byte dot names give 34.
    QByteArray r(33, '\0');
    r += rawName;
    if (r.size() % 2 != 0)
        r += '\0';
    // The length byte is set after padding, so it counts the pad byte; a total above 255 would not
    // fit this byte, and the names built here stay well below that.
    r[0] = char(r.size());
    // The count of extended attribute blocks: a file's data starts this many blocks after its
    // block, as the "an extended attribute block before the data" row checks.
    r[1] = char(attributeBlocks);
    // The extent location sits at offset 2 and the data length at offset 10, each both-endian;
    // byte 32 holds the name's length without the pad.
    putBothEndian(r, 2, block);
    putBothEndian(r, 10, bytes);
    r[25] = char(flags);
    r[32] = char(rawName.size());
    return r;
}

QByteArray file(const QString& name, quint32 block, quint32 bytes, quint8 flags = 0)
{
    return record(ucs2(name), block, bytes, flags);
}

QByteArray folder(const QString& name, quint32 block, quint32 bytes = Sector)
{
    return record(ucs2(name), block, bytes, Folder);
}

// The "." record points at the folder's own block and ".." at its parent's. Together they are 68
// bytes, which every folder built here starts with.
QByteArray dots(quint32 self, quint32 parent)
{
    return record(QByteArray(1, '\0'), self, Sector, Folder) + record(QByteArray(1, '\1'), parent, Sector, Folder);
}

// A volume descriptor sector: type at byte 0, identifier "CD001" and version 1, escape sequences
// at 88, block size at 128 and the root's directory record at 156. An empty escapes or root leaves
// those bytes zero.
QByteArray descriptor(quint8 type, const QByteArray& escapes = {}, const QByteArray& root = {})
{
    QByteArray d(Sector, '\0');
    d[0] = char(type);
    d.replace(1, 5, "CD001");
    d[6] = 1;
    d.replace(88, escapes.size(), escapes);
    d.replace(128, 4, QByteArray::fromHex("00080008")); // 2048 a block
    d.replace(156, root.size(), root);
    return d;
}

// A supplementary descriptor (type 2) carrying "%/E", one of the escape sequences that mark a
// supplementary descriptor as Joliet, with a root record whose block, length and flags each row
// can spoil.
QByteArray joliet(quint32 rootBlock, quint32 rootBytes = Sector, quint8 rootFlags = Folder)
{
    return descriptor(2, "%/E", record(QByteArray(1, '\0'), rootBlock, rootBytes, rootFlags));
}

// Type 1 is the primary descriptor and 255 the set terminator; the "Joliet past the terminator"
// row expects open to look for Joliet only before the terminator.
const QByteArray primary = descriptor(1);
const QByteArray terminator = descriptor(255);

// Sectors 0 to 15 empty, the descriptors from 16, then sectors from 20, each padded to whole sectors.
QByteArray image(const QList<QByteArray>& descriptors, const QList<QByteArray>& sectors)
{
    // Sixteen zero sectors of system area. Descriptors then fill sectors 16 to 19, and the resize
    // below cuts off any past the fourth.
    QByteArray bytes(16 * Sector, '\0');
    for (const QByteArray& d : descriptors)
        bytes += d;
    bytes.resize(20 * Sector, '\0');
    for (const QByteArray& s : sectors)
        bytes += s + QByteArray((Sector - s.size() % Sector) % Sector, '\0');
    return bytes;
}

// The usual image: a Joliet root at sector 20 holding rootRecords, then the sectors from 21.
QByteArray image(const QByteArray& rootRecords, const QList<QByteArray>& more = {})
{
    // The root's ".." also points at 20, since the root is its own parent. joliet(20) gives the
    // root one sector, so rootRecords must fit in the 2048 - 68 bytes left.
    return image({primary, joliet(20), terminator}, QList<QByteArray>{dots(20, 20) + rootRecords} + more);
}

// Files named f000, f001... after records, until the next would end past until; names gets theirs.
QByteArray filledTo(QByteArray records, int until, QStringList& names)
{
    // Names f000 on are 4 characters, so every record is 33 + 8 + 1 pad = 42 bytes. Starting from
    // the 68 dot bytes with until 2028, 46 records fit and the records end at byte 2000.
    for (int k = 0;; ++k) {
        const QString name = QStringLiteral("f%1").arg(k, 3, 10, QChar(u'0'));
        const QByteArray next = file(name, 0, 0);
        if (records.size() + next.size() > until)
            return records;
        records += next;
        names << name;
    }
}

// A file record after records whose name makes it end at exactly end; names gets its name.
QByteArray endingAt(const QByteArray& records, int end, QStringList& names)
{
    // A record of n characters takes 34 + 2n bytes once padded, so n is the space left minus 34,
    // halved. From 1958 bytes to end 2048 that gives n = 28 and a 90-byte record; both sizes must
    // be even for an exact fit.
    names << QString((end - records.size() - 34) / 2, u'g');
    return records + file(names.last(), 0, 0);
}

// An unnamed file holding bytes (then zeros up to size), as the caller's descriptor of an image
// not yet named.
class ImageFile {
public:
    // memfd_create makes a file with no name in any folder. On a failed write or ftruncate the
    // descriptor is closed and m_fd set to -1, so a negative fd() is the only sign of failure;
    // ftruncate runs only when size exceeds bytes, growing the file with zeros.
    explicit ImageFile(const QByteArray& bytes, qint64 size = 0)
        : m_fd(::memfd_create("image", MFD_CLOEXEC))
    {
        if (m_fd >= 0
            && (::write(m_fd, bytes.constData(), size_t(bytes.size())) != bytes.size()
                || (size > bytes.size() && ::ftruncate(m_fd, size) != 0))) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~ImageFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Not copyable, so only one object ever closes the descriptor.
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd = -1;
};

// Keeps the order that entries returned, so comparisons check order as well as names.
QStringList namesOf(const QList<JolietEntry>& entries)
{
    QStringList names;
    for (const JolietEntry& e : entries)
        names << e.name;
    return names;
}

// ---- The image xorriso makes of a tree made here.

const QString longFileName = QString(70, u'a') + QStringLiteral(".txt");
const QString longFolderName = QString(70, u'b');
// What xorriso keeps of them in the Joliet tree: 64 characters of a folder's name, and of a
// file's name 61 characters and its extension.
const QString longFileNameCut = QString(61, u'a') + QStringLiteral(".txt");
const QString longFolderNameCut = QString(64, u'b');

// Read back and compared byte for byte, so these bytes must come out of the image unchanged; their
// count is the size find must report for Autorun.inf.
const QByteArray autorunBytes = QByteArrayLiteral(
    "[autorun]\r\nopen=SETUP.EXE\r\nicon=\x83\x41\x83\x43\x83\x52\x83\x93.ico\r\n");
// UTF-8 text stored two folders deep under Japanese names, to check lookup and reading through
// non-ASCII paths.
const QByteArray japaneseBytes = QStringLiteral("下層のファイル\n").toUtf8();

// 100000 bytes, about 49 sectors, from a fixed formula, so every call returns the same bytes to
// compare with.
QByteArray bigBytes()
{
    QByteArray bytes;
    for (int k = 0; k < 100000; ++k)
        bytes += char(k * 7919 >> 3);
    return bytes;
}

QString xorrisoMissing() { return QStringLiteral("xorriso is not installed: the images it makes are not read"); }

} // namespace

// One xorriso-built image is shared by the tests that use it; m_work keeps the source tree and the
// image until the test object is destroyed.
class JolietImageTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_work;
    // Kept so that listsTheTreeXorrisoReads can have xorriso read the same image file again.
    QString m_imagePath;
    // The descriptor m_image was opened on; it stays open until cleanupTestCase, which runs after
    // every test that reads through m_image.
    int m_fd = -1;
    std::optional<JolietImage> m_image; // of the tree made in initTestCase, where xorriso is installed

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_work.isValid());
        // Without xorriso, m_image stays empty and each test that needs it skips before touching
        // it.
        if (Xorriso::programPath().isEmpty())
            return;
        const QString tree = m_work.filePath(QStringLiteral("tree"));
        writeFile(tree + QStringLiteral("/Autorun.inf"), autorunBytes);
        writeFile(tree + QStringLiteral("/SETUP.EXE"), "MZ program");
        // Two names that differ only in case, holding 5 and 6 bytes, so the size found shows which
        // twin the lookup chose.
        writeFile(tree + QStringLiteral("/README.TXT"), "upper");
        writeFile(tree + QStringLiteral("/readme.txt"), "lower!");
        writeFile(tree + QStringLiteral("/フォルダ/下層/日本語のファイル.txt"), japaneseBytes);
        writeFile(tree + u'/' + longFileName, "long");
        writeFile(tree + u'/' + longFolderName + QStringLiteral("/x.txt"), "x");
        writeFile(tree + QStringLiteral("/Data/big.bin"), bigBytes());
        writeFile(tree + QStringLiteral("/empty.txt"));

        m_imagePath = m_work.filePath(QStringLiteral("disc.iso"));
        // Names in the tree are taken as UTF-8, Joliet and Rock Ridge trees are both written, -map
        // puts the tree at the image's root, and -commit writes the image out.
        QProcess xorriso;
        xorriso.start(Xorriso::programPath(),
                      {QStringLiteral("-local_charset"), QStringLiteral("UTF-8"), QStringLiteral("-outdev"),
                       m_imagePath, QStringLiteral("-volid"), QStringLiteral("X"), QStringLiteral("-joliet"),
                       QStringLiteral("on"), QStringLiteral("-rockridge"), QStringLiteral("on"), QStringLiteral("-map"),
                       tree, QStringLiteral("/"), QStringLiteral("-commit")});
        // Allows xorriso up to 60 seconds; on a failed exit, its standard error becomes the
        // failure message.
        QVERIFY(xorriso.waitForFinished(60000));
        QVERIFY2(xorriso.exitStatus() == QProcess::NormalExit && xorriso.exitCode() == 0,
                 xorriso.readAllStandardError().constData());
        m_fd = ::open(QFile::encodeName(m_imagePath).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(m_fd >= 0);
        QString why;
        // why receives the reason when open fails, and QVERIFY2 shows it.
        m_image = JolietImage::open(m_fd, why);
        QVERIFY2(m_image, qPrintable(why));
    }

    void cleanupTestCase()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    // Names as Windows finds them on the disc: ignoring letter case, of twins the first.
    void findsNamesAsWindowsDoes_data()
    {
        // names is the path to look up, one component each; spelled is how each component is
        // spelled on the disc.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QStringList>("spelled");
        QTest::addColumn<bool>("isFolder");
        QTest::addColumn<qint64>("size");

        const auto fileRow = [](const char* row, const QStringList& names, const QStringList& spelled, qint64 size) {
            QTest::newRow(row) << names << true << spelled << false << size;
        };
        const auto folderRow = [](const char* row, const QStringList& names, const QStringList& spelled) {
            QTest::newRow(row) << names << true << spelled << true << qint64(0);
        };
        const auto missingRow = [](const char* row, const QStringList& names) {
            QTest::newRow(row) << names << false << QStringList() << false << qint64(0);
        };
        const QString japanese = QStringLiteral("日本語のファイル.txt");
        fileRow("as spelled", {"Autorun.inf"}, {"Autorun.inf"}, autorunBytes.size());
        fileRow("in capitals", {"AUTORUN.INF"}, {"Autorun.inf"}, autorunBytes.size());
        // "MZ program" is 10 bytes.
        fileRow("capitals found by small letters", {"setup.exe"}, {"SETUP.EXE"}, 10);
        fileRow("twin spelled in capitals", {"README.TXT"}, {"README.TXT"}, 5);
        fileRow("twin spelled in small letters: still the first", {"readme.txt"}, {"README.TXT"}, 5);
        // README.TXT is expected: of the two twins, the one the image lists first.
        fileRow("twins spelled neither way: the first in the image", {"Readme.Txt"}, {"README.TXT"}, 5);
        fileRow("Japanese names, nested", {"フォルダ", "下層", japanese}, {"フォルダ", "下層", japanese},
                japaneseBytes.size());
        fileRow("each name of a path in its own case", {"DATA", "BIG.bin"}, {"Data", "big.bin"}, 100000);
        fileRow("a long file name as xorriso cuts it", {longFileNameCut}, {longFileNameCut}, 4);
        fileRow("below a long folder name as xorriso cuts it", {longFolderNameCut, "X.TXT"},
                {longFolderNameCut, "x.txt"}, 1);
        fileRow("an empty file", {"empty.txt"}, {"empty.txt"}, 0);
        folderRow("a folder", {"フォルダ", "下層"}, {"フォルダ", "下層"});
        // An empty path resolves to the root, whose name is empty.
        folderRow("no names: the root", {}, {});
        missingRow("a long file name uncut", {longFileName});
        missingRow("a long folder name uncut", {longFolderName, "x.txt"});
        missingRow("a name not there", {"nothing.txt"});
        missingRow("a name not in its folder", {"フォルダ", japanese});
        missingRow("below a file", {"Autorun.inf", "x"});
        // The "." record is not found as a name.
        missingRow("a dot", {"."});
        missingRow("an empty name", {""});
    }
    void findsNamesAsWindowsDoes()
    {
        if (Xorriso::programPath().isEmpty())
            QSKIP(qPrintable(xorrisoMissing()));
        QVERIFY(m_image);
        QFETCH(QStringList, names);
        QFETCH(bool, found);
        QFETCH(QStringList, spelled);
        QFETCH(bool, isFolder);
        QFETCH(qint64, size);

        // Filled in beforehand so that a failed lookup can be seen to leave the out-parameter as
        // it was.
        QStringList gotSpelled{QStringLiteral("untouched")};
        const std::optional<JolietEntry> entry = m_image->find(names, &gotSpelled);
        QCOMPARE(entry.has_value(), found);
        if (!found) {
            QCOMPARE(gotSpelled, QStringList{QStringLiteral("untouched")});
            return;
        }
        QCOMPARE(gotSpelled, spelled);
        // The entry's name is the last spelled component, or empty for the root.
        QCOMPARE(entry->name, spelled.isEmpty() ? QString() : spelled.last());
        QCOMPARE(entry->isFolder, isFolder);
        QCOMPARE(entry->size, size);
    }

    void readsFilesBack_data()
    {
        QTest::addColumn<QStringList>("names");
        // read refuses a file larger than limit instead of cutting it short: the 100000-byte file
        // reads with a limit of 100000 and fails with 99999.
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QByteArray>("bytes");

        QTest::newRow("Autorun.inf") << QStringList{"autorun.inf"} << qint64(65536) << true << autorunBytes;
        QTest::newRow("many sectors, exactly the limit")
            << QStringList{"Data", "big.bin"} << qint64(100000) << true << bigBytes();
        QTest::newRow("one byte over the limit")
            << QStringList{"Data", "big.bin"} << qint64(99999) << false << QByteArray();
        QTest::newRow("nested Japanese names")
            << QStringList{"フォルダ", "下層", "日本語のファイル.txt"} << qint64(1000) << true << japaneseBytes;
        // An empty file reads even with a limit of 0.
        QTest::newRow("empty") << QStringList{"empty.txt"} << qint64(0) << true << QByteArray();
        // A folder is not read, whatever the limit.
        QTest::newRow("a folder") << QStringList{"Data"} << qint64(1 << 20) << false << QByteArray();
    }
    void readsFilesBack()
    {
        if (Xorriso::programPath().isEmpty())
            QSKIP(qPrintable(xorrisoMissing()));
        QVERIFY(m_image);
        QFETCH(QStringList, names);
        QFETCH(qint64, limit);
        QFETCH(bool, read);
        QFETCH(QByteArray, bytes);

        const std::optional<JolietEntry> entry = m_image->find(names);
        QVERIFY(entry);
        const std::optional<QByteArray> got = m_image->read(*entry, limit);
        QCOMPARE(got.has_value(), read);
        if (read)
            QCOMPARE(*got, bytes);
    }

    // The whole tree, walked through entries(), is what xorriso itself reads from the image's
    // Joliet tree, entry for entry, and as many entries as the tree it was made of.
    void listsTheTreeXorrisoReads()
    {
        if (Xorriso::programPath().isEmpty())
            QSKIP(qPrintable(xorrisoMissing()));
        QVERIFY(m_image);
        QList<Listed> walked;
        // Folders still to read, each with its path. The root's path is empty, so its children
        // become "/name"; taking from the front walks the tree breadth first.
        QList<QPair<QString, JolietEntry>> folders{{QString(), m_image->root()}};
        while (!folders.isEmpty()) {
            const auto [path, folder] = folders.takeFirst();
            const std::optional<QList<JolietEntry>> inside = m_image->entries(folder);
            // A folder whose records entries cannot read fails here, with its path as the message.
            QVERIFY2(inside, qPrintable(path));
            for (const JolietEntry& e : *inside) {
                walked.append({path + u'/' + e.name, e.isFolder, e.size});
                if (e.isFolder)
                    folders.append({walked.last().path, e});
            }
        }
        // Counts every file and folder of the source tree, in all subfolders and without the dots;
        // the walk must reach exactly that many.
        int made = 0;
        for (QDirIterator it(m_work.filePath(QStringLiteral("tree")), QDir::AllEntries | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
             it.hasNext(); it.next())
            ++made;
        QCOMPARE(walked.size(), made);

        // xorriso's own listing of the Joliet tree, one "lsdl" line an entry:
        // "-r-xr-xr-x    1 0        0              27 Dec 14 00:04 '/Autorun.inf'".
        QProcess xorriso;
        // With -read_fs norock, xorriso ignores Rock Ridge and loads the Joliet tree;
        // -report_about FAILURE limits its messages to failures, and -find with -exec lsdl lists
        // each entry.
        xorriso.start(Xorriso::programPath(),
                      {"-local_charset", "UTF-8", "-report_about", "FAILURE", "-read_fs", "norock", "-indev",
                       m_imagePath, "-find", "/", "-exec", "lsdl", "--"});
        QVERIFY(xorriso.waitForFinished(60000) && xorriso.exitCode() == 0);
        // Captures the type character, where d marks a folder, then the size column and the quoted
        // path.
        static const QRegularExpression line(
            QStringLiteral(R"(^([-d])\S*\s+\d+\s+\S+\s+\S+\s+(\d+)\s+\S+\s+\d+\s+\S+\s+'(.*)'$)"));
        QList<Listed> listed;
        for (const QString& text : QString::fromUtf8(xorriso.readAllStandardOutput()).split(u'\n')) {
            const QRegularExpressionMatch match = line.match(text.trimmed());
            // Skips lines that are no entry as well as the root's own "/" line. The replace turns
            // xorriso's quoting of an apostrophe in a path, '"'"', back into one apostrophe.
            if (match.hasMatch() && match.captured(3) != u"/")
                listed.append({match.captured(3).replace(QStringLiteral("'\"'\"'"), QStringLiteral("'")),
                               match.captured(1) == u"d", match.captured(2).toLongLong()});
        }
        // Both lists are sorted by path because the walk and xorriso list in different orders;
        // comparing rendered lines makes a failure show the entry that differs.
        const auto byPath = [](const Listed& a, const Listed& b) { return a.path < b.path; };
        std::sort(walked.begin(), walked.end(), byPath);
        std::sort(listed.begin(), listed.end(), byPath);
        const auto lines = [](const QList<Listed>& entries) {
            QStringList lines;
            for (const Listed& e : entries)
                lines << QStringLiteral("%1 %2 %3").arg(e.path).arg(e.isFolder ? QChar(u'd') : QChar(u'-')).arg(e.size);
            return lines;
        };
        QCOMPARE(lines(listed), lines(walked));
    }

    // Descriptors without a readable Joliet tree: refused, saying which it is.
    void refusesImagesWithoutAJolietTree_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("why");

        // The two messages open gives: none when no Joliet descriptor is found, and broken when a
        // Joliet descriptor's root cannot be read.
        const QString none = QStringLiteral("イメージに Joliet のディレクトリがありません。");
        const QString broken = QStringLiteral("イメージの Joliet のディレクトリが壊れています。");
        const QByteArray root = dots(20, 20);
        // Forty zero sectors, so sector 16 holds no "CD001".
        QTest::newRow("no descriptors") << QByteArray(40 * Sector, '\0') << none;
        // Ends 100 bytes into sector 16, too short for a whole descriptor.
        QTest::newRow("shorter than the first descriptor") << QByteArray(16 * Sector + 100, '\0') << none;
        QTest::newRow("a primary descriptor alone") << image({primary, terminator}, {root}) << none;
        // Only the "." record serves as the root, 34 bytes; the escapes differ from Joliet's in
        // their last byte.
        QTest::newRow("a supplementary descriptor without Joliet's escapes")
            << image({primary, descriptor(2, "%/F", dots(20, 20).left(34)), terminator}, {root}) << none;
        QTest::newRow("Joliet past the terminator") << image({primary, terminator, joliet(20)}, {root}) << none;
        // The image is only 21 sectors long, so block 900 lies beyond it.
        QTest::newRow("a root past the image's end") << image({primary, joliet(900), terminator}, {root}) << broken;
        QTest::newRow("a root that is no folder")
            << image({primary, joliet(20, Sector, 0), terminator}, {root}) << broken;
        // 0xFFFFF800 bytes, far above the 16 MiB that readsTheRecordsOfAFolder shows as the
        // largest folder accepted.
        QTest::newRow("a root larger than any folder")
            << image({primary, joliet(20, 0xFFFFF800), terminator}, {root}) << broken;
        // The root sector holds the 68 dot bytes and a 36-byte record for "a" that ends at byte
        // 104; cutting at 90 ends the file inside that record.
        QTest::newRow("an image cut inside its root")
            << image(file(QStringLiteral("a"), 0, 0)).left(20 * Sector + 90) << broken;
        // After the dots comes a lone length byte of 0x22 and then the sector's zeros: a 34-byte
        // record whose other fields, name length included, are all zero.
        QTest::newRow("a root with a broken record") << image(QByteArray::fromHex("22")) << broken;
    }
    void refusesImagesWithoutAJolietTree()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);

        // No size given, so the file is exactly these bytes.
        const ImageFile made(bytes);
        QVERIFY(made.fd() >= 0);
        QString gotWhy;
        QVERIFY(!JolietImage::open(made.fd(), gotWhy));
        QCOMPARE(gotWhy, why);
    }

    // The records of a folder, Sub, the root's only entry: what they name, or nothing where
    // any of them cannot be read.
    void readsTheRecordsOfAFolder_data()
    {
        QTest::addColumn<QByteArray>("records"); // Sub's, from sector 21
        QTest::addColumn<quint32>("block");      // Sub's
        QTest::addColumn<quint32>("bytes");      // Sub's
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<qint64>("imageSize"); // zeros after the sectors up to it

        // Sub's dot records point at Sub itself, at 21, and at the root, at 20.
        const QByteArray own = dots(21, 20);
        const auto a = [](quint8 flags = 0) { return file(QStringLiteral("a"), 0, 0, flags); };
        // A trailing ";1" is dropped, once: "A.TXT;1" gives "A.TXT" and "C;1;1" gives "C;1", "B;2"
        // stays, and a folder's name loses it too.
        QTest::newRow("a trailing version removed")
            << own + file("A.TXT;1", 0, 0) + file("B;2", 0, 0) + file("C;1;1", 0, 0) + folder("D;1", 21) << 21u
            << quint32(Sector) << true << QStringList{"A.TXT", "B;2", "C;1", "D"} << qint64(0);
        // A zero where a record's length would be means no more records in this sector. The 0xff
        // bytes after it are never parsed, and reading resumes at 2048 with "b".
        QByteArray skipped = own + a() + QByteArray(1, '\0') + QByteArray(100, '\xff');
        skipped.resize(Sector, '\0');
        QTest::newRow("a zero length goes on at the next sector")
            << skipped + file(QStringLiteral("b"), 0, 0) << 21u << quint32(2 * Sector) << true << QStringList{"a", "b"}
            << qint64(0);
        QStringList names;
        // filledTo stops at byte 2000 after 46 records; the record for "crossing" takes 33 + 16 +
        // 1 = 50 bytes, so it ends at 2050, two bytes into the next sector.
        const QByteArray crossing = filledTo(own, Sector - 20, names) + file(QStringLiteral("crossing"), 0, 0);
        QTest::newRow("a record crossing its sector's end")
            << crossing << 21u << quint32(2 * Sector) << false << QStringList() << qint64(0);
        names.clear();
        // 45 records fit below 1988 and end at 1958. endingAt adds a 28-character name whose
        // 90-byte record ends exactly at 2048, and "h" then starts the next sector.
        QByteArray ending = endingAt(filledTo(own, Sector - 60, names), Sector, names);
        names << QStringLiteral("h");
        QTest::newRow("a record ending at its sector's end")
            << ending + file(QStringLiteral("h"), 0, 0) << 21u << quint32(2 * Sector) << true << names << qint64(0);
        // Sub is 88 bytes long, but the 46-byte record for "beyond" starts at 68 and ends at 114.
        QTest::newRow("a record past the folder's length")
            << own + file(QStringLiteral("beyond"), 0, 0) << 21u << quint32(own.size() + 20) << false << QStringList()
            << qint64(0);
        // The record for "ab" has room for 4 name bytes and is 36 bytes long; a name length of 10
        // would run to byte 43.
        QByteArray longName = file(QStringLiteral("ab"), 0, 0);
        longName[32] = char(10);
        QTest::newRow("a name longer than its record")
            << own + longName << 21u << quint32(Sector) << false << QStringList() << qint64(0);
        // A length byte of 0x20, that is 32, is less than the 33 fixed bytes every record needs.
        QTest::newRow("a record shorter than a record")
            << own + QByteArray::fromHex("20") + QByteArray(40, '\x01') << 21u << quint32(Sector) << false
            << QStringList() << qint64(0);
        // Three bytes cannot be whole UCS-2 characters.
        QTest::newRow("a name of an odd length")
            << own + record("abc", 0, 0) << 21u << quint32(Sector) << false << QStringList() << qint64(0);
        // A record flagged MultiExtent must be followed by another for the same name; here the
        // folder ends instead.
        QTest::newRow("a multi-extent file with no last record")
            << own + a(MultiExtent) << 21u << quint32(Sector) << false << QStringList() << qint64(0);
        QTest::newRow("a multi-extent file going on under another name")
            << own + a(MultiExtent) + file(QStringLiteral("b"), 0, 0) << 21u << quint32(Sector) << false
            << QStringList() << qint64(0);
        QTest::newRow("a multi-extent file going on as a folder")
            << own + a(MultiExtent) + folder(QStringLiteral("a"), 21) << 21u << quint32(Sector) << false
            << QStringList() << qint64(0);
        // Sub's block lies beyond the 22-sector image.
        QTest::newRow("a folder past the image's end")
            << own + a() << 900u << quint32(Sector) << false << QStringList() << qint64(0);
        // The rest is zeros, each a zero length: read, it would be an empty folder.
        QTest::newRow("a folder larger than any CD's, within the image")
            << own + a() << 21u << quint32(17 << 20) << false << QStringList() << qint64(18 << 20);
        // 16 MiB is accepted and 17 MiB refused. The 18 MiB image puts both lengths inside the
        // file, so only the size limit decides.
        QTest::newRow("the largest folder allowed, within the image")
            << own + a() << 21u << quint32(16 << 20) << true << QStringList{"a"} << qint64(18 << 20);
        // Length 0 and no sector at 21: entries returns an empty list instead of failing.
        QTest::newRow("an empty folder") << QByteArray() << 21u << 0u << true << QStringList() << qint64(0);
    }
    void readsTheRecordsOfAFolder()
    {
        QFETCH(QByteArray, records);
        QFETCH(quint32, block);
        QFETCH(quint32, bytes);
        QFETCH(bool, readable);
        QFETCH(QStringList, names);
        QFETCH(qint64, imageSize);

        // The root holds a single folder record, "Sub", with this row's block and length; records
        // go in sector 21, followed by zeros up to imageSize when that is larger.
        const ImageFile made(image(folder(QStringLiteral("Sub"), block, bytes), {records}), imageSize);
        QString why;
        const std::optional<JolietImage> read = JolietImage::open(made.fd(), why);
        QVERIFY2(read, qPrintable(why));
        // Looked up in small letters, so this lookup ignores case too.
        const std::optional<JolietEntry> sub = read->find({QStringLiteral("sub")});
        QVERIFY(sub);
        const std::optional<QList<JolietEntry>> entries = read->entries(*sub);
        QCOMPARE(entries.has_value(), readable);
        if (!readable) {
            // An unreadable folder also makes lookups through it fail, instead of acting as an
            // empty folder.
            QVERIFY(!read->find({QStringLiteral("Sub"), QStringLiteral("a")}));
            return;
        }
        QCOMPARE(namesOf(*entries), names);
    }

    // Files whose records read, their bytes read back from where the records say.
    void readsHandMadeFiles_data()
    {
        QTest::addColumn<QByteArray>("records");        // the root's
        QTest::addColumn<QList<QByteArray>>("sectors"); // from 21
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("extents");
        QTest::addColumn<QByteArray>("bytes");

        const QByteArray full(Sector, 'a');
        // Sector 22 holds "gap" and is skipped: the first extent is one whole sector at 21 and the
        // second 5 bytes at 23, 2053 bytes in all.
        QTest::newRow("two extents, one after a gap")
            << file("big.bin", 21, Sector, MultiExtent) + file("big.bin", 23, 5)
            << QList<QByteArray>{full, "gap", "tail!"} << qint64(Sector + 5) << 2 << full + "tail!";
        // The data follows the records' order, not the blocks': block 23 gives "a.", 21 "bcd" and
        // 22 "e".
        QTest::newRow("three extents in their own order")
            << file("x", 23, 2, MultiExtent) + file("x", 21, 3, MultiExtent) + file("x", 22, 1)
            << QList<QByteArray>{"bcd", "e", "a."} << qint64(6) << 3 << QByteArray("a.bcde");
        // One extended attribute block puts the data at 22, past the "attributes" sector at 21.
        QTest::newRow("an extended attribute block before the data")
            << record(ucs2("x"), 21, 4, 0, 1) << QList<QByteArray>{"attributes", "data"} << qint64(4) << 1
            << QByteArray("data");
        // A file of no bytes reads as empty, even at a block no image reaches.
        QTest::newRow("empty, at a block past the image's end")
            << file("x", 0xFFFFFFFF, 0) << QList<QByteArray>{} << qint64(0) << 1 << QByteArray();
    }
    void readsHandMadeFiles()
    {
        QFETCH(QByteArray, records);
        QFETCH(QList<QByteArray>, sectors);
        QFETCH(qint64, size);
        QFETCH(int, extents);
        QFETCH(QByteArray, bytes);

        const ImageFile made(image(records, sectors));
        QString why;
        const std::optional<JolietImage> read = JolietImage::open(made.fd(), why);
        QVERIFY2(read, qPrintable(why));
        const std::optional<QList<JolietEntry>> entries = read->entries(read->root());
        QVERIFY(entries);
        QCOMPARE(entries->size(), 1);
        const JolietEntry& entry = entries->first();
        QCOMPARE(entry.size, size);
        QCOMPARE(entry.extents.size(), extents);
        // A limit of exactly size reads; one byte less must fail, even for the empty file, where
        // that limit is -1.
        const std::optional<QByteArray> got = read->read(entry, size);
        QVERIFY(got);
        QCOMPARE(*got, bytes);
        QVERIFY(!read->read(entry, size - 1));
    }

    // A file whose data the image lacks is listed as its record says, and not read.
    void doesNotReadPastTheImage_data()
    {
        QTest::addColumn<QByteArray>("bytes");

        // 3000 bytes span two sectors, 2048 bytes then 952.
        const QByteArray record = file(QStringLiteral("a"), 21, 3000);
        QTest::newRow("data past the end") << image(file(QStringLiteral("a"), 900, 3000));
        // One sector of data is present, so the image ends 952 bytes short.
        QTest::newRow("an image cut inside the data") << image(record, {QByteArray(Sector, 'x')});
        // No data sector at all: the image ends after sector 20.
        QTest::newRow("an image cut at the data") << image(record);
        // The first extent is whole and the second, at block 900, lies beyond the 22-sector image.
        QTest::newRow("a second extent past the end")
            << image(file(QStringLiteral("a"), 21, Sector, MultiExtent) + file(QStringLiteral("a"), 900, 952),
                     {QByteArray(Sector, 'x')});
        // Block 0xFFFFFFFF times 2048 is near 8 TiB, beyond any image, though the file holds two
        // sectors of 'x' after the root.
        QTest::newRow("a block past any image")
            << image(file(QStringLiteral("a"), 0xFFFFFFFF, 3000), {QByteArray(2 * Sector, 'x')});
    }
    void doesNotReadPastTheImage()
    {
        QFETCH(QByteArray, bytes);

        const ImageFile made(bytes);
        QString why;
        const std::optional<JolietImage> read = JolietImage::open(made.fd(), why);
        QVERIFY2(read, qPrintable(why));
        const std::optional<JolietEntry> entry = read->find({QStringLiteral("A")});
        QVERIFY(entry);
        // The size comes from the record even though the data is missing.
        QCOMPARE(entry->size, qint64(3000));
        // A 1 MiB limit is far above 3000 bytes, so the refusal comes from the missing data and
        // not from the limit.
        QVERIFY(!read->read(*entry, 1 << 20));
    }

    // The caller's descriptor is only read: its offset stays where it was, and it stays open.
    void leavesTheDescriptorAsItWas()
    {
        const ImageFile made(image(file(QStringLiteral("a"), 21, 4), {"data"}));
        // Moves the offset to 123, so that any change made by open or read would show in the check
        // below.
        QCOMPARE(::lseek(made.fd(), 123, SEEK_SET), off_t(123));
        QString why;
        const std::optional<JolietImage> read = JolietImage::open(made.fd(), why);
        QVERIFY2(read, qPrintable(why));
        const std::optional<JolietEntry> entry = read->find({QStringLiteral("a")});
        QVERIFY(entry);
        QCOMPARE(read->read(*entry, 4).value_or("<none>"), QByteArray("data"));
        QCOMPARE(::lseek(made.fd(), 0, SEEK_CUR), off_t(123));
        // F_GETFD returns -1 on a closed descriptor, so this checks that the descriptor is still
        // open after open and read.
        QVERIFY(::fcntl(made.fd(), F_GETFD) != -1);
    }
};

QTEST_GUILESS_MAIN(JolietImageTest)
#include "test_joliet_image.moc"
