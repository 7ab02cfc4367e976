// The launcher version check with its update dialog, and the dependency refresh.

#include "dependency_dirs.h"
#include "home_page.h"
#include "platform/detached.h"
#include "platform/preferences.h"
#include "starter.h"
#include "upgrader.h"
#include "util.h"

#include <QCoroTimer>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>
#include <cstdio>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

Q_LOGGING_CATEGORY(lcUpdates, "tinkora.updates")

const QString launcherVersion = QStringLiteral("1.0");

// Versions compare as decimal numbers, not part by part: "1.10" reads as 1.1 and is older than
// "1.2", while "1.0.1" or an empty text throws.
double readVersion(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        throw std::runtime_error("The version text \"" + text.toStdString() +
                                 "\" does not read as a number.");
    return value;
}

// Strictly greater only; a comparison with not-a-number is false on its own.
bool isNewer(const QString& candidate, const QString& current) {
    const double installed = readVersion(current);
    return readVersion(candidate) > installed;
}

// The page may be destroyed while the request is under way, so the pointer is tested only after
// the wait.
QCoro::Task<> checkLauncherVersion(QPointer<MyHomePageState> state) {
    const QString remote = co_await upgrader::checkVersion();
    if (state && isNewer(remote, launcherVersion))
        state->showUpdateDialog();
}

QCoro::Task<> openUpdatePage() {
    util::openUrl(co_await upgrader::getUpdateURL());
}

// A server still running could hold files open in a directory being deleted, leaving a half
// deleted "appengine" that still counts as installed; give the kills a bounded time to act.
QCoro::Task<> waitForPortsToBeFree() {
    const QDeadlineTimer deadline(10s);
    while (true) {
        // The ports are probed before the deadline is looked at, so there is at least one probe,
        // and ports freed during the last pause still count.
        const bool devServerFree = co_await util::isPortAvailable(8888);
        const bool buildServerFree = co_await util::isPortAvailable(9990);
        if (devServerFree && buildServerFree)
            co_return;
        if (deadline.hasExpired()) {
            qCWarning(lcUpdates) << "Ports 8888 and 9990 are not both free after 10 s; deleting anyway.";
            co_return;
        }
        // Suspends this coroutine without blocking the event loop, so the window keeps responding.
        co_await QCoro::sleepFor(100ms);
    }
}

// Compares the offered dependency version with the stored one and, when it is newer, asks for the
// running instance to be killed and deletes the installed directories; it downloads nothing
// itself.
QCoro::Task<> refreshDependencies(QPointer<MyHomePageState> state) {
    PreferenceStore* store = co_await PreferenceStore::getInstance();
    const QString remote = co_await upgrader::checkDepsVersion();
    const QByteArray line = remote.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, line.size(), stdout);
    std::fflush(stdout);
    if (!state)
        co_return;

    // With nothing stored, the installed version counts as "1": an offered "1" is up to date,
    // "1.5" is newer.
    const QString stored = store->getString(QStringLiteral("depsVersion")).value_or(QStringLiteral("1"));
    if (!isNewer(remote, stored)) {
        state->showSnackBar(QStringLiteral("Tinkora Is Up To Date!"));
        co_return;
    }
    state->showSnackBar(QStringLiteral("A new version is available ( ") + remote + QStringLiteral(" )!"));
    // Not awaited: the wait below watches the ports instead, and has its own time limit.
    startDetached(starter::killInstance(state));
    // Until the directories are gone, nothing may start from them.
    state->changeRefreshing(true);
    // The destructor runs when the coroutine ends by a return or an exception, so the refreshing
    // state is lifted even if a deletion throws.
    struct Done {
        QPointer<MyHomePageState> state;
        ~Done() {
            if (state)
                state->changeRefreshing(false);
        }
    } done{state};
    co_await waitForPortsToBeFree();
    // The page may have gone during the wait of about ten seconds at most; then nothing is
    // deleted.
    if (!state)
        co_return;
    for (const QString& name :
         {QStringLiteral("appengine"), QStringLiteral("build"), QStringLiteral("buildserver")})
        dependency_dirs::deleteDependencyDirectory(name);
    state->requestRedraw();
}

// Only "CANCEL" closes it: Escape, the window's close button and clicks outside do nothing.
class UpdateDialog : public QDialog {
  public:
    using QDialog::QDialog;
    // Escape and a close request both end in reject(), and QDialog ignores the close when the
    // dialog is still visible after it.
    void reject() override {}

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            event->accept();
            return;
        }
        QDialog::keyPressEvent(event);
    }
};

QPushButton* textButton(const QString& text, const QString& objectName, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setFlat(true);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
    // one of them.
    button->setAutoDefault(false);
    QPalette palette = button->palette();
    // The same colour stands as #2196F3 in the style sheet below; change both together.
    palette.setColor(QPalette::ButtonText, QColor(0x21, 0x96, 0xf3)); // the theme's blue
    button->setPalette(palette);
    // The application's style sheet fills every button with blue; an alert's actions are text.
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: transparent; color: #2196F3; border: none; padding: 8px 12px;"
        " font-weight: 500; } QPushButton:hover { background: rgba(33, 150, 243, 20); }"
        " QPushButton:pressed { background: rgba(33, 150, 243, 40); }"));
    return button;
}

QLabel* dialogText(const QString& text, const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setAccessibleName(text);
    return label;
}

} // namespace

// The check runs on after this returns, and an error in it goes to standard error, not to the
// page.
void MyHomePageState::initState() {
    startDetached(checkLauncherVersion(this));
}

void MyHomePageState::updateDeps() {
    startDetached(refreshDependencies(this));
}

void MyHomePage::openUpdateDialog() {
    auto* dialog = new UpdateDialog(this);
    dialog->setObjectName(QStringLiteral("updateDialog"));
    // done() then deletes the dialog, and its labels, buttons and layouts with it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Update Tinkora?"));
    // show() does not block, so the modality is what keeps input from the other windows.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setWindowFlag(Qt::WindowCloseButtonHint, false);

    auto* title = dialogText(QStringLiteral("Update Tinkora?"), QStringLiteral("updateDialogTitle"), dialog);
    // The theme sizes its font in pixels, where a point size reads as -1.
    QFont titleFont = title->font();
    // 14 px becomes 19.6 and rounds to 20 px; a 10 pt font becomes 14 pt.
    if (titleFont.pixelSize() > 0)
        titleFont.setPixelSize(qRound(titleFont.pixelSize() * 1.4));
    else
        titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setWeight(QFont::Medium);
    title->setFont(titleFont);
    auto* text = dialogText(QStringLiteral("A new version of tinkora is available."),
                            QStringLiteral("updateDialogText"), dialog);
    auto* cancel = textButton(QStringLiteral("CANCEL"), QStringLiteral("updateDialogCancel"), dialog);
    auto* download = textButton(QStringLiteral("Download"), QStringLiteral("updateDialogDownload"), dialog);
    // Calls done() directly, because reject() is overridden to do nothing.
    connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->done(QDialog::Rejected); });
    // The dialog stays open after this, so the page can be opened again.
    connect(download, &QPushButton::clicked, dialog, [] { startDetached(openUpdatePage()); });

    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(cancel);
    actions->addWidget(download);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 20, 8, 8);
    layout->setSpacing(20);
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addLayout(actions);
    dialog->show();
}
