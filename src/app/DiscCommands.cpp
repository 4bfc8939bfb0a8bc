/*
 * Runs the disc commands that open no window: checking a folder as a disc's root, making its
 * image, burning it, and listing the drives. Each run function first resolves the folder through
 * folderOfCommand, then checks the remaining arguments in a fixed order, and only then starts a
 * job. Any failure goes through fail, which sets the exit code and the standard-error text in the
 * shared CommandLine, and the function returns at once. Jobs report progress through their
 * progressed signal to lambdas that print to standard error, and ConsoleAnswers lets a job's check
 * go on without asking; results and exit codes are left in command for the caller to print.
 */
#include "app/DiscCommands.h"

#include "model/BurnJob.h"
#include "model/DiscCheck.h"
#include "model/DiscDrives.h"
#include "model/DiscImage.h"
#include "model/ImageJob.h"
#include "system/Failure.h"
#include "system/NumberText.h"
#include "system/OpenFolder.h"
#include "system/PathOnHost.h"
#include "system/Xorriso.h"

#include <QFile>

#include <cstdio>

namespace {

// Exit code for a job that failed, was cancelled or did not verify, kept apart from UsageError (2)
// and NoDriveOrMedium (4).
constexpr int Failed = 1;

// Progress and findings go to standard error in the local encoding, one line each, so standard
// output holds only the result.
void say(const QString& line) { std::fputs((line + u'\n').toLocal8Bit().constData(), stderr); }

// Sets both the exit code and the message, prefixed by the program's name; callers return right
// after, so the first failure met is the one reported.
void fail(CommandLine& command, int code, const QString& why)
{
    command.exitCode = code;
    command.error = QStringLiteral("%1: %2\n").arg(command.program, why);
}

// A name may hold a tab or a line break; shown as its control picture, it keeps the line whole.
QString onOneLine(QString text)
{
    // Each control character below 0x20 becomes the control picture at 0x2400 plus its code, so a
    // tab (0x09) shows as U+2409 and a line feed (0x0A) as U+240A; DEL (0x7F) becomes U+2421, and
    // every other character is kept.
    for (QChar& c : text) {
        if (c.unicode() < 0x20)
            c = QChar(char16_t(0x2400 + c.unicode()));
        else if (c.unicode() == 0x7F)
            c = QChar(char16_t(0x2421));
    }
    return text;
}

// Level, path and problem, separated by tabs.
QString findingLine(const DiscFinding& finding)
{
    // Only path and problem pass through onOneLine, so a tab or line break in either cannot be
    // mistaken for a field separator or split the line.
    return levelText(finding.level) + u'\t' + onOneLine(finding.path) + u'\t' + onOneLine(finding.problem);
}

// The folder the command names, made absolute, as the host's bytes; nothing, with the exit
// code and message set, where it is no folder.
std::optional<QByteArray> folderOfCommand(CommandLine& command)
{
    // Works on the bytes rather than the text, so a name that is not valid UTF-8 still resolves.
    const QByteArray folder = sys::PathOnHost::absolute(command.folderBytes);
    switch (sys::PathOnHost::entryAt(folder)) {
    case sys::PathOnHost::Entry::Folder:
        return folder;
    // A missing entry and a link that points nowhere get the same message, that no such folder
    // exists.
    case sys::PathOnHost::Entry::None:
    case sys::PathOnHost::Entry::DanglingLink:
        fail(command, UsageError, QStringLiteral("「%1」というフォルダはありません。").arg(command.folder));
        return std::nullopt;
    // A file or any other kind of entry leaves the switch and gets the message below, that it is
    // not a folder.
    case sys::PathOnHost::Entry::File:
    case sys::PathOnHost::Entry::Other:
        break;
    }
    fail(command, UsageError, QStringLiteral("「%1」はフォルダではありません。").arg(command.folder));
    return std::nullopt;
}

// The verification's lines after what was made, and the exit code: 0 only where it verified.
void endWithVerification(CommandLine& command, bool verified, const QString& verifiedLine,
                         const QStringList& unverified)
{
    // Appends, so the line saying what was made, which the caller sets beforehand, stays first in
    // the output.
    if (verified) {
        command.output += verifiedLine + u'\n';
        command.exitCode = 0;
    } else {
        command.output += QStringLiteral("検証できなかったもの:\n") + unverified.join(u'\n') + u'\n';
        command.exitCode = Failed;
    }
}

// The image job's questions, answered at the console: the check's findings are shown, and the
// image is made all the same, as a script expects.
class ConsoleAnswers : public JobQuestions {
public:
    explicit ConsoleAnswers(const VolumeLabel& label)
        : m_label(label)
    {
    }

