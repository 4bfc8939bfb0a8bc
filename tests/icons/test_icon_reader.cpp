/*
 * Checks IconReader's count and standard-size picture on fixture programs and icon files. Format
 * is decided from the content, not the name. Pictures are drawn from every bit depth. Indices that
 * name no icon give nothing. Every truncation length and a long table of byte-level damages to the
 * program headers, resource tree, groups, bitmaps and icon files are tried. Cost is tested with a
 * device padded to 500 MiB and sparse files past 2 GiB, and special files such as pipes must not
 * make the reader wait. Damage is written into in-memory copies at offsets taken from
 * ProgramLayout before the damage, then read back through QBuffer helpers.
 */
#include "ProgramFixtures.h"
#include "icons/IconReader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using namespace icons;
using namespace fixtures;

namespace {

// Kept in step with colour_of() in fixtures/make_icons.py.
QRgb colourOf(int n) { return qRgb((n * 67 + 40) % 256, (n * 151 + 90) % 256, (n * 43 + 200) % 256); }
// The colour of the bottom-right corner in every fixture picture; it is compared with alpha
// dropped, because some frames give it alpha 128.
constexpr QRgb Marker = qRgb(0x10, 0x20, 0x30);

// Same folder rule as in the frame tests: PKR_ICON_SOURCES followed by "/" and the name.
QString sourceFile(const QString& name) { return QStringLiteral(PKR_ICON_SOURCES "/") + name; }

// Counts icons in bytes held in memory, so damaged or cut copies never reach disk; the buffer is
// opened first, because a closed QIODevice gives no data.
int countOf(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return IconReader::iconCount(buffer);
}

// Draws icon index from in-memory bytes in the same way as countOf.
QImage imageOf(const QByteArray& bytes, int index)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return IconReader::iconImage(buffer, index);
}

// Every fixture picture has the same layout: a transparent top-left corner, the marker colour
// in the bottom-right quarter, its own colour elsewhere. Looking at both corners and the other
// two catches rows or columns taken in the wrong order.
void checkPicture(const QImage& image, QRgb colour, int markerAlpha)
{
    QVERIFY(!image.isNull());
    // Every picture comes out at the reader's standard size, whatever size the chosen frame had,
    // such as the 64x64 PNG.
    QCOMPARE(image.size(), QSize(IconReader::StandardIconSize, IconReader::StandardIconSize));
    QCOMPARE(image.format(), QImage::Format_ARGB32);
    // qRgb gives alpha 255, so these three comparisons also require the body pixels to be fully
    // opaque.
    QCOMPARE(image.pixel(16, 16), colour);
    QCOMPARE(image.pixel(31, 0), colour);
    QCOMPARE(image.pixel(0, 31), colour);
    // Two transparent pixels, not one, so a mask shifted by a pixel is caught.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(1, 1)), 0);
    // Colour and alpha are checked separately, so a marker of alpha 128 from a 32-bit frame still
    // matches Marker's colour.
    QCOMPARE(image.pixel(31, 31) & RGB_MASK, Marker & RGB_MASK);
    QCOMPARE(qAlpha(image.pixel(31, 31)), markerAlpha);
}

// What is left of the twenty icons of a damaged fixture. count 0: the file is unreadable; 20: it
// still counts, but icon 0 is gone; 19: the first group cannot be reached, so it is not counted
// and the others move up one.
void checkTwentyAfterDamage(const QByteArray& file, int count)
{
    // The count is checked first; the switch then looks at the icons that should have survived.
    QCOMPARE(countOf(file), count);
    switch (count) {
    case 0:
        QVERIFY(imageOf(file, 0).isNull());
        break;
    case 19:
        // With group 0 gone, position 0 is icon 1 and position 18 is icon 19. For example,
        // colourOf(19) is (33, 143, 249): 1313, 2959 and 1017, each taken modulo 256.
        checkPicture(imageOf(file, 0), colourOf(1), 255);
        checkPicture(imageOf(file, 18), colourOf(19), 255);
        QVERIFY(imageOf(file, 19).isNull());
        break;
    case 20:
        // The count still includes icon 0, but its picture is gone while the last icon still
        // draws.
        QVERIFY(imageOf(file, 0).isNull());
        checkPicture(imageOf(file, 19), colourOf(19), 255);
        break;
    default:
        // Any count other than 0, 19 or 20 in a table fails loudly, rather than passing unchecked.
        QFAIL("no such case");
    }
}

const QStringList Bits = {QStringLiteral("32"), QStringLiteral("64")};

