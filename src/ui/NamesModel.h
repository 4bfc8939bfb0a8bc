#pragma once

#include "system/SortedNames.h"

#include <QAbstractListModel>

namespace ui {

// A list of names for a view, each decoded only when the view shows or asks for it.
class NamesModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    const sys::SortedNames& names() const { return m_names; }
    void setNames(sys::SortedNames names)
    {
        beginResetModel();
        m_names = std::move(names);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_names.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_names.size())
            return {};
        return m_names.at(index.row());
    }

private:
    sys::SortedNames m_names;
};

} // namespace ui
