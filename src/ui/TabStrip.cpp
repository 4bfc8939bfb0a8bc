#include "ui/TabStrip.h"

#include "ui/Twips.h"

#include <QFrame>
#include <QProxyStyle>
#include <QTabBar>

namespace ui {

namespace {

class FixedWidthTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;
    int fixedWidth = 0;

protected:
    QSize tabSizeHint(int index) const override
    {
        QSize size = QTabBar::tabSizeHint(index);
        if (fixedWidth > 0)
            size.setWidth(fixedWidth);
        return size;
    }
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

TabStrip::TabStrip(QWidget* parent)
    : QWidget(parent)
    , m_bar(new FixedWidthTabBar(this))
    , m_body(new QFrame(this))
{
    m_bar->setDrawBase(false);
    m_bar->setExpanding(false);
    m_bar->setUsesScrollButtons(false);
    m_bar->setElideMode(Qt::ElideNone);
    // A click on a tab takes the focus, as a click on any control does: the box left behind
    // sees its leave, and what is typed next does not go into a page no longer shown.
    m_bar->setFocusPolicy(Qt::StrongFocus);
    auto* style = new CompactTabStyle;
    style->setParent(m_bar);
    m_bar->setStyle(style);
    m_bar->addTab(QStringLiteral("Tab1"));
    m_body->setFrameShape(QFrame::StyledPanel);
    m_body->setFrameShadow(QFrame::Raised);
    m_body->lower();
    connect(m_bar, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0)
            Q_EMIT clicked();
    });
}

int TabStrip::tabCount() const { return m_bar->count(); }

QString TabStrip::tabCaption(int tab) const { return m_bar->tabText(tab - 1); }

void TabStrip::setTabCaption(int tab, const QString& caption) { m_bar->setTabText(tab - 1, caption); }

void TabStrip::addTab(int position, const QString& caption) { m_bar->insertTab(position - 1, caption); }

int TabStrip::selectedTab() const { return m_bar->currentIndex() + 1; }

void TabStrip::selectTab(int tab) { m_bar->setCurrentIndex(tab - 1); }

int TabStrip::clientLeftTw() const { return toTwips(x() + m_body->x()); }

int TabStrip::clientTopTw() const { return toTwips(y() + m_bar->sizeHint().height()); }

void TabStrip::setTabWidthTw(int twips)
{
    m_tabWidthTw = twips;
    static_cast<FixedWidthTabBar*>(m_bar)->fixedWidth = toPixels(twips);
    // Setting the elide mode is the tab bar's way to lay its tabs out again.
    m_bar->setElideMode(Qt::ElideNone);
    // A click on a tab takes the focus, as a click on any control does: the box left behind
    // sees its leave, and what is typed next does not go into a page no longer shown.
    m_bar->setFocusPolicy(Qt::StrongFocus);
}

void TabStrip::resizeEvent(QResizeEvent*)
{
    const int barHeight = m_bar->sizeHint().height();
    m_bar->setGeometry(0, 0, width(), barHeight);
    m_body->setGeometry(0, barHeight - 1, width(), height() - barHeight + 1);
}

} // namespace ui
