#pragma once

#include <QQueue>
#include <QTimer>
#include <QWidget>

class QLabel;

// Short messages at the bottom of a window, one at a time: each stays 4 seconds and the next
// waits in a queue; a message equal to the one waiting last is not queued twice.
class SnackBarHost : public QWidget {
    Q_OBJECT
public:
    static constexpr int displayMilliseconds = 4000;

    explicit SnackBarHost(QWidget* window);

    // Queues the message (named apart from QWidget::show, which it would hide).
    void post(const QString& text);
    // The text on screen now; empty when none.
    QString currentText() const;
    int queued() const { return static_cast<int>(waiting_.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showNext();
    void placeAtBottom();

    QLabel* label_;
    QQueue<QString> waiting_;
    QTimer timer_;
};
