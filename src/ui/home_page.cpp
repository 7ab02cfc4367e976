#include "home_page.h"

#include "app.h"
#include "base/dependency_dirs.h"
#include "base/download_line.h"
#include "base/installed.h"
#include "ground/detached.h"
#include "install/downloader.h"
#include "instance/starter.h"
#include "updates/upgrader.h"
#include "widgets/accessible_roles.h"
#include "widgets/circular_spinner.h"
#include "widgets/icons.h"
#include "widgets/panel.h"
#include "widgets/snack_bar.h"
#include "widgets/stepped_progress_bar.h"
#include "widgets/update_dialog.h"
#include "widgets/wrapped_label.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(24);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Screen readers name a button by its text; the description says what a press does.
QPushButton* button(const QString& text, icons::Shape shape, const QString& name, const QString& description,
                    QWidget* parent) {
    auto* pushButton = new QPushButton(icons::make(shape, Qt::white), text, parent);
    pushButton->setObjectName(name);
    // 200 by 40, and wider only for a label that would not fit (a longer language, larger letters).
    pushButton->setMinimumSize(200, 40);
    pushButton->setIconSize(QSize(24, 24));
    pushButton->setAutoDefault(true); // Enter presses it too, not only Space
    pushButton->setAccessibleDescription(description);
    return pushButton;
}

// Named for screen readers by its heading.
Panel* panel(const QString& name, const QString& title, QWidget* parent) {
    auto* widget = new Panel(name, parent);
    QLabel* label = heading(title, widget);
    widget->add(label);
    widget->setAccessibleName(label->text());
    return widget;
}

// A text that may run over several lines, at the width of the column.
QLabel* wrappedText(const QString& name, QWidget* parent) {
    auto* label = new WrappedLabel(480, parent);
    label->setObjectName(name);
    return label;
}

// Shows `text` and gives screen readers `spoken` as the label's name, each only when it changed.
// A label without a name of its own announces each new text itself, so a name is given before
// its text comes and taken back only after its text has gone.
void showText(QLabel* label, const QString& text, const QString& spoken) {
    if (!spoken.isEmpty() && label->accessibleName() != spoken)
        label->setAccessibleName(spoken);
    label->setText(text);
    if (spoken.isEmpty() && !label->accessibleName().isEmpty())
        label->setAccessibleName(QString());
}

QString withoutDigits(QString text) {
    text.removeIf([](QChar c) { return c.isDigit(); });
    return text;
}

void describe(QWidget* widget, const QString& description) {
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

} // namespace

MyHomePage::MyHomePage(const QString& title, QWidget* parent)
    : QWidget(parent), title_(title), state_(new MyHomePageState(this)) {
    loadAssets();
    installAccessibleRoles();
    setObjectName(QStringLiteral("homePage"));
    setWindowTitle(title_);

    auto* column = new QVBoxLayout;
    column->setAlignment(Qt::AlignCenter);
    column->setSpacing(16);
    column->addWidget(buildLogo(), 0, Qt::AlignHCenter);
    column->addWidget(buildWelcomePanel());
    column->addWidget(buildDownloadingPanel());
    column->addWidget(buildStartingPanel());

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(buildAppBar());
    page->addStretch();
    page->addLayout(column);
    page->addStretch();

    snackBars_ = new SnackBarHost(this);
    connect(state_, &MyHomePageState::redraw, this, &MyHomePage::build);
    connect(state_, &MyHomePageState::snackBarRequested, snackBars_, &SnackBarHost::post);
    connect(state_, &MyHomePageState::updateDialogRequested, this, &MyHomePage::openUpdateDialog);

    state_->initState();
    build();
}

