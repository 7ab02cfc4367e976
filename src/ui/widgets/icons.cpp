/*
 * Draws the button icons with a painter instead of loading image files. Each shape is drawn twice
 * in the same 24 by 24 coordinates, once for plain and once for double-density screens, and both
 * pixmaps go into one icon from which Qt picks.
 */
#include "widgets/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace icons {

QIcon make(Shape shape, const QColor& color) {
    QIcon icon;
    for (const qreal scale : {1.0, 2.0}) {
        QPixmap pixmap(QSize(24, 24) * scale);
        // At scale 2 the pixmap has 48 by 48 pixels, and this ratio lets the coordinates below
        // stay within 24.
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(color, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        switch (shape) {
        case Shape::play: {
            QPainterPath triangle;
            triangle.moveTo(8, 5);
            triangle.lineTo(19, 12);
            triangle.lineTo(8, 19);
            triangle.closeSubpath();
            painter.fillPath(triangle, color);
            break;
        }
        case Shape::download:
            painter.drawLine(QPointF(12, 4), QPointF(12, 15));
            painter.drawPolyline(QPolygonF({{7, 10}, {12, 15}, {17, 10}}));
            painter.drawLine(QPointF(5, 20), QPointF(19, 20));
            break;
        case Shape::update:
            // Angles count in sixteenths of a degree: from 30 to 330 degrees, leaving a gap at the
            // right where the arrowhead sits.
            painter.drawArc(QRectF(5, 5, 14, 14), 30 * 16, 300 * 16);
            painter.drawPolyline(QPolygonF({{19, 4}, {18.5, 8.5}, {14, 8}}));
            break;
        case Shape::copy:
            painter.drawRoundedRect(QRectF(8, 8, 11, 12), 1.5, 1.5);
            // Only the left and top edges of the sheet behind, as the front one hides the rest.
            painter.drawPolyline(QPolygonF({{5, 16}, {5, 4}, {15, 4}}));
            break;
        case Shape::close:
            painter.drawLine(QPointF(6, 6), QPointF(18, 18));
            painter.drawLine(QPointF(18, 6), QPointF(6, 18));
            break;
        case Shape::open: // an arrow leaving a window
            painter.drawPolyline(QPolygonF({{11, 5}, {5, 5}, {5, 19}, {19, 19}, {19, 13}}));
            painter.drawLine(QPointF(11, 13), QPointF(19, 5));
            painter.drawPolyline(QPolygonF({{13, 5}, {19, 5}, {19, 11}}));
            break;
        }
        // The painter must let go of the pixmap before the icon takes it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace icons
