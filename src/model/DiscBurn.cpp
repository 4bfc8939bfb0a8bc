/*
 * Builds xorriso's argument lists for a burn, an MD5 check and an eject, and reads xorriso's
 * output for a space shortage. The burn arguments run in order: abort on warnings while the tree
 * is built from the open root, then abort only on failure while the medium is written and
 * committed.
 */
#include "model/DiscBurn.h"

#include <QRegularExpression>

QStringList burnArguments(int rootDescriptor, const QString& device, const BurnOptions& options)
{
    // "-return_with WARNING 32" makes warnings end with exit code 32, which the burn job accepts
    // when the write completed. "-pkt_output on" gives the prefixed lines whose "I:1: " the burn
    // job takes off warnings.
    QStringList arguments{QStringLiteral("-abort_on"), QStringLiteral("WARNING"), QStringLiteral("-return_with"),
                          QStringLiteral("WARNING"),   QStringLiteral("32"),      QStringLiteral("-pkt_output"),
                          QStringLiteral("on"),        QStringLiteral("-outdev"), device,
                          QStringLiteral("-md5"),      QStringLiteral("on")};
    arguments += treeArguments(rootDescriptor, options.label, false);
    arguments << QStringLiteral("-abort_on") << QStringLiteral("FAILURE");
    if (!options.speed.isEmpty())
        arguments << QStringLiteral("-speed") << options.speed;
    // Track at once: every drive takes it, also where a drive lacks the reservation that
    // session at once needs on DVD+R.
    arguments << QStringLiteral("-write_type") << QStringLiteral("tao");
    arguments << QStringLiteral("-close") << (options.closeDisc ? QStringLiteral("on") : QStringLiteral("off"));
    // A test write never erases: with both options set, only "-dummy on" is added.
    if (options.testWrite)
        arguments << QStringLiteral("-dummy") << QStringLiteral("on");
    else if (options.eraseAllowed)
        arguments << QStringLiteral("-blank") << QStringLiteral("as_needed");
    arguments << QStringLiteral("-commit");
    return arguments;
}

QStringList md5CheckArguments(const QString& device)
{
    // -md5 before -indev, or the session's recorded MD5 is not loaded and a good disc fails.
    return {QStringLiteral("-md5"),       QStringLiteral("on"),      QStringLiteral("-indev"), device,
            QStringLiteral("-check_md5"), QStringLiteral("FAILURE"), QStringLiteral("--")};
}

QStringList ejectArguments(const QString& device)
{
    return {QStringLiteral("-outdev"), device, QStringLiteral("-eject"), QStringLiteral("all")};
}

std::optional<SpaceShortage> spaceShortageIn(const QStringList& lines)
{
    // Sizes are in 2048-byte sectors: "Image size 366s exceeds free space on media 320s" gives
    // treeBytes 749568 and freeBytes 655360. The first matching line wins.
    static const QRegularExpression shortage(
        QStringLiteral(R"(Image size\s+(\d+)s\s+exceeds free space on media\s+(\d+)s)"));
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = shortage.match(line);
        if (match.hasMatch())
            return SpaceShortage{match.captured(1).toLongLong() * 2048, match.captured(2).toLongLong() * 2048};
    }
    return std::nullopt;
}
