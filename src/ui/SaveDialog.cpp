#include "ui/SaveDialog.h"

#include "ui/FileDetailsModel.h"
#include "ui/Form.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

namespace ui {

namespace {

struct SeamState {
    bool active = false;
    QList<SaveDialogSeam::Answer> answers;
    QList<SaveDialogSeam::Shown> shown;
    int unanswered = 0;
};

SeamState& seam()
{
    static SeamState state;
    return state;
}

// Qt's dialog keeps its history, last folder and view in the user's settings and reads them
// back in the next run. The program keeps nothing: the settings point where no file can be.
void keepNoSettings()
{
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, QStringLiteral("/dev/null"));
    }
}

// Qt's own dialog, not the desktop's: it looks and answers the same in every session, and
// speaks Japanese through the qtbase translation and the program's locale.
std::optional<QString> runDialog(const SaveDialogSeam::Shown& given)
{
    keepNoSettings();
    QFileDialog dialog(Form::frontWindow(), given.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new FileDetailsModel(&dialog));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !given.confirmsReplacing);
    // The captions already name their patterns.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    if (!given.nameFilters.isEmpty()) {
        dialog.setNameFilters(given.nameFilters);
        if (given.selectedType >= 0 && given.selectedType < given.nameFilters.size())
            dialog.selectNameFilter(given.nameFilters.at(given.selectedType));
    }

    if (given.fileName.isEmpty()) {
        if (!given.initDir.isEmpty())
            dialog.setDirectory(given.initDir);
    } else {
        const QFileInfo proposed(SaveDialogSeam::proposedPath(given));
        if (proposed.isAbsolute())
            dialog.setDirectory(proposed.absolutePath());
        dialog.selectFile(proposed.fileName());
    }

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return std::nullopt;
    return files.first();
}

} // namespace

QStringList SaveDialog::nameFiltersOf(const QList<FileType>& types)
{
    QStringList filters;
    for (const FileType& type : types)
        filters << type.caption + QStringLiteral(" (") + type.patterns.join(u' ') + u')';
    return filters;
}

std::optional<QString> SaveDialog::showSave()
{
    const SaveDialogSeam::Shown given{
        m_initDir, m_title, m_confirmsReplacing, m_fileTypes, nameFiltersOf(m_fileTypes), m_selectedType, m_fileName};
    const std::optional<QString> chosen = SaveDialogSeam::active() ? SaveDialogSeam::answer(given) : runDialog(given);
    if (chosen)
        m_fileName = *chosen;
    return chosen;
}

void SaveDialogSeam::start()
{
    seam() = SeamState{};
    seam().active = true;
}

void SaveDialogSeam::stop() { seam() = SeamState{}; }

bool SaveDialogSeam::active() { return seam().active; }

void SaveDialogSeam::queueChoice(const QString& path)
{
    seam().answers.append([path](const Shown&) { return std::optional<QString>(path); });
}

void SaveDialogSeam::queueAnswer(Answer answer) { seam().answers.append(std::move(answer)); }

void SaveDialogSeam::queueAcceptProposed()
{
    seam().answers.append([](const Shown& shown) { return std::optional<QString>(proposedPath(shown)); });
}

QString SaveDialogSeam::proposedPath(const Shown& shown)
{
    // A file name with a folder opens in that folder, as a path kept from the last save does.
    if (QFileInfo(shown.fileName).isAbsolute())
        return shown.fileName;
    return QDir(shown.initDir).filePath(shown.fileName);
}

void SaveDialogSeam::queueCancel()
{
    seam().answers.append([](const Shown&) { return std::optional<QString>(); });
}

QList<SaveDialogSeam::Shown> SaveDialogSeam::shown() { return seam().shown; }

SaveDialogSeam::Shown SaveDialogSeam::last() { return seam().shown.isEmpty() ? Shown{} : seam().shown.last(); }

int SaveDialogSeam::unanswered() { return seam().unanswered; }

std::optional<QString> SaveDialogSeam::answer(const Shown& shown)
{
    seam().shown.append(shown);
    if (seam().answers.isEmpty()) {
        ++seam().unanswered;
        return std::nullopt;
    }
    return seam().answers.takeFirst()(shown);
}

} // namespace ui
