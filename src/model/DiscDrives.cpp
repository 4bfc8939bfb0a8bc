/*
 * Turns xorriso's text output into drive lists and medium descriptions, and words what a medium
 * allows. findDiscDrives and mediumIn run xorriso through sys::Xorriso and hand its lines to
 * drivesFromDeviceList and mediumFromToc, which stay pure parsers usable on any captured output.
 * Every parser strips the "I:1: " prefix first, so output with or without it reads the same. The
 * DiscMedium methods work only on the parsed fields; summary relies on whyNotWritable and kind.
 */
#include "model/DiscDrives.h"

#include "system/NumberText.h"
#include "system/Xorriso.h"

#include <QRegularExpression>

namespace {

// "Media space" is counted in blocks of this size and ends in "s": "1000s" gives 2,048,000 free
// bytes.
constexpr qint64 BlockBytes = 2048;

// The value after "Key : " on the first line that begins with key.
QString valueOf(const QStringList& lines, const QString& key)
{
    // Only the first matching line counts; with no match, or no colon after the key, the value is
    // empty.
    for (const QString& line : lines) {
        // -pkt_output adds "I:1: " before each line.
        const QString plain = line.startsWith(QLatin1String("I:1: ")) ? line.mid(5) : line;
        if (plain.startsWith(key)) {
            // The colon is sought after the key, so "Media current : DVD-R sequential recording"
            // gives "DVD-R sequential recording", and later colons stay in the value.
            const qsizetype colon = plain.indexOf(u':', key.size());
            return colon < 0 ? QString() : plain.mid(colon + 1).trimmed();
        }
    }
    return {};
}

QString megabytes(qint64 bytes)
{
    // Sizes from 10,000,000,000 bytes up are shown in whole GB, smaller ones in whole MB, rounded
    // down: 737,280,000 gives "737 MB", 4,700,372,992 gives "4,700 MB".
    if (bytes >= 10LL * 1000 * 1000 * 1000)
        return QStringLiteral("%1 GB").arg(sys::withDigitGroups(bytes / (1000LL * 1000 * 1000)));
    return QStringLiteral("%1 MB").arg(sys::withDigitGroups(bytes / (1000 * 1000)));
}

} // namespace

QString DiscMedium::kind() const { return pseudoDrive ? QStringLiteral("ファイル") : profile; }

QString DiscMedium::whyNotWritable() const
{
    // A closed medium is refused only when it cannot be erased; an erasable one, like an unknown
    // one that has a profile or is a pseudo-drive, goes on to the profile check below.
    switch (state) {
    case State::Absent:
        return QStringLiteral("ドライブにディスクがありません。");
    case State::Closed:
        if (!erasable)
            return QStringLiteral("ディスク（%1）は閉じられていて、追記できません。").arg(kind());
        break;
    case State::Unknown:
        if (profile.isEmpty() && !pseudoDrive)
            return QStringLiteral("ドライブのディスクを読み取れません。");
        break;
    case State::Blank:
    case State::Appendable:
        break;
    }
    // A profile with no "R", or ending in "ROM" such as "DVD-ROM", cannot be written;
    // pseudo-drives and an empty profile skip this check.
    if (!pseudoDrive && !profile.isEmpty() && (!profile.contains(u'R') || profile.endsWith(QLatin1String("ROM"))))
        return QStringLiteral("ディスク（%1）には書き込めません。").arg(profile);
    return {};
}

QString DiscMedium::whyNoTestWrite() const
{
    static const QStringList simulated{QStringLiteral("CD-R"), QStringLiteral("CD-RW"), QStringLiteral("DVD-R"),
                                       QStringLiteral("DVD-RW"), QStringLiteral("DVD-R/DL")};
    // The match is exact, so "DVD+RW" and "BD-R" get the message; a pseudo-drive always passes.
    if (pseudoDrive || simulated.contains(profile))
        return {};
    return QStringLiteral("%1 ではドライブがテスト書き込みを受け付けません（CD-R/RW と DVD-R/RW だけです）。")
        .arg(profile.isEmpty() ? QStringLiteral("このディスク") : profile);
}

bool DiscMedium::sameDiscAs(const DiscMedium& other) const
{
    // Free space, erasability and the pseudo-drive flag are left out of the comparison.
    return state == other.state && profile == other.profile && volumeId == other.volumeId && dataHeld == other.dataHeld
        && lastSessionStart == other.lastSessionStart;
}

QString DiscMedium::summary() const
{
    if (state == State::Absent)
        return QStringLiteral("ディスクがありません");
    // Closed is left to the switch, so a closed disc reads "閉じられています" rather than its reason; an
    // empty kind means nothing could be read from the disc.
    if (const QString why = whyNotWritable(); !why.isEmpty() && state != State::Closed)
        return kind().isEmpty() ? QStringLiteral("読み取れないディスク") : kind() + QStringLiteral(" 書き込めません");
    switch (state) {
    case State::Blank:
        return kind() + QStringLiteral(" 空き ") + megabytes(freeBytes);
    case State::Appendable:
        // An erasable disc that holds data is shown as written, without its free space.
        return erasable ? kind() + QStringLiteral(" 書き込み済み")
                        : kind() + QStringLiteral(" 追記できます 空き ") + megabytes(freeBytes);
    case State::Closed:
        return kind() + (erasable ? QStringLiteral(" 書き込み済み") : QStringLiteral(" 閉じられています"));
    case State::Absent:
    case State::Unknown:
        break;
    }
    // Reached for Unknown with no reason against writing: the kind alone.
    return kind();
}