    // Prints each finding to standard error, then the ISO 9660 and Joliet forms of the label, and
    // always answers true, so errors the check finds never stop the job.
    bool goOnAfterCheck(const DiscCheckResult& result) override
    {
        for (qsizetype i = 0; i < result.count(); ++i)
            say(findingLine(result.finding(i)));
        say(QStringLiteral("ボリュームラベル: ISO 9660「%1」、Joliet「%2」").arg(m_label.iso9660, m_label.joliet));
        return true;
    }

private:
    VolumeLabel m_label;
};

} // namespace

void runDiscCheck(CommandLine& command, std::FILE* out)
{
    // On failure folderOfCommand has already set exit code 2 and the message.
    const std::optional<QByteArray> folder = folderOfCommand(command);
    if (!folder)
        return;
    // Through the folder held: a name that is not valid UTF-8 has no path as text.
    sys::OpenFolder root;
    // Opening can still fail after the folder was found; that also ends with 2, with the system's
    // description appended.
    if (const sys::Status opened = root.open(*folder); !opened)
        return fail(command, UsageError,
                    QStringLiteral("「%1」を開けません。%2").arg(command.folder, sys::failureOf(opened).description));
    // The check reads through the open descriptor's path, so it sees the folder that was opened
    // even where its name has no form as text.
    const DiscCheckResult result = checkRootForDisc(root.pathThroughDescriptor());
    command.output.clear();
    // Line by line: a million findings make no text of their own.
    const auto write = [&command, out](const QString& line) {
        if (out)
            std::fputs((line + u'\n').toLocal8Bit().constData(), out);
        else
            command.output += line + u'\n';
    };
    for (qsizetype i = 0; i < result.count(); ++i)
        write(findingLine(result.finding(i)));
    if (result.count() == 0)
        write(QStringLiteral("問題は見つかりませんでした。"));
    // Flushed so every finding reaches the stream before the caller acts on the exit code.
    if (out)
        std::fflush(out);
    // Example: no findings gives 0; two notices and one error give 1; three notices and no error
    // give 3.
    command.exitCode = result.count() == 0 ? 0 : result.errors() > 0 ? 1 : 3;
}

