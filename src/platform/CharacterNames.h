#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The characters of text, each as a string of its own: a surrogate pair is one character, a
// lone surrogate one too.
QStringList charactersOf(const QString& text);

// One character (a surrogate pair counts as one) as a message names it: "「～」(U+FF5E)", or
// "制御文字(U+0009)" for a character that would not show.
QString namedCharacter(const QString& character);

// Each character of text named as above, in order, joined by "、".
QString namedCharacters(const QString& text);

} // namespace platform
