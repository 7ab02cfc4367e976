#pragma once

#include <QProgressBar>
#include <optional>

// A progress bar that moves smoothly on screen but tells screen readers its amount in tenths
// only: a reader hears 10 %, 20 %, ... rather than a change with every chunk of a download.
// It takes the focus from the keyboard, with a visible frame, so that a reader can be put on it.
class SteppedProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit SteppedProgressBar(QWidget* parent = nullptr);

    // From 0 to 1; none makes the bar move on its own, showing no amount.
    void setFraction(std::optional<double> fraction);
    // As drawn, in thousandths; none while the bar shows no amount.
    std::optional<int> drawnThousandths() const;

protected:
    void initStyleOption(QStyleOptionProgressBar* option) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    int thousandths_ = 0;
};
