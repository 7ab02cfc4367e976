#include "widgets/circular_spinner.h"

#include <QPainter>

CircularSpinner::CircularSpinner(QWidget* parent) : QWidget(parent) {
    setFixedSize(40, 40);
    // It paints its own background, so a turn repaints these 40x40 pixels and nothing beneath.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(tr("Busy"));
    // Ten steps a second (a turn a second) look smooth enough. Each step costs the launcher
    // most of a millisecond of a core, nearly all in the round trips to the display and the
    // thread wake-ups they cause, so more steps would take a waiting launcher past 1% of a core.
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, [this] {
        angle_ = (angle_ + 36) % 360;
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

void CircularSpinner::showEvent(QShowEvent*) {
    timer_.start();
}

void CircularSpinner::hideEvent(QHideEvent*) {
    timer_.stop();
}
