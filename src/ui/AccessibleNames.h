#pragma once

class QWidget;

namespace ui {

// Gives every control of window that a screen reader would find without a name (a text box,
// a list, a picture, a button showing only a picture) its tooltip as its name. Labels keep
// their text as their name: it is the value they show, and the tooltip stays their description.
void nameControlsByTheirTips(QWidget* window);

} // namespace ui