void runDiscImage(CommandLine& command)
{
    const std::optional<QByteArray> folder = folderOfCommand(command);
    if (!folder)
        return;
    const QByteArray& root = *folder;
    // imagePlaceFor judges the image path against the root: Refused carries its own message, and
    // Taken means something already stands at that path.
    const ImagePlace place = imagePlaceFor(command.imageBytes, root);
    if (place.verdict == ImagePlace::Verdict::Refused)
        return fail(command, UsageError, place.refusal);
    const QByteArray image = sys::PathOnHost::absolute(command.imageBytes);
    if (place.verdict == ImagePlace::Verdict::Taken)
        return fail(command, UsageError,
                    QStringLiteral("「%1」は既にあります。別の名前を指定するか、先に消して下さい。")
                        .arg(QFile::decodeName(image)));
    // Only a null label, meaning --label was not given, is proposed from the folder's name; any
    // other is judged as given.
    const VolumeLabel label = volumeLabelFor(command.label.isNull() ? proposedLabel(QFile::decodeName(root))
                                                                    : command.label);
    if (!label.refusal.isEmpty())
        return fail(command, UsageError, label.refusal);
    // Tested after the arguments, so a mistake in them is still reported with 2 where xorriso is
    // missing; a missing xorriso ends with 1 and the advice on installing it.
    if (sys::Xorriso::programPath().isEmpty())
        return fail(command, Failed, sys::Xorriso::howToInstall());

    say(QStringLiteral("検査中: %1").arg(QFile::decodeName(root)));
    ImageJob job({root, image, label, false, true, false});
    ConsoleAnswers answers(label);
    job.setQuestions(&answers);
    // shown starts at -1, so the first positive percentage is always printed.
    int shown = -1;
    bool partialTold = false;
    // Called for each progress report during job.run(), so the captured locals outlive every call.
    QObject::connect(&job, &Job::progressed, [&shown, &partialTold](const JobProgress& progress) {
        if (progress.phase != JobProgress::Phase::Make)
            return;
        // The partial file's name is told once, the first time a report carries one.
        if (!progress.partialFile.isEmpty() && !partialTold) {
            partialTold = true;
            say(QStringLiteral("作成中のイメージは「%1」に書いています。強制終了されたときは残ることがあります。")
                    .arg(progress.partialFile));
        }
        // Only a change in the whole percentage prints: reports at 12.3 and 12.8 both truncate to
        // 12 and give one line, and 0 gives none.
        if (progress.percent > 0 && int(progress.percent) != shown)
            say(QStringLiteral("作成中: %1%").arg(shown = int(progress.percent)));
    });
    job.run();
    // Cancelled and Failed end with 1; both Verified and NotVerified go on to report the image.
    const ImageOutcome& made = job.outcome();
    switch (made.status) {
    case ImageOutcome::Status::Cancelled:
        return fail(command, Failed, QStringLiteral("中止しました。作りかけのイメージは消しました。"));
    case ImageOutcome::Status::Failed:
        return fail(command, Failed, made.message);
    case ImageOutcome::Status::Verified:
    case ImageOutcome::Status::NotVerified:
        break;
    }
    if (shown != 100) // xorriso's last report comes before its last write
        say(QStringLiteral("作成中: 100%"));

    const QString imageShown = QFile::decodeName(image);
    command.output = QStringLiteral("イメージ: %1（%2 バイト）\n").arg(imageShown, sys::withDigitGroups(made.size));
    // The image's line is set first; endWithVerification appends the verification's line and
    // chooses 0 or 1.
    endWithVerification(command, made.status == ImageOutcome::Status::Verified,
                        QStringLiteral("検証: Autorun.inf と、それが指す対象 %1 個がイメージにあります。")
                            .arg(sys::withDigitGroups(made.targetsVerified)),
                        made.unverified);
}

