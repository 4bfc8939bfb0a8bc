#pragma once

// The icon a key moves the highlight to in the index chooser's grid of four by four, where the
// first shown icons fill the places row by row: Left and Right step through them in that order,
// Up and Down a row, Home and End to the first and the last. current itself when the key leads
// off the shown icons or is no move.
int iconAfterKey(int current, int key, int shown);
