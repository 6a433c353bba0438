#pragma once
// Where a window's picture appears in a screenshot of the compositor.
#include <QImage>
#include <QPoint>
#include <optional>

// Where `part` appears pixel for pixel in `whole`, if it does.
std::optional<QPoint> Find(const QImage& whole, const QImage& part);