void runDiscBurn(CommandLine& command)
{
    const std::optional<QByteArray> folder = folderOfCommand(command);
    if (!folder)
        return;
    const QByteArray& root = *folder;
    const QString device = command.burnDevice;
    // The device string is judged before the label and before any drive is touched.
    if (!looksLikeDevice(device))
        return fail(
            command, UsageError,
            QStringLiteral(
                "「%1」はドライブではありません。/dev/sr0 のようなドライブか、stdio:ファイル を指定して下さい。")
                .arg(device));
    const VolumeLabel label = volumeLabelFor(command.label.isNull() ? proposedLabel(QFile::decodeName(root))
                                                                    : command.label);
    if (!label.refusal.isEmpty())
        return fail(command, UsageError, label.refusal);
    if (sys::Xorriso::programPath().isEmpty())
        return fail(command, Failed, sys::Xorriso::howToInstall());
    // A drive that is none, or holds no disc, is told before the check.
    QString failure;
    // mediumIn reports a drive it cannot use through failure; an Absent medium with no failure
    // means no disc, and both end with 4 before the folder is checked.
    const DiscMedium medium = mediumIn(device, failure);
    if (!failure.isEmpty())
        return fail(command, NoDriveOrMedium, failure);
    if (medium.state == DiscMedium::State::Absent)
        return fail(command, NoDriveOrMedium, QStringLiteral("「%1」: %2").arg(device, medium.whyNotWritable()));
    say(QStringLiteral("ドライブ: %1（%2）").arg(device, medium.summary()));

    say(QStringLiteral("検査中: %1").arg(QFile::decodeName(root)));
    BurnOptions options;
    options.label = label;
    options.testWrite = command.testWrite;
    options.speed = command.speed;
    options.closeDisc = command.closeDisc;
    options.eject = command.eject;
    options.eraseAllowed = command.eraseAllowed;
    BurnJob job({root, device, options, true});
    ConsoleAnswers answers(label);
    job.setQuestions(&answers);
    int shown = -1;
    // shown follows only the burn phase; verification and ejection print one fixed line per
    // report, and the other phases print nothing here.
    QObject::connect(&job, &Job::progressed, [&shown](const JobProgress& progress) {
        switch (progress.phase) {
        case JobProgress::Phase::Burn:
            if (progress.percent > 0 && int(progress.percent) != shown) {
                shown = int(progress.percent);
                QString line = QStringLiteral("書き込み中: %1%").arg(shown);
                if (!progress.speed.isEmpty())
                    line += QStringLiteral("  %1").arg(progress.speed);
                // A negative secondsLeft means no estimate; 125 seconds shows as 2 minutes 5
                // seconds.
                if (progress.secondsLeft >= 0)
                    line += QStringLiteral("  残り %1 分 %2 秒")
                                .arg(progress.secondsLeft / 60)
                                .arg(progress.secondsLeft % 60);
                say(line);
            }
            break;
        case JobProgress::Phase::Verify:
            say(QStringLiteral("検証中: %1").arg(QStringLiteral("ディスクを読み直しています。")));
            break;
        case JobProgress::Phase::Eject:
            say(QStringLiteral("ディスクを取り出します。"));
            break;
        case JobProgress::Phase::Check:
        case JobProgress::Phase::Make:
        case JobProgress::Phase::PutInPlace:
            break;
        }
    });
    job.run();
    const BurnOutcome& burnt = job.outcome();
    // The warnings are printed whatever the outcome, before any result or failure.
    for (const QString& warning : burnt.warnings)
        say(QStringLiteral("xorriso の警告: %1").arg(warning));
    switch (burnt.status) {
    case BurnOutcome::Status::Cancelled:
        // Where former data may be lost, that warning alone is given; otherwise the message
        // depends on whether the disc may have become unusable.
        if (burnt.formerDataMayBeLost)
            return fail(command, Failed, QStringLiteral("書き込みの途中で中止しました。") + FormerDataMayBeLost);
        return fail(command, Failed,
                    burnt.mayBeUnusable ? QStringLiteral(
                        "書き込みの途中で中止しました。追記できないディスクは使えなくなっていることがあります。")
                                        : QStringLiteral("中止しました。ディスクには何も書き込んでいません。"));
    case BurnOutcome::Status::Failed:
        // The failure's message gains up to two lines: first the unusable disc, then the former
        // data that may be lost.
        return fail(
            command, Failed,
            burnt.message
                + (burnt.mayBeUnusable ? QStringLiteral("\nディスクは使えなくなっていることがあります。") : QString())
                + (burnt.formerDataMayBeLost ? u'\n' + FormerDataMayBeLost : QString()));
    // A test write ends with 0 and no verification, as nothing was written to read back.
    case BurnOutcome::Status::Simulated:
        command.output = QStringLiteral("テスト書き込みが通りました（%1、%2）。ディスクには何も書き込んでいません。\n")
                             .arg(device, burnt.medium);
        command.exitCode = 0;
        return;
    case BurnOutcome::Status::Verified:
    case BurnOutcome::Status::NotVerified:
    case BurnOutcome::Status::Burnt: // the command line always reads back
        break;
    }
    if (shown != 100) // a short write ends before xorriso's first report
        say(QStringLiteral("書き込み中: 100%"));
    // The byte count and medium come from the outcome; endWithVerification then requires Verified,
    // so Burnt and NotVerified end with 1.
    command.output = QStringLiteral("書き込み: %1（%2）に %3 バイト\n")
                         .arg(device, burnt.medium, sys::withDigitGroups(burnt.bytesWritten));
    endWithVerification(command, burnt.status == BurnOutcome::Status::Verified,
                        QStringLiteral("検証: MD5 が合い、Autorun.inf と、それが指す対象 %1 個がディスクにあります。")
                            .arg(sys::withDigitGroups(burnt.targetsVerified)),
                        burnt.unverified);
}

void runDriveList(CommandLine& command)
{
    // No drive found ends with 4 and the search's reason; drives found with no disc or a failing
    // query still end with 0.
    const DriveSearch search = findDiscDrives();
    if (search.drives.isEmpty())
        return fail(command, NoDriveOrMedium, search.why);
    command.output.clear();
    for (const DiscDrive& drive : search.drives) {
        QString failure;
        const DiscMedium medium = mediumIn(drive.device, failure);
        // Each line is device, model and either the medium's summary or the first line of the
        // failure, so a drive always takes one line.
        command.output += QStringLiteral("%1\t%2\t%3\n")
                              .arg(drive.device, drive.model,
                                   failure.isEmpty() ? medium.summary() : failure.section(u'\n', 0, 0));
    }
    command.exitCode = 0;
}
