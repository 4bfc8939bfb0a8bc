/*
 * Makes a disc image from a folder without a window: it checks the folder, image path and label,
 * prints the folder's check findings, runs xorriso into a temporary file beside the image, reads
 * that file's Joliet tree back, renames it to the name asked for, and compares the tree with what
 * the root's Autorun.inf names. SIGINT and SIGTERM are caught only while xorriso runs, through a
 * flag its cancel callback polls. Failures set the exit code and message in the CommandLine and
 * return; otherwise the output holds the image's size and the verification's result.
 */
#include "app/DiscImageCommand.h"

#include "model/AutorunReader.h"
#include "model/DiscCheck.h"
#include "model/DiscImage.h"
#include "system/FileReading.h"
#include "system/HostPaths.h"
#include "system/Xorriso.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <atomic>
#include <csignal>
#include <cstdio>

namespace {

constexpr int Failed = 1;
constexpr int UsageError = 2;

// Written by the signal handler and read by xorriso's cancel callback; atomic, so the write and
// the read need no lock.
std::atomic<bool> interrupted{false};

// Only records the signal; the run sees it at its next poll and cancels.
void noteInterrupt(int) { interrupted = true; }

void say(const QString& line) { std::fputs((line + u'\n').toLocal8Bit().constData(), stderr); }

void fail(CommandLine& command, int code, const QString& why)
{
    command.exitCode = code;
    command.error = QStringLiteral("%1: %2\n").arg(command.program, why);
}

// The settings the root's Autorun.inf holds, and its name; nothing when it holds none or it
// cannot be read.
std::optional<AutorunSettings> settingsOnDisc(const QString& root, QString& name)
{
    name = autorunFileNameIn(root);
    // An empty name means the root holds no Autorun.inf.
    if (name.isEmpty())
        return std::nullopt;
    QByteArray bytes;
    if (sys::readRegularFile(sys::HostPaths::join(root, name), AutorunReadLimit, bytes).isFailure())
        return std::nullopt;
    QString refusal;
    // The reader's refusal is dropped: an unreadable file only shows up as a missing Autorun.inf
    // in the verification.
    const std::optional<ReadAutorun> read = readAutorun(bytes, root, refusal);
    return read ? std::optional(read->settings) : std::nullopt;
}

} // namespace

void runDiscImage(CommandLine& command)
{
    // A relative folder resolves against the current directory.
    const QString root = sys::HostPaths::absoluteFolder(command.folder, QDir::currentPath());
    if (!QFileInfo(root).isDir())
        return fail(command, UsageError, QStringLiteral("「%1」というフォルダはありません。").arg(command.folder));
    const QString image = QFileInfo(command.imagePath).absoluteFilePath();
    if (const QString refusal = imagePathRefusal(image, root); !refusal.isEmpty())
        return fail(command, UsageError, refusal);
    // QFileInfo::exists follows links, so a dangling link is caught by isSymLink; either way an
    // existing name is never overwritten.
    if (QFileInfo::exists(image) || QFileInfo(image).isSymLink())
        return fail(command, UsageError,
                    QStringLiteral("「%1」は既にあります。別の名前を指定するか、先に消して下さい。").arg(image));
    const VolumeLabel label = volumeLabelFor(command.label.isNull() ? proposedLabel(root) : command.label);
    if (!label.refusal.isEmpty())
        return fail(command, UsageError, label.refusal);
    if (sys::Xorriso::programPath().isEmpty())
        return fail(command, Failed, sys::Xorriso::howToInstall());

    say(QStringLiteral("検査中: %1").arg(root));
    // Findings are printed but never stop the image.
    const DiscCheckResult check = checkDisc(root);
    for (const DiscFinding& finding : check.findings)
        say(levelText(finding.level) + u'\t' + finding.path + u'\t' + finding.problem);
    say(QStringLiteral("ボリュームラベル: ISO 9660「%1」、Joliet「%2」").arg(label.iso9660, label.joliet));

    // Made under another name beside the image and renamed when complete, so that a cancel or a
    // failure never leaves a partial image under the name asked for.
    QTemporaryFile partial(
        QFileInfo(image).dir().filePath(QStringLiteral(".%1.XXXXXX.part").arg(QFileInfo(image).fileName())));
    // Opening creates the file under a unique name from the template, in the image's own folder,
    // so the final rename stays within one file system.
    if (!partial.open())
        return fail(command, Failed, QStringLiteral("「%1」を作れません。%2").arg(image, partial.errorString()));
    // Readable by all, as a file made the usual way; a temporary file is the owner's alone.
    partial.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                           | QFileDevice::ReadOther);
    partial.close(); // empty: xorriso writes a new image into it rather than a session onto one

    // Cleared first, so an interrupt noted earlier in the process does not cancel this run.
    interrupted = false;
    // The previous handlers are kept and put back right after xorriso ends, whatever its outcome.
    const auto previousInt = std::signal(SIGINT, noteInterrupt);
    const auto previousTerm = std::signal(SIGTERM, noteInterrupt);
    int shown = -1;
    const sys::Xorriso::Outcome made = sys::Xorriso::run(
        imageArguments(root, partial.fileName(), label, false),
        [&shown](double percent) {
            // The first report always prints, since shown starts at -1; later ones only when the
            // whole percentage changes.
            if (int(percent) != shown)
                say(QStringLiteral("作成中: %1%").arg(shown = int(percent)));
        },
        [] { return interrupted.load(); });
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    // Returning here, as on any failure before the rename, lets partial remove the incomplete file
    // when it goes out of scope, as a temporary file removes itself by default.
    if (made.cancelled)
        return fail(command, Failed, QStringLiteral("中止しました。作りかけのイメージは消しました。"));
    if (!made.succeeded)
        return fail(command, Failed, QStringLiteral("イメージを作れませんでした。\n%1").arg(made.message));
    if (shown != 100) // xorriso's last report comes before its last write
        say(QStringLiteral("作成中: 100%"));

    QString message;
    // Read back from the temporary name before the rename, so an image that cannot be read never
    // takes the name asked for.
    const std::optional<QList<sys::Xorriso::ImageEntry>> tree = sys::Xorriso::jolietTree(partial.fileName(), message);
    if (!tree)
        return fail(command, Failed, QStringLiteral("できたイメージを読めませんでした。\n%1").arg(message));
    if (!QFile::rename(partial.fileName(), image))
        return fail(command, Failed, QStringLiteral("「%1」に名前を付けられませんでした。").arg(image));
    // Once renamed, partial must no longer remove anything at its end.
    partial.setAutoRemove(false);

    QString autorunName;
    const std::optional<AutorunSettings> settings = settingsOnDisc(root, autorunName);
    QStringList problems;
    if (!settings)
        problems << QStringLiteral("ルートフォルダに読める Autorun.inf がありません。");
    // Without settings nothing is expected, and the missing Autorun.inf heads the problems.
    const QList<sys::Xorriso::ImageEntry> expected = settings ? expectedInImage(root, autorunName, *settings)
                                                              : QList<sys::Xorriso::ImageEntry>{};
    problems += unverified(expected, *tree);

    const qint64 size = QFileInfo(image).size();
    command.output = QStringLiteral("イメージ: %1（%2 バイト）\n").arg(image).arg(size);
    if (problems.isEmpty()) {
        command.output += QStringLiteral("検証: Autorun.inf と、それが指す対象 %1 個がイメージにあります。\n")
                              .arg(expected.size() - 1);
        command.exitCode = 0;
    } else {
        command.output += QStringLiteral("検証できなかったもの:\n") + problems.join(u'\n') + u'\n';
        command.exitCode = Failed;
    }
}
