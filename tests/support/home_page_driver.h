#pragma once

#include "home_page.h"

#include <QStringList>
#include <functional>
#include <memory>

// The real home screen, shown (offscreen) and driven through its buttons as a user drives it,
// with a record of what it showed: every stage text and every snack bar, in order.
class HomePageDriver {
public:
    HomePageDriver();
    ~HomePageDriver();

    MyHomePage& page() { return *page_; }
    MyHomePageState& state() { return page_->state(); }

    // Clicks the button with this object name ("mainButton", "updateButton", "copyLogsButton",
    // "closeInstanceButton"); false, and nothing pressed, when it is not on screen.
    bool press(const QString& objectName);

    // The panels on screen, in screen order, joined by "+": "welcome", "downloading", "starting".
    QString panels() const;
    QString mainButton() const;
    QString hint() const;
    // The snack bar on screen now; empty when none.
    QString snackBarOnScreen() const;

    // Presses "Download" and waits until the welcome panel is back; false when it did not come
    // back in time.
    bool download(int ms = 60000);
    // Presses "Start Tinkora" and waits until "Close Instance" shows.
    bool start(int ms = 60000);

    // Runs the event loop until `done` holds or the time is up.
    static bool waitFor(const std::function<bool()>& done, int ms);

    QStringList downloadingStages; // distinct consecutive texts
    QStringList startingStages;
    QStringList snackBars;

private:
    std::unique_ptr<MyHomePage> page_;
};
