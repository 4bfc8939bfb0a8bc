#pragma once

#include "model/AutorunSettings.h"
#include "model/KeptLines.h"
#include "model/TargetChoice.h"

#include <QObject>

// The settings being edited with their root folder, and whether they changed since they were
// last written or read. Every edit and every choice goes through an operation here, and each
// that changes a value announces it.
//
// What counts as a change: a target, the icon file or index, a display name, an identifier, a
// switch. A folder flag alone does not, nor the root folder.
//
// Beside the settings, the lines of the file read that they cannot hold, written after them; no
// edit changes those, and clearing every setting clears them too.
class AutorunDocument : public QObject {
    Q_OBJECT

public:
    explicit AutorunDocument(QObject* parent = nullptr);

    const AutorunSettings& settings() const { return m_settings; }
    const QString& rootFolder() const { return m_settings.rootFolder; }
    const KeptLines& keptLines() const { return m_kept; }
    // Changed since the settings were last written, read, or began.
    bool isChanged() const { return m_changed; }
    // No target of the seven is set.
    bool noTargetSet() const;
    // Leaving or replacing the settings would lose something.
    bool hasUnsavedTargets() const { return m_changed && !noTargetSet(); }

    void setRootFolder(const QString& folder);

    // What the file chooser delivered, for the autoplay, the icon, or entry k (1 to 5), which
    // also takes the suggested display name.
    void takeAutoplay(const TargetChoice& choice);
    void takeIcon(const TargetChoice& choice);
    void takeShortcut(int k, const TargetChoice& choice);

    void setDisplayName(int k, const QString& name);
    void setIdentifier(int k, const QString& identifier);
    void setAutoplayOn(bool on);
    void setIconOn(bool on);
    void setShortcutsOn(bool on);

    void clearAutoplay();
    void clearIcon();
    // Entry k's target, name and folder flag emptied, its identifier back to "Menu" k.
    void clearEntry(int k);
    void clearShortcuts();
    // Every setting back to how it began, the root kept; no line kept.
    void clearAll();

    // The settings of a file read back, which they now equal, and the lines of it they cannot
    // hold: nothing is unsaved.
    void replaceWithRead(const AutorunSettings& read, const KeptLines& kept = {});
    void markWritten();

Q_SIGNALS:
    void changed();

private:
    ShortcutEntry& entry(int k);
    // Applies edit; a change that counts marks the settings changed.
    template <typename Edit> void update(Edit edit);

    AutorunSettings m_settings;
    KeptLines m_kept;
    bool m_changed = false;
};
