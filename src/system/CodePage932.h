#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace sys {

// Text in code page 932 (Windows-31J), the 8-bit code page of the Japanese systems that read
// the files; nothing when a character has no place in it.
std::optional<QByteArray> toCp932(const QString& text);

// The text that bytes in code page 932 hold; nothing when they hold a sequence the code page
// does not define, end inside a two-byte character, or hold a NUL byte (no text file does).
std::optional<QString> fromCp932(const QByteArray& bytes);

// The characters of text that code page 932 cannot hold, each once, in order of appearance.
QString charactersOutsideCp932(const QString& text);

} // namespace sys
