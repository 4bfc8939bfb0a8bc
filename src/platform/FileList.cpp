#include "platform/FileList.h"

#include <QFile>
#include <QFileInfo>

#include <dirent.h>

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
    , m_matchers(matchersFor(m_pattern))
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
    m_pattern = pattern;
    m_matchers = matchersFor(pattern);
    refresh();
}

QString FileList::fileName() const
{
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void FileList::selectFile(const QString& name)
{
    const QList<QListWidgetItem*> found = findItems(name, Qt::MatchExactly);
    if (!found.isEmpty())
        setCurrentItem(found.first());
}

void FileList::refresh()
{
    QStringList names;
    if (DIR* dir = m_folder.isEmpty() ? nullptr : ::opendir(QFile::encodeName(m_folder).constData())) {
        while (dirent* entry = ::readdir(dir)) {
            const QString name = QFile::decodeName(entry->d_name);
            if (name.startsWith(u'.'))
                continue;
            bool isFile = entry->d_type == DT_REG;
            if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK)
                isFile = QFileInfo(m_folder + u'/' + name).isFile();
            if (!isFile)
                continue;
            for (const QRegularExpression& matcher : std::as_const(m_matchers)) {
                if (matcher.match(name).hasMatch()) {
                    names.append(name);
                    break;
                }
            }
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    // A new listing starts with nothing selected.
    const QSignalBlocker quiet(this);
    setUpdatesEnabled(false);
    clear();
    addItems(names);
    setCurrentRow(-1);
    setUpdatesEnabled(true);
}

} // namespace platform
