#pragma once

#include <QIcon>

// The few line icons the screen needs, drawn rather than shipped so they stay sharp at any scale.
namespace icons {
enum class Shape { play, download, update, copy, close, open };
QIcon make(Shape shape, const QColor& color);
} // namespace icons
