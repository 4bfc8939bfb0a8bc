#pragma once

#include <QTabWidget>

namespace ui {

// Tabbed pages whose tabs share one width, set in twips; QTabWidget sizes each tab to its
// caption. A click on a tab takes the focus, as a click on any control does: the box left
// behind sees its leave, and what is typed next does not go into a page no longer shown.
class FixedWidthTabs : public QTabWidget {
    Q_OBJECT

public:
    explicit FixedWidthTabs(QWidget* parent);

    int tabWidthTw() const { return m_tabWidthTw; }
    void setTabWidthTw(int twips);

    // Where a page begins, in the tab widget's own pixels.
    QPoint pageOrigin() const;

private:
    int m_tabWidthTw = 0;
};

} // namespace ui
