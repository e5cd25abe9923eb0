// The fairness overlay drawn onto the grid's surface: each reached cell tinted with its
// player's colour, then a 2-pixel cyan frame inside each cell that breaks the mirror, written
// straight into the surface's 32-bit pixels for the cells of one region in view.
#pragma once

#include <QColor>
#include <QImage>

#include "core/ports.h"
#include "editor/fairness_overlay.h"
#include "editor/grid_geometry.h"

namespace cave {

inline const QColor kBreakFrameColour(0, 255, 255);
inline constexpr int kBreakFrameWidth = 2;

// Draws the overlay over the cells of a region (the cells' own pixels, not the grid lines
// after them; far out, the whole block), clipped to the surface. A surface of a format other
// than 32 bits a pixel is left alone.
void DrawFairnessMarks(QImage& surface, const GridGeometry& g, const CellRegion& cells,
                       const FairnessOverlay& overlay);

}  // namespace cave