QWidget* MyHomePage::buildAppBar() {
    auto* appBar = new QLabel(title_, this);
    appBar->setObjectName(QStringLiteral("appBar"));
    // The title stands where the window's lines begin: at the right in Arabic, though its Latin
    // letters alone would put it at the left.
    appBar->setAlignment(Qt::AlignVCenter | Qt::AlignAbsolute |
                         (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
    appBar->setStyleSheet(QStringLiteral("#appBar { background: palette(highlight); color: white;"
                                         " padding: 16px; font-size: 20px; }"));
    return appBar;
}

QWidget* MyHomePage::buildLogo() {
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("logo"));
    QPixmap logoPixmap(QStringLiteral(":/images/logo.png"));
    logoPixmap.setDevicePixelRatio(logoPixmap.width() / 100.0);
    logo->setPixmap(logoPixmap);
    logo->setFixedSize(100, 100);
    logo->setAccessibleName(tr("Tinkora logo"));
    return logo;
}

QWidget* MyHomePage::buildWelcomePanel() {
    Panel* welcome = panel(QStringLiteral("welcomePanel"), tr("Welcome to Tinkora Offline!"), this);
    welcomePanel_ = welcome;
    hint_ = new QLabel(welcome);
    hint_->setObjectName(QStringLiteral("hint"));
    welcome->add(hint_);
    mainButton_ = button(QString(), icons::Shape::download, QStringLiteral("mainButton"), QString(), welcome);
    welcome->add(mainButton_);
    updateButton_ = button(tr("Update Tinkora"), icons::Shape::update, QStringLiteral("updateButton"),
                           tr("Looks for a newer version of what Tinkora needs and installs it."), welcome);
    welcome->add(updateButton_);

    connect(mainButton_, &QPushButton::clicked, this, &MyHomePage::pressMainButton);
    connect(updateButton_, &QPushButton::clicked, state_, &MyHomePageState::updateDeps);
    return welcomePanel_;
}

QWidget* MyHomePage::buildDownloadingPanel() {
    Panel* downloading =
        panel(QStringLiteral("downloadingPanel"), tr("Downloading Tinkora Offline Dependencies.."), this);
    downloadingPanel_ = downloading;
    progressBar_ = new SteppedProgressBar(downloading);
    progressBar_->setObjectName(QStringLiteral("progressBar"));
    progressBar_->setFixedWidth(200);
    progressBar_->setTextVisible(false);
    progressBar_->setAccessibleName(tr("Download progress"));
    downloading->add(progressBar_);
    downloadingStageLabel_ = new QLabel(downloading);
    downloadingStageLabel_->setObjectName(QStringLiteral("downloadingStage"));
    downloading->add(downloadingStageLabel_);
    // Under the stage text: the archive, its bytes, the speed and the time left.
    downloadingLine_ = wrappedText(QStringLiteral("downloadingLine"), downloading);
    downloading->add(downloadingLine_);
    return downloadingPanel_;
}

QWidget* MyHomePage::buildStartingPanel() {
    Panel* starting = panel(QStringLiteral("startingPanel"), tr("Starting Tinkora.."), this);
    startingPanel_ = starting;
    spinner_ = new CircularSpinner(starting);
    spinner_->setObjectName(QStringLiteral("spinner"));
    starting->add(spinner_);
    startingStageLabel_ = wrappedText(QStringLiteral("startingStage"), starting);
    startingStageLabel_->setStyleSheet(QStringLiteral("color: black;"));
    starting->add(startingStageLabel_);
    // Not in the original screen: a way back to the page for a student who closed its tab.
    openTinkoraButton_ = button(tr("Open Tinkora"), icons::Shape::open, QStringLiteral("openTinkoraButton"),
                                tr("Opens Tinkora in your browser again."), starting);
    starting->add(openTinkoraButton_);
    copyLogsButton_ =
        button(tr("Copy Logs"), icons::Shape::copy, QStringLiteral("copyLogsButton"),
               tr("Copies what Tinkora's servers wrote, to paste into a message asking for help."), starting);
    starting->add(copyLogsButton_);
    closeInstanceButton_ = button(tr("Close Instance"), icons::Shape::close, QStringLiteral("closeInstanceButton"),
                                  tr("Stops Tinkora on this computer."), starting);
    starting->add(closeInstanceButton_);
    stopProgramButton_ = button(tr("Stop Program"), icons::Shape::close, QStringLiteral("stopProgramButton"),
                                tr("Stops the other program that holds the port Tinkora needs."), starting);
    starting->add(stopProgramButton_);

    connect(openTinkoraButton_, &QPushButton::clicked, this, [this] { starter::openInBrowser(state_); });
    connect(stopProgramButton_, &QPushButton::clicked, this, [] { starter::stopOtherProgram(); });
    connect(copyLogsButton_, &QPushButton::clicked, this, [this] {
        QGuiApplication::clipboard()->setText(starter::copyLogs());
        state_->showSnackBar(tr("Logs copied to clipboard!"));
    });
    connect(closeInstanceButton_, &QPushButton::clicked, this,
            [this] { startDetached(starter::killInstance(state_)); });
    return startingPanel_;
}

namespace {
// A system without an application directory has nothing installed.
bool installed() {
    try {
        return util::isDepsDownloaded();
    } catch (...) {
        return false;
    }
}
} // namespace

void MyHomePage::build() {
    ++buildCount_;
    const MyHomePageState& s = *state_;
    welcomePanel_->setVisible(!s.downloadingState() && !s.startingState());
    downloadingPanel_->setVisible(s.downloadingState());
    startingPanel_->setVisible(s.startingState());
    // A start that halted offers a way back too, not only a running instance.
    openTinkoraButton_->setVisible(s.startingState() && s.runningState());
    closeInstanceButton_->setVisible(s.startingState() && (s.runningState() || s.startHalt() != StartHalt::none));
    stopProgramButton_->setVisible(s.startingState() && s.startHalt() == StartHalt::otherProgram);

    const bool depsInstalled = installed();
    hint_->setText(s.refresh() == Refresh::checking   ? tr("Looking for a newer version of Tinkora..")
                   : s.refresh() == Refresh::fetching ? tr("Downloading the new version of Tinkora..")
                   : s.refresh() == Refresh::removing ? tr("Stopping Tinkora and removing its old dependencies..")
                   : depsInstalled                    ? tr("Please click the following button to start tinkora.")
                                                      : tr("Please download tinkora dependencies to get started."));
    // While a refresh runs, nothing may start from, install into or refresh again the directories
    // it may delete.
    mainButton_->setEnabled(!s.refreshing());
    updateButton_->setEnabled(!s.refreshing());
    // Each setter below tells screen readers of a change only when there is one: a redraw comes
    // with every chunk of a download.
    const QString mainLabel = depsInstalled ? tr("Start Tinkora") : tr("Download");
    if (mainButton_->text() != mainLabel) {
        mainButton_->setText(mainLabel);
        mainButton_->setIcon(icons::make(depsInstalled ? icons::Shape::play : icons::Shape::download, Qt::white));
    }
    describe(mainButton_, depsInstalled ? tr("Starts Tinkora on this computer and opens it in your browser.")
                                        : tr("Downloads and installs what Tinkora needs on this computer."));

    progressBar_->setFraction(s.downloadingProgress());
    showDownloadingTexts();
    startingStageLabel_->setText(s.startingStage());
    focusNewPanel();
}

void MyHomePage::showDownloadingTexts() {
    const MyHomePageState& s = *state_;
    const QString stage = s.downloadingStage();
    const DownloadFacts& facts = s.downloadFacts();
    const QString line = downloadLine(facts);
    // Readers are told the texts anew at a new stage, a new archive, a new tenth (as the bar's
    // value) and when the line gains or loses a part (the speed, a wait, a continuation): never
    // with every chunk.
    const std::optional<double> fraction = s.downloadingProgress() ? s.downloadingProgress() : facts.fraction();
    const QString moment =
        QStringList{withoutDigits(stage),
                    QString::number(facts.archive),
                    QString::number(facts.unpacking),
                    QString::number(facts.bytesPerSecond.has_value()),
                    QString::number(facts.waiting),
                    QString::number(facts.continuedFrom > 0),
                    fraction ? QString::number(std::lround(std::clamp(*fraction, 0.0, 1.0) * 1000) / 100) : QString()}
            .join(u' ');
    // Hidden, the texts keep the names they had: no one reads them.
    const bool tell = downloadingPanel_->isVisibleTo(this) && std::exchange(toldMoment_, moment) != moment;
    showText(downloadingStageLabel_, stage, tell ? stage : downloadingStageLabel_->accessibleName());
    showText(downloadingLine_, line, tell ? line : downloadingLine_->accessibleName());
}

// A panel that comes, and the starting panel once the instance runs, put the focus on their first
// control, where a keyboard or a screen reader goes on from: the main button, the progress bar,
// "Copy Logs" while Tinkora starts and "Open Tinkora" once it runs.
void MyHomePage::focusNewPanel() {
    QWidget* first = mainButton_;
    if (startingPanel_->isVisibleTo(this))
        first = openTinkoraButton_->isVisibleTo(this) ? openTinkoraButton_ : copyLogsButton_;
    else if (downloadingPanel_->isVisibleTo(this))
        first = progressBar_;
    if (std::exchange(firstControl_, first) != first)
        first->setFocus(Qt::OtherFocusReason);
}

void MyHomePage::openUpdateDialog() {
    auto* dialog = new UpdateDialog(this);
    connect(dialog, &UpdateDialog::downloadPressed, dialog,
            [state = QPointer(state_)] { startDetached(upgrader::openUpdatePage(state)); });
    // Back to the window the dialog covered, with the focus where it was, also where no window
    // manager hands it back.
    connect(dialog, &QDialog::finished, this, [this] { activateWindow(); });
    dialog->show();
}

void MyHomePage::pressMainButton() {
    if (state_->refreshing())
        return;
    // Asked again at the press: the label may have been drawn before the directories changed.
    bool depsInstalled = false;
    try {
        depsInstalled = util::isDepsDownloaded();
    } catch (...) {
        reportUnhandledError(std::current_exception());
        return;
    }
    if (depsInstalled) {
        startDetached(starter::startTinkora(state_, limits_));
    } else {
        // A refresh cut short may have left a directory half removed under its .deleting name.
        dependency_dirs::removeDeletionLeftovers();
        startDetached(downloader::startDownloader(state_, limits_));
    }
}
