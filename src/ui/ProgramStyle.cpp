#include "ui/ProgramStyle.h"

#include "ui/Pictures.h"

#include <QApplication>
#include <QGroupBox>
#include <QIcon>
#include <QStyleFactory>
#include <QStyleOption>
#include <qdrawutil.h>

#include <algorithm>

namespace ui {

namespace {

// Where Qt keeps the pictures its common style and Fusion draw with.
const QString QtPictures = QStringLiteral(":/qt-project.org/styles/commonstyle/images/");

bool rightToLeft(const QStyleOption* option)
{
    return (option ? option->direction : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
}

} // namespace

ProgramStyle::ProgramStyle(QStyle* base)
    : QProxyStyle(base)
{
}

bool ProgramStyle::baseIsFusion() const { return baseStyle()->name().compare(u"fusion", Qt::CaseInsensitive) == 0; }

QIcon ProgramStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const
{
    if (which != SP_ToolBarHorizontalExtensionButton || !baseIsFusion())
        return QProxyStyle::standardIcon(which, option, widget);
    // The same three sizes Fusion offers.
    const QString name = rightToLeft(option) ? QStringLiteral("toolbar-ext-h-rtl-%1.png")
                                             : QStringLiteral("toolbar-ext-h-%1.png");
    QIcon icon;
    for (int size : {8, 16, 32}) {
        const QPixmap picture = Pictures::builtIn(QtPictures + name.arg(size));
        if (picture.isNull())
            return QProxyStyle::standardIcon(which, option, widget);
        icon.addPixmap(picture);
    }
    return icon;
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    if (element == PE_FrameGroupBox && baseIsFusion()) {
        if (m_groupBoxFrame.isNull())
            m_groupBoxFrame = Pictures::builtIn(QtPictures + QStringLiteral("fusion_groupbox.png"));
        if (!m_groupBoxFrame.isNull()) {
            drawGroupBoxFrame(option, painter, widget);
            return;
        }
    }
    if (element == PE_FrameFocusRect && baseIsFusion()) {
        if (!m_classicStyle)
            m_classicStyle.reset(QStyleFactory::create(QStringLiteral("windows")));
        if (m_classicStyle) {
            m_classicStyle->drawPrimitive(element, option, painter, widget);
            return;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ProgramStyle::drawGroupBoxFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    // Fusion's frame: its picture stretched between 6-pixel borders, from below the title line,
    // or from near the top for a box with neither title nor check box.
    const int gap = 3;
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    const bool titleLine = !box || box->isCheckable() || !box->title().isEmpty();
    const int top = titleLine
        ? std::max(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height()) + gap
        : gap;
    qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6), m_groupBoxFrame);
}

void installProgramStyle()
{
    if (qobject_cast<ProgramStyle*>(QApplication::style()))
        return;
    // Over the style Qt chose (or was told to use on the command line), so nothing else changes.
    QApplication::setStyle(new ProgramStyle(QStyleFactory::create(QApplication::style()->name())));
}

} // namespace ui
