/*
 * Checks that reading a program's version resource gives the right state and its three strings,
 * both from fixture programs on disk and from byte blocks built here. The helpers build each block
 * as a header (length, value length and type), a UTF-16LE key, padding, the value and the
 * children, and write the lengths last, once the block's size is known. programs reads files
 * through readVersionStrings. damagedInPrograms edits a copy of a fixture's resource, writes it to
 * a temporary file and expects Damaged. resources passes built or damaged bytes straight to
 * versionStringsOf, and fails any read that takes a second or more, so lengths that loop show up
 * as a failure instead of a hang.
 */
#include "ProgramFixtures.h"
#include "icons/VersionResource.h"

#include <QElapsedTimer>
#include <QtTest>

#include <functional>

using namespace icons;
using namespace fixtures;

namespace {

// Builds paths under the directory given in PKR_ICON_SOURCES; the rows below point there for files
// that are not programs or do not exist.
QString sourceFile(const QString& name) { return QStringLiteral(PKR_ICON_SOURCES "/") + name; }

// UTF-16LE with its 0.
QByteArray utf16(const QString& s)
{
    QByteArray b;
    // Each character goes out low byte first, then high byte, and the appended 0 adds two zero
    // bytes, so "AB" becomes six bytes.
    for (const QChar c : s + QChar(u'\0')) {
        b += char(c.unicode() & 0xFF);
        b += char(c.unicode() >> 8);
    }
    return b;
}

// One block of a version resource as the documented layout has it: length, value length, type,
// the key in UTF-16LE with its 0, padding to 4 bytes, the value, padding, then the children.
QByteArray block(const QString& key, const QByteArray& value, bool text, const QList<QByteArray>& children = {})
{
    // Adds zero bytes up to the next multiple of 4; a block already aligned is left as it is.
    const auto pad = [](QByteArray& b) {
        while (b.size() % 4 != 0)
            b += '\0';
    };
    // Six zero bytes hold the header's place, so every key starts 6 bytes into its block;
    // versionAt and the edits below subtract 6 from a key's offset to reach its block's length.
    QByteArray b = QByteArray(6, '\0') + utf16(key);
    pad(b);
    b += value;
    pad(b);
    for (const QByteArray& child : children) {
        b += child;
        pad(b);
    }
    // The length is written after the last padding so that it covers all children; quint16 keeps
    // only the low 16 bits of a size over 65535.
    put16(b, 0, quint16(b.size()));
    // For text the value length counts 16-bit units, so a 4-byte UTF-16 value records 2; a binary
    // value records its bytes.
    put16(b, 2, quint16(text ? value.size() / 2 : value.size()));
    put16(b, 4, text ? 1 : 0);
    return b;
}

// The value carries its terminating 0, as utf16 adds it.
QByteArray string(const QString& key, const QString& value) { return block(key, utf16(value), true); }

// A table is a text block keyed by its language, with no value and three strings as children, in
// this order.
QByteArray table(const QString& language, const QString& description, const QString& company, const QString& product)
{
    return block(language, {}, true,
                 {string("FileDescription", description), string("CompanyName", company),
                  string("ProductName", product)});
}

QByteArray translation(quint16 language, quint16 codePage)
{
    // Language in the first two bytes and code page in the next two, held as a binary Translation
    // block under VarFileInfo.
    QByteArray v(4, '\0');
    put16(v, 0, language);
    put16(v, 2, codePage);
    return block("VarFileInfo", {}, true, {block("Translation", v, false)});
}

QByteArray resource(const QList<QByteArray>& children)
{
    // The root takes a binary value of 52 bytes, each 0x01, and the children after it.
    return block("VS_VERSION_INFO", QByteArray(52, '\x01'), false, children);
}

// Each table's strings match the expected VersionStrings on the lines after it.
const QByteArray English = table("040904b0", "Setup", "Pokorin Works", "Pokorin");
const QByteArray Japanese = table("041104b0", "セットアップ", "ポコリン工房", "ポコリン");
const VersionStrings InEnglish{"Setup", "Pokorin Works", "Pokorin"};
const VersionStrings InJapanese{"セットアップ", "ポコリン工房", "ポコリン"};

// The offset in a program of its version resource, found by its key.
qsizetype versionAt(const QByteArray& program) { return program.indexOf(utf16("VS_VERSION_INFO")) - 6; }

using Edit = std::function<void(QByteArray&)>;

} // namespace

