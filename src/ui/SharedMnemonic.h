#pragma once

class QAbstractButton;

namespace ui {

// Lets button act on the first press of its Alt+letter also when a menu bar item of its
// window shares the letter and presses the same button. Qt takes such a key as ambiguous and
// would only move the focus to the button.
void pressOnSharedMnemonic(QAbstractButton* button);

} // namespace ui
