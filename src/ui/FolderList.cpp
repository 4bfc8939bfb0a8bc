/*
 * Shows FolderListModel's rows, each drawn indented by its depth. setPath lists the target's
 * subfolders first, and only when that fails looks at what the path is, so on any fault the list
 * stays as it was. On success it hands the listing to the model, makes the open folder current and
 * announces a change of folder. Double click and Enter both go through openRow, which reports a
 * failed opening by signal instead of returning it.
 */
#include "ui/FolderList.h"

#include "system/DirectoryListing.h"
#include "system/HostPaths.h"
#include "ui/FolderListModel.h"

#include <QDir>
#include <QKeyEvent>
#include <QStyledItemDelegate>

using namespace sys;

namespace ui {

namespace {

// Draws each folder indented by its depth, so that the names themselves stay plain (as a
// screen reader reads them).
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem indented(option);
        indented.rect.setLeft(option.rect.left() + indentOf(index));
        QStyledItemDelegate::paint(painter, indented, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(indentOf(index), 0);
    }

private:
    // Eight pixels per level: a depth of 3 shifts the row 24 pixels right, and its size hint grows
    // by the same amount.
    static int indentOf(const QModelIndex& index) { return index.data(FolderListModel::DepthRole).toInt() * 8; }
};

} // namespace

FolderList::FolderList(QWidget* parent)
    : QListView(parent)
    , m_rows(new FolderListModel(this))
{
    setUniformItemSizes(true);
    setEditTriggers(NoEditTriggers);
    setModel(m_rows);
    setItemDelegate(new IndentDelegate(this));
    connect(this, &QListView::doubleClicked, this, &FolderList::openRow);
}

Status FolderList::setPath(const QString& folder)
{
    const QString target = HostPaths::folderListForm(folder);
    // An empty or relative form is reported as not found without touching the disk.
    if (target.isEmpty() || !QDir::isAbsolutePath(target))
        return Fault::NotFound;
    // Listed first: each look at a path walks all of it, and a deep one is long.
    Result<SortedNames> subfolders = listDirectory(target, EntryKind::Folder);
    if (!subfolders) {
        const HostPaths::EntryType type = HostPaths::entryTypeOf(target);
        if (type == HostPaths::EntryType::None)
            return Fault::NotFound;
        // A folder that could not be listed keeps the listing's own fault; anything else that
        // exists, such as a file, is not a folder.
        return type == HostPaths::EntryType::Folder ? subfolders.fault() : Fault::NotAFolder;
    }
    // Reopening the same path still refreshes the rows but announces nothing.
    const bool moved = target != m_path;
    m_path = target;
    m_rows->open(target, std::move(subfolders.value()));
    setCurrentIndex(m_rows->index(m_rows->openFolderRow()));
    if (moved)
        Q_EMIT changed();
    return Done{};
}

int FolderList::count() const { return m_rows->rowCount(); }

QString FolderList::folderAt(int row) const { return m_rows->pathAt(row); }

void FolderList::openRow(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const QString folder = folderAt(index.row());
    if (const Status opened = setPath(folder); !opened)
        Q_EMIT openFailed(folder, opened.fault());
}

void FolderList::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Only a bare Enter, on the main keys or the keypad, opens a row; with Shift, Ctrl or Alt
    // held, the key goes to the list's usual handling.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // On the folder already open there is nothing to open: Enter goes to the window.
        if (!currentIndex().isValid() || folderAt(currentIndex().row()) == m_path) {
            event->ignore();
            return;
        }
        openRow(currentIndex());
        return;
    }
    QListView::keyPressEvent(event);
}

} // namespace ui
