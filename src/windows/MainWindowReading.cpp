// MainWindow's read command: an Autorun.inf of the root, back in the controls.
#include "model/AutorunReader.h"
#include "model/TargetPaths.h"
#include "platform/DirectoryListing.h"
#include "platform/FileReading.h"
#include "platform/HostPaths.h"
#include "platform/Label.h"
#include "platform/MessageBox.h"
#include "platform/PictureBox.h"
#include "windows/IconPictures.h"
#include "windows/MainWindow.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>

using namespace platform;

namespace {

const QString ReadTitle = QStringLiteral("読み込み");

// The Autorun.inf of root, whatever the letter case of its name (Windows does not tell them
// apart); the exact name first. Empty when the root holds none.
QString autorunFileIn(const QString& root)
{
    const QString name = QStringLiteral("Autorun.inf");
    SortedNames found;
    listDirectory(root, EntryKind::File, found, [](QStringView folded) { return folded == u"autorun.inf"; });
    if (found.isEmpty())
        return {};
    return HostPaths::join(root, found.indexOf(name) != -1 ? name : found.at(0));
}

} // namespace

void MainWindow::readBack()
{
    const QString root = rootLabel->caption();
    const QString file = autorunFileIn(root);
    if (file.isEmpty()) {
        MsgBox(QStringLiteral("ルートフォルダ「") + root + QStringLiteral("」に Autorun.inf がありません。"),
               MsgStyle::Exclamation, ReadTitle);
        return;
    }
    if (hasUnsavedTargets() && !confirmed(QStringLiteral("今の設定を Autorun.inf の内容に置き換えます。")))
        return;

    QByteArray bytes;
    if (const Failure failure = readRegularFile(file, AutorunReadLimit, bytes); failure.isFailure()) {
        const QString why = failure.number == FailureNumber::OutOfMemory
            ? QStringLiteral("大きすぎて、このプログラムが書き出した Autorun.inf ではありません。")
            : failure.description;
        MsgBox(file + QStringLiteral(" を読み込めませんでした。\r\n") + why, MsgStyle::Exclamation, ReadTitle);
        return;
    }
    QString refusal;
    const std::optional<ReadAutorun> read = readAutorun(bytes, root, refusal);
    if (!read) {
        MsgBox(refusal, MsgStyle::Exclamation, ReadTitle);
        return;
    }
    apply(read->settings);

    QString report;
    if (!read->notKept.isEmpty())
        report += QStringLiteral("次の行はこのプログラムでは扱えないため、書き出すと残りません。\r\n")
            + read->notKept.join(QStringLiteral("\r\n"));
    if (!read->missingTargets.isEmpty())
        report += QString(report.isEmpty() ? QString() : QStringLiteral("\r\n\r\n"))
            + QStringLiteral("次の対象はルートフォルダの中に見つかりません。\r\n")
            + read->missingTargets.join(QStringLiteral("\r\n"));
    if (!report.isEmpty())
        MsgBox(report, MsgStyle::Information, ReadTitle);
}

void MainWindow::apply(const AutorunSettings& read)
{
    // Each value goes through its control, as a choice of the user's would.
    resetSettings();
    autoplaySwitch->setChecked(read.autoplayOn);
    iconSwitch->setChecked(read.iconOn);
    shortcutSwitch->setChecked(read.shortcutsOn);
    autoplayTarget->setCaption(read.autoplayTarget);
    autoplayFolderMarker->setVisible(read.autoplayFolderFlag);
    iconIndexLabel->setCaption(read.iconIndex);
    iconFileLabel->setCaption(read.iconFile);
    const QString iconFile = hostPathOfTarget(read.iconFile, rootLabel->caption());
    if (!read.iconFile.isEmpty() && QFileInfo(iconFile).isFile())
        drawChosenIcon(iconPicture, iconFile, read.iconIndex);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ShortcutEntry& entry = read.entries[i];
        entries[i].target->setCaption(entry.target);
        entries[i].nameBox->setText(entry.displayName);
        entries[i].identifierBox->setText(entry.identifier);
        entries[i].marker->setVisible(entry.folderFlag);
    }
}
