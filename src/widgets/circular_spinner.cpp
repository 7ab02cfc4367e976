#include "widgets/circular_spinner.h"

#include <QPainter>

CircularSpinner::CircularSpinner(QWidget* parent) : QWidget(parent) {
    setFixedSize(40, 40);
    setAccessibleName(QStringLiteral("Busy"));
    // 15 steps a second look smooth enough and keep an idle launcher under 1% of a core.
    timer_.setInterval(66);
    connect(&timer_, &QTimer::timeout, this, [this] {
        angle_ = (angle_ + 24) % 360;
        update();
    });
}

void CircularSpinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(palette().color(QPalette::Highlight), 4);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const QRectF circle = QRectF(rect()).adjusted(4, 4, -4, -4);
    painter.drawArc(circle, -angle_ * 16, 270 * 16);
}

void CircularSpinner::showEvent(QShowEvent*) { timer_.start(); }

void CircularSpinner::hideEvent(QHideEvent*) { timer_.stop(); }
