/*
 * A folder list drawn as a path: one row for each folder from "/" down to the current one, then
 * the current folder's subfolders one level deeper. Each row keeps its full path and its depth in
 * item data, and the delegate indents by that depth. Double click or Enter opens a row through
 * setPath, which relists and emits changed only when the path moved, or makes the list emit
 * openFailed.
 */
#include "platform/FolderList.h"

#include "platform/DirectoryListing.h"
#include "platform/HostPaths.h"
#include "platform/Pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>

namespace platform {

namespace {

constexpr int PathRole = Qt::UserRole;
constexpr int DepthRole = Qt::UserRole + 1;

// Draws each folder indented by its depth, so that the names themselves stay plain (as a
// screen reader reads them).
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem indented(option);
        // Eight pixels for each level, so a row at depth 2 starts 16 pixels in from the row's left
        // edge.
        indented.rect.setLeft(option.rect.left() + index.data(DepthRole).toInt() * Indent);
        QStyledItemDelegate::paint(painter, indented, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The width grows by the same indent, so a deep name keeps the room it needs.
        return QStyledItemDelegate::sizeHint(option, index) + QSize(index.data(DepthRole).toInt() * Indent, 0);
    }

private:
    static constexpr int Indent = 8;
};

} // namespace

FolderList::FolderList(QWidget* parent)
    : QListWidget(parent)
{
    setUniformItemSizes(true);
    setItemDelegate(new IndentDelegate(this));
    connect(this, &QListWidget::itemDoubleClicked, this, &FolderList::openItem);
}

Failure FolderList::setPath(const QString& folder)
{
    const QString target = HostPaths::folderListForm(folder);
    // An empty or relative result is reported as path not found.
    if (target.isEmpty() || !QDir::isAbsolutePath(target))
        return failureOf(FailureNumber::PathNotFound);
    // A path that names something other than a folder reports a file access failure; a path that
    // names nothing reports not found.
    if (!QFileInfo(target).isDir())
        return failureOf(QFileInfo::exists(target) ? FailureNumber::PathFileAccess : FailureNumber::PathNotFound);
    QStringList subfolders;
    // The listing comes first, so a folder that cannot be read leaves the shown path and rows as
    // they were.
    if (const Failure failure = listDirectory(target, EntryKind::Folder, subfolders); failure.isFailure())
        return failure;
    const bool moved = target != m_path;
    m_path = target;
    fill(subfolders);
    if (moved)
        Q_EMIT changed();
    return {};
}

void FolderList::fill(const QStringList& subfolders)
{
    const QIcon closed = Pictures::folder(false);
    const QIcon open = Pictures::folder(true);
    setUpdatesEnabled(false);
    clear();

    // For m_path "/home/a" the rows read "/", "home" and "a" at depths 0 to 2, and its subfolders
    // follow at depth 3.
    QStringList chain{QStringLiteral("/")};
    for (const QString& part : m_path.split(u'/', Qt::SkipEmptyParts))
        chain.append(HostPaths::join(chain.last(), part));
    for (int depth = 0; depth < chain.size(); ++depth) {
        const QString name = depth == 0 ? QStringLiteral("/") : chain[depth].section(u'/', -1);
        auto* item = new QListWidgetItem(open, name);
        item->setData(PathRole, chain[depth]);
        item->setData(DepthRole, depth);
        addItem(item);
    }
    for (const QString& name : subfolders) {
        auto* item = new QListWidgetItem(closed, name);
        item->setData(PathRole, HostPaths::join(m_path, name));
        item->setData(DepthRole, int(chain.size()));
        addItem(item);
    }
    // The current folder's own row, the last of the chain, becomes the current row.
    setCurrentRow(int(chain.size()) - 1);
    setUpdatesEnabled(true);
}

QString FolderList::folderAt(int row) const
{
    const QListWidgetItem* it = item(row);
    return it ? it->data(PathRole).toString() : QString();
}

void FolderList::openItem(QListWidgetItem* item)
{
    if (!item)
        return;
    if (const Failure failure = setPath(item->data(PathRole).toString()); failure.isFailure())
        Q_EMIT openFailed(failure);
}

void FolderList::keyPressEvent(QKeyEvent* event)
{
    // Enter without modifiers opens the current row as a double click would; any other key keeps
    // the list's own handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        openItem(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}

} // namespace platform
