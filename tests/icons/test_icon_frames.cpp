/*
 * Checks how icon groups are named, listed, chosen from and decoded. Index texts are parsed into
 * IconGroupRef values. Frames are listed for every group of the 184-group fixture programs and
 * compared with the icon files they were built from. The Windows frame choice is checked against
 * hand-built frame lists. Damaged copies are read from memory at both FrameCheck depths and by
 * decoding, to confirm that each reports the same problem. Each file's helpers wrap bytes in a
 * QBuffer so damage never reaches disk, and describe() turns frames into text so that a failed
 * QCOMPARE prints both lists.
 */
#include "ProgramFixtures.h"
#include "icons/IconFrameImage.h"
#include "icons/IconFrames.h"
#include "icons/IconGroupRef.h"
#include "icons/IconReader.h"

#include <QBuffer>
#include <QtEndian>
#include <QtTest>

using namespace icons;
using namespace fixtures;

namespace {

// PKR_ICON_SOURCES is a string literal pasted together with "/", so sourceFile("full.ico") gives
// that folder followed by /full.ico.
QString sourceFile(const QString& name) { return QStringLiteral(PKR_ICON_SOURCES "/") + name; }

// Kept in step with GROUP_SOURCES in fixtures/make_icons.py: group k of groups184 has resource
// identifier 100 + 3k and the frames of this icon file.
const QStringList GroupSources = {"full.ico", "multi.ico", "no32.ico", "png-only.ico", "depth-4.ico", "depth-32.ico"};
// 184 groups over six sources wrap around 30 times with 4 left over, so group 50 takes 50 % 6 = 2,
// no32.ico, and the last group, 183, takes 183 % 6 = 3, png-only.ico.
constexpr int GroupCount = 184;
// Group k takes its frames from source k modulo six; k = 7 gives multi.ico, the same as k = 1.
QString groupSource(int k) { return GroupSources[k % GroupSources.size()]; }
// Identifiers rise in steps of 3, so group 0 is 100 and group 183 is 649, and a value between two
// of them, such as 101, names no group.
quint32 groupId(int k) { return quint32(100 + 3 * k); }

// Builds a square frame with width and height both equal to side and no problem, which is how the
// fixtures' undamaged frames are listed.
IconFrameInfo frame(int side, int bits, bool png = false) { return {side, side, bits, png, FrameProblem::None}; }

// The frames as make_icons.py writes them.
const std::vector<IconFrameInfo> FullFrames = {frame(16, 32), frame(32, 32), frame(48, 32), frame(256, 32, true)};
// This list is deliberately not sorted by size: 16, 48, then two 32s of different depth. The
// frame-choice rows therefore test picking by index, not by order.
const std::vector<IconFrameInfo> MultiFrames = {frame(16, 4), frame(48, 8), frame(32, 32), frame(32, 4)};

// Each frame becomes "WxH/bits png-or-bmp/problem", where the problem is written as the enum's
// integer value. For example, frame(256, 32, true) starts "256x256/32png/". Frames are joined by
// single spaces, so whole lists compare as text without needing operator== on IconFrameInfo.
QString describe(const std::vector<IconFrameInfo>& frames)
{
    QStringList parts;
    for (const IconFrameInfo& f : frames)
        parts << QStringLiteral("%1x%2/%3%4/%5")
                     .arg(f.width)
                     .arg(f.height)
                     .arg(f.bitCount)
                     .arg(f.isPng ? "png" : "bmp")
                     .arg(int(f.problem));
    return parts.join(u' ');
}

// Lists the frames from bytes held in memory, so a damaged copy is never written out. The buffer
// is opened read-only first, because a QIODevice that is not open gives no data.
IconGroupFrames framesOf(const QByteArray& bytes, const IconGroupRef& which, FrameCheck check)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return listIconFrames(buffer, which, check);
}

// Decodes from in-memory bytes in the same way as framesOf, so the damage tests can set decoding
// beside both listing depths.
DecodedGroup decodedOf(const QByteArray& bytes, const IconGroupRef& which)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return decodeIconFrames(buffer, which);
}

// The suffixes of the two builds of each fixture program; for example, "groups184-" + "64" +
// ".exe" names the 64-bit build.
const QStringList Bits = {QStringLiteral("32"), QStringLiteral("64")};

} // namespace

