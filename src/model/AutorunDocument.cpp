/*
 * Holds the edited settings and kept lines next to a baseline: the state last written, read or
 * begun with. Every edit runs inside update, which compares the state before and after the edit.
 * When nothing moved it returns at once; otherwise it recomputes the changed flag from the counted
 * settings and kept lines and emits changed. beginAt and replaceWithRead set the baseline before
 * running their update, so the flag is judged against the new baseline.
 */
#include "model/AutorunDocument.h"

#include <algorithm>

namespace {

// The settings without what does not count as a change: the folder flags and the root.
AutorunSettings counted(AutorunSettings settings)
{
    // These are cleared in both the baseline and the compared copy, so changing the root or a
    // folder flag emits changed without marking the document changed.
    settings.rootFolder.clear();
    settings.autoplayFolderFlag = false;
    for (ShortcutEntry& entry : settings.entries)
        entry.folderFlag = false;
    return settings;
}

} // namespace

AutorunDocument::AutorunDocument(QObject* parent)
    : QObject(parent)
    , m_saved(counted(m_settings))
{
}

bool AutorunDocument::noTargetSet() const
{
    return m_settings.autoplayTarget.isEmpty() && m_settings.iconFile.isEmpty()
        && std::all_of(m_settings.entries.begin(), m_settings.entries.end(),
                       [](const ShortcutEntry& e) { return e.target.isEmpty(); });
}

ShortcutEntry& AutorunDocument::entry(int index)
{
    // Q_ASSERT checks only in debug builds; callers must keep index within entries.
    Q_ASSERT(index >= 0 && index < int(m_settings.entries.size()));
    return m_settings.entries[size_t(index)];
}

template <typename Edit> void AutorunDocument::update(Edit edit)
{
    const AutorunSettings before = m_settings;
    const KeptLines keptBefore = m_kept; // shared, not copied
    edit();
    // Setting a value to what it already is returns here, with no signal.
    if (m_settings == before && m_kept == keptBefore)
        return;
    // This compares with the baseline, not with before: renaming an entry and then renaming it
    // back leaves m_changed false, though both edits emit changed.
    m_changed = !(counted(m_settings) == m_saved) || !(m_kept == m_savedKept);
    Q_EMIT changed();
}

void AutorunDocument::setRootFolder(const QString& folder)
{
    update([&] { m_settings.rootFolder = folder; });
}

void AutorunDocument::takeAutoplay(const TargetChoice& choice)
{
    update([&] {
        m_settings.autoplayTarget = choice.target;
        m_settings.autoplayFolderFlag = choice.isFolder;
    });
}

void AutorunDocument::takeIcon(const TargetChoice& choice)
{
    update([&] {
        m_settings.iconFile = choice.target;
        // A file without icons has no index to choose.
        m_settings.iconIndex = choice.holdsIcons ? choice.iconIndex : QString();
    });
}

void AutorunDocument::takeShortcut(int index, const TargetChoice& choice)
{
    update([&] {
        ShortcutEntry& e = entry(index);
        e.target = choice.target;
        e.displayName = choice.suggestedName;
        e.folderFlag = choice.isFolder;
    });
}

void AutorunDocument::setDisplayName(int index, const QString& name)
{
    update([&] { entry(index).displayName = name; });
}

void AutorunDocument::setIdentifier(int index, const QString& identifier)
{
    update([&] { entry(index).identifier = identifier; });
}

void AutorunDocument::setAutoplayOn(bool on)
{
    update([&] { m_settings.autoplayOn = on; });
}

void AutorunDocument::setIconOn(bool on)
{
    update([&] { m_settings.iconOn = on; });
}

void AutorunDocument::setShortcutsOn(bool on)
{
    update([&] { m_settings.shortcutsOn = on; });
}

void AutorunDocument::clearAutoplay()
{
    update([&] {
        m_settings.autoplayTarget.clear();
        m_settings.autoplayFolderFlag = false;
    });
}

void AutorunDocument::clearIcon()
{
    update([&] {
        m_settings.iconFile.clear();
        m_settings.iconIndex.clear();
    });
}

void AutorunDocument::clearEntry(int index)
{
    update([&] { entry(index) = {QString(), defaultIdentifier(index + 1), QString(), false}; });
}

void AutorunDocument::clearShortcuts()
{
    update([&] {
        for (int index = 0; index < int(m_settings.entries.size()); ++index)
            entry(index) = {QString(), defaultIdentifier(index + 1), QString(), false};
    });
}

void AutorunDocument::clearAll()
{
    update([&] {
        // The baseline is left alone, so clearing counts as a change unless the last saved
        // settings were the defaults with no kept lines.
        m_kept = {};
        AutorunSettings fresh;
        fresh.rootFolder = m_settings.rootFolder;
        m_settings = fresh;
    });
}

void AutorunDocument::beginAt(const QString& root)
{
    AutorunSettings fresh;
    m_saved = counted(fresh);
    m_savedKept = {};
    m_lastFile.reset();
    fresh.rootFolder = root;
    update([&] {
        m_kept = {};
        m_settings = fresh;
    });
    // Set false here because update returns early, without recomputing, when the settings and kept
    // lines already were the fresh ones.
    m_changed = false;
}

void AutorunDocument::replaceWithRead(const AutorunSettings& read, const KnownFile& file, const KeptLines& kept)
{
    m_saved = counted(read);
    m_savedKept = kept;
    m_lastFile = file;
    update([&] {
        m_kept = kept;
        // The current root survives the read; counted ignores the root, so keeping it never marks
        // the document changed.
        const QString root = m_settings.rootFolder;
        m_settings = read;
        m_settings.rootFolder = root;
    });
    m_changed = false;
}

void AutorunDocument::markWritten(const KnownFile& file)
{
    // No update runs here, so no changed signal is emitted; the current settings simply become the
    // baseline.
    m_saved = counted(m_settings);
    m_savedKept = m_kept;
    m_lastFile = file;
    m_changed = false;
}
