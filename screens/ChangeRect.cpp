/*
 * Writes a rectangle as corner offsets: (10, 20) sized 30 x 40 gives (40, 60) and (10, 20).
 */
#include "screens/ChangeRect.h"

#include "engine/ui/Canvas.h"

void ChangeRect::SetRect(engine::CanvasRect& rtf, const engine::Rect& rect) {
    rtf.setOffsetMax({rect.xMax(), rect.yMax()});
    rtf.setOffsetMin({rect.x, rect.y});
}
