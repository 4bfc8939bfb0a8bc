#include "model/WriteCommand.h"

#include "model/AutorunText.h"
#include "platform/AtomicTextFile.h"
#include "platform/CharacterNames.h"
#include "platform/CodePage932.h"
#include "platform/DirectoryQuery.h"
#include "platform/DirectoryListing.h"
#include "platform/Failure.h"
#include "platform/HostPaths.h"
#include "platform/MessageBox.h"
#include "platform/OpenFolder.h"
#include "platform/SaveDialog.h"
#include "platform/TextCompare.h"

#include <QDir>
#include <QFileInfo>

using namespace platform;

namespace {

// Why the lines cannot be written as they stand, or empty text. The file must say exactly
// what the preview shows: no character turned into "?", no line split in two.
QString refusalOf(const QStringList& lines)
{
    const QString stop = QStringLiteral("\r\n書き出しを中止しました。");
    for (const QString& line : lines) {
        if (line.contains(u'\r') || line.contains(u'\n'))
            return QStringLiteral("書き出す内容に改行が含まれています。") + stop;
    }
    const QString outside = charactersOutsideCp932(lines.join(QString()));
    if (outside.isEmpty())
        return {};
    return QStringLiteral("次の文字はファイルの文字コード（シフトJIS）で表せないため、書き出せません。\r\n")
        + namedCharacters(outside) + stop;
}

// The first failure stops the write; the file then stays as it was.
Failure writeAndCommit(AtomicTextFile& file, const QStringList& lines)
{
    for (const QString& line : lines) {
        if (const Failure failure = file.writeLine(line); failure.isFailure())
            return failure;
    }
    return file.commit();
}

// Another file of the chosen one's folder whose name differs from it only in letter case, which
// Windows takes for the same name; empty when there is none.
QString letterCaseTwinOf(const QFileInfo& chosen)
{
    const QString name = chosen.fileName();
    QString folded = name;
    foldCase(folded.data(), folded.size());
    SortedNames found;
    listDirectory(chosen.absolutePath(), EntryKind::File, found, [&folded](QStringView f) { return f == folded; });
    for (qsizetype i = 0; i < found.size(); ++i) {
        if (found.at(i) != name)
            return found.at(i);
    }
    return {};
}

} // namespace

bool writeAutorunFile(const AutorunSettings& settings, SaveDialog& dialog)
{
    if (hasDuplicateIdentifiers(settings)) {
        MsgBox(DuplicateIdentifierMessage + QStringLiteral("書き出し出来ませんでした。"), MsgStyle::Exclamation,
               DuplicateIdentifierTitle);
        return false;
    }
    // Built before the dialog: a text that cannot be written is refused before a file is chosen.
    const QStringList lines = buildAutorunText(settings);
    const QString refusal = refusalOf(lines);
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MsgStyle::Exclamation, QStringLiteral("書き出しエラー"));
        return false;
    }

    // Held from before the dialog: a root swapped for another folder or a link meanwhile is
    // not written into.
    OpenFolder root;
    (void)root.open(settings.rootFolder);

    dialog.setInitDir(settings.rootFolder);
    dialog.setDialogTitle(QStringLiteral("ファイル名を付けて保存  (Autorun.inf)"));
    dialog.setOptions(SaveDialog::OverwritePrompt | SaveDialog::HideReadOnly);
    dialog.setFilter(QStringLiteral("Autorun.infファイル|Autorun.inf|inf ファイル(*.inf)|*.inf|すべて（*.*）|*.*"));
    dialog.setFilterIndex(1);
    // Its only failure is a cancel, which needs no word.
    if (dialog.showSave().isFailure())
        return false;
    const QString path = dialog.fileName();
    if (path.isEmpty())
        return false;

    // A link there is replaced, not written through, so only a file's own bit matters.
    const int anyFile = Attr::ReadOnly | Attr::Hidden | Attr::System;
    if (!QFileInfo(path).isSymLink() && !directoryQuery(path, anyFile).isEmpty()
        && (fileAttributes(path) & Attr::ReadOnly)) {
        MsgBox(QStringLiteral("選択したファイルは読み取り専用ファイルです。\r\n書き出しを中止しました。"),
               MsgStyle::Exclamation, QStringLiteral("書きこみエラー  ") + path);
        return false;
    }
    const QFileInfo chosen(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (const QString twin = letterCaseTwinOf(chosen); !twin.isEmpty()) {
        const MsgAnswer answer = MsgBox(QStringLiteral("同じフォルダの「") + twin
                                            + QStringLiteral("」とは大文字・小文字だけが違い、ディスクでは同じ名前になります。"
                                                             "\r\n宜しいですか？"),
                                        MsgStyle::YesNo | MsgStyle::Question, QStringLiteral("確認"));
        if (answer != MsgAnswer::Yes)
            return false;
    }

    OpenFolder elsewhere;
    const OpenFolder* folder = &root;
    if (root.isOpen() && chosen.absolutePath() == HostPaths::folderListForm(settings.rootFolder)) {
        if (!root.stillAtItsPath()) {
            MsgBox(QStringLiteral("ルートフォルダ「") + settings.rootFolder
                       + QStringLiteral("」が別のフォルダに置き換えられたため、書き出しを中止しました。"),
                   MsgStyle::Exclamation, QStringLiteral("書き出しエラー"));
            return false;
        }
    } else {
        (void)elsewhere.open(chosen.absolutePath());
        folder = &elsewhere;
    }

    AtomicTextFile file;
    if (file.open(*folder, chosen.fileName()).isFailure()) {
        MsgBox(QStringLiteral("ﾌｧｲﾙを書き出し出来ませんでした。属性などを確認して下さい。"), MsgStyle::OkOnly,
               QStringLiteral("書き出しエラー"));
        return false;
    }
    const Failure failure = writeAndCommit(file, lines);
    if (failure.isFailure()) {
        MsgBox(failure.description, MsgStyle::OkOnly, QStringLiteral("エラー発生") + QString::number(failure.number));
        return false;
    }
    MsgBox(QStringLiteral("書き出しが終了しました。"), MsgStyle::OkOnly, QStringLiteral("終了"));
    return true;
}
