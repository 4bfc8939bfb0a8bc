#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace ui {

// A kind of file the save dialog offers: its caption, and the patterns of the names it lists.
struct FileType {
    QString caption;
    QStringList patterns;

    bool operator==(const FileType&) const = default;
};

// The save dialog of a window. It keeps its file name between uses: after a save the file name
// is the full path that was chosen, and the next showing proposes it.
class SaveDialog {
public:
    explicit SaveDialog(const QString& fileName = QString())
        : m_fileName(fileName)
    {
    }

    void setInitDir(const QString& folder) { m_initDir = folder; }
    void setDialogTitle(const QString& title) { m_title = title; }
    // Asks before an existing file is replaced.
    void setConfirmsReplacing(bool confirms) { m_confirmsReplacing = confirms; }
    void setFileTypes(const QList<FileType>& types) { m_fileTypes = types; }
    // The type selected at first, from 0.
    void setSelectedType(int index) { m_selectedType = index; }
    void setFileName(const QString& fileName) { m_fileName = fileName; }
    QString fileName() const { return m_fileName; }

    // Shows the dialog modal over the active window: the file chosen, which also becomes
    // fileName(), or nothing when the user cancelled.
    std::optional<QString> showSave();

    // The types as Qt's name filters: "Text (*.txt *.doc)".
    static QStringList nameFiltersOf(const QList<FileType>& types);

private:
    QString m_initDir;
    QString m_title;
    bool m_confirmsReplacing = false;
    QList<FileType> m_fileTypes;
    int m_selectedType = 0;
    QString m_fileName;
};

// Lets tests answer save dialogs without showing them, and read back what each was given.
class SaveDialogSeam {
public:
    struct Shown {
        QString initDir;
        QString title;
        bool confirmsReplacing = false;
        QList<FileType> fileTypes;
        QStringList nameFilters;
        int selectedType = 0;
        QString fileName; // the name proposed
    };

    static void start(); // from now on dialogs are recorded and answered from the queue
    static void stop();
    static bool active();
    // What the user does while the dialog is open: the chosen path, or nothing for a cancel.
    using Answer = std::function<std::optional<QString>(const Shown&)>;

    static void queueChoice(const QString& path);
    static void queueAnswer(Answer answer);
    // The user presses Enter: the proposed file in the folder the dialog opens at.
    static void queueAcceptProposed();
    static void queueCancel();
    static QList<Shown> shown();
    static Shown last();
    // Dialogs shown while nothing was queued (each was cancelled).
    static int unanswered();
    // The file the dialog proposes: its file name, in the start folder unless it names a folder.
    static QString proposedPath(const Shown& shown);
    // Called by SaveDialog::showSave when the seam is active: the chosen path, or nothing for
    // a cancel.
    static std::optional<QString> answer(const Shown& shown);
};

} // namespace ui
