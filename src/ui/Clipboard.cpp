/*
 * Passes clearing and plain-text setting straight to the application's system clipboard.
 */
#include "ui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ui::Clipboard {

void clear() { QGuiApplication::clipboard()->clear(); }

void setText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

} // namespace ui::Clipboard
