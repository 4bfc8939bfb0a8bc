#pragma once

#include <QIdentityProxyModel>

namespace ui {

// The file list of Qt's own file dialog as the program's locale writes it: Qt gives sizes and
// dates in the system's locale, whatever the program's, and names a folder's type "Folder" in
// every language. The other types come from the MIME database in the program's language.
class FileDetailsModel : public QIdentityProxyModel {
    Q_OBJECT

public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

} // namespace ui
