#pragma once

#include <QLabel>

// A text of a fixed width that runs over as many lines as it needs. A plain word-wrapped label
// asks the layouts for a height at whatever width they offer, wider than its own in the home
// screen's centred column, and gets the height of too few lines: the last ones are cut off.
class WrappedLabel : public QLabel {
public:
    WrappedLabel(int width, QWidget* parent) : QLabel(parent) {
        setWordWrap(true);
        setAlignment(Qt::AlignCenter);
        setFixedWidth(width);
    }
    // Its height is that of its text at its own width, which the size hint says.
    bool hasHeightForWidth() const override { return false; }
    QSize sizeHint() const override { return {width(), QLabel::heightForWidth(width())}; }
    QSize minimumSizeHint() const override { return sizeHint(); }
};