// A file that claims more bytes than it holds: the real ones at the start, then zeros that are
// never stored. It counts what is read, to show that the reader fetches only what it needs.
class PaddedDevice : public QIODevice {
public:
    // Opening Unbuffered sends each read the reader makes straight to readData. QIODevice's own
    // read-ahead would otherwise fetch more than asked and inflate served.
    PaddedDevice(QByteArray head, qint64 size)
        : m_head(std::move(head))
        , m_size(size)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    // Random access, so the reader may seek straight to the headers and resources it needs.
    bool isSequential() const override { return false; }
    // Reports the claimed size, though only the head bytes are held in memory.
    qint64 size() const override { return m_size; }
    // The running total of bytes handed out by readData, which the test compares with the real
    // file's size.
    qint64 served = 0;

protected:
    qint64 readData(char* data, qint64 max) override
    {
        // Clamps the read at the claimed end; if pos() were past it, n would be negative and the
        // read would return that.
        const qint64 n = qMin(max, m_size - pos());
        for (qint64 i = 0; i < n; ++i) {
            const qint64 at = pos() + i;
            // Bytes past the stored head are zeros that exist only here, so a 500 MiB file costs
            // no memory.
            data[i] = at < m_head.size() ? m_head[at] : '\0';
        }
        // A negative n is not added, so served only ever grows.
        served += qMax<qint64>(n, 0);
        return n;
    }
    // Writes are refused with -1, as for a device opened read-only.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_head;
    qint64 m_size;
};

// The bytes this process has read so far, through any call (the kernel's count); -1 when the
// kernel does not say.
qint64 bytesReadByProcess()
{
    // A Linux file whose rchar line counts bytes returned by read-family system calls, whether
    // they came from disk or from cache. Holes in a sparse file therefore count as well.
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        // A line reads "rchar: 12345"; mid(6) skips "rchar:" and trimmed() drops the blank before
        // the number.
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

// A copy of a fixture program whose resource section is stored at offset and is sectionSize
// long (0: as long as it is), in a sparse file: the gap before it is a hole. The section's old
// place is cleared, so the icons can come only from the new one. The image size in memory
// grows with the section, as a linker would set it.
bool writeFarOutProgram(const QString& source, const QString& target, quint32 offset, quint32 sectionSize)
{
    // contents() gives empty bytes when the source cannot be read, and the caller's QVERIFY then
    // fails.
    QByteArray file = contents(source);
    if (file.isEmpty())
        return false;
    const ProgramLayout l = ProgramLayout::of(file);
    // In a section header, bytes 20 to 23 hold the raw data's file offset and bytes 16 to 19 its
    // stored size.
    const qsizetype oldOffset = get32(file, l.resourceSection + 20);
    const qsizetype oldSize = get32(file, l.resourceSection + 16);
    const QByteArray section = file.mid(oldOffset, oldSize);
    // Zeroes the old section in place, so the file's length and other offsets stay as they were
    // and no icon can be found there.
    file.replace(oldOffset, oldSize, QByteArray(oldSize, '\0'));
    const quint32 size = sectionSize != 0 ? sectionSize : quint32(oldSize);
    // Bytes 8 to 11 hold the section's size in memory; it grows to at least the new stored size,
    // for example 0x40000000 for the 1 GiB row.
    const quint32 virtualSize = qMax(get32(file, l.resourceSection + 8), size);
    put32(file, l.resourceSection + 8, virtualSize);
    put32(file, l.resourceSection + 16, size);
    put32(file, l.resourceSection + 20, offset);
    // Bytes 32 to 35 of the optional header hold the section alignment in memory.
    const quint64 alignment = get32(file, l.optionalHeader + 32);
    // The section's end in memory is its start address, at bytes 12 to 15, plus its size in
    // memory.
    const quint64 end = quint64(get32(file, l.resourceSection + 12)) + virtualSize;
    // Bytes 56 to 59 hold the image size, rounded up to the alignment; an end of 0x41000200 with
    // alignment 0x1000 gives 0x41001000.
    put32(file, l.optionalHeader + 56, quint32((end + alignment - 1) / alignment * alignment));

    QFile out(target);
    // Writing after a seek past the end leaves the gap as a hole, and resize extends the file to
    // offset plus size. A 1 GiB section therefore stores only the real section bytes.
    return out.open(QIODevice::WriteOnly) && out.write(file) == file.size() && out.seek(offset)
        && out.write(section) == section.size() && out.resize(qint64(offset) + size);
}

} // namespace

Q_DECLARE_METATYPE(Damage)

class IconReaderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A missing file, a folder and a text file all count 0, with no separate error.
    void countsIcons_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("count");
        for (const QString& bits : Bits) {
            QTest::addRow("no icon, %s-bit", qPrintable(bits)) << program("noicon-" + bits + ".exe") << 0;
            QTest::addRow("one icon, %s-bit", qPrintable(bits)) << program("one-" + bits + ".exe") << 1;
            QTest::addRow("two icons, %s-bit", qPrintable(bits)) << program("two-" + bits + ".exe") << 2;
            QTest::addRow("twenty icons, %s-bit", qPrintable(bits)) << program("twenty-" + bits + ".exe") << 20;
            // A group whose only frame is PNG still counts as one icon.
            QTest::addRow("PNG-only group, %s-bit", qPrintable(bits)) << program("png-" + bits + ".exe") << 1;
            QTest::addRow("eight groups, %s-bit", qPrintable(bits)) << program("depths-" + bits + ".exe") << 8;
        }
        // An icon file counts as one group however many images it holds, such as multi.ico's four.
        QTest::addRow("icon file") << sourceFile("icon-00.ico") << 1;
        QTest::addRow("icon file of four images") << sourceFile("multi.ico") << 1;
        QTest::addRow("icon file holding a PNG") << sourceFile("png-only.ico") << 1;
        QTest::addRow("text file named .exe") << sourceFile("not-a-program.exe") << 0;
        QTest::addRow("file that does not exist") << sourceFile("missing.exe") << 0;
        QTest::addRow("folder") << QStringLiteral(PKR_ICON_SOURCES) << 0;
    }
    void countsIcons()
    {
        QFETCH(QString, path);
        QFETCH(int, count);
        QCOMPARE(IconReader::iconCount(path), count);
    }

    // The content decides, not the name.
    void programAndIconFileUnderEachOthersNames()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The program and icon files are copied under each other's extensions, and one program
        // under no extension at all, so only the content can decide the format.
        QVERIFY(QFile::copy(program("two-64.exe"), dir.filePath("two.ico")));
        QVERIFY(QFile::copy(sourceFile("icon-03.ico"), dir.filePath("icon.exe")));
        QVERIFY(QFile::copy(program("twenty-32.exe"), dir.filePath("twenty")));
        QCOMPARE(IconReader::iconCount(dir.filePath("two.ico")), 2);
        QCOMPARE(IconReader::iconCount(dir.filePath("icon.exe")), 1);
        QCOMPARE(IconReader::iconCount(dir.filePath("twenty")), 20);
        checkPicture(IconReader::iconImage(dir.filePath("icon.exe"), 0), colourOf(3), 255);
        // Icon 12 of twenty-32 still draws under a name with no extension, so the program path is
        // taken from the content.
        checkPicture(IconReader::iconImage(dir.filePath("twenty"), 12), colourOf(12), 255);
    }

    void drawsIconsAtTheStandardSize_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("index");
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<int>("markerAlpha");
        for (const QString& bits : Bits) {
            // bitsText keeps the Latin-1 bytes alive while b is used as a format argument in each
            // addRow below.
            const QByteArray bitsText = bits.toLatin1();
            const char* b = bitsText.constData();
            QTest::addRow("one icon, %s-bit", b) << program("one-" + bits + ".exe") << 0 << colourOf(5) << 255;
            // In a program's resource directory, entries named by strings come before numbered
            // ones, so the named group is index 0 and the numbered one index 1.
            QTest::addRow("named group first, %s-bit", b) << program("two-" + bits + ".exe") << 0 << colourOf(0) << 255;
            QTest::addRow("numbered group second, %s-bit", b)
                << program("two-" + bits + ".exe") << 1 << colourOf(1) << 255;
            for (int k : {0, 7, 19})
                QTest::addRow("twenty, index %d, %s-bit", k, b)
                    << program("twenty-" + bits + ".exe") << k << colourOf(k) << 255;
            // The 64x64 PNG frame is scaled to the standard size.
            QTest::addRow("PNG 64x64 scaled, %s-bit", b) << program("png-" + bits + ".exe") << 0 << colourOf(32) << 255;
            QTest::addRow("1 bpp, %s-bit", b) << program("depths-" + bits + ".exe") << 0 << colourOf(20) << 255;
            QTest::addRow("4 bpp, %s-bit", b) << program("depths-" + bits + ".exe") << 1 << colourOf(21) << 255;
            // An 8-bit palette with fewer than 256 entries.
            QTest::addRow("8 bpp short palette, %s-bit", b)
                << program("depths-" + bits + ".exe") << 2 << colourOf(22) << 255;
            QTest::addRow("24 bpp, %s-bit", b) << program("depths-" + bits + ".exe") << 3 << colourOf(23) << 255;
            // The frame's own alpha gives the marker alpha 128, although the AND mask would leave
            // it opaque.
            QTest::addRow("32 bpp alpha over an opaque mask, %s-bit", b)
                << program("depths-" + bits + ".exe") << 4 << colourOf(24) << 128;
            // If every alpha byte of a 32-bit frame is 0, the AND mask decides transparency
            // instead, and the marker comes out opaque.
            QTest::addRow("32 bpp alpha all 0: mask, %s-bit", b)
                << program("depths-" + bits + ".exe") << 5 << colourOf(25) << 255;
            // Of four frames, the 32x32 with the most bits is drawn, and its marker has alpha 128.
            QTest::addRow("best of four: 32x32 deepest, %s-bit", b)
                << program("depths-" + bits + ".exe") << 6 << colourOf(28) << 128;
            // With no 32x32 frame, a larger frame is preferred over a deeper one.
            QTest::addRow("no 32x32: larger over deeper, %s-bit", b)
                << program("depths-" + bits + ".exe") << 7 << colourOf(31) << 255;
        }
        QTest::addRow("icon file, 1 bpp") << sourceFile("icon-19.ico") << 0 << colourOf(19) << 255;
        QTest::addRow("icon file, 8 bpp") << sourceFile("depth-8.ico") << 0 << colourOf(22) << 255;
        QTest::addRow("icon file, 32 bpp alpha") << sourceFile("depth-32.ico") << 0 << colourOf(24) << 128;
        QTest::addRow("icon file, best of four") << sourceFile("multi.ico") << 0 << colourOf(28) << 128;
        QTest::addRow("icon file, no 32x32") << sourceFile("no32.ico") << 0 << colourOf(31) << 255;
        QTest::addRow("icon file, PNG") << sourceFile("png-only.ico") << 0 << colourOf(32) << 255;
    }
    void drawsIconsAtTheStandardSize()
    {
        QFETCH(QString, path);
        QFETCH(int, index);
        QFETCH(QRgb, colour);
        QFETCH(int, markerAlpha);
        checkPicture(IconReader::iconImage(path, index), colour, markerAlpha);
    }

    void noImageWhereThereIsNoIcon_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("index");
        QTest::addRow("past the last of twenty") << program("twenty-64.exe") << 20;
        // A negative index gives no picture rather than wrapping round to the last.
        QTest::addRow("negative index") << program("twenty-32.exe") << -1;
        QTest::addRow("program without icons") << program("noicon-64.exe") << 0;
        QTest::addRow("icon file, index 1") << sourceFile("icon-00.ico") << 1;
        QTest::addRow("text file named .exe") << sourceFile("not-a-program.exe") << 0;
        QTest::addRow("file that does not exist") << sourceFile("missing.exe") << 0;
    }
    void noImageWhereThereIsNoIcon()
    {
        QFETCH(QString, path);
        QFETCH(int, index);
        QVERIFY(IconReader::iconImage(path, index).isNull());
    }

    // The resource section is the last one in these files, so every cut loses part of it.
    void truncatedProgramsHaveNoIcons_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addRow("32-bit") << program("twenty-32.exe");
        QTest::addRow("64-bit") << program("twenty-64.exe");
    }
    void truncatedProgramsHaveNoIcons()
    {
        QFETCH(QString, path);
        const QByteArray whole = contents(path);
        // More than 4096 bytes, so the cuts cover the headers and well past them.
        QVERIFY(whole.size() > 4096);
        QCOMPARE(countOf(whole), 20);
        // Tries every prefix, from empty to one byte short. Each must count 0 and leave icon 19,
        // the last one, undrawn.
        for (qsizetype length = 0; length < whole.size(); ++length) {
            const QByteArray cut = whole.left(length);
            if (countOf(cut) != 0 || !imageOf(cut, 19).isNull())
                QFAIL(qPrintable(QStringLiteral("a file cut at %1 bytes still gave an icon").arg(length)));
        }
    }

    void damagedProgramsFailSafely_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<int>("count");

        // Offsets used in the rows: group header +4 is its count; +6+12 is the first entry's icon
        // identifier; a data entry's +0 is its address and +4 its size. A bitmap header has the
        // width at +4, height at +8, bits per pixel at +14, compression at +16 and colours used at
        // +32.
        struct Row {
            const char* name;
            Damage damage;
            int count; // as checkTwentyAfterDamage() takes it
        };
        // Program offsets used in the rows: 0x3C holds the PE header offset; PE header +6 is the
        // section count and +20 the optional header's size; resourceDirectory minus 20 is the
        // count of data directories; a section header's +20 is its file offset, +16 its stored
        // size, +8 its size in memory and +12 its address.
        const QList<Row> rows = {
            {"no MZ", [](QByteArray& f, const ProgramLayout&) { f[0] = 'X'; }, 0},
            {"PE header offset past the end", [](QByteArray& f, const ProgramLayout&) { put32(f, 0x3C, 0xFFFFFFF0u); },
             0},
            {"PE header offset near the end",
             [](QByteArray& f, const ProgramLayout&) { put32(f, 0x3C, quint32(f.size() - 8)); }, 0},
            {"PE signature wrong", [](QByteArray& f, const ProgramLayout& l) { f[l.peHeader + 1] = 'X'; }, 0},
            {"optional header magic unknown",
             [](QByteArray& f, const ProgramLayout& l) { put16(f, l.optionalHeader, 0x107); }, 0},
            {"no sections", [](QByteArray& f, const ProgramLayout& l) { put16(f, l.peHeader + 6, 0); }, 0},
            {"65535 sections", [](QByteArray& f, const ProgramLayout& l) { put16(f, l.peHeader + 6, 0xFFFF); }, 0},
            {"optional header too short for the resource entry",
             [](QByteArray& f, const ProgramLayout& l) { put16(f, l.peHeader + 20, 64); }, 0},
            {"optional header longer than the file",
             [](QByteArray& f, const ProgramLayout& l) { put16(f, l.peHeader + 20, 0xFFFF); }, 0},
            {"two data directories only",
             [](QByteArray& f, const ProgramLayout& l) { put32(f, l.resourceDirectory - 2 * 8 - 4, 2); }, 0},
            {"another section stored past the end",
             [](QByteArray& f, const ProgramLayout& l) { put32(f, l.firstSection + 20, 0x100000); }, 0},
            {"resource tree outside every section",
             [](QByteArray& f, const ProgramLayout& l) { put32(f, l.resourceDirectory, 0x7FFFFFF0u); }, 0},
            {"resource section data past the end",
             [](QByteArray& f, const ProgramLayout& l) { put32(f, l.resourceSection + 20, 0xFFFFFF00u); }, 0},
            {"resource section offset plus size beyond 32 bits",
             [](QByteArray& f, const ProgramLayout& l) { put32(f, l.resourceSection + 16, 0xFFFFFE00u); }, 0},
            {"resource tree in the section's unstored tail",
             [](QByteArray& f, const ProgramLayout& l) {
                 // The section's size in memory grows to 1 MiB, far past its stored bytes.
                 put32(f, l.resourceSection + 8, 0x100000);
                 // The tree is moved to 0x80000 past the section's start, inside its size in
                 // memory but beyond the bytes stored in the file.
                 put32(f, l.resourceDirectory, get32(f, l.resourceSection + 12) + 0x80000);
             },
             0},
            {"root with 131070 entries",
             [](QByteArray& f, const ProgramLayout& l) {
                 // Bytes 12 to 15 of a resource directory hold the named and numbered entry
                 // counts; 0xFFFF each gives 131070 entries.
                 put16(f, l.tree + 12, 0xFFFF);
                 put16(f, l.tree + 14, 0xFFFF);
             },
             0},
            {"group type leads to no directory",
             [](QByteArray& f, const ProgramLayout& l) { put32(f, l.groupType + 4, 0x00000010u); }, 0},
            {"group type leads past the end",
             [](QByteArray& f, const ProgramLayout& l) { put32(f, l.groupType + 4, 0xFFFFFFF0u); }, 0},
            {"group directory with 65535 entries",
             [](QByteArray& f, const ProgramLayout& l) { put16(f, l.groups + 14, 0xFFFF); }, 0},
            {"group data address below the section",
             [](QByteArray& f, const ProgramLayout& l) { put32(f, l.firstGroupDataEntry, 0x10); }, 19},
            {"group listing 65535 images",
             [](QByteArray& f, const ProgramLayout& l) { put16(f, l.firstGroup + 4, 0xFFFF); }, 20},
            {"group naming a missing icon",
             [](QByteArray& f, const ProgramLayout& l) { put16(f, l.firstGroup + 6 + 12, 999); }, 20},
            {"icon data size beyond 32 bits",
             [](QByteArray& f, const ProgramLayout& l) { put32(f, l.firstIconDataEntry + 4, 0xFFFFFFFFu); }, 20},
            {"bitmap 2^31-1 wide",
             [](QByteArray& f, const ProgramLayout& l) { put32(f, l.firstIcon + 4, 0x7FFFFFFFu); }, 20},
            {"bitmap 1025 wide", [](QByteArray& f, const ProgramLayout& l) { put32(f, l.firstIcon + 4, 1025); }, 20},
            {"bitmap of negative height",
             [](QByteArray& f, const ProgramLayout& l) { put32(f, l.firstIcon + 8, quint32(-64)); }, 20},
            {"bitmap rows past its data",
             [](QByteArray& f, const ProgramLayout& l) { put32(f, l.firstIcon + 8, 2048); }, 20},
            {"bitmap header size beyond its data",
             [](QByteArray& f, const ProgramLayout& l) { put32(f, l.firstIcon, 0xFFFFFFF0u); }, 20},
            {"bitmap of 16 bits a pixel", [](QByteArray& f, const ProgramLayout& l) { put16(f, l.firstIcon + 14, 16); },
             20},
            {"bitmap compressed", [](QByteArray& f, const ProgramLayout& l) { put32(f, l.firstIcon + 16, 1); }, 20},
            {"palette of more colours than the depth allows",
             [](QByteArray& f, const ProgramLayout& l) { put32(f, l.firstIcon + 32, 3); }, 20},
        };
        // Each row runs on both builds; a tree damage that hits every group expects 0, and the
        // others lose only the first group and expect 19.
        for (const QString& bits : Bits) {
            for (const Row& row : rows)
                QTest::addRow("%s, %s-bit", row.name, qPrintable(bits))
                    << program("twenty-" + bits + ".exe") << row.damage << row.count;
            for (const TreeDamage& row : treeDamages())
                QTest::addRow("%s, %s-bit", row.name, qPrintable(bits))
                    << program("twenty-" + bits + ".exe") << row.damage << (row.everyGroup ? 0 : 19);
        }
    }
    void damagedProgramsFailSafely()
    {
        QFETCH(QString, path);
        QFETCH(Damage, damage);
        QFETCH(int, count);
        QByteArray file = contents(path);
        QVERIFY(!file.isEmpty());
        // The layout is taken before the damage, because a damaged header could stop
        // ProgramLayout::of from finding the offsets.
        const ProgramLayout layout = ProgramLayout::of(file);
        // The layout must point where the reader looks, or the damage would miss.
        checkPicture(imageOf(file, 0), colourOf(0), 255);
        damage(file, layout);
        checkTwentyAfterDamage(file, count);
    }

    void damagedIconFilesFailSafely_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<int>("count");
        QTest::addColumn<QRgb>("colour"); // 0: no image

        // The same icon directory layout as in the frame tests: 6-byte header, 16-byte entries,
        // size at +8 and offset at +12.
        const auto entry = [](int i) { return 6 + 16 * i; };
        // Bytes 4 and 5 of the directory hold the image count; bytes 2 and 3 hold its type, 1 for
        // icons and 2 for cursors.
        QTest::addRow("no images") << "depth-8.ico"
                                   << Damage([](QByteArray& f, const ProgramLayout&) { put16(f, 4, 0); }) << 0
                                   << QRgb(0);
        QTest::addRow("cursor, not icon")
            << "depth-8.ico" << Damage([](QByteArray& f, const ProgramLayout&) { put16(f, 2, 2); }) << 0 << QRgb(0);
        QTest::addRow("directory longer than the file")
            << "depth-8.ico" << Damage([](QByteArray& f, const ProgramLayout&) { put16(f, 4, 0xFFFF); }) << 0
            << QRgb(0);
        QTest::addRow("image offset past the end") << "depth-8.ico" << Damage([=](QByteArray& f, const ProgramLayout&) {
            // An offset equal to the file's size points at the first byte past its end.
            put32(f, entry(0) + 12, quint32(f.size()));
        }) << 0 << QRgb(0);
        QTest::addRow("image size past the end") << "depth-8.ico" << Damage([=](QByteArray& f, const ProgramLayout&) {
            put32(f, entry(0) + 8, quint32(f.size()));
        }) << 0 << QRgb(0);
        QTest::addRow("offset plus size beyond 32 bits")
            << "depth-8.ico" << Damage([=](QByteArray& f, const ProgramLayout&) {
                   // 0xFFFFFF00 plus 0x200 is 0x100000100; in 32 bits it would wrap to 0x100,
                   // inside the file, so the sum must be taken wider.
                   put32(f, entry(0) + 12, 0xFFFFFF00u);
                   put32(f, entry(0) + 8, 0x200);
               })
            << 0 << QRgb(0);
        QTest::addRow("image of no bytes")
            << "depth-8.ico" << Damage([=](QByteArray& f, const ProgramLayout&) { put32(f, entry(0) + 8, 0); }) << 0
            << QRgb(0);
        QTest::addRow("cut inside the image")
            << "depth-8.ico" << Damage([](QByteArray& f, const ProgramLayout&) { f.chop(1); }) << 0 << QRgb(0);
        QTest::addRow("image is no bitmap") << "depth-8.ico" << Damage([=](QByteArray& f, const ProgramLayout&) {
            // The first four bytes of an image are the bitmap header's size; 0 keeps the file
            // counted as one icon but gives no picture.
            put32(f, get32(f, entry(0) + 12), 0);
        }) << 1 << QRgb(0);
        QTest::addRow("palette index past a short palette")
            << "depth-8.ico" << Damage([=](QByteArray& f, const ProgramLayout&) {
                   // Every pixel of the first colour now names entry 7 of a palette of 2: black.
                   const qsizetype at = get32(f, entry(0) + 12);
                   // The pixels start after the 40-byte header and 8 bytes of palette, and run 32
                   // rows of 32 one-byte pixels.
                   for (qsizetype i = at + 40 + 8; i < at + 40 + 8 + 32 * 32; ++i)
                       f[i] = char(f[i] == 0 ? 7 : f[i]);
               })
            << 1 << qRgb(0, 0, 0);
        QTest::addRow("best image broken: the next best")
            << "multi.ico"
            << Damage([=](QByteArray& f, const ProgramLayout&) { put32(f, get32(f, entry(2) + 12) + 14, 13); }) << 1
            << colourOf(27);
        QTest::addRow("PNG 100000 pixels wide") << "png-only.ico" << Damage([=](QByteArray& f, const ProgramLayout&) {
            // The big-endian width in the PNG's header chunk, at byte 16, set to 100000.
            qToBigEndian(quint32(100000), f.data() + get32(f, entry(0) + 12) + 16);
        }) << 1 << QRgb(0);
        QTest::addRow("PNG without its header chunk")
            << "png-only.ico"
            << Damage([=](QByteArray& f, const ProgramLayout&) { f[get32(f, entry(0) + 12) + 12] = 'X'; }) << 1
            << QRgb(0);
    }
    void damagedIconFilesFailSafely()
    {
        QFETCH(QString, name);
        QFETCH(Damage, damage);
        QFETCH(int, count);
        QFETCH(QRgb, colour);
        QByteArray file = contents(sourceFile(name));
        QVERIFY(!file.isEmpty());
        // The undamaged file must draw first, so a null result after the damage is due to that
        // damage alone.
        QVERIFY(!imageOf(file, 0).isNull());
        damage(file, ProgramLayout());
        QCOMPARE(countOf(file), count);
        const QImage image = imageOf(file, 0);
        // 0 works as the marker for no image because qRgb(0, 0, 0) carries alpha 255, so the black
        // expected in the palette row is 0xFF000000, not 0.
        if (colour == 0)
            QVERIFY(image.isNull());
        else
            QCOMPARE(image.pixel(16, 16), colour);
    }

    // A program of half a gigabyte costs the reader its headers, the directories on the way and
    // the icon, not the bytes after them.
    void readsOnlyWhatItNeeds()
    {
        const QByteArray twenty = contents(program("twenty-64.exe"));
        QVERIFY(!twenty.isEmpty());
        // 500 << 20 bytes is 500 MiB, of which only the real program is stored and the rest are
        // zeros.
        PaddedDevice large(twenty, qint64(500) << 20);
        QCOMPARE(IconReader::iconCount(large), 20);
        checkPicture(IconReader::iconImage(large, 19), colourOf(19), 255);
        // Three times the real file's size allows for headers read more than once, but not a scan
        // of the padding.
        QVERIFY2(large.served < 3 * twenty.size(), qPrintable(QString::number(large.served)));
    }

    // Resources far out in a large file, or a resource section of a gigabyte: the icons are
    // there, and reading them costs what it costs in a small file.
    void readsIconsFarOutInLargeFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<quint32>("offset");
        QTest::addColumn<quint32>("sectionSize"); // 0: as it is
        for (const QString& bits : Bits) {
            const QString twenty = program("twenty-" + bits + ".exe");
            // 0x80000000 is 2 GiB, past the range of a signed 32-bit offset.
            QTest::addRow("resources at 2 GiB, %s-bit", qPrintable(bits)) << twenty << 0x80000000u << 0u;
            // A 1 GiB section stored at 1 GiB ends at 2 GiB, so the section is huge though its
            // real bytes are few.
            QTest::addRow("resource section of 1 GiB ending at 2 GiB, %s-bit", qPrintable(bits))
                << twenty << 0x40000000u << 0x40000000u;
            QTest::addRow("resources just below 4 GiB, %s-bit", qPrintable(bits)) << twenty << 0xFFFF0000u << 0u;
        }
    }
    void readsIconsFarOutInLargeFiles()
    {
        QFETCH(QString, path);
        QFETCH(quint32, offset);
        QFETCH(quint32, sectionSize);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString large = dir.filePath("large.exe");
        QVERIFY(writeFarOutProgram(path, large, offset, sectionSize));
        // Every row puts data at 2 GiB or beyond, so the file is at least that large, mostly hole.
        QVERIFY(QFileInfo(large).size() >= qint64(2) << 30);

        // The kernel's count is taken just before and just after the reader's calls, so the
        // difference is what those calls read.
        const qint64 before = bytesReadByProcess();
        QVERIFY2(before >= 0, "the kernel does not count the bytes read (/proc/self/io)");
        // As the index chooser draws them: the count, then the first 16 icons.
        const int count = IconReader::iconCount(large);
        QList<QImage> images;
        for (int i = 0; i < 16; ++i)
            images << IconReader::iconImage(large, i);
        const qint64 read = bytesReadByProcess() - before;

        QCOMPARE(count, 20);
        for (int i = 0; i < 16; ++i)
            checkPicture(images[i], colourOf(i), 255);
        // 1 << 20 is 1 MiB; reading through the zero-filled hole or the section's empty tail would
        // cost gigabytes.
        QVERIFY2(read < 1 << 20, qPrintable(QStringLiteral("%1 bytes read").arg(read)));
    }

    // A named pipe, a device or a folder put where a program was listed: never waited on, and
    // read as a file that cannot be read.
    void specialFilesAreNeverWaitedOn_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"named pipe", "named pipe with a writer that never writes", "link to a named pipe",
                                 "link to /dev/null", "link to /dev/zero", "folder"})
            QTest::addRow("%s", kind) << QString::fromLatin1(kind);
    }
    void specialFilesAreNeverWaitedOn()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("setup.exe"));
        const QByteArray name = QFile::encodeName(path);
        const QByteArray pipe = QFile::encodeName(dir.filePath(QStringLiteral("pipe")));
        // -1 means no writer is held open.
        int writer = -1;
        if (kind.contains(QLatin1String("pipe")))
            QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
        if (kind == QLatin1String("named pipe"))
            QCOMPARE(::rename(pipe.constData(), name.constData()), 0);
        if (kind == QLatin1String("named pipe with a writer that never writes")) {
            QCOMPARE(::rename(pipe.constData(), name.constData()), 0);
            // On Linux, opening a FIFO read-write neither blocks nor closes the writing side, so a
            // reader of it would wait for data that never comes.
            writer = ::open(name.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            QVERIFY(writer >= 0);
        }
        if (kind == QLatin1String("link to a named pipe"))
            QCOMPARE(::symlink(pipe.constData(), name.constData()), 0);
        if (kind.startsWith(QLatin1String("link to /dev/")))
            QCOMPARE(::symlink(qPrintable(kind.mid(8)), name.constData()), 0);
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("setup.exe")));

        // The reader runs on its own thread, so this thread can time it out.
        std::future<std::pair<int, QImage>> reading = std::async(std::launch::async, [&] {
            return std::make_pair(IconReader::iconCount(path), IconReader::iconImage(path, 0));
        });
        const bool waited = reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready;
        // A reader that waits is freed by writers that come and go, so that the test ends either way.
        if (writer >= 0)
            ::close(writer);
        // A reader blocked opening the FIFO is freed by a writer opening it, and a non-blocking
        // write-open fails harmlessly when no reader waits; the loop retries until the thread
        // finishes.
        while (waited && reading.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
            const int visitor = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (visitor >= 0)
                ::close(visitor);
        }
        // get() is called only once the future is ready, so the thread is joined before any check
        // can end the test.
        const auto [count, image] = reading.get();
        // The reader must not have waited 5 seconds, and whatever it read must count as no icons
        // and no picture.
        QVERIFY2(!waited, "the reader waited on the file");
        QCOMPARE(count, 0);
        QVERIFY(image.isNull());
    }
};

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(IconReaderTest)
#include "test_icon_reader.moc"
