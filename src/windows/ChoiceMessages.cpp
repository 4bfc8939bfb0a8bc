#include "windows/ChoiceMessages.h"

#include "platform/MessageBox.h"

namespace {
const QString ChooseAgain = QStringLiteral("\r\n正しく選択してください。");
const QString Title = QStringLiteral("フォルダ 選択エラー");
} // namespace

void reportFolderNotFound(const QString& folder)
{
    platform::MsgBox(folder + QStringLiteral(" フォルダは存在しないか、特殊なフォルダです。") + ChooseAgain,
                     platform::MsgStyle::OkOnly, Title);
}

void reportFileNotFound(const QString& file)
{
    platform::MsgBox(file + QStringLiteral(" は存在しません。") + ChooseAgain, platform::MsgStyle::OkOnly, Title);
}
