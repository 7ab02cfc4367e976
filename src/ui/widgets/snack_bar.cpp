#include "widgets/snack_bar.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

SnackBarHost::SnackBarHost(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("snackBar"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#snackBar { background: #323232; border-radius: 4px; }"
                                 "#snackBar QLabel { color: white; padding: 12px 16px; }"));
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("snackBarText"));
    label_->setWordWrap(true);
    label_->setTextFormat(Qt::PlainText); // sentences may quote a server's words: never markup
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label_);
    timer_.setSingleShot(true);
    timer_.setInterval(displayMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &SnackBarHost::showNext);
    window->installEventFilter(this);
    hide();
}

void SnackBarHost::post(const QString& text) {
    // A button pressed a thousand times must not queue an hour of the same message: a repeat of
    // the message waiting last is already covered by it.
    if (!waiting_.isEmpty() && waiting_.last() == text)
        return;
    waiting_.enqueue(text);
    if (!timer_.isActive())
        showNext();
}

QString SnackBarHost::currentText() const {
    return timer_.isActive() ? label_->text() : QString();
}

void SnackBarHost::showNext() {
    if (waiting_.isEmpty()) {
        hide();
        return;
    }
    const QString text = waiting_.dequeue();
    // Screen readers know the bar as an alert (widgets/accessible_roles.h) and read it out as it
    // appears, by its name: hidden and shown again, the next message is an alert of its own.
    if (accessibleName() != text)
        setAccessibleName(text);
    hide();
    label_->setText(text);
    placeAtBottom();
    show();
    raise();
    timer_.start();
    QAccessibleEvent event(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

void SnackBarHost::placeAtBottom() {
    const QWidget* window = parentWidget();
    const int width = qMin(window->width() - 32, 560);
    label_->setFixedWidth(width);
    adjustSize();
    move((window->width() - width) / 2, window->height() - height() - 16);
}

bool SnackBarHost::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        placeAtBottom();
    return QWidget::eventFilter(watched, event);
}
