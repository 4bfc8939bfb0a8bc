#include "app/DiscCommands.h"

#include "model/DiscCheck.h"
#include "model/DiscImage.h"
#include "system/HostPaths.h"
#include "system/Xorriso.h"

#include <QFileInfo>

#include <atomic>
#include <csignal>
#include <cstdio>

namespace {

constexpr int Failed = 1;

std::atomic<bool> interrupted{false};

void noteInterrupt(int) { interrupted = true; }

void say(const QString& line) { std::fputs((line + u'\n').toLocal8Bit().constData(), stderr); }

void fail(CommandLine& command, int code, const QString& why)
{
    command.exitCode = code;
    command.error = QStringLiteral("%1: %2\n").arg(command.program, why);
}

// A name may hold a tab or a line break; shown as its control picture, it keeps the line whole.
QString onOneLine(QString text)
{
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
    return levelText(finding.level) + u'\t' + onOneLine(finding.path) + u'\t' + onOneLine(finding.problem);
}

// The folder the command names, made absolute; nothing, with the exit code and message set,
// where it is no folder.
std::optional<QString> folderOfCommand(CommandLine& command)
{
    const QString folder = sys::HostPaths::absoluteFolder(command.folder, QString());
    const QFileInfo info(folder);
    if (info.exists() && info.isDir())
        return folder;
    fail(command, UsageError,
         info.exists() ? QStringLiteral("「%1」はフォルダではありません。").arg(command.folder)
                       : QStringLiteral("「%1」というフォルダはありません。").arg(command.folder));
    return std::nullopt;
}

} // namespace

void runDiscCheck(CommandLine& command, std::FILE* out)
{
    const std::optional<QString> folder = folderOfCommand(command);
    if (!folder)
        return;
    const DiscCheckResult result = checkDisc(*folder);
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
    if (out)
        std::fflush(out);
    command.exitCode = result.count() == 0 ? 0 : result.errors() > 0 ? 1 : 3;
}

void runDiscImage(CommandLine& command)
{
    const std::optional<QString> folder = folderOfCommand(command);
    if (!folder)
        return;
    const QString& root = *folder;
    const QString image = QFileInfo(command.imagePath).absoluteFilePath();
    if (const QString refusal = imagePathRefusal(image, root); !refusal.isEmpty())
        return fail(command, UsageError, refusal);
    if (QFileInfo::exists(image) || QFileInfo(image).isSymLink())
        return fail(command, UsageError,
                    QStringLiteral("「%1」は既にあります。別の名前を指定するか、先に消して下さい。").arg(image));
    const VolumeLabel label = volumeLabelFor(command.label.isNull() ? proposedLabel(root) : command.label);
    if (!label.refusal.isEmpty())
        return fail(command, UsageError, label.refusal);
    if (sys::Xorriso::programPath().isEmpty())
        return fail(command, Failed, sys::Xorriso::howToInstall());

    say(QStringLiteral("検査中: %1").arg(root));
    const DiscCheckResult check = checkDisc(root);
    for (qsizetype i = 0; i < check.count(); ++i)
        say(findingLine(check.finding(i)));
    say(QStringLiteral("ボリュームラベル: ISO 9660「%1」、Joliet「%2」").arg(label.iso9660, label.joliet));

    interrupted = false;
    const auto previousInt = std::signal(SIGINT, noteInterrupt);
    const auto previousTerm = std::signal(SIGTERM, noteInterrupt);
    int shown = -1;
    const ImageOutcome made = makeVerifiedImage(
        {root, image, label, false},
        [&shown](double percent) {
            if (int(percent) != shown)
                say(QStringLiteral("作成中: %1%").arg(shown = int(percent)));
        },
        [] { return interrupted.load(); });
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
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

    command.output = QStringLiteral("イメージ: %1（%2 バイト）\n").arg(image).arg(made.size);
    if (made.status == ImageOutcome::Status::Verified) {
        command.output += QStringLiteral("検証: Autorun.inf と、それが指す対象 %1 個がイメージにあります。\n")
                              .arg(made.targetsVerified);
        command.exitCode = 0;
    } else {
        command.output += QStringLiteral("検証できなかったもの:\n") + made.unverified.join(u'\n') + u'\n';
        command.exitCode = Failed;
    }
}
