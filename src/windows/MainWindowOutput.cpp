// MainWindow's output commands: the preview, the write, the disc check and the disc as Windows shows it.
#include "model/AutorunText.h"
#include "model/WriteCommand.h"
#include "system/CharacterNames.h"
#include "system/Failure.h"
#include "system/HostPaths.h"
#include "ui/MessageBox.h"
#include "windows/ChoiceMessages.h"
#include "windows/MainWindow.h"

#include <QFileInfo>

using namespace sys;
using namespace ui;

namespace {

// Files the write did not replace, which a disc cannot hold beside the one written.
QString twinsLeftMessage(const QStringList& twins)
{
    if (twins.isEmpty())
        return {};
    return QStringLiteral("\r\n同じフォルダに、大文字・小文字だけが違う「") + twins.join(QStringLiteral("」「"))
        + QStringLiteral("」も残っています。ディスクにはこのうち一つしか入れられません。"
                         "書き出したファイルだけを残して、ほかを消して下さい。");
}

} // namespace

AutorunContent MainWindow::content() const { return {m_document.settings(), m_document.keptLines()}; }

void MainWindow::preview()
{
    if (hasDuplicateIdentifiers(m_document.settings())) {
        MsgBox(DuplicateIdentifierMessage, MsgStyle::Exclamation, DuplicateIdentifierTitle);
        return;
    }
    if (m_openers.showPreview)
        m_openers.showPreview(autorunTextAsString(content()));
}

void MainWindow::write()
{
    const QString writeError = QStringLiteral("書き出しエラー");
    const QString stopped = QStringLiteral("\r\n書き出しを中止しました。");
    const AutorunSettings current = m_document.settings();
    AutorunWrite write(content());
    switch (write.refusal()) {
    case AutorunWrite::Refusal::None:
        break;
    case AutorunWrite::Refusal::DuplicateIdentifiers:
        MsgBox(DuplicateIdentifierMessage + QStringLiteral("書き出し出来ませんでした。"), MsgStyle::Exclamation,
               DuplicateIdentifierTitle);
        return;
    case AutorunWrite::Refusal::LineBreak:
        MsgBox(QStringLiteral("書き出す内容に改行が含まれています。") + stopped, MsgStyle::Exclamation, writeError);
        return;
    case AutorunWrite::Refusal::CharactersOutsideCodePage:
        MsgBox(QStringLiteral("次の文字はファイルの文字コード（シフトJIS）で表せないため、書き出せません。\r\n")
                   + namedCharacters(write.charactersOutsideCodePage()) + stopped,
               MsgStyle::Exclamation, writeError);
        return;
    }

    // A root removed meanwhile would send the dialog, and the file, wherever the program started.
    if (write.rootFolderMissing()) {
        MsgBox(rootFolderNotFoundMessage(current.rootFolder), MsgStyle::Exclamation, writeError);
        return;
    }
    m_saveDialog.setInitDir(current.rootFolder);
    m_saveDialog.setDialogTitle(QStringLiteral("ファイル名を付けて保存  (Autorun.inf)"));
    m_saveDialog.setConfirmsReplacing(true);
    m_saveDialog.setFileTypes({{QStringLiteral("Autorun.infファイル"), {QStringLiteral("Autorun.inf")}},
                               {QStringLiteral("inf ファイル(*.inf)"), {QStringLiteral("*.inf")}},
                               {QStringLiteral("すべて（*.*）"), {QStringLiteral("*.*")}}});
    m_saveDialog.setSelectedType(0);
    // Never a second file beside the one the root holds in another letter case.
    m_saveDialog.setFileName(write.proposedFileName(m_saveDialog.fileName()));
    // A cancel needs no word.
    const std::optional<QString> chosen = m_saveDialog.showSave();
    if (!chosen || chosen->isEmpty())
        return;
    QString path = *chosen;

    // Windows sees one name: the file of the other letter case is the one this write replaces.
    if (const QString twin = write.letterCaseTwinOf(path); !twin.isEmpty()) {
        if (MsgBox(QStringLiteral("同じフォルダの「") + twin
                       + QStringLiteral("」とは大文字・小文字だけが違い、ディスクでは同じ名前になります。\r\n「") + twin
                       + QStringLiteral("」を置き換えますか？"),
                   MsgStyle::YesNo | MsgStyle::Question | MsgStyle::NoIsDefault, QStringLiteral("確認"))
            != MsgAnswer::Yes)
            return;
        path = HostPaths::join(QFileInfo(path).absolutePath(), twin);
    }
    if (AutorunWrite::isReadOnly(path)) {
        MsgBox(QStringLiteral("選択したファイルは読み取り専用ファイルです。") + stopped, MsgStyle::Exclamation,
               QStringLiteral("書きこみエラー  ") + path);
        return;
    }
    if (AutorunWrite::changedSince(path, m_document.lastFile())
        && MsgBox(QStringLiteral("「") + path
                      + QStringLiteral("」は別のプログラムによって変更されています。上書きしますか？"),
                  MsgStyle::YesNo | MsgStyle::Question | MsgStyle::NoIsDefault, QStringLiteral("確認"))
            != MsgAnswer::Yes)
        return;

    switch (write.writeTo(path)) {
    case AutorunWrite::Outcome::Written:
        MsgBox(QStringLiteral("書き出しが終了しました。") + twinsLeftMessage(write.letterCaseTwinsBeside(path)),
               MsgStyle::OkOnly, QStringLiteral("終了"));
        m_document.markWritten(write.writtenFile());
        return;
    case AutorunWrite::Outcome::RootMissing:
        MsgBox(rootFolderNotFoundMessage(current.rootFolder), MsgStyle::Exclamation, writeError);
        return;
    case AutorunWrite::Outcome::RootReplaced:
        MsgBox(QStringLiteral("ルートフォルダ「") + current.rootFolder
                   + QStringLiteral("」が別のフォルダに置き換えられたため、書き出しを中止しました。"),
               MsgStyle::Exclamation, writeError);
        return;
    case AutorunWrite::Outcome::NotOpened:
        MsgBox(QStringLiteral("ﾌｧｲﾙを書き出し出来ませんでした。属性などを確認して下さい。"), MsgStyle::OkOnly,
               writeError);
        return;
    case AutorunWrite::Outcome::Failed:
        const sys::Failure failure = sys::failureOf(write.fault());
        MsgBox(failure.description, MsgStyle::OkOnly, QStringLiteral("エラー発生") + QString::number(failure.number));
        return;
    }
}

