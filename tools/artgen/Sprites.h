#pragma once
// The sprite drawings, each on a transparent canvas of its picture's size.
// CutOut() turns them into picture and mask.
#include <QColor>
#include <QImage>

#include "tools/artgen/Cutout.h"

namespace artgen {

TSpritePair DrawOrb();  // 24 x 24, disc centred at (12, 12), cut out
QImage DrawGirl();      // 45 x 57
TSpritePair DrawSparkle(const QColor& core, const QColor& fringe);  // 25 x 25, cut out
QImage DrawSleighHeadingLeft();                                     // 100 x 50

enum class TFlake { Feathery, Plate, Lacy, Star };
TSpritePair DrawSnowflake(TFlake flake, double turnDegrees);  // 28 x 28, cut out

// 32 x 32, turned clockwise about the centre.
QImage DrawRedGift(double turnDegrees);
QImage DrawGreenGift(double turnDegrees);
QImage DrawTeddyBear(double turnDegrees);
// Shades a cut-out 32 x 32 tumbling frame as lit from the upper left of the
// picture, whichever way the object lies; the mask and outline stay.
TSpritePair LitFromUpperLeft(const TSpritePair& pair);

}  // namespace artgen
