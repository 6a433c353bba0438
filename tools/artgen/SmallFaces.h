#pragma once
// The figure's head drawn pixel by pixel for the small icon sizes, where a
// scaled-down drawing turns into a pale blob: a red cap with its pompom, a
// fluffy white trim, two dark eyes, a round nose and a plain white beard.
#include <QImage>

namespace artgen {

// Whether a hand-drawn head exists for icons `size` pixels square.
bool HasSmallFace(int size);  // 16, 22, 24 and 32

// ARGB32, size x size, transparent around the head. Only for the sizes
// HasSmallFace() accepts.
QImage DrawSmallFace(int size);

}  // namespace artgen
