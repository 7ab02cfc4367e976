/*
 * Holds the launcher's state and tells listeners when to draw it again. Setters store first and
 * then ask, so a getter gives the new value at once while the redraw signal follows from the event
 * loop. Requests for the snack bar and the update dialog are not coalesced: each call emits its
 * signal immediately.
 */
#include "base/launcher_state.h"

#include <QTimer>

MyHomePageState::MyHomePageState(QObject* parent) : QObject(parent) {}

void MyHomePageState::requestRedraw() {
    // Every call asks, but all asks of one turn of the event loop lead to a single redraw.
    if (redrawPending_)
        return;
    redrawPending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the signal, so that a slot which changes the state while drawing gets a
        // further redraw instead of having its request dropped.
        redrawPending_ = false;
        emit redraw();
    });
}

void MyHomePageState::changeDownloadingState(bool value) {
    downloadingState_ = value;
    requestRedraw();
}

void MyHomePageState::changeDownloadingStage(const QString& value) {
    downloadingStage_ = value;
    requestRedraw();
}

void MyHomePageState::changeDownloadingProgress(std::optional<double> value) {
    downloadingProgress_ = value;
    requestRedraw();
}

void MyHomePageState::changeDownloadFacts(const DownloadFacts& value) {
    downloadFacts_ = value;
    requestRedraw();
}

void MyHomePageState::changeStartingState(bool value) {
    startingState_ = value;
    requestRedraw();
}

void MyHomePageState::changeStartingStage(const QString& value) {
    startingStage_ = value;
    requestRedraw();
}

void MyHomePageState::changeRunningState(bool value) {
    runningState_ = value;
    requestRedraw();
}

void MyHomePageState::changeStartHalt(StartHalt value) {
    startHalt_ = value;
    requestRedraw();
}

void MyHomePageState::changeRefresh(Refresh value) {
    refresh_ = value;
    requestRedraw();
}

void MyHomePageState::showSnackBar(const QString& text) {
    emit snackBarRequested(text);
}

void MyHomePageState::showUpdateDialog() {
    emit updateDialogRequested();
}
