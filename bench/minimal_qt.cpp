// The yardstick for start-up and memory: the smallest Qt Widgets program showing one window.
#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace {
class FirstFrameWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Hello"));
    if (qEnvironmentVariableIsSet("TINKORA_QUIT_AFTER_FIRST_FRAME"))
        label.installEventFilter(new FirstFrameWatcher(&label));
    label.resize(720, 640);
    label.show();
    return application.exec();
}
