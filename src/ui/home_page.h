#pragma once

#include "base/launcher_state.h"
#include "ground/time_limits.h"

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class CircularSpinner;
class SnackBarHost;
class SteppedProgressBar;

// The launcher's only screen, rebuilt from the state at every redraw.
class MyHomePage : public QWidget {
    Q_OBJECT
public:
    explicit MyHomePage(const QString& title, QWidget* parent = nullptr);

    MyHomePageState& state() { return *state_; }
    const QString& title() const { return title_; }
    int buildCount() const { return buildCount_; }
    // What the installations and starts of this screen may wait (tests shorten it).
    void setTimeLimits(const TimeLimits& limits) { limits_ = limits; }

    void build();

private:
    // One builder for each part of the screen, top to bottom.
    QWidget* buildAppBar();
    QWidget* buildLogo();
    QWidget* buildWelcomePanel();
    QWidget* buildDownloadingPanel();
    QWidget* buildStartingPanel();

    void showDownloadingTexts();
    void focusNewPanel();
    void pressMainButton();
    void openUpdateDialog();

    QString title_;
    MyHomePageState* state_;
    TimeLimits limits_;
    int buildCount_ = 0;

    QWidget* welcomePanel_;
    QLabel* hint_;
    QPushButton* mainButton_;
    QPushButton* updateButton_;
    QWidget* downloadingPanel_;
    SteppedProgressBar* progressBar_;
    QLabel* downloadingStageLabel_;
    QLabel* downloadingLine_;
    QString toldMoment_;              // what screen readers were last told of the downloading panel
    QWidget* firstControl_ = nullptr; // of the panel on screen, which took the focus when it came
    QWidget* startingPanel_;
    CircularSpinner* spinner_;
    QLabel* startingStageLabel_;
    QPushButton* openTinkoraButton_;
    QPushButton* copyLogsButton_;
    QPushButton* closeInstanceButton_;
    QPushButton* stopProgramButton_;
    SnackBarHost* snackBars_;
};
