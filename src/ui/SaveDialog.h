#pragma once

#include "system/Failure.h"

#include <QFlags>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace ui {

// The save dialog of a window. It keeps its file name between uses: after a save the file name
// is the full path that was chosen, and the next showing proposes it.
class SaveDialog {
public:
    enum Option {
        OverwritePrompt = 0x1, // ask before replacing an existing file
        HideReadOnly = 0x2,    // no read-only check box; Qt's dialog never has one
    };
    Q_DECLARE_FLAGS(Options, Option)

    explicit SaveDialog(const QString& fileName = QString())
        : m_fileName(fileName)
    {
    }

    void setInitDir(const QString& folder) { m_initDir = folder; }
    void setDialogTitle(const QString& title) { m_title = title; }
    void setOptions(Options options) { m_options = options; }
    // Pairs of caption and pattern, all separated by "|": "Text|*.txt|All|*.*".
    void setFilter(const QString& filter) { m_filter = filter; }
    // The choice of the filter selected at first, from 1.
    void setFilterIndex(int index) { m_filterIndex = index; }
    void setFileName(const QString& fileName) { m_fileName = fileName; }
    QString fileName() const { return m_fileName; }

    // Shows the dialog modal over the active window. A chosen file becomes fileName(); a
    // cancel leaves it and is reported as failure 32755.
    sys::Failure showSave();

    // The filter as Qt's name filters: "Text (*.txt)". A pattern of several parts keeps its
    // ";"-separated parts as blank-separated ones.
    static QStringList nameFiltersOf(const QString& filter);

private:
    QString m_initDir;
    QString m_title;
    Options m_options;
    QString m_filter;
    int m_filterIndex = 1;
    QString m_fileName;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SaveDialog::Options)

// Lets tests answer save dialogs without showing them, and read back what each was given.
class SaveDialogSeam {
public:
    struct Shown {
        QString initDir;
        QString title;
        SaveDialog::Options options;
        QString filter;
        QStringList nameFilters;
        int filterIndex = 0;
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
