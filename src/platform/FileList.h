#pragma once

#include <QListWidget>
#include <QRegularExpression>

namespace platform {

// The file list: the files of one folder whose names match a pattern of wildcards separated
// by ";" (ignoring case). Its click is announced whenever the selection changes, by mouse or
// keyboard; a double click is announced after the click it follows.
class FileList : public QListWidget {
    Q_OBJECT

public:
    explicit FileList(QWidget* parent);

    QString folder() const { return m_folder; }
    void setFolder(const QString& folder);
    void setPattern(const QString& pattern);

    // The selected file's name, or empty text when none is selected.
    QString fileName() const;

Q_SIGNALS:
    void clicked();
    void doubleClicked();

private:
    void refresh();

    QString m_folder;
    QList<QRegularExpression> m_matchers;
};

} // namespace platform
