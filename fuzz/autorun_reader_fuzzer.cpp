// libFuzzer harness for the Autorun.inf reader: any bytes must read without a crash or a
// sanitizer report, and what is read must come back unchanged through a write and a read:
// the settings the reader gives are ones the builder writes faithfully, alone or with the lines
// kept, which come back as they were.
#include "model/AutorunReader.h"
#include "model/AutorunText.h"
#include "system/CodePage932.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// A root beside the fuzzer holding what the targets may meet: files, a folder, a link out of
// it, a pipe, a name Windows cannot hold.
const QString& fuzzRoot()
{
    static const QString root = [] {
        const QString path = QDir::current().absoluteFilePath(QStringLiteral("fuzz-root"));
        QDir(path).mkpath(QStringLiteral("Doc"));
        QDir(path).mkpath(QStringLiteral("Data"));
        QDir(path).mkpath(QStringLiteral("C:"));
        for (const char* name : {"Setup.exe", "Doc/Readme.txt", "icon.ico", "C:/x.exe", "a,1.exe"}) {
            QFile file(path + u'/' + QLatin1String(name));
            file.open(QIODevice::WriteOnly);
        }
        QFile::link(QStringLiteral("/"), path + QStringLiteral("/Out"));
        ::mkfifo(QFile::encodeName(path + QStringLiteral("/pipe.exe")).constData(), 0644);
        return path;
    }();
    return root;
}

bool sameSettings(const AutorunSettings& a, const AutorunSettings& b)
{
    if (a.autoplayOn != b.autoplayOn || a.iconOn != b.iconOn || a.shortcutsOn != b.shortcutsOn
        || a.autoplayTarget != b.autoplayTarget || a.autoplayFolderFlag != b.autoplayFolderFlag
        || a.iconFile != b.iconFile || a.iconIndex != b.iconIndex)
        return false;
    for (std::size_t k = 0; k < a.entries.size(); ++k) {
        const ShortcutEntry& x = a.entries[k];
        const ShortcutEntry& y = b.entries[k];
        if (x.displayName != y.displayName || x.identifier != y.identifier || x.target != y.target
            || x.folderFlag != y.folderFlag)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QString refusal;
    const std::optional<ReadAutorun> read = readAutorun(bytes, fuzzRoot(), refusal);
    require(read.has_value() == refusal.isEmpty(), "a refusal goes with no result, and only then");
    if (!read)
        return 0;

    const std::optional<QByteArray> written = sys::toCp932(autorunTextAsString(buildAutorunText(read->settings)));
    require(written.has_value(), "what is read can be written");
    const std::optional<ReadAutorun> again = readAutorun(*written, fuzzRoot(), refusal);
    require(again.has_value(), "what is written can be read");
    require(sameSettings(again->settings, read->settings), "a write and a read give the same settings");
    require(again->notKept.isEmpty(), "a written file is kept whole");
    require(again->unusableTargets.isEmpty(), "a written file names only usable targets");

    const std::optional<QByteArray> whole = autorunFileBytes({read->settings, read->kept});
    require(whole.has_value(), "what is read can be written with the lines kept");
    const std::optional<ReadAutorun> keptAgain = readAutorun(*whole, fuzzRoot(), refusal);
    require(keptAgain.has_value(), "what is written with the lines kept can be read");
    require(sameSettings(keptAgain->settings, read->settings), "the lines kept change no setting");
    require(keptAgain->kept == read->kept, "the lines kept come back as they were");
    require(keptAgain->dropped.isEmpty(), "a written file drops nothing");
    return 0;
}
