#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The pictures that come with the program. They are read by Qt's own readers (PNG, XPM) with
// the format named, so that starting the program looks nothing up in an icon theme and loads
// no picture plugin.
namespace ui::Pictures {

// A picture among the program's resources; its format is the one its name ends in.
QPixmap builtIn(const QString& resource);

// The program's icon, for windows and the About box.
QIcon programIcon();

// A folder as the folder list shows it, closed or open, drawn here.
QIcon folder(bool open);

} // namespace ui::Pictures
