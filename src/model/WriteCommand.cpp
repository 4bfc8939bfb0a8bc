#include "model/WriteCommand.h"

#include "model/AutorunText.h"
#include "system/AtomicTextFile.h"
#include "system/CodePage932.h"
#include "system/DirectoryListing.h"
#include "system/DirectoryQuery.h"
#include "system/HostPaths.h"
#include "system/TextCompare.h"

#include <QDir>
#include <QFileInfo>

using namespace sys;

namespace {

// The first failure stops the write; the file then stays as it was.
Failure writeAndCommit(AtomicTextFile& file, const AutorunLines& lines)
{
    for (const QByteArray& line : lines.before) {
        if (const Failure failure = file.writeLineBytes(line); failure.isFailure())
            return failure;
    }
    for (const QString& line : lines.own) {
        if (const Failure failure = file.writeLine(line); failure.isFailure())
            return failure;
    }
    for (const QByteArray& line : lines.after) {
        if (const Failure failure = file.writeLineBytes(line); failure.isFailure())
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

QFileInfo chosenFile(const QString& path) { return QFileInfo(QDir::cleanPath(QFileInfo(path).absoluteFilePath())); }

} // namespace

AutorunWrite::AutorunWrite(const AutorunContent& content)
    : m_rootFolder(content.settings.rootFolder)
{
    const AutorunSettings& settings = content.settings;
    if (hasDuplicateIdentifiers(settings)) {
        m_refusal = Refusal::DuplicateIdentifiers;
        return;
    }
    m_lines = buildAutorunLines(content);
    for (const QString& line : m_lines.own) {
        if (line.contains(u'\r') || line.contains(u'\n')) {
            m_refusal = Refusal::LineBreak;
            return;
        }
    }
    m_outside = charactersOutsideCp932(m_lines.own.join(QString()));
    if (!m_outside.isEmpty()) {
        m_refusal = Refusal::CharactersOutsideCodePage;
        return;
    }
    (void)m_root.open(settings.rootFolder);
}

AutorunWrite::Obstacle AutorunWrite::obstacleFor(const QString& path)
{
    const int anyFile = Attr::ReadOnly | Attr::Hidden | Attr::System;
    if (!QFileInfo(path).isSymLink() && !directoryQuery(path, anyFile).isEmpty()
        && (fileAttributes(path) & Attr::ReadOnly))
        return Obstacle::ReadOnly;
    m_twin = letterCaseTwinOf(chosenFile(path));
    return m_twin.isEmpty() ? Obstacle::None : Obstacle::LetterCaseTwin;
}

AutorunWrite::Outcome AutorunWrite::writeTo(const QString& path)
{
    const QFileInfo chosen = chosenFile(path);
    OpenFolder elsewhere;
    const OpenFolder* folder = &m_root;
    if (m_root.isOpen() && chosen.absolutePath() == HostPaths::folderListForm(m_rootFolder)) {
        if (!m_root.stillAtItsPath())
            return Outcome::RootReplaced;
    } else {
        (void)elsewhere.open(chosen.absolutePath());
        folder = &elsewhere;
    }
    AtomicTextFile file;
    if (file.open(*folder, chosen.fileName()).isFailure())
        return Outcome::NotOpened;
    m_failure = writeAndCommit(file, m_lines);
    return m_failure.isFailure() ? Outcome::Failed : Outcome::Written;
}
