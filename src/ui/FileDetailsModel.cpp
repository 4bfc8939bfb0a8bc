/*
 * Rewrites the display text of the size, type and date columns of a QFileSystemModel in the
 * program's locale. Names, other roles and any other source model pass straight through.
 */
#include "ui/FileDetailsModel.h"

#include <QFileSystemModel>
#include <QLocale>

namespace ui {

namespace {

// The dialog's columns, as Qt's file system model orders them.
enum Column { NameColumn, SizeColumn, TypeColumn, DateColumn };

QString typeOf(const QFileInfo& file, const QString& given)
{
    if (file.isRoot())
        return QStringLiteral("ドライブ");
    if (file.isDir())
        return QStringLiteral("フォルダ");
    if (file.isFile())
        return given;
    return QStringLiteral("リンク"); // to nothing
}

} // namespace

QVariant FileDetailsModel::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    // Without a QFileSystemModel as source there is no file info to work from, so every column
    // falls back to the source's text.
    if (role != Qt::DisplayRole || !files || index.column() == NameColumn)
        return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    const QFileInfo file = files->fileInfo(source);
    switch (index.column()) {
    case SizeColumn:
        // Folders, drives and dangling links show no size.
        return file.isFile() ? QLocale().formattedDataSize(files->size(source)) : QString();
    case TypeColumn:
        return typeOf(file, QIdentityProxyModel::data(index, role).toString());
    case DateColumn:
        return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

} // namespace ui
