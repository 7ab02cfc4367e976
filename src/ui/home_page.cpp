#include "home_page.h"

#include "app.h"
#include "base/dependency_dirs.h"
#include "base/installed.h"
#include "ground/detached.h"
#include "install/downloader.h"
#include "instance/starter.h"
#include "updates/upgrader.h"
#include "widgets/circular_spinner.h"
#include "widgets/icons.h"
#include "widgets/snack_bar.h"
#include "widgets/update_dialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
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

QPushButton* button(const QString& text, icons::Shape shape, const QString& name, QWidget* parent) {
    auto* pushButton = new QPushButton(icons::make(shape, Qt::white), text, parent);
    pushButton->setObjectName(name);
    // At least as wide as the English labels need; a longer translation widens it.
    pushButton->setMinimumWidth(200);
    pushButton->setFixedHeight(40);
    pushButton->setIconSize(QSize(24, 24));
    pushButton->setAccessibleName(text);
    return pushButton;
}

QWidget* panel(const QString& name, QWidget* parent) {
    auto* widget = new QWidget(parent);
    widget->setObjectName(name);
    auto* layout = new QVBoxLayout(widget);
    layout->setAlignment(Qt::AlignHCenter);
    layout->setSpacing(12);
    return widget;
}

void addCentred(QWidget* container, QWidget* child) {
    static_cast<QVBoxLayout*>(container->layout())->addWidget(child, 0, Qt::AlignHCenter);
}

} // namespace

MyHomePage::MyHomePage(const QString& title, QWidget* parent)
    : QWidget(parent), title_(title), state_(new MyHomePageState(this)) {
    loadAssets();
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
    welcomePanel_ = panel(QStringLiteral("welcomePanel"), this);
    addCentred(welcomePanel_, heading(tr("Welcome to Tinkora Offline!"), welcomePanel_));
    hint_ = new QLabel(welcomePanel_);
    hint_->setObjectName(QStringLiteral("hint"));
    addCentred(welcomePanel_, hint_);
    mainButton_ = button(QString(), icons::Shape::download, QStringLiteral("mainButton"), welcomePanel_);
    addCentred(welcomePanel_, mainButton_);
    updateButton_ = button(tr("Update Tinkora"), icons::Shape::update, QStringLiteral("updateButton"), welcomePanel_);
    addCentred(welcomePanel_, updateButton_);

    connect(mainButton_, &QPushButton::clicked, this, &MyHomePage::pressMainButton);
    connect(updateButton_, &QPushButton::clicked, state_, &MyHomePageState::updateDeps);
    return welcomePanel_;
}

QWidget* MyHomePage::buildDownloadingPanel() {
    downloadingPanel_ = panel(QStringLiteral("downloadingPanel"), this);
    addCentred(downloadingPanel_, heading(tr("Downloading Tinkora Offline Dependencies.."), downloadingPanel_));
    progressBar_ = new QProgressBar(downloadingPanel_);
    progressBar_->setObjectName(QStringLiteral("progressBar"));
    progressBar_->setFixedWidth(200);
    progressBar_->setTextVisible(false);
    progressBar_->setAccessibleName(tr("Download progress"));
    addCentred(downloadingPanel_, progressBar_);
    downloadingStageLabel_ = new QLabel(downloadingPanel_);
    downloadingStageLabel_->setObjectName(QStringLiteral("downloadingStage"));
    addCentred(downloadingPanel_, downloadingStageLabel_);
    return downloadingPanel_;
}

QWidget* MyHomePage::buildStartingPanel() {
    startingPanel_ = panel(QStringLiteral("startingPanel"), this);
    addCentred(startingPanel_, heading(tr("Starting Tinkora.."), startingPanel_));
    spinner_ = new CircularSpinner(startingPanel_);
    spinner_->setObjectName(QStringLiteral("spinner"));
    addCentred(startingPanel_, spinner_);
    startingStageLabel_ = new QLabel(startingPanel_);
    startingStageLabel_->setObjectName(QStringLiteral("startingStage"));
    startingStageLabel_->setStyleSheet(QStringLiteral("color: black;"));
    startingStageLabel_->setWordWrap(true);
    startingStageLabel_->setAlignment(Qt::AlignCenter);
    // A wrapped label in a centred layout gets too narrow a width, cutting the long texts off.
    startingStageLabel_->setFixedWidth(480);
    addCentred(startingPanel_, startingStageLabel_);
    // Not in the original screen: a way back to the page for a student who closed its tab.
    openTinkoraButton_ =
        button(tr("Open Tinkora"), icons::Shape::open, QStringLiteral("openTinkoraButton"), startingPanel_);
    addCentred(startingPanel_, openTinkoraButton_);
    auto* copyLogsButton =
        button(tr("Copy Logs"), icons::Shape::copy, QStringLiteral("copyLogsButton"), startingPanel_);
    addCentred(startingPanel_, copyLogsButton);
    closeInstanceButton_ =
        button(tr("Close Instance"), icons::Shape::close, QStringLiteral("closeInstanceButton"), startingPanel_);
    addCentred(startingPanel_, closeInstanceButton_);
    stopProgramButton_ =
        button(tr("Stop Program"), icons::Shape::close, QStringLiteral("stopProgramButton"), startingPanel_);
    addCentred(startingPanel_, stopProgramButton_);

    connect(openTinkoraButton_, &QPushButton::clicked, this, [this] { starter::openInBrowser(state_); });
    connect(stopProgramButton_, &QPushButton::clicked, this, [] { starter::stopOtherProgram(); });
    connect(copyLogsButton, &QPushButton::clicked, this, [this] {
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
    const QString mainLabel = depsInstalled ? tr("Start Tinkora") : tr("Download");
    mainButton_->setText(mainLabel);
    mainButton_->setAccessibleName(mainLabel);
    mainButton_->setIcon(icons::make(depsInstalled ? icons::Shape::play : icons::Shape::download, Qt::white));

    if (const auto progress = s.downloadingProgress()) {
        progressBar_->setRange(0, 1000);
        progressBar_->setValue(static_cast<int>(std::lround(std::clamp(*progress, 0.0, 1.0) * 1000)));
    } else {
        progressBar_->setRange(0, 0); // moves on its own, shows no amount
    }
    downloadingStageLabel_->setText(s.downloadingStage());
    startingStageLabel_->setText(s.startingStage());
}

void MyHomePage::openUpdateDialog() {
    auto* dialog = new UpdateDialog(this);
    connect(dialog, &UpdateDialog::downloadPressed, dialog,
            [state = QPointer(state_)] { startDetached(upgrader::openUpdatePage(state)); });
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
