#include "widgets/circular_spinner.h"

#include <QPainter>

CircularSpinner::CircularSpinner(QWidget* parent) : QWidget(parent) {
    setFixedSize(40, 40);
    // It paints its own background, so a turn repaints these 40x40 pixels and nothing beneath.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Busy"));
    // 12.5 steps a second (a turn a second) look smooth enough; each step costs the launcher about
    // half a millisecond of a core in Qt's repaint and the display's round trip, so more would
    // take a waiting launcher past 1% of a core.
    timer_.setInterval(80);
    connect(&timer_, &QTimer::timeout, this, [this] {
        angle_ = (angle_ + 30) % 360;
        update();
    });
}

void CircularSpinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(palette().color(QPalette::Highlight), 4);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const QRectF circle = QRectF(rect()).adjusted(4, 4, -4, -4);
    painter.drawArc(circle, -angle_ * 16, 270 * 16);
}

void CircularSpinner::showEvent(QShowEvent*) { timer_.start(); }

void CircularSpinner::hideEvent(QHideEvent*) { timer_.stop(); }
