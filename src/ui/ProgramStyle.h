#pragma once

#include <QPixmap>
#include <QProxyStyle>

#include <memory>

namespace ui {

// The style the program starts with, drawing exactly as it does. Fusion reads two of its
// pictures from Qt's resources without naming their format, and guessing a format loads every
// picture plugin there is: the menu bar's extension button, asked for when a menu bar is made,
// and the frame of a group box, read each time one is painted. Those two are read here with
// their format named. Qt's own dialogs (message boxes, the save dialog) still ask Fusion for
// their icons, and with them the plugins.
// Over Fusion it draws the classic dotted focus frame: Fusion's own is a faint line in the
// selection's colour, lost on a list's selected item.
class ProgramStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Takes base over; without one, the desktop's style.
    explicit ProgramStyle(QStyle* base = nullptr);

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    bool baseIsFusion() const;
    void drawGroupBoxFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;

    mutable QPixmap m_groupBoxFrame;                // read when the first group box is painted
    mutable std::unique_ptr<QStyle> m_classicStyle; // made when the first focus frame is drawn
};

// Makes the application's style a ProgramStyle over the one it has; before the first window.
void installProgramStyle();

} // namespace ui
