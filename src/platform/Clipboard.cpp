/*
 * Thin calls onto the application's clipboard, so callers never reach Qt's clipboard themselves.
 */
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform::Clipboard {

void clear() { QGuiApplication::clipboard()->clear(); }

void setText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

} // namespace platform::Clipboard