bool MainWindow::writtenOrLeftAsTheyAre(const QString& title, const QString& question)
{
    if (!m_document.hasUnsavedTargets())
        return true;
    const MsgAnswer answer = MsgBox(QStringLiteral("設定がまだ書き出されていません。\r\n") + question,
                                    MsgStyle::YesNoCancel | MsgStyle::Question, title);
    if (answer == MsgAnswer::Cancel)
        return false;
    if (answer == MsgAnswer::Yes) {
        write();
        // A write stopped or failed leaves nothing new to look at.
        return !m_document.isChanged();
    }
    return true; // No: the file as it is, which the check compares with the settings
}

std::optional<AutorunContent> MainWindow::editedSettings() const
{
    // Unchanged, the window holds nothing the file lacks: a fresh start would otherwise be
    // "different" from a good file and advise writing an empty one over it.
    if (!m_document.isChanged())
        return std::nullopt;
    return content();
}

void MainWindow::showDiscCheck()
{
    if (rootFolderFound(QStringLiteral("ディスクの検査"))
        && writtenOrLeftAsTheyAre(QStringLiteral("ディスクの検査"), QStringLiteral("書き出してから検査しますか？"))
        && m_openers.showDiscCheck)
        m_openers.showDiscCheck(m_document.rootFolder(), editedSettings());
}

void MainWindow::makeDiscImage()
{
    if (rootFolderFound(QStringLiteral("ディスクイメージの作成"))
        && writtenOrLeftAsTheyAre(QStringLiteral("ディスクイメージの作成"),
                                  QStringLiteral("書き出してからディスクイメージを作りますか？"))
        && m_openers.makeDiscImage)
        m_openers.makeDiscImage(m_document.rootFolder(), editedSettings());
}

void MainWindow::burnDisc()
{
    if (rootFolderFound(QStringLiteral("ディスクへの書き込み"))
        && writtenOrLeftAsTheyAre(QStringLiteral("ディスクへの書き込み"),
                                  QStringLiteral("書き出してからディスクへ書き込みますか？"))
        && m_openers.burnDisc)
        m_openers.burnDisc(m_document.rootFolder(), editedSettings());
}

void MainWindow::showWindowsView()
{
    if (m_openers.showWindowsView)
        m_openers.showWindowsView(m_document.rootFolder(), content());
}
