/*
 * Moves the highlight by index arithmetic on a four-column grid filled row by row, keeping current
 * when the result leaves 0..shown-1.
 */
#include "windows/IconGridMoves.h"

#include <Qt>

namespace {
constexpr int GridColumns = 4;
} // namespace

int iconAfterKey(int current, int key, int shown)
{
    int next = current;
    switch (key) {
    case Qt::Key_Left:
        next = current - 1;
        break;
    case Qt::Key_Right:
        next = current + 1;
        break;
    case Qt::Key_Up:
        next = current - GridColumns;
        break;
    case Qt::Key_Down:
        next = current + GridColumns;
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = shown - 1;
        break;
    default:
        break;
    }
    // With 6 shown, Down from 5 gives 9, which is rejected, so it stays 5; with none shown, End
    // gives -1 and current is kept.
    return next >= 0 && next < shown ? next : current;
}
