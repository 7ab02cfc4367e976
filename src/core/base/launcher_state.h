#pragma once

#include "base/download_line.h"

#include <QObject>
#include <QString>
#include <optional>

// Why a start stopped short of running, which decides what the starting panel offers beside
// "Copy Logs": a failure offers "Close Instance"; another program on a port also offers to stop it.
enum class StartHalt { none, failed, otherProgram };

// What the dependency refresh is doing: asking for the newest version from the press of
// "Update Tinkora" on, then, once a newer set is found, fetching its archives, and once they are
// in hand, stopping the instance and deleting.
enum class Refresh { none, checking, fetching, removing };

// The one mutable record of the launcher. Every change goes through a setter, which stores the
// value at once and asks for a redraw; redraws asked for in one turn of the event loop are
// coalesced into one `redraw` signal.
class MyHomePageState : public QObject {
    Q_OBJECT
public:
    explicit MyHomePageState(QObject* parent = nullptr);

    bool downloadingState() const { return downloadingState_; }
    bool startingState() const { return startingState_; }
    const QString& downloadingStage() const { return downloadingStage_; }
    const QString& startingStage() const { return startingStage_; }
    std::optional<double> downloadingProgress() const { return downloadingProgress_; }
    // What the line under the downloading stage text tells (base/download_line.h).
    const DownloadFacts& downloadFacts() const { return downloadFacts_; }
    bool runningState() const { return runningState_; }
    StartHalt startHalt() const { return startHalt_; }
    Refresh refresh() const { return refresh_; }
    // True from the press of "Update Tinkora" until its refresh has ended.
    bool refreshing() const { return refresh_ != Refresh::none; }

    void changeDownloadingState(bool value);
    void changeDownloadingStage(const QString& value);
    void changeDownloadingProgress(std::optional<double> value);
    void changeDownloadFacts(const DownloadFacts& value);
    void changeStartingState(bool value);
    void changeStartingStage(const QString& value);
    void changeRunningState(bool value);
    void changeStartHalt(StartHalt value);
    void changeRefresh(Refresh value);

    // Asks for a redraw without changing a field.
    void requestRedraw();

    // The home screen shows these; the modules ask for them through the state.
    void showSnackBar(const QString& text);
    void showUpdateDialog();

    // The start hook: starts the launcher version check and returns at once. (With the checks,
    // in upgrader_refresh.cpp.)
    void initState();
    // The "Update Tinkora" action: starts the dependency refresh and returns at once. Ignored
    // while a refresh or an installation is under way.
    void updateDeps();

signals:
    void redraw();
    void snackBarRequested(const QString& text);
    void updateDialogRequested();

private:
    bool downloadingState_ = false;
    bool startingState_ = false;
    QString downloadingStage_;
    QString startingStage_;
    std::optional<double> downloadingProgress_;
    DownloadFacts downloadFacts_;
    bool runningState_ = false;
    StartHalt startHalt_ = StartHalt::none;
    Refresh refresh_ = Refresh::none;
    bool redrawPending_ = false;
};
