/*
 * Builds a tab widget whose tab bar gives every tab one width in pixels, converted from twips,
 * with narrow padding from a proxy style and no eliding or scroll buttons. Setting the width
 * stores the twips and prompts the bar to lay its tabs out again. pageOrigin asks the style where
 * the page contents begin.
 */
#include "ui/FixedWidthTabs.h"

#include "ui/Twips.h"

#include <QProxyStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace ui {

namespace {

class FixedWidthTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;
    // Zero leaves each tab at the width its caption asks for.
    int fixedWidth = 0;

protected:
    QSize tabSizeHint(int index) const override
    {
        QSize size = QTabBar::tabSizeHint(index);
        if (fixedWidth > 0)
            size.setWidth(fixedWidth);
        return size;
    }
    // The minimum equals the fixed hint, so the bar never squeezes a tab below that width.
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
};

// Narrow fixed-width tabs need their caption more than the style's generous padding.
class CompactTabStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_TabBarTabHSpace)
            return 4;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

FixedWidthTabs::FixedWidthTabs(QWidget* parent)
    : QTabWidget(parent)
{
    auto* bar = new FixedWidthTabBar(this);
    bar->setExpanding(false);
    bar->setUsesScrollButtons(false);
    bar->setElideMode(Qt::ElideNone);
    bar->setFocusPolicy(Qt::StrongFocus);
    auto* style = new CompactTabStyle;
    // As the bar's child, the style is deleted together with the bar.
    style->setParent(bar);
    bar->setStyle(style);
    setTabBar(bar);
}

void FixedWidthTabs::setTabWidthTw(int twips)
{
    m_tabWidthTw = twips;
    static_cast<FixedWidthTabBar*>(tabBar())->fixedWidth = toPixels(twips);
    // Setting the elide mode is the tab bar's way to lay its tabs out again.
    tabBar()->setElideMode(Qt::ElideNone);
}

QPoint FixedWidthTabs::pageOrigin() const
{
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this).topLeft();
}

} // namespace ui
