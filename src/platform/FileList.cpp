#include "platform/FileList.h"

#include "platform/DirectoryListing.h"

#include <algorithm>

namespace platform {

namespace {

QList<QRegularExpression> matchersFor(const QString& pattern)
{
    QList<QRegularExpression> matchers;
    for (const QString& part : pattern.split(u';', Qt::SkipEmptyParts)) {
        const QString wildcard = part.trimmed();
        // "*.*" means every file, also one without a dot, as users of the pattern expect.
        const QString effective = wildcard == QLatin1String("*.*") ? QStringLiteral("*") : wildcard;
        matchers.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(effective),
                                           QRegularExpression::CaseInsensitiveOption));
    }
    return matchers;
}

} // namespace

FileList::FileList(QWidget* parent)
    : QListWidget(parent)
    , m_matchers(matchersFor(QStringLiteral("*.*")))
{
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The selection, not the current row: a list taking the focus makes a row current without
    // selecting it, and the user's click on that row must still count.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (!selectedItems().isEmpty())
            Q_EMIT clicked();
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { Q_EMIT doubleClicked(); });
}

void FileList::setFolder(const QString& folder)
{
    m_folder = folder;
    refresh();
}

void FileList::setPattern(const QString& pattern)
{
    m_matchers = matchersFor(pattern);
    refresh();
}

QString FileList::fileName() const
{
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void FileList::refresh()
{
    QStringList files;
    if (!m_folder.isEmpty())
        listDirectory(m_folder, EntryKind::File, files);
    QStringList names;
    for (const QString& name : std::as_const(files)) {
        const bool matches = std::any_of(m_matchers.cbegin(), m_matchers.cend(),
                                         [&name](const QRegularExpression& m) { return m.match(name).hasMatch(); });
        if (matches)
            names.append(name);
    }
    // A new listing starts with nothing selected.
    const QSignalBlocker quiet(this);
    setUpdatesEnabled(false);
    clear();
    addItems(names);
    setCurrentRow(-1);
    setUpdatesEnabled(true);
}

} // namespace platform
