#pragma once

#include <QDialog>

class QKeyEvent;

// The alert that offers a newer launcher. Only "CANCEL" closes it: Escape, the window's close
// button and clicks outside do nothing. It deletes itself once closed.
class UpdateDialog : public QDialog {
    Q_OBJECT
public:
    explicit UpdateDialog(QWidget* parent);
    void reject() override {}

signals:
    void downloadPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
