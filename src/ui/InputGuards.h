#pragma once

#include <functional>

class QWidget;

// What keeps a key or a click meant for one window, or for one moment, from acting on another.
namespace ui {

// Runs call from the event loop once the events being delivered now are through, and lets no
// click or key reach window before it: what was already on its way (the release of a press
// whose press moved the focus, a key typed at once) was meant for the window as it was, not
// as call leaves it.
void runBeforeFurtherInput(QWidget& window, std::function<void()> call);

// From now on a key held down acts only in the window where it went down: its repeats reach no
// window opened meanwhile (a box closed by Enter, and the window that follows it). Installed
// once by the first window.
void keepHeldKeysInTheirWindow();

} // namespace ui
