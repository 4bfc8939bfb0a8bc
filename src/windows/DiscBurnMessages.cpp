/*
 * Turns drive, medium, progress and outcome data into the Japanese texts the burn window shows,
 * and joins multi-line texts with CR LF. Byte counts go through sys::withDigitGroups. The progress
 * and result texts branch on the job's phase and status, and nothing here keeps state between
 * calls.
 */
#include "windows/DiscBurnMessages.h"

#include "system/NumberText.h"

namespace {

const QString NewLine = QStringLiteral("\r\n");

QString bytesText(qint64 bytes) { return QStringLiteral("%1 バイト").arg(sys::withDigitGroups(bytes)); }

// Minutes appear from 60 seconds up: 125 gives 2 minutes 5 seconds, while 59 stays in seconds
// only.
QString timeLeftText(int seconds)
{
    if (seconds >= 60)
        return QStringLiteral("残り約 %1 分 %2 秒").arg(seconds / 60).arg(seconds % 60);
    return QStringLiteral("残り約 %1 秒").arg(seconds);
}

} // namespace

QString driveLine(const DiscDrive& drive, const DiscMedium& medium, const QString& failure)
{
    QString line = drive.device;
    if (!drive.model.isEmpty())
        line += QStringLiteral("  ") + drive.model;
    // When the medium could not be asked, the failure text itself is left out and a fixed "cannot
    // be used" is shown; otherwise the medium's summary follows the dash.
    return line + QStringLiteral(" — ") + (failure.isEmpty() ? medium.summary() : QStringLiteral("使えません"));
}

QString tooLargeRefusal(qint64 treeBytes, qint64 freeBytes)
{
    return QStringLiteral("書き込むファイルの合計（%1）が、ディスクの空き（%2）より大きいため、書き込めません。")
        .arg(bytesText(treeBytes), bytesText(freeBytes));
}

QString eraseQuestion(const QString& device, const DiscMedium& medium)
{
    // The volume name and the data amount are added only when present, so a medium with neither is
    // described by its kind alone.
    QString held = medium.kind();
    if (!medium.volumeId.isEmpty())
        held += QStringLiteral("、ボリューム「%1」").arg(medium.volumeId);
    if (!medium.dataHeld.isEmpty())
        held += QStringLiteral("、データ %1").arg(medium.dataHeld);
    return QStringLiteral("「%1」のディスク（%2）には、書き込み済みのデータがあります。").arg(device, held) + NewLine
        + QStringLiteral("今あるデータを消して書き込みますか？");
}

QString cancelWarning(const DiscMedium& medium)
{
    return QStringLiteral("書き込みの途中で止めると、このディスク（%1）は使えなくなることがあります。")
               .arg(medium.kind())
        + NewLine + QStringLiteral("書き込みを中止しますか？");
}

QString progressNote(const JobProgress& progress)
{
    using Phase = JobProgress::Phase;
    switch (progress.phase) {
    case Phase::Check:
        return QStringLiteral("検査しています…");
    case Phase::Burn: {
        // With no percent and no speed yet, the note says the write is being prepared rather than
        // a bare "writing".
        if (progress.percent <= 0 && progress.speed.isEmpty())
            return QStringLiteral("書き込みの準備をしています…");
        QString note = QStringLiteral("書き込んでいます");
        if (!progress.speed.isEmpty())
            note += QStringLiteral("　速度 ") + progress.speed;
        // A negative secondsLeft means no estimate, and the time part is left out.
        if (progress.secondsLeft >= 0)
            note += QStringLiteral("　") + timeLeftText(progress.secondsLeft);
        return note;
    }
    case Phase::Verify:
        return QStringLiteral("書き込んだ内容を確かめています…");
    case Phase::Eject:
        return QStringLiteral("ディスクを取り出しています…");
    // Make and PutInPlace have no note of their own and reach the empty string after the switch.
    case Phase::Make:
    case Phase::PutInPlace:
        break;
    }
    return {};
}

BurnResultMessage burnResultMessage(const QString& device, const BurnOutcome& outcome)
{
    using Status = BurnOutcome::Status;
    QStringList lines;
    switch (outcome.status) {
    case Status::Verified:
    case Status::Burnt:
        lines << QStringLiteral("ディスクに書き込みました。");
        break;
    case Status::NotVerified:
        lines << QStringLiteral("ディスクに書き込みましたが、次のものを確かめられませんでした。") << outcome.unverified;
        break;
    case Status::Simulated:
        lines << QStringLiteral("テスト書き込みが終わりました。ディスクには何も書き込んでいません。");
        break;
    case Status::Cancelled:
        lines << QStringLiteral("書き込みを中止しました。");
        break;
    case Status::Failed:
        lines << outcome.message;
        break;
    }
    // These lines follow the status line whatever the status, so a failure can carry both of them.
    if (outcome.mayBeUnusable)
        lines << QStringLiteral("書き込みの途中で止まったため、ディスクは使えなくなっているかもしれません。");
    if (outcome.formerDataMayBeLost)
        lines << FormerDataMayBeLost;
    lines << QStringLiteral("ドライブ: ") + device;
    if (!outcome.medium.isEmpty())
        lines << QStringLiteral("ディスク: %1（書き込む前）").arg(outcome.medium);
    // Only Verified, Burnt and NotVerified count as written and show the bytes; NotVerified, for
    // example, shows the amount but no verification line.
    const bool written = outcome.status != Status::Simulated && outcome.status != Status::Cancelled
        && outcome.status != Status::Failed;
    if (written)
        lines << QStringLiteral("書き込んだ量: ") + bytesText(outcome.bytesWritten);
    if (outcome.status == Status::Verified)
        lines << QStringLiteral("Autorun.inf と、それが指す対象 %1 個がディスクにあることを確かめました。")
                     .arg(sys::withDigitGroups(outcome.targetsVerified));
    if (outcome.status == Status::Burnt)
        lines << QStringLiteral("書き込み後の検証はしていません。");
    if (!outcome.warnings.isEmpty())
        lines << QString() << QStringLiteral("書き込み中の警告:") << outcome.warnings;
    // NotVerified is never good, and any warning makes even a verified burn not good, which the
    // window shows as an exclamation instead of information.
    const bool good = (outcome.status == Status::Verified || outcome.status == Status::Burnt
                       || outcome.status == Status::Simulated)
        && outcome.warnings.isEmpty();
    return {lines.join(NewLine), good};
}
