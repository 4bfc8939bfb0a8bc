/*
 * Prepares and performs the write of an Autorun.inf to disk. The AutorunWrite constructor builds
 * the lines and refuses duplicate identifiers, line breaks in its own lines, or characters outside
 * code page 932, setting m_refusal and stopping at the first. Otherwise it keeps the lines and
 * their bytes and opens the root folder. writeTo writes the kept raw lines before and after, with
 * the built lines between, through an AtomicTextFile, and commits only when every line went
 * through. It then records the path and bytes in m_written. The other members help choose the
 * file: finding names that differ only in letter case, read-only files, and files changed since
 * they were read.
 */
#include "model/WriteCommand.h"

#include "model/AutorunReader.h"
#include "model/AutorunText.h"
#include "system/AtomicTextFile.h"
#include "system/CodePage932.h"
#include "system/DirectoryListing.h"
#include "system/FileReading.h"
#include "system/HostPaths.h"
#include "system/TextCompare.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace sys;

namespace {

// The first failure stops the write; the file then stays as it was.
Status writeAndCommit(AtomicTextFile& file, const AutorunLines& lines)
{
    // Lines before and after the own part are written as the raw bytes kept; only the own lines go
    // through writeLine.
    for (const QByteArray& line : lines.before) {
        if (const Status written = file.writeLineBytes(line); !written)
            return written;
    }
    for (const QString& line : lines.own) {
        if (const Status written = file.writeLine(line); !written)
            return written;
    }
    for (const QByteArray& line : lines.after) {
        if (const Status written = file.writeLineBytes(line); !written)
            return written;
    }
    // Commit comes only after every line is written, so a failure on any line leaves the old file
    // in place.
    return file.commit();
}

// The files of folder whose names equal name but for letter case, in the order a disc lists
// them (by UTF-16 code units).
QStringList namesInAnyCase(const QString& folder, const QString& name)
{
    QString folded = name;
    foldCase(folded.data(), folded.size());
    const SortedNames found = listDirectory(folder, EntryKind::File, [&folded](QStringView f) {
                                  return f == folded;
                              }).valueOr({});
    QStringList names;
    for (qsizetype i = 0; i < found.size(); ++i)
        names << found.at(i);
    // Sorted again by QString's operator<, i.e. by UTF-16 code units, so first() is the lowest
    // name.
    std::sort(names.begin(), names.end());
    return names;
}

// Absolute and cleaned, so "x/../autorun.inf" compares equal to the root's own form.
QFileInfo chosenFile(const QString& path) { return QFileInfo(QDir::cleanPath(QFileInfo(path).absoluteFilePath())); }

} // namespace

AutorunWrite::AutorunWrite(const AutorunContent& content)
    : m_rootFolder(content.settings.rootFolder)
{
    const AutorunSettings& settings = content.settings;
    // Duplicates refuse before any lines are built, leaving m_lines empty.
    if (hasDuplicateIdentifiers(settings)) {
        m_refusal = Refusal::DuplicateIdentifiers;
        return;
    }
    m_lines = buildAutorunLines(content);
    // A line break inside an own line would split it into two lines in the file.
    for (const QString& line : m_lines.own) {
        if (line.contains(u'\r') || line.contains(u'\n')) {
            m_refusal = Refusal::LineBreak;
            return;
        }
    }
    // The own lines are joined so one pass finds every character code page 932 lacks.
    m_outside = charactersOutsideCp932(m_lines.own.join(QString()));
    if (!m_outside.isEmpty()) {
        m_refusal = Refusal::CharactersOutsideCodePage;
        return;
    }
    // m_bytes is recorded as the written content after a successful write; the open's result is
    // left to writeTo, which checks isOpen.
    m_bytes = autorunFileBytes(content).value_or(QByteArray());
    (void)m_root.open(settings.rootFolder);
}

// Only an Autorun.inf name directly in the root is changed: when the root holds it in other case
// ("AUTORUN.INF") and not as kept ("autorun.inf"), the lowest held spelling is proposed, joined
// with kept's folder when kept has one.
QString AutorunWrite::proposedFileName(const QString& kept) const
{
    const QFileInfo keptFile(kept);
    const bool inRoot = !kept.contains(u'/')
        || chosenFile(kept).absolutePath() == HostPaths::folderListForm(m_rootFolder);
    if (!inRoot || keptFile.fileName().compare(AutorunFileName, Qt::CaseInsensitive) != 0)
        return kept;
    const QStringList held = namesInAnyCase(m_rootFolder, AutorunFileName);
    if (held.isEmpty() || held.contains(keptFile.fileName()))
        return kept;
    return kept.contains(u'/') ? HostPaths::join(keptFile.path(), held.first()) : held.first();
}

bool AutorunWrite::rootFolderMissing() const
{
    // Anything but a folder, including nothing at all, counts as missing.
    return HostPaths::entryTypeOf(m_rootFolder) != HostPaths::EntryType::Folder;
}

QString AutorunWrite::letterCaseTwinOf(const QString& path) const
{
    const QFileInfo chosen = chosenFile(path);
    const QStringList twins = namesInAnyCase(chosen.absolutePath(), chosen.fileName());
    // Empty when the exact name exists or no twin does; otherwise the lowest twin.
    return twins.isEmpty() || twins.contains(chosen.fileName()) ? QString() : twins.first();
}

QStringList AutorunWrite::letterCaseTwinsBeside(const QString& path) const
{
    const QFileInfo chosen = chosenFile(path);
    QStringList twins = namesInAnyCase(chosen.absolutePath(), chosen.fileName());
    twins.removeAll(chosen.fileName());
    return twins;
}

bool AutorunWrite::isReadOnly(const QString& path)
{
    // Hidden files count too.
    const HostPaths::Entry entry = HostPaths::entryOf(path);
    // Links and folders are never reported read-only here.
    return !entry.link && entry.isNoFolder() && entry.readOnly;
}

bool AutorunWrite::changedSince(const QString& path, const std::optional<AutorunDocument::KnownFile>& known)
{
    // Only the file read earlier can have changed; another path gives false.
    if (!known || chosenFile(path).absoluteFilePath() != known->path)
        return false;
    const Result<QByteArray> now = readRegularFile(known->path, AutorunReadLimit);
    // A file that is gone counts as unchanged; any other read failure counts as changed.
    if (!now.ok())
        return now.fault() != Fault::NotFound;
    return now.value() != known->bytes;
}

AutorunWrite::Outcome AutorunWrite::writeTo(const QString& path)
{
    if (rootFolderMissing())
        return Outcome::RootMissing;
    const QFileInfo chosen = chosenFile(path);
    OpenFolder elsewhere;
    const OpenFolder* folder = &m_root;
    // The held root handle is reused only for a file directly in the root, and only while the root
    // still stands at its path.
    if (m_root.isOpen() && chosen.absolutePath() == HostPaths::folderListForm(m_rootFolder)) {
        if (!m_root.stillAtItsPath())
            return Outcome::RootReplaced;
    } else {
        (void)elsewhere.open(chosen.absolutePath());
        folder = &elsewhere;
    }
    AtomicTextFile file;
    if (!file.open(*folder, chosen.fileName()))
        return Outcome::NotOpened;
    const Status written = writeAndCommit(file, m_lines);
    if (!written) {
        // The fault is kept for the caller to report.
        m_fault = written.fault();
        return Outcome::Failed;
    }
    m_written = {chosen.absoluteFilePath(), m_bytes};
    return Outcome::Written;
}
