#pragma once

// What the program sets up in its QApplication before the first window opens: its style (Qt's
// own, its pictures read without a picture plugin), its name and icon for the desktop, Qt's own
// texts and the locale in Japanese, and the fonts the windows were drawn with.
// Shared with the start-up benchmark, so that it measures what the program does.
void setUpApplication();