// Registered so that QTest columns can hold these types, the std::function edits included.
Q_DECLARE_METATYPE(VersionState)
Q_DECLARE_METATYPE(VersionStrings)
Q_DECLARE_METATYPE(Edit)

class VersionResourceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void programs_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<VersionState>("state");
        QTest::addColumn<VersionStrings>("strings");
        // The fixture holds an English table first, and lists Japanese as its language.
        for (const char* bits : {"32", "64"}) {
            // The expected strings are the Japanese ones, so a reader that took the first table in
            // order would fail this row.
            QTest::addRow("with one, %s-bit", bits)
                << program(QStringLiteral("version-%1.exe").arg(bits)) << VersionState::Read << InJapanese;
            QTest::addRow("without one, %s-bit", bits)
                << program(QStringLiteral("twenty-%1.exe").arg(bits)) << VersionState::None << VersionStrings();
        }
        // A file that is not a program, or is missing, reads as None and not as Damaged.
        QTest::addRow("an icon file") << sourceFile("full.ico") << VersionState::None << VersionStrings();
        QTest::addRow("no program") << sourceFile("not-a-program.exe") << VersionState::None << VersionStrings();
        QTest::addRow("no file") << sourceFile("missing.exe") << VersionState::None << VersionStrings();
    }
    void programs()
    {
        QFETCH(QString, path);
        QFETCH(VersionState, state);
        QFETCH(VersionStrings, strings);
        const VersionReading read = readVersionStrings(path);
        QCOMPARE(read.state, state);
        QCOMPARE(read.strings.fileDescription, strings.fileDescription);
        QCOMPARE(read.strings.companyName, strings.companyName);
        QCOMPARE(read.strings.productName, strings.productName);
    }

    // The program's resource cut short or its lengths made to loop: damaged, never a hang.
    void damagedInPrograms_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addRow("root longer than its data")
            << Edit([](QByteArray& f) { put16(f, versionAt(f), 0xFFFF); });
        QTest::addRow("root of length 0") << Edit([](QByteArray& f) { put16(f, versionAt(f), 0); });
        QTest::addRow("first child of length 0")
            << Edit([](QByteArray& f) { put16(f, f.indexOf(utf16("StringFileInfo")) - 6, 0); });
        // lastIndexOf takes the last CompanyName key in the program, so the edit lands on that
        // block's length.
        QTest::addRow("a string of length 0")
            << Edit([](QByteArray& f) { put16(f, f.lastIndexOf(utf16("CompanyName")) - 6, 0); });
    }
    void damagedInPrograms()
    {
        QFETCH(Edit, edit);
        QByteArray file = contents(program("version-64.exe"));
        // If the key were missing, indexOf gives -1 and versionAt gives -7, so this check stops an
        // edit from landing in the wrong place.
        QVERIFY(versionAt(file) > 0);
        edit(file);
        // The temporary directory and the file in it are removed when the test ends.
        QTemporaryDir dir;
        QFile out(dir.filePath("v.exe"));
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(file) == file.size());
        out.close();
        const VersionReading read = readVersionStrings(out.fileName());
        QCOMPARE(read.state, VersionState::Damaged);
        // A damaged resource yields no strings at all, not even the ones read before the damage.
        QCOMPARE(read.strings, VersionStrings());
    }

    void resources_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<VersionState>("state");
        QTest::addColumn<VersionStrings>("strings");
        using S = VersionState;
        QTest::addRow("one table") << resource({block("StringFileInfo", {}, true, {English})}) << S::Read << InEnglish;
        // The translation block names the second table's language, so that table wins over the
        // first.
        QTest::addRow("the language the file lists")
            << resource({block("StringFileInfo", {}, true, {English, Japanese}), translation(0x411, 1200)}) << S::Read
            << InJapanese;
        // The listed language has no table, so the reader falls back to the first table in order,
        // here the Japanese one.
        QTest::addRow("a language it lists but lacks: the first table")
            << resource({translation(0x407, 1252), block("StringFileInfo", {}, true, {Japanese, English})}) << S::Read
            << InJapanese;
        // A resource with no StringFileInfo is still Read, just with empty strings.
        QTest::addRow("no string table") << resource({translation(0x411, 1200)}) << S::Read << VersionStrings();
        QTest::addRow("a table lacking a string")
            << resource({block("StringFileInfo", {}, true,
                               {block("041104b0", {}, true, {string("ProductName", "ポコリン")})})})
            << S::Read << VersionStrings{{}, {}, "ポコリン"};
        // The value is 4 bytes with no 0; the reader stops at the value's end and gives "PW".
        QTest::addRow("a string without its 0")
            << resource({block("StringFileInfo", {}, true,
                               {block("041104b0", {}, true, {block("CompanyName", QByteArray("P\0W\0", 4), true)})})})
            << S::Read << VersionStrings{{}, "PW", {}};
        const QByteArray whole = resource({block("StringFileInfo", {}, true, {English})});
        // The root's key ends at byte 38 and is padded to 40, and its value runs to 92, so cuts at
        // 1 and 5 fall inside the header, 20 inside the key, 40 at the value's start and 100
        // inside StringFileInfo.
        for (const int cut : {0, 1, 5, 6, 20, 40, 100}) {
            QByteArray b = whole.left(cut);
            QTest::addRow("cut to %d bytes", cut) << b << S::Damaged << VersionStrings();
        }
        QByteArray longer = whole;
        // The root claims 4 bytes more than the buffer holds.
        put16(longer, 0, quint16(whole.size() + 4));
        QTest::addRow("root longer than the bytes") << longer << S::Damaged << VersionStrings();
        QByteArray zeroChild = whole;
        put16(zeroChild, whole.indexOf(utf16("StringFileInfo")) - 6, 0);
        QTest::addRow("a child of length 0") << zeroChild << S::Damaged << VersionStrings();
        QByteArray shortChild = whole;
        // A length of 4 is less than the 6-byte header.
        put16(shortChild, whole.indexOf(utf16("StringFileInfo")) - 6, 4);
        QTest::addRow("a child shorter than its header") << shortChild << S::Damaged << VersionStrings();
        QByteArray pastParent = whole;
        // The English table claims 0xFFF0 bytes, far past the end of the StringFileInfo that holds
        // it.
        put16(pastParent, whole.indexOf(utf16("040904b0")) - 6, 0xFFF0);
        QTest::addRow("a child longer than its parent") << pastParent << S::Damaged << VersionStrings();
        QByteArray unterminated = whole;
        // 14 leaves 8 bytes after the header: 4 key characters and no terminating 0.
        put16(unterminated, 0, 6 + 8); // the key runs out of the block
        QTest::addRow("a key running out of its block") << unterminated << S::Damaged << VersionStrings();
        QByteArray otherKey = whole;
        // Byte 6 is the low byte of the key's first character, so the key no longer matches.
        otherKey[6] = 'X';
        QTest::addRow("no version resource's key") << otherKey << S::Damaged << VersionStrings();
        QByteArray valuePast = whole;
        // The value length is read as a byte count here because the root is binary, and 0xFFFF is
        // larger than the whole resource.
        put16(valuePast, 2, 0xFFFF);
        QTest::addRow("a value longer than its block") << valuePast << S::Damaged << VersionStrings();
    }
    void resources()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(VersionState, state);
        QFETCH(VersionStrings, strings);
        QElapsedTimer timer;
        timer.start();
        const VersionReading read
            = versionStringsOf(ByteView(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())));
        // The time bound turns a loop over a zero or circular length into a failure instead of a
        // hang.
        QVERIFY(timer.elapsed() < 1000);
        QCOMPARE(read.state, state);
        QCOMPARE(read.strings.fileDescription, strings.fileDescription);
        QCOMPARE(read.strings.companyName, strings.companyName);
        QCOMPARE(read.strings.productName, strings.productName);
    }
};

QTEST_GUILESS_MAIN(VersionResourceTest)
#include "test_version_resource.moc"
