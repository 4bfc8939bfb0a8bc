#pragma once

#include <QWidget>

class QTabBar;
class QFrame;

namespace ui {

// A tab strip: a row of tabs over a bordered client area. Tabs are numbered from 1. Its click
// is announced whenever the selected tab changes, by the user or by the program.
class TabStrip : public QWidget {
    Q_OBJECT

public:
    explicit TabStrip(QWidget* parent);

    int tabCount() const;
    QString tabCaption(int tab) const;
    void setTabCaption(int tab, const QString& caption);
    void addTab(int position, const QString& caption);

    int selectedTab() const;
    void selectTab(int tab);

    // The client area below the tabs, in twips of the strip's container.
    int clientLeftTw() const;
    int clientTopTw() const;

    int tabWidthTw() const { return m_tabWidthTw; }
    void setTabWidthTw(int twips);

Q_SIGNALS:
    void clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTabBar* m_bar;
    QFrame* m_body;
    int m_tabWidthTw = 0;
};

} // namespace ui
