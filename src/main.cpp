#include "app.h"
#include "home_page.h"
#include "platform/http_client.h"
#include "platform/preferences.h"
#include "settings.h"
#include "single_instance.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("tinkora-offline"));
    try {
        preferences::registerPlatformServices();
    } catch (...) {
        // Already reported on standard output; the launcher goes on without a store.
    }
    SingleInstance instance(singleInstanceFolder());
    if (!instance.acquire()) {
        const QString text = QStringLiteral("Tinkora Offline is already running.");
        std::fprintf(stderr, "%s\n", qPrintable(text));
        std::fflush(stderr);
        if (!instance.askFirstToRaise())
            QMessageBox::information(nullptr, MyApp::title(), text);
        return 0;
    }
    settings::load();
    http_client::useSystemProxy();
    const auto home = MyApp().build();
    instance.raiseOnRequest(home.get());
    home->resize(720, 640);
    quitAfterFirstFrameIfAsked(home.get());
    home->show();
    return application.exec();
}