QList<DiscDrive> drivesFromDeviceList(const QStringList& lines)
{
    // 0  -dev '/dev/sr0' rwrw-- :  'QEMU    ' 'QEMU DVD-ROM    '
    static const QRegularExpression device(
        QStringLiteral(R"(^\d+\s+-dev\s+'([^']+)'\s+\S+\s*:\s*'([^']*)'\s*'([^']*)')"));
    QList<DiscDrive> drives;
    for (const QString& line : lines) {
        const QString plain = line.startsWith(QLatin1String("I:1: ")) ? line.mid(5) : line;
        const QRegularExpressionMatch match = device.match(plain.trimmed());
        if (match.hasMatch())
            drives.append(
                {match.captured(1), (match.captured(2).trimmed() + u' ' + match.captured(3).trimmed()).trimmed()});
    }
    return drives;
}

DiscMedium mediumFromToc(const QStringList& lines)
{
    DiscMedium medium;
    const QString current = valueOf(lines, QStringLiteral("Media current"));
    const QString status = valueOf(lines, QStringLiteral("Media status"));
    // Either line saying "not present" makes the medium Absent with every other field at its
    // default.
    if (current.contains(QLatin1String("not present")) || status.contains(QLatin1String("not present"))) {
        medium.state = DiscMedium::State::Absent;
        return medium;
    }
    // A pseudo-drive keeps an empty profile; whether it is erasable comes from the word
    // "overwriteable".
    medium.pseudoDrive = current.startsWith(QLatin1String("stdio file"));
    if (medium.pseudoDrive)
        medium.erasable = current.contains(QLatin1String("overwriteable"));
    else {
        // "DVD-R sequential recording", "DVD-RW restricted overwrite", "BD-RE"
        medium.profile = current.section(u' ', 0, 0);
        medium.erasable = medium.profile.contains(QLatin1String("RW")) || medium.profile.contains(QLatin1String("RE"));
    }
    // A status matching none of these leaves the state Unknown.
    if (status.contains(QLatin1String("is blank")))
        medium.state = DiscMedium::State::Blank;
    else if (status.contains(QLatin1String("is closed")))
        medium.state = DiscMedium::State::Closed;
    else if (status.contains(QLatin1String("is appendable")))
        medium.state = DiscMedium::State::Appendable;
    const QString space = valueOf(lines, QStringLiteral("Media space"));
    // Without the trailing "s" free space stays 0, as it does when the number does not parse.
    if (space.endsWith(u's'))
        medium.freeBytes = space.chopped(1).toLongLong() * BlockBytes;
    // Media summary: 1 session, 43 data blocks, 86.0k data, 77.6g free
    const QStringList summary = valueOf(lines, QStringLiteral("Media summary")).split(QStringLiteral(", "));
    // The third field, "86.0k data", gives "86.0k".
    if (summary.size() >= 3 && summary[2].endsWith(QLatin1String(" data")))
        medium.dataHeld = summary[2].chopped(5);
    // ISO session  :   1 ,        32 ,        43s , TEST2 (the last one counts)
    for (const QString& line : lines) {
        const QString plain = line.startsWith(QLatin1String("I:1: ")) ? line.mid(5) : line;
        if (!plain.startsWith(QLatin1String("ISO session")))
            continue;
        // Every ISO session line overwrites the last, so the final session wins: " 1 , 32 , 43s ,
        // TEST2" gives start 32 and volume "TEST2".
        const QStringList fields = plain.mid(plain.indexOf(u':') + 1).split(u',');
        if (fields.size() >= 4) {
            medium.lastSessionStart = fields[1].trimmed().toLongLong();
            medium.volumeId = fields[3].trimmed();
        }
    }
    return medium;
}

bool looksLikeDevice(const QString& device)
{
    // "stdio:" needs a path after it to count.
    return device.startsWith(QLatin1String("/dev/"))
        || (device.startsWith(QLatin1String("stdio:")) && device.size() > 6);
}

DriveSearch findDiscDrives(const sys::CancelToken& cancel)
{
    DriveSearch search;
    // Without xorriso, why holds the install instructions and the drive list stays empty.
    if (sys::Xorriso::programPath().isEmpty()) {
        search.why = sys::Xorriso::howToInstall();
        return search;
    }
    const sys::Xorriso::Outcome listed = sys::Xorriso::run({QStringLiteral("-devices")}, {}, cancel);
    search.drives = drivesFromDeviceList(listed.lines);
    // Only the output lines are looked at, so an empty list, whatever emptied it, gets this
    // permission text.
    if (search.drives.isEmpty())
        search.why = QStringLiteral(
            "書き込めるドライブが見つかりません。ドライブがないか、ドライブを使う権限がありません"
            "（ユーザーが cdrom グループに入っていないなど。「sudo adduser ユーザー名 cdrom」のあと、"
            "ログインし直すと使えます）。");
    return search;
}

DiscMedium mediumIn(const QString& device, QString& failure, const sys::CancelToken& cancel)
{
    failure.clear();
    if (sys::Xorriso::programPath().isEmpty()) {
        failure = sys::Xorriso::howToInstall();
        return {};
    }
    // The table of contents and the free space are asked for in one run, so one output feeds
    // mediumFromToc.
    const sys::Xorriso::Outcome asked = sys::Xorriso::run(
        {QStringLiteral("-outdev"), device, QStringLiteral("-toc"), QStringLiteral("-tell_media_space")}, {}, cancel);
    const DiscMedium medium = mediumFromToc(asked.lines);
    // No "Media current" line and no absent medium means xorriso did not take the device; the
    // default medium is still returned along with the failure text and xorriso's own message.
    if (valueOf(asked.lines, QStringLiteral("Media current")).isEmpty() && medium.state != DiscMedium::State::Absent)
        failure = QStringLiteral("「%1」はドライブとして使えません。").arg(device)
            + (asked.message.isEmpty() ? QString() : u'\n' + asked.message);
    return medium;
}
