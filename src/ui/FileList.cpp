#include "ui/FileList.h"

#include "system/DirectoryListing.h"
#include "system/TextCompare.h"
#include "system/Wildcard.h"
#include "ui/NamesModel.h"

#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

using namespace sys;

namespace ui {

namespace {

QStringList foldedWildcards(const QString& pattern)
{
    QStringList wildcards;
    for (const QString& part : pattern.split(u';', Qt::SkipEmptyParts)) {
        QString wildcard = part.trimmed();
        // "*.*" means every file, also one without a dot, as users of the pattern expect.
        if (wildcard == QLatin1String("*.*"))
            wildcard = QStringLiteral("*");
        foldCase(wildcard.data(), wildcard.size());
        wildcards.append(wildcard);
    }
    return wildcards;
}

} // namespace

FileList::FileList(QWidget* parent)
    : QListView(parent)
    , m_names(new NamesModel(this))
    , m_wildcards(foldedWildcards(QStringLiteral("*.*")))
{
    setUniformItemSizes(true);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setModel(m_names);
    // The selection, not the current row: a list taking the focus makes a row current without
    // selecting it, and the user's click on that row must still count.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (selectionModel()->hasSelection())
            Q_EMIT clicked();
    });
    // A click on the file already selected changes no selection, yet it is a click on it.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (std::exchange(m_pressedOnSelection, false) && selectionModel()->isSelected(index))
            Q_EMIT clicked();
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { Q_EMIT doubleClicked(); });
}

void FileList::setFolder(const QString& folder)
{
    m_folder = folder;
    refresh();
}

void FileList::setPattern(const QString& pattern)
{
    m_wildcards = foldedWildcards(pattern);
    refresh();
}

int FileList::count() const { return m_names->rowCount(); }

QString FileList::nameAt(int row) const { return row >= 0 && row < count() ? m_names->names().at(row) : QString(); }

int FileList::rowOf(const QString& name) const { return int(m_names->names().indexOf(name)); }

void FileList::selectRow(int row) { setCurrentIndex(m_names->index(row)); }

QString FileList::fileName() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QString() : nameAt(selected.first().row());
}

void FileList::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex pressed = indexAt(event->position().toPoint());
    m_pressedOnSelection = pressed.isValid() && selectionModel()->isSelected(pressed);
    QListView::mousePressEvent(event);
}

void FileList::focusInEvent(QFocusEvent* event)
{
    QListView::focusInEvent(event);
    // A click selects what it lands on by itself.
    if (event->reason() == Qt::MouseFocusReason || selectionModel()->hasSelection() || count() == 0)
        return;
    const QModelIndex current = currentIndex().isValid() ? currentIndex() : m_names->index(0);
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
}

void FileList::refresh()
{
    SortedNames files;
    if (!m_folder.isEmpty()) {
        files = listDirectory(m_folder, EntryKind::File, [this](QStringView name) {
                    return std::any_of(m_wildcards.cbegin(), m_wildcards.cend(),
                                       [name](const QString& wildcard) { return matchesWildcard(name, wildcard); });
                }).valueOr({});
    }
    // A new listing starts with nothing selected, which is no click, and no current row: the
    // focus arriving by keyboard selects the first one.
    m_names->setNames(std::move(files));
}

} // namespace ui
