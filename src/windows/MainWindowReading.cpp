// MainWindow's read command: an Autorun.inf of the root, back in the document.
#include "model/AutorunReader.h"
#include "system/CodePage932.h"
#include "system/HostPaths.h"
#include "ui/MessageBox.h"
#include "windows/ChoiceMessages.h"
#include "windows/IconPictures.h"
#include "windows/MainWindow.h"

#include <algorithm>

using namespace sys;
using namespace ui;

namespace {

const QString ReadTitle = QStringLiteral("読み込み");

constexpr qsizetype MaxLines = 20;

// A line of a list, and why it is there, if the list says.
struct Listed {
    QString line;
    QString why = {};
};

// Lines for a message box that still fits on the screen: the first ones, each cut to a width
// that reads and followed by its why, whole, and how many more there are of total.
QString screenfulOf(const QList<Listed>& lines, qsizetype total)
{
    constexpr qsizetype MaxWidth = 80;
    QStringList shown;
    for (qsizetype i = 0; i < std::min(lines.size(), MaxLines); ++i) {
        QString line = lines[i].line;
        if (line.size() > MaxWidth) {
            // Never half of a character that takes two units.
            line = line.left(line[MaxWidth - 1].isHighSurrogate() ? MaxWidth - 1 : MaxWidth) + QStringLiteral("…");
        }
        shown << (lines[i].why.isEmpty() ? line : line + QStringLiteral("（") + lines[i].why + QStringLiteral("）"));
    }
    if (total > MaxLines)
        shown << QStringLiteral("（ほかに %1 行）").arg(total - MaxLines);
    return shown.join(QStringLiteral("\r\n"));
}

QString screenfulOf(const QList<Listed>& lines) { return screenfulOf(lines, lines.size()); }

// The kept lines that are not blank, in the order they will be written, as a screenful: only
// those shown are decoded. The command of a shortcut-menu entry says why no setting holds it.
QString keptLinesShown(const ReadAutorun& read)
{
    const KeptLines& kept = read.kept;
    QList<Listed> shown;
    qsizetype total = 0;
    const auto add = [&](const QByteArray& bytes, const QString& why = QString()) {
        if (bytes.trimmed().isEmpty())
            return;
        if (++total <= MaxLines)
            shown.append({fromCp932(bytes).value_or(QString()), why});
    };
    for (const QByteArray& line : kept.beforeSections)
        add(line);
    auto entry = read.keptEntries.cbegin();
    for (qsizetype i = 0; i < kept.autorun.size(); ++i) {
        const bool command = entry != read.keptEntries.cend() && entry->commandLine == i;
        add(kept.autorun[i].bytes, command ? reasonEntryIsKept((entry++)->reason) : QString());
    }
    for (const QByteArray& line : kept.otherSections)
        add(line);
    return total == 0 ? QString() : screenfulOf(shown, total);
}

QString reportOf(const AutorunFile& file)
{
    const ReadAutorun& read = *file.read();
    QStringList parts;
    if (file.twins.size() > 1)
        parts << QStringLiteral("ルートフォルダには、大文字・小文字だけが違う Autorun.inf が %1 個あります（%2）。\r\n"
                                "ディスクで最初に並ぶ「%3」を読み込みました。書き出すと、このファイルを置き換えます。")
                     .arg(file.twins.size())
                     .arg(file.twins.join(QStringLiteral("、")), file.name);
    if (const QString kept = keptLinesShown(read); !kept.isEmpty())
        parts << QStringLiteral("次の行は設定にはありませんが、書き出すときにそのまま残します。\r\n") + kept;
    if (!read.dropped.isEmpty()) {
        QList<Listed> dropped;
        for (const DroppedLine& d : read.dropped)
            dropped.append({d.line, reasonLineIsDropped(d.reason)});
        parts << QStringLiteral("次の行は、書き出すとこのままでは残りません。\r\n") + screenfulOf(dropped);
    }
    if (read.autorunSectionAgain)
        parts << QStringLiteral("[autorun] セクションが二つ以上あります。Windows は最初のものだけを読むため、"
                                "後のものは設定に読み込まず、ほかのセクションと同じくそのまま残します。");
    if (!read.unusableTargets.isEmpty()) {
        QList<Listed> targets;
        for (const UnusableTarget& u : read.unusableTargets)
            targets.append({u.target, reasonTargetIsUnusable(u.status)});
        parts << QStringLiteral("次の対象はディスク上で使えないため、読み込みませんでした。\r\n")
                + screenfulOf(targets);
    }
    if (!read.missingTargets.isEmpty()) {
        QList<Listed> missing;
        for (const QString& target : read.missingTargets)
            missing.append({target});
        parts << QStringLiteral("次の対象はルートフォルダの中に見つかりません。\r\n") + screenfulOf(missing);
    }
    return parts.join(QStringLiteral("\r\n\r\n"));
}

} // namespace

void MainWindow::readBack()
{
    const QString root = m_document.rootFolder();
    if (HostPaths::entryTypeOf(root) != HostPaths::EntryType::Folder) {
        MsgBox(rootFolderNotFoundMessage(root), MsgStyle::Exclamation, ReadTitle);
        return;
    }
    // Read before asking: a file that cannot be read asks nothing.
    const AutorunFile onDisc = readAutorunIn(root);
    const QString file = HostPaths::join(root, onDisc.name);
    switch (onDisc.state()) {
    case AutorunFile::State::None:
        MsgBox(QStringLiteral("ルートフォルダ「") + root + QStringLiteral("」に Autorun.inf がありません。"),
               MsgStyle::Exclamation, ReadTitle);
        return;
    case AutorunFile::State::NotAFile:
        // A disc holds a link as the file it leads to, or leaves it out.
        MsgBox(file + QStringLiteral(" はルートフォルダの外のファイルへのリンクのため、読み込みません。"),
               MsgStyle::Exclamation, ReadTitle);
        return;
    case AutorunFile::State::Unreadable:
        MsgBox(file + QStringLiteral(" を読み込めませんでした。\r\n") + onDisc.why(), MsgStyle::Exclamation, ReadTitle);
        return;
    case AutorunFile::State::Refused:
        MsgBox(onDisc.why(), MsgStyle::Exclamation, ReadTitle);
        return;
    case AutorunFile::State::Read:
        break;
    }
    if (m_document.hasUnsavedTargets() && !confirmed(QStringLiteral("今の設定を Autorun.inf の内容に置き換えます。")))
        return;

    const ReadAutorun& read = *onDisc.read();
    // The settings now say what the file says: nothing is lost by leaving, and a write
    // replaces this file rather than adding a twin in another letter case.
    m_document.replaceWithRead(read.settings, {file, onDisc.bytes}, read.kept);
    // The picture shows the file's icon; one that shows none is said here, as the file is read.
    if (const std::optional<QString> icon = read.settings.iconFile.isEmpty()
            ? std::nullopt
            : iconFileOnDisc(root, read.settings.iconFile))
        if (const std::optional<QString> refusal = chosenIconRefusal(*icon, read.settings.iconIndex))
            MsgBox(*refusal);
    m_saveDialog.setFileName(onDisc.name);

    if (const QString report = reportOf(onDisc); !report.isEmpty())
        MsgBox(report, MsgStyle::Information, ReadTitle);
}
