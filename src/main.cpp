#include "app.h"
#include "home_page.h"
#include "platform/preferences.h"
#include "settings.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("tinkora-offline"));
    try {
        preferences::registerPlatformServices();
    } catch (...) {
        // Already reported on standard output; the launcher goes on without a store.
    }
    settings::load();
    const auto home = MyApp().build();
    home->resize(720, 640);
    quitAfterFirstFrameIfAsked(home.get());
    home->show();
    return application.exec();
}
