#pragma once

#include <QComboBox>

namespace ui {

// The drive list: the mounted file systems a user would pick, "/" first. Its change is
// announced when the chosen drive changes, by the user or by the program. It shows the focus
// however the focus came, not only after a Tab.
class DriveList : public QComboBox {
    Q_OBJECT

public:
    explicit DriveList(QWidget* parent);

    QString drive() const;
    // Selects the drive that holds path.
    void setDrive(const QString& path);

    static QStringList mountedDrives();

Q_SIGNALS:
    void changed();

protected:
    void initStyleOption(QStyleOptionComboBox* option) const override;
};

} // namespace ui
