#pragma once

#include "model/AutorunSettings.h"
#include "model/TargetChoice.h"

#include <QByteArray>
#include <QObject>

#include <optional>

// The settings being edited with their root folder, whether they differ from those last written
// or read, and that file. Every edit and every choice goes through an operation here, and each
// that changes a value announces it.
//
// What counts as a change: a target, the icon file or index, a display name, an identifier, a
// switch. A folder flag alone does not, nor the root folder. An edit undone is no change.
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
    // Different from the settings last written, read, or begun with.
    bool isChanged() const { return m_changed; }
    // The file last written or read; nothing before the first.
    const std::optional<KnownFile>& lastFile() const { return m_lastFile; }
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
    // Every setting back to how it began, the root kept.
    void clearAll();

    // The settings of a file read back, which they now equal: nothing is unsaved.
    void replaceWithRead(const AutorunSettings& read, const KnownFile& file);
    void markWritten(const KnownFile& file);

Q_SIGNALS:
    void changed();

private:
    ShortcutEntry& entry(int k);
    // Applies edit; a change that counts marks the settings changed.
    template <typename Edit> void update(Edit edit);

    AutorunSettings m_settings;
    // The settings last written or read, as far as they count.
    AutorunSettings m_saved;
    bool m_changed = false;
    std::optional<KnownFile> m_lastFile;
};
