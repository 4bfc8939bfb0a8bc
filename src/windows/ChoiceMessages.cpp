/*
 * Builds the folder and file error texts used by more than one window. Both reports show an
 * OK-only box under one shared title, ending with a line asking for a correct choice.
 */
#include "windows/ChoiceMessages.h"

#include "ui/MessageBox.h"

namespace {
// Starts with CR LF, so the request sits on a line of its own.
const QString ChooseAgain = QStringLiteral("\r\n正しく選択してください。");
const QString Title = QStringLiteral("フォルダ 選択エラー");
} // namespace

QString rootFolderNotFoundMessage(const QString& root)
{
    return QStringLiteral("ルートフォルダ「") + root + QStringLiteral("」が見つかりません。");
}

void reportFolderNotFound(const QString& folder)
{
    ui::MsgBox(folder + QStringLiteral(" フォルダは存在しないか、特殊なフォルダです。") + ChooseAgain,
               ui::MsgStyle::OkOnly, Title);
}

void reportFileNotFound(const QString& file)
{
    ui::MsgBox(file + QStringLiteral(" は存在しません。") + ChooseAgain, ui::MsgStyle::OkOnly, Title);
}