// QTest::addColumn and QFETCH carry values through QVariant, which needs each of these types
// registered; without this, the data tables would not compile.
Q_DECLARE_METATYPE(Damage)
Q_DECLARE_METATYPE(GroupState)
Q_DECLARE_METATYPE(FrameProblem)
Q_DECLARE_METATYPE(FrameScaling)
Q_DECLARE_METATYPE(std::optional<IconGroupRef>)
Q_DECLARE_METATYPE(std::vector<IconFrameInfo>)

class IconFramesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Rules held by the rows: empty text means position 0; plain ASCII digits give a position; one
    // leading minus gives an identifier up to 0xFFFFFFFF; a plus sign, a lone or doubled minus, an
    // inner blank or a value past 32 bits gives no reference at all.
    void indexTexts_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<std::optional<IconGroupRef>>("group");
        QTest::addRow("none: the first") << "" << std::optional(IconGroupRef::position(0));
        QTest::addRow("position") << "12" << std::optional(IconGroupRef::position(12));
        QTest::addRow("identifier") << "-7" << std::optional(IconGroupRef::identifier(7));
        QTest::addRow("largest identifier") << "-4294967295" << std::optional(IconGroupRef::identifier(0xFFFFFFFFu));
        // 4294967296 is 2^32, one more than the largest quint32, so it must be refused rather than
        // wrapped round to position 0.
        QTest::addRow("past 32 bits") << "4294967296" << std::optional<IconGroupRef>();
        QTest::addRow("a plus") << "+3" << std::optional<IconGroupRef>();
        QTest::addRow("a minus alone") << "-" << std::optional<IconGroupRef>();
        QTest::addRow("two minus signs") << "--3" << std::optional<IconGroupRef>();
        QTest::addRow("a blank inside") << "1 2" << std::optional<IconGroupRef>();
        // The character here is a full-width digit one, which Unicode counts as a digit; refusing
        // it shows that only ASCII digits are accepted.
        QTest::addRow("full-width digits") << "１" << std::optional<IconGroupRef>();
    }
    void indexTexts()
    {
        QFETCH(QString, index);
        QFETCH(std::optional<IconGroupRef>, group);
        // An empty optional equals only another empty one, so text that should be refused fails
        // this check if it parses to any reference.
        QCOMPARE(iconGroupRefOf(index), group);
    }

    // Every frame of every group of a program of 184 groups, by position and by identifier,
    // against the icon file each group was linked from.
    void listsEveryFrameOfEveryGroup_data()
    {
        QTest::addColumn<QString>("path");
        // One row for each build, so the 32-bit and 64-bit program layouts are both walked group
        // by group.
        for (const QString& bits : Bits)
            QTest::addRow("%s-bit", qPrintable(bits)) << program("groups184-" + bits + ".exe");
    }
    void listsEveryFrameOfEveryGroup()
    {
        QFETCH(QString, path);
        // The count is checked first, so that positions 0 to 183 in the loop all exist and
        // position 184 below is exactly one past the last.
        QCOMPARE(IconReader::iconCount(path), GroupCount);
        // The two source files are checked against the hand-written lists first. Otherwise a
        // misread source would be copied into both sides of every later comparison and go
        // unnoticed.
        QCOMPARE(describe(listIconFrames(sourceFile("full.ico"), IconGroupRef::position(0)).frames), describe(FullFrames));
        QCOMPARE(describe(listIconFrames(sourceFile("multi.ico"), IconGroupRef::position(0)).frames),
                 describe(MultiFrames));
        for (int k = 0; k < GroupCount; ++k) {
            // An icon file holds a single group, so position 0 of each source gives the frames its
            // program group must match.
            const IconGroupFrames source = listIconFrames(sourceFile(groupSource(k)), IconGroupRef::position(0));
            QCOMPARE(source.state, GroupState::Read);
            // For undamaged files, both check depths must give the same frames; only damage may
            // tell them apart.
            for (const FrameCheck check : {FrameCheck::Heads, FrameCheck::Whole}) {
                const IconGroupFrames byPosition = listIconFrames(path, IconGroupRef::position(quint32(k)), check);
                // Goes through the text overload with "-N"; for k = 2 the text is "-106". This
                // covers parsing and lookup by identifier together.
                const IconGroupFrames byId = listIconFrames(path, QString("-%1").arg(groupId(k)), check);
                QCOMPARE(byPosition.state, GroupState::Read);
                QCOMPARE(describe(byPosition.frames), describe(source.frames));
                QCOMPARE(describe(byId.frames), describe(source.frames));
            }
        }
        // One past the last group gives NoSuchGroup, not an error and not a wrap to position 0.
        QCOMPARE(listIconFrames(path, IconGroupRef::position(GroupCount)).state, GroupState::NoSuchGroup);
    }

    // -N names the group of resource identifier N wherever it stands; an identifier no group has,
    // or a position past the last, names none.
    void identifiersNameGroups_data()
    {
        QTest::addColumn<QString>("file"); // a program of the build, else a source icon file
        QTest::addColumn<QString>("index");
        QTest::addColumn<GroupState>("state");
        QTest::addColumn<std::vector<IconFrameInfo>>("frames");
        // Identifier 100 belongs to group 0, so it yields full.ico's four frames.
        QTest::addRow("the first group's identifier") << "groups184-64.exe" << "-100" << GroupState::Read << FullFrames;
        QTest::addRow("group 50 by its identifier") << "groups184-32.exe" << "-250" << GroupState::Read
                                                    << std::vector{frame(16, 32), frame(48, 4)};
        QTest::addRow("the last group's identifier") << "groups184-64.exe" << "-649" << GroupState::Read
                                                     << std::vector{frame(64, 32, true)};
        QTest::addRow("group 1 by position") << "groups184-64.exe" << "1" << GroupState::Read << MultiFrames;
        QTest::addRow("an identifier between two") << "groups184-64.exe" << "-101" << GroupState::NoSuchGroup
                                                    << std::vector<IconFrameInfo>{};
        QTest::addRow("a position past the last") << "groups184-64.exe" << "184" << GroupState::NoSuchGroup
                                                  << std::vector<IconFrameInfo>{};
        // "-0" parses as identifier 0, which no group has, since the smallest is 100.
        QTest::addRow("identifier 0") << "groups184-64.exe" << "-0" << GroupState::NoSuchGroup
                                      << std::vector<IconFrameInfo>{};
        // two-64.exe has one group named by a string and one numbered 7, so identifier 0 matches
        // neither; a string name never counts as identifier 0.
        QTest::addRow("a group named by a string has no identifier")
            << "two-64.exe" << "-0" << GroupState::NoSuchGroup << std::vector<IconFrameInfo>{};
        QTest::addRow("a numbered group beside a named one") << "two-32.exe" << "-7" << GroupState::Read
                                                             << std::vector{frame(32, 1)};
        // An icon file has one group at position 0 and no identifiers, so "0" reads it while "-1"
        // and "1" find nothing.
        QTest::addRow("an icon file: its one group") << "full.ico" << "0" << GroupState::Read << FullFrames;
        QTest::addRow("an icon file has no identifier") << "full.ico" << "-1" << GroupState::NoSuchGroup
                                                        << std::vector<IconFrameInfo>{};
        QTest::addRow("an icon file has no second group") << "full.ico" << "1" << GroupState::NoSuchGroup
                                                          << std::vector<IconFrameInfo>{};
        QTest::addRow("no icon at all") << "noicon-64.exe" << "-1" << GroupState::NoSuchGroup
                                        << std::vector<IconFrameInfo>{};
        // This is a text file named .exe from the source folder; it is reported as NotIconFile
        // rather than NoSuchGroup.
        QTest::addRow("no icon file") << "not-a-program.exe" << "0" << GroupState::NotIconFile
                                      << std::vector<IconFrameInfo>{};
        // Text that does not parse gives NoSuchGroup, the same state as an index that names
        // nothing, not a separate state.
        QTest::addRow("a text that is no index") << "groups184-64.exe" << "+1" << GroupState::NoSuchGroup
                                                 << std::vector<IconFrameInfo>{};
    }
    void identifiersNameGroups()
    {
        QFETCH(QString, file);
        QFETCH(QString, index);
        QFETCH(GroupState, state);
        QFETCH(std::vector<IconFrameInfo>, frames);
        // Built fixtures are the .exe names that do not start with "not-". Every other name,
        // not-a-program.exe included, is taken from the source folder.
        const QString path = file.endsWith(".exe") && !file.startsWith("not-") ? program(file) : sourceFile(file);
        // The QStringView overload parses the index itself, so these rows test parsing and lookup
        // together.
        const IconGroupFrames listed = listIconFrames(path, QStringView(index));
        QCOMPARE(listed.state, state);
        QCOMPARE(describe(listed.frames), describe(frames));
        // The picture of the main window comes from the same group.
        const std::optional<IconGroupRef> which = iconGroupRefOf(index);
        // If the text does not parse, no image is asked for and a null QImage stands in, which
        // matches the NoSuchGroup those rows expect.
        const QImage drawn = which ? IconReader::iconImage(path, *which) : QImage();
        // The window's picture exists exactly when the group was read, so listing and drawing
        // agree on which group the text names.
        QCOMPARE(drawn.isNull(), state != GroupState::Read);
        // Every state but Read has a text to show, and Read has none.
        QCOMPARE(groupStateText(state).isEmpty(), state == GroupState::Read);
    }

    // Exact size; else the next larger, scaled down; else the largest, scaled up; the deepest of
    // one size.
    void framesWindowsTakes_data()
    {
        QTest::addColumn<std::vector<IconFrameInfo>>("frames");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("frame"); // -1: none
        QTest::addColumn<FrameScaling>("scaling");
        using S = FrameScaling;
        QTest::addRow("16 of all sizes") << FullFrames << 16 << 0 << S::Exact;
        QTest::addRow("48 of all sizes") << FullFrames << 48 << 2 << S::Exact;
        // 96 is not among 16, 32, 48 and 256; the only larger size is 256, at index 3, so it is
        // scaled down.
        QTest::addRow("96 from 256") << FullFrames << 96 << 3 << S::ScaledDown;
        QTest::addRow("256 of all sizes") << FullFrames << 256 << 3 << S::Exact;
        // The two 32s are 32-bit at index 2 and 4-bit at index 3; at the exact size the deeper one
        // wins, whatever their order.
        QTest::addRow("the deeper of two 32s") << MultiFrames << 32 << 2 << S::Exact;
        // For 20, the larger sizes are 32 and 48; the smallest of them is 32, and of the two 32s
        // the deeper one, index 2, is taken.
        QTest::addRow("20 from the deeper of the 32s") << MultiFrames << 20 << 2 << S::ScaledDown;
        // With 256 listed before 48, a request for 32 takes 48 at index 1: the smallest larger
        // size, not the first frame or the largest.
        QTest::addRow("the next larger, not the largest") << std::vector{frame(256, 32), frame(48, 32)} << 32 << 1
                                                          << S::ScaledDown;
        // Nothing in MultiFrames reaches 256, so its largest frame, 48 at index 1, is scaled up.
        QTest::addRow("256 from the largest, scaled up") << MultiFrames << 256 << 1 << S::ScaledUp;
        QTest::addRow("a lone 64 for 16") << std::vector{frame(64, 32, true)} << 16 << 0 << S::ScaledDown;
        // Two identical frames tie, and the first one is kept.
        QTest::addRow("of equals, the first") << std::vector{frame(32, 8), frame(32, 8)} << 32 << 0 << S::Exact;
        // An empty list gives no choice at all, so the expected frame -1 stands for nullopt.
        QTest::addRow("no frames") << std::vector<IconFrameInfo>{} << 32 << -1 << S::Exact;
    }
    void framesWindowsTakes()
    {
        QFETCH(std::vector<IconFrameInfo>, frames);
        QFETCH(int, size);
        QFETCH(int, frame);
        QFETCH(FrameScaling, scaling);
        const std::optional<FrameChoice> choice = frameWindowsTakes(frames, size);
        // Whether a choice exists must match whether a frame index was expected, so the case where
        // an expected frame is missing is caught before the value is read.
        QCOMPARE(choice.has_value(), frame >= 0);
        if (choice)
            QCOMPARE(*choice, (FrameChoice{std::size_t(frame), scaling}));
    }

    // Each frame decodes at its own size, the PNG one included.
    void decodesEveryFrame()
    {
        // Identifier 100 is group 0, built from full.ico, so four frames are expected, the last of
        // them PNG.
        const DecodedGroup group = decodeIconFrames(program("groups184-64.exe"), IconGroupRef::identifier(100));
        QCOMPARE(group.state, GroupState::Read);
        QCOMPARE(int(group.frames.size()), 4);
        for (std::size_t i = 0; i < group.frames.size(); ++i) {
            const DecodedFrame& f = group.frames[i];
            QVERIFY2(f.failure.isEmpty(), qPrintable(f.failure));
            // Every frame keeps its own size; frame 3 must come out at 256x256, not at a standard
            // size.
            QCOMPARE(f.image.size(), QSize(FullFrames[i].width, FullFrames[i].height));
            QCOMPARE(f.image.format(), QImage::Format_ARGB32);
            const int side = f.image.width();
            // Every fixture frame has a transparent top-left corner, whatever its size or format.
            QCOMPARE(qAlpha(f.image.pixel(0, 0)), 0); // the clear corner
            // RGB_MASK drops alpha, so only the marker's colour is compared in the bottom-right
            // corner.
            QCOMPARE(f.image.pixel(side - 1, side - 1) & RGB_MASK, qRgb(0x10, 0x20, 0x30) & RGB_MASK);
        }
        // Index 3 is the PNG frame of group 0, decoded alone.
        const DecodedFrame one = decodeIconFrame(program("groups184-64.exe"), IconGroupRef::position(0), 3);
        QCOMPARE(one.image.size(), QSize(256, 256));
        // Index 4 is past the four frames; the result carries a failure text rather than an image.
        QVERIFY(!decodeIconFrame(program("groups184-64.exe"), IconGroupRef::position(0), 4).failure.isEmpty());
        // Identifier 101 lies between groups 0 and 1, so no group exists and the failure text is
        // set.
        QVERIFY(!decodeIconFrame(program("groups184-64.exe"), IconGroupRef::identifier(101), 0).failure.isEmpty());
    }

    // A damaged group or frame is told, never read outside the file: the frame's head says what
    // it can, the whole frame the rest, and a decoded frame gives the same reason.
    void damagedFramesAreTold_data()
    {
        QTest::addColumn<QString>("file"); // full.ico, or groups184-64.exe whose first group is full.ico's
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<GroupState>("state");
        QTest::addColumn<int>("frame");               // the frame damaged
        QTest::addColumn<FrameProblem>("headProblem"); // as its head tells
        QTest::addColumn<FrameProblem>("wholeProblem");

        // An icon directory has a 6-byte header followed by 16-byte entries, so entry(2) starts at
        // byte 38.
        const auto entry = [](int i) { return 6 + 16 * i; };
        // Bytes 12 to 15 of an icon directory entry hold the image's file offset; bytes 8 to 11
        // hold its size.
        const auto imageAt = [=](const QByteArray& f, int i) { return qsizetype(get32(f, entry(i) + 12)); };
        using P = FrameProblem;
        QTest::addRow("a frame whose size lies")
            << "full.ico" << Damage([=](QByteArray& f, const ProgramLayout&) { f[entry(2)] = char(40); })
            << GroupState::Read << 2 << P::SizeDiffers << P::SizeDiffers;
        QTest::addRow("a PNG frame whose size lies")
            << "full.ico" << Damage([=](QByteArray& f, const ProgramLayout&) {
                   // A PNG starts with an 8-byte signature, then the first chunk's length and
                   // type, so its big-endian width is at byte 16; 128 replaces 256.
                   qToBigEndian(quint32(128), f.data() + imageAt(f, 3) + 16);
               }) << GroupState::Read << 3
            << P::SizeDiffers << P::SizeDiffers;
        QTest::addRow("a PNG frame without its header chunk")
            << "full.ico" << Damage([=](QByteArray& f, const ProgramLayout&) { f[imageAt(f, 3) + 12] = 'X'; })
            << GroupState::Read << 3 << P::BrokenPng << P::BrokenPng;
        QTest::addRow("a PNG frame damaged inside")
            << "full.ico" << Damage([=](QByteArray& f, const ProgramLayout&) { f[imageAt(f, 3) + 60] ^= 0x55; })
            << GroupState::Read << 3 << P::None << P::BrokenPng;
        QTest::addRow("a PNG frame cut before its end chunk")
            << "full.ico" << Damage([=](QByteArray& f, const ProgramLayout&) {
                   // The PNG frame is the last in the file. Shrinking its size by 12 and cutting
                   // 12 bytes off the end removes the 12-byte end chunk while the directory still
                   // fits the file.
                   put32(f, entry(3) + 8, get32(f, entry(3) + 8) - 12);
                   f.chop(12);
               }) << GroupState::Read << 3
            << P::None << P::BrokenPng;
        QTest::addRow("a frame neither bitmap nor PNG")
            << "full.ico" << Damage([=](QByteArray& f, const ProgramLayout&) { put32(f, imageAt(f, 0), 0); })
            << GroupState::Read << 0 << P::NoImage << P::NoImage;
        QTest::addRow("a bitmap frame cut short")
            << "full.ico" << Damage([=](QByteArray& f, const ProgramLayout&) { put32(f, entry(1) + 8, 100); })
            << GroupState::Read << 1 << P::None << P::BrokenBitmap;
        QTest::addRow("a bitmap of no kind that can be drawn")
            << "full.ico" << Damage([=](QByteArray& f, const ProgramLayout&) { put16(f, imageAt(f, 1) + 14, 13); })
            << GroupState::Read << 1 << P::None << P::BrokenBitmap;
        QTest::addRow("a frame past the end of the file")
            << "full.ico" << Damage([=](QByteArray& f, const ProgramLayout&) { put32(f, entry(1) + 12, 0xFFFFFF00u); })
            << GroupState::Damaged << -1 << P::None << P::None;
        QTest::addRow("a group of no frames")
            << "groups184-64.exe" << Damage([](QByteArray& f, const ProgramLayout& l) { put16(f, l.firstGroup + 4, 0); })
            << GroupState::Damaged << -1 << P::None << P::None;
        QTest::addRow("a group that is no icon group")
            << "groups184-64.exe" << Damage([](QByteArray& f, const ProgramLayout& l) { put16(f, l.firstGroup + 2, 2); })
            << GroupState::Damaged << -1 << P::None << P::None;
        QTest::addRow("a group listing more frames than it holds")
            << "groups184-64.exe"
            << Damage([](QByteArray& f, const ProgramLayout& l) { put16(f, l.firstGroup + 4, 0xFFFF); })
            << GroupState::Damaged << -1 << P::None << P::None;
        QTest::addRow("a group naming an icon resource there is not")
            << "groups184-64.exe"
            << Damage([](QByteArray& f, const ProgramLayout& l) { put16(f, l.firstGroup + 6 + 14 + 12, 60000); })
            << GroupState::Read << 1 << P::Unreadable << P::Unreadable;
        QTest::addRow("an icon resource past its section")
            << "groups184-64.exe"
            << Damage([](QByteArray& f, const ProgramLayout& l) { put32(f, l.firstIconDataEntry + 4, 0x7FFFFFFFu); })
            << GroupState::Read << 0 << P::Unreadable << P::Unreadable;
    }
    void damagedFramesAreTold()
    {
        QFETCH(QString, file);
        QFETCH(Damage, damage);
        QFETCH(GroupState, state);
        QFETCH(int, frame);
        QFETCH(FrameProblem, headProblem);
        QFETCH(FrameProblem, wholeProblem);
        // .exe rows use built programs; their damage lambdas need the layout below.
        QByteArray bytes = contents(file.endsWith(".exe") ? program(file) : sourceFile(file));
        QVERIFY(!bytes.isEmpty());
        // Icon files get an empty layout; their lambdas find offsets from the icon directory and
        // ignore it.
        damage(bytes, file.endsWith(".exe") ? ProgramLayout::of(bytes) : ProgramLayout());
        const IconGroupRef first = IconGroupRef::position(0);

        // The same damaged bytes are read three ways, so the three readings can be compared row by
        // row.
        const IconGroupFrames heads = framesOf(bytes, first, FrameCheck::Heads);
        const IconGroupFrames whole = framesOf(bytes, first, FrameCheck::Whole);
        const DecodedGroup decoded = decodedOf(bytes, first);
        QCOMPARE(heads.state, state);
        QCOMPARE(decoded.state, state);
        // When the group itself is damaged, neither the listing nor the decoding may give frames;
        // there is nothing per frame to compare.
        if (state != GroupState::Read) {
            QVERIFY(heads.frames.empty() && decoded.frames.empty());
            return;
        }
        // Every row that leaves the group readable damages group 0, which has full.ico's four
        // frames.
        QCOMPARE(int(heads.frames.size()), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(heads.frames[i].problem, i == frame ? headProblem : FrameProblem::None);
            QCOMPARE(whole.frames[i].problem, i == frame ? wholeProblem : FrameProblem::None);
            // Only the damaged frame fails to decode, so one bad frame never costs the others
            // their pictures.
            QCOMPARE(decoded.frames[i].image.isNull(), i == frame);
            // Decoding gives the text of the whole-check problem, even where the head check saw
            // None, as in the two PNG rows that the heads miss.
            QCOMPARE(decoded.frames[i].failure, i == frame ? frameProblemText(wholeProblem) : QString());
        }
    }
};

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(IconFramesTest)
#include "test_icon_frames.moc"
