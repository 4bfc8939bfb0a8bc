#pragma once

#include "model/AutorunSettings.h"
#include "model/KeptLines.h"
#include "model/TargetChoice.h"

#include <QByteArray>
#include <QObject>

#include <optional>

// The settings being edited with their root folder, whether they differ from those last written
// or read, and that file. Every edit and every choice goes through an operation here, and each
// that changes a value announces it.
//
// What counts as a change: a target, the icon file or index, a display name, an identifier, a
// switch, and the lines kept (below). A folder flag alone does not, nor the root folder. An edit
// undone is no change.
//
// Beside the settings, the lines of the file read that they cannot hold, written after them; no
// edit changes those, and clearing every setting clears them too.
class AutorunDocument : public QObject {
    Q_OBJECT

public:
    explicit AutorunDocument(QObject* parent = nullptr);

    // A file as it was when the settings were written to it or read from it.
    struct KnownFile {
        QString path;
        QByteArray bytes;
    };

    const AutorunSettings& settings() const { return m_settings; }
    const QString& rootFolder() const { return m_settings.rootFolder; }
    const KeptLines& keptLines() const { return m_kept; }
    // Different from the settings and kept lines last written, read, or begun with.
    bool isChanged() const { return m_changed; }
    // The file last written or read; nothing before the first.
    const std::optional<KnownFile>& lastFile() const { return m_lastFile; }
    // No target of the seven is set.
    bool noTargetSet() const;
    // Leaving or replacing the settings would lose something.
    bool hasUnsavedTargets() const { return m_changed && !noTargetSet(); }

    void setRootFolder(const QString& folder);

    // What the file chooser delivered, for the autoplay, the icon, or the shortcut entry at
    // index (0 to 4, as in settings().entries), which also takes the suggested display name.
    void takeAutoplay(const TargetChoice& choice);
    void takeIcon(const TargetChoice& choice);
    void takeShortcut(int index, const TargetChoice& choice);

    void setDisplayName(int index, const QString& name);
    void setIdentifier(int index, const QString& identifier);
    void setAutoplayOn(bool on);
    void setIconOn(bool on);
    void setShortcutsOn(bool on);

    void clearAutoplay();
    void clearIcon();
    // The entry's target, name and folder flag emptied, its identifier back to "Menu" and its
    // number as the tabs count it (index + 1).
    void clearEntry(int index);
    void clearShortcuts();
    // Every setting back to how it began, the root kept; no line kept.
    void clearAll();
    // Begins again at another root: every setting as it began, no line kept, and nothing
    // written or read there yet, so that what was written under the old root counts for nothing.
    void beginAt(const QString& root);

    // The settings of a file read back, which they now equal, and the lines of it they cannot
    // hold: nothing is unsaved.
    void replaceWithRead(const AutorunSettings& read, const KnownFile& file, const KeptLines& kept = {});
    void markWritten(const KnownFile& file);

Q_SIGNALS:
    void changed();

private:
    ShortcutEntry& entry(int index);
    // Applies edit; a change that counts marks the settings changed.
    template <typename Edit> void update(Edit edit);

    AutorunSettings m_settings;
    KeptLines m_kept;
    // The settings last written or read, as far as they count, and the lines kept then.
    AutorunSettings m_saved;
    KeptLines m_savedKept;
    bool m_changed = false;
    std::optional<KnownFile> m_lastFile;
};
