/*
 * Puts the real page on screen and works it from outside: widgets are looked up by object name,
 * read for what they show, and clicked with simulated mouse events. Two signal connections made at
 * construction fill the public text lists while the event loop runs. The download and start calls
 * both check the main button's text, press it, then spin the event loop until the page reaches the
 * awaited look or time runs out.
 */
#include "home_page_driver.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

HomePageDriver::HomePageDriver() : page_(std::make_unique<MyHomePage>(QStringLiteral("Tinkora Offline"))) {
    page_->resize(720, 640);
    page_->show();
    // The page is the context object, so the connection ends with it. A redraw may repeat a text,
    // so only a change from the last entry is kept: A, A, B, A is recorded as A, B, A.
    QObject::connect(&state(), &MyHomePageState::redraw, page_.get(), [this] {
        if (downloadingStages.isEmpty() || downloadingStages.last() != state().downloadingStage())
            downloadingStages.append(state().downloadingStage());
        if (startingStages.isEmpty() || startingStages.last() != state().startingStage())
            startingStages.append(state().startingStage());
    });
    QObject::connect(&state(), &MyHomePageState::snackBarRequested, page_.get(),
                     [this](const QString& text) { snackBars.append(text); });
}

HomePageDriver::~HomePageDriver() = default;

bool HomePageDriver::press(const QString& objectName) {
    auto* button = page_->findChild<QPushButton*>(objectName);
    if (!button || !button->isVisible())
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

QString HomePageDriver::panels() const {
    QStringList shown;
    // The order of this list fixes the order of the joined result, such as "downloading+starting".
    for (const char* name : {"welcome", "downloading", "starting"}) {
        const auto* panel = page_->findChild<QWidget*>(QLatin1String(name) + QLatin1String("Panel"));
        if (panel && panel->isVisible())
            shown.append(QLatin1String(name));
    }
    return shown.join(u'+');
}

QString HomePageDriver::mainButton() const {
    return page_->findChild<QPushButton*>(QStringLiteral("mainButton"))->text();
}

QString HomePageDriver::hint() const {
    return page_->findChild<QLabel*>(QStringLiteral("hint"))->text();
}

QString HomePageDriver::snackBarOnScreen() const {
    const auto* bar = page_->findChild<QWidget*>(QStringLiteral("snackBar"));
    const auto* text = page_->findChild<QLabel*>(QStringLiteral("snackBarText"));
    return bar && text && bar->isVisible() ? text->text() : QString();
}

bool HomePageDriver::download(int ms) {
    // The same button carries different actions, so its text is checked before the click.
    if (mainButton() != u"Download" || !press(QStringLiteral("mainButton")))
        return false;
    // The press sets the downloading flag at once; its panel shows from the next redraw on.
    return waitFor([this] { return !state().downloadingState() && panels() == u"welcome"; }, ms);
}

bool HomePageDriver::start(int ms) {
    if (mainButton() != u"Start Tinkora" || !press(QStringLiteral("mainButton")))
        return false;
    return waitFor(
        [this] {
            const auto* close = page_->findChild<QPushButton*>(QStringLiteral("closeInstanceButton"));
            return close && close->isVisible();
        },
        ms);
}

bool HomePageDriver::waitFor(const std::function<bool()>& done, int ms) {
    return QTest::qWaitFor(done, ms);
}
