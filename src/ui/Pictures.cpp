#include "ui/Pictures.h"

#include "system/Application.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

using namespace sys;

namespace ui::Pictures {

QPixmap builtIn(const QString& resource)
{
    // Told the format and not to guess it, Qt's reader asks no plugin whether it knows better.
    QImageReader reader(resource, QFileInfo(resource).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon programIcon() { return QIcon(builtIn(Application::iconPath())); }

QIcon folder(bool open)
{
    // 16 x 16: a tab and a body in folder yellow; an open folder shows its lighter front flap.
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QColor outline(128, 96, 0);
    painter.setPen(outline);
    painter.setBrush(QColor(232, 196, 80));
    painter.drawRect(1, 2, 5, 2);
    painter.drawRect(1, 3, 13, 10);
    if (open) {
        painter.setBrush(QColor(252, 228, 140));
        painter.drawPolygon(QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(13, 13), QPoint(1, 13)}));
    }
    painter.end();
    return QIcon(picture);
}

} // namespace ui::Pictures
