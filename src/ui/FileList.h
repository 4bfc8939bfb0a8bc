#pragma once

#include "system/SortedNames.h"

#include <QListView>

namespace ui {

class NamesModel;

// The file list: the files of one folder whose names match a pattern of wildcards separated
// by ";" (ignoring case). Its click is announced whenever the selection changes, by mouse or
// keyboard, and when the selected file is clicked again; a double click is announced after the
// click it follows.
class FileList : public QListView {
    Q_OBJECT

public:
    explicit FileList(QWidget* parent);

    QString folder() const { return m_folder; }
    void setFolder(const QString& folder);
    void setPattern(const QString& pattern);

    int count() const;
    QString nameAt(int row) const;
    // The row showing exactly this name, or -1.
    int rowOf(const QString& name) const;
    void selectRow(int row);
    // The selected file's name, or empty text when none is selected.
    QString fileName() const;

Q_SIGNALS:
    void clicked();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // By keyboard, the file under the focus frame is the selected one, so Enter takes it.
    void focusInEvent(QFocusEvent* event) override;

private:
    void refresh();

    NamesModel* m_names;
    QString m_folder;
    QStringList m_wildcards;
    bool m_pressedOnSelection = false;
};

} // namespace ui
