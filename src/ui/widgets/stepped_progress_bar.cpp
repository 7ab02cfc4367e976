/*
 * Keeps two amounts for one bar: the value, cut down to whole tenths for screen readers, and
 * thousandths_, which initStyleOption() hands to the painting in its place. A maximum of 0 stands
 * for "no amount" throughout.
 */
#include "widgets/stepped_progress_bar.h"

#include <QPainter>
#include <QStyleOptionProgressBar>
#include <algorithm>
#include <cmath>

SteppedProgressBar::SteppedProgressBar(QWidget* parent) : QProgressBar(parent) {
    setFocusPolicy(Qt::TabFocus);
    setRange(0, 0);
}

void SteppedProgressBar::setFraction(std::optional<double> fraction) {
    if (!fraction) {
        setRange(0, 0);
        return;
    }
    // An amount of 0.256 gives 256 thousandths: the value becomes 20 and the drawing shows 25.6 %.
    const int thousandths = int(std::lround(std::clamp(*fraction, 0.0, 1.0) * 1000));
    setRange(0, 100);
    // The value readers are told: QProgressBar announces a change of it, and only of it.
    setValue(thousandths / 100 * 10);
    // Within one tenth the value stays the same, so the finer step has to ask for its own repaint.
    if (std::exchange(thousandths_, thousandths) != thousandths)
        update();
}

std::optional<int> SteppedProgressBar::drawnThousandths() const {
    if (maximum() == 0)
        return std::nullopt;
    return thousandths_;
}

void SteppedProgressBar::initStyleOption(QStyleOptionProgressBar* option) const {
    QProgressBar::initStyleOption(option);
    if (maximum() == 0)
        return;
    option->maximum = 1000;
    option->progress = thousandths_;
}

void SteppedProgressBar::paintEvent(QPaintEvent* event) {
    QProgressBar::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}
