/*
 * Drives the launcher's home page through its state object and checks what the widgets then show,
 * say, focus and do. A test first makes a TempHome, so that the page looks for its installation in
 * a throwaway place, then builds the page, changes flags through state() and calls settle(). The
 * order matters: a setter only asks for a redraw, which comes with the next turn of the event
 * loop, so a widget checked before settle() still shows the old picture. Widgets are reached by
 * object name, which makes those names part of what the page must keep.
 */
#include "app.h"
#include "base/settings.h"
#include "helper_programs.h"
#include "home_page.h"
#include "home_page_driver.h"
#include "read_all.h"
#include "temp_home.h"
#include "widgets/circular_spinner.h"
#include "widgets/snack_bar.h"
#include "widgets/stepped_progress_bar.h"
#include "widgets/update_dialog.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The search goes through all levels below the page and matches both name and type, so a widget of
// another class under the right name counts as missing. qFatal ends the whole test program, which
// is why callers use the result without a null check.
template <typename T> T* find(QWidget& page, const char* name) {
    T* widget = page.findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no widget named %s", name);
    return widget;
}

// isVisibleTo() asks whether the widget would be seen if the page were, so the answer depends on
// the hidden flags between the widget and the page, not on the page's own window being open. A
// button inside a hidden panel therefore counts as not shown.
bool shown(QWidget& page, const char* name) {
    return find<QWidget>(page, name)->isVisibleTo(&page);
}

// Handles what is pending now and returns; it does not wait for timers still to come or for other
// processes. Checks that depend on those use the QTRY_ macros instead.
void settle() {
    QCoreApplication::processEvents();
}

// Has to run before the page is built where a test looks at the main button's first text, because
// that text is chosen during construction.
void makeDirectories(const TempHome& home, const QStringList& names) {
    for (const QString& name : names)
        QDir().mkpath(home.appDir() + "/" + name);
}

} // namespace

// Qt Test finds the tests as private slots and pairs a test with its table by the suffix _data, so
// the two must be renamed together. A test with a table runs once for each row.
class TestHomePage : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() before each test and again before each row of a table, so settings
    // changed by one run are replaced before the next.
    void init() { settings::useValues({}, "test"); }
    void freshStartShowsTheWelcomePanelOnly();
    void panelsFollowTheFlags_data();
    void panelsFollowTheFlags();
    void mainButtonFollowsTheInstallation_data();
    void mainButtonFollowsTheInstallation();
    void settersInOneTurnLeadToOneRedraw();
    void progressBarShowsAnAmountOrMovesOnItsOwn();
    void buttonsHaveTheirSizeAndAreReadable();
    void mainButtonAsksAgainAtThePress();
    void snackBarsQueueOneAfterAnother();
    void spinnerTurnsOnlyWhileShown();
    void startingStagesShowWhole_data();
    void startingStagesShowWhole();
    void haltedStartOffersAWayBack_data();
    void haltedStartOffersAWayBack();
    void openTinkoraOpensThePageAgain();
    void everyControlAndPanelIsNamed();
    void aDownloadIsToldInTenths();
    void theFocusGoesToTheNewPanel();
    void theKeyboardPressesAndShowsWhereItIs();
    void theUpdateDialogOpensOnItsAction();
};

void TestHomePage::freshStartShowsTheWelcomePanelOnly() {
    TempHome home;
    MyHomePage page(QStringLiteral("Tinkora Offline"));
    page.show();
    settle();
    QCOMPARE(page.windowTitle(), QStringLiteral("Tinkora Offline"));
    QCOMPARE(find<QLabel>(page, "appBar")->text(), QStringLiteral("Tinkora Offline"));
    QVERIFY(shown(page, "logo") && shown(page, "welcomePanel"));
    QVERIFY(!shown(page, "downloadingPanel") && !shown(page, "startingPanel"));
    // A reference to the page's own state, not a copy; the flags must all be off and both stage
    // texts empty before anything was pressed.
    const MyHomePageState& state = page.state();
    QVERIFY(!state.downloadingState() && !state.startingState() && !state.runningState());
    QVERIFY(state.downloadingStage().isEmpty() && state.startingStage().isEmpty());
    // The progress is an optional: empty means that no amount is known, which is not the same as
    // 0.
    QVERIFY(!state.downloadingProgress());
    QVERIFY(page.findChild<QLabel*>()->parentWidget());
    QStringList texts;
    for (auto* label : find<QWidget>(page, "welcomePanel")->findChildren<QLabel*>())
        texts << label->text();
    QVERIFY(texts.contains("Welcome to Tinkora Offline!"));
}

// In these rows the welcome panel shows exactly when neither downloading nor starting is set, and
// the close button exactly when starting and running are both set.
void TestHomePage::panelsFollowTheFlags_data() {
    QTest::addColumn<bool>("downloading");
    QTest::addColumn<bool>("starting");
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("welcome");
    QTest::addColumn<bool>("closeInstance"); // and "Open Tinkora" with it, as nothing halted
    QTest::newRow("idle") << false << false << false << true << false;
    QTest::newRow("downloading") << true << false << false << false << false;
    QTest::newRow("starting") << false << true << false << false << false;
    QTest::newRow("running") << false << true << true << false << true;
    // The running flag alone brings up nothing: the close button belongs to the starting panel, so
    // with starting off it stays hidden and the welcome panel remains.
    QTest::newRow("running flag without its panel") << false << false << true << true << false;
    QTest::newRow("both panels") << true << true << true << false << true;
}

void TestHomePage::panelsFollowTheFlags() {
    QFETCH(bool, downloading);
    QFETCH(bool, starting);
    QFETCH(bool, running);
    QFETCH(bool, welcome);
    QFETCH(bool, closeInstance);
    TempHome home;
    MyHomePage page(QStringLiteral("Tinkora Offline"));
    page.show();
    // All three flags are set before the one settle(), so the row's combination is drawn as a
    // whole and the order of the setters does not show.
    page.state().changeDownloadingState(downloading);
    page.state().changeStartingState(starting);
    page.state().changeRunningState(running);
    settle();
    QCOMPARE(shown(page, "welcomePanel"), welcome);
    QCOMPARE(shown(page, "downloadingPanel"), downloading);
    QCOMPARE(shown(page, "startingPanel"), starting);
    QCOMPARE(shown(page, "closeInstanceButton"), closeInstance);
    QCOMPARE(shown(page, "openTinkoraButton"), closeInstance);
    QCOMPARE(shown(page, "copyLogsButton"), starting);
    // Only the row with both panels can compare places; y() is measured from the top of the
    // parent, so the smaller value is the upper panel.
    if (downloading && starting)
        QVERIFY(find<QWidget>(page, "downloadingPanel")->y() < find<QWidget>(page, "startingPanel")->y());
}

void TestHomePage::mainButtonFollowsTheInstallation_data() {
    QTest::addColumn<QStringList>("directories");
    QTest::addColumn<bool>("installed");
    QTest::newRow("nothing") << QStringList{} << false;
    // A partial installation must count as none: with buildserver missing, the button still offers
    // the download.
    QTest::newRow("two of three") << QStringList{"appengine", "build"} << false;
    QTest::newRow("all three") << QStringList{"appengine", "build", "buildserver"} << true;
}

void TestHomePage::mainButtonFollowsTheInstallation() {
    QFETCH(QStringList, directories);
    QFETCH(bool, installed);
    TempHome home;
    makeDirectories(home, directories);
    MyHomePage page(QStringLiteral("Tinkora Offline"));
    // Neither show() nor settle() comes before this, so the constructor itself must have looked at
    // the directories and set both texts.
    QCOMPARE(find<QPushButton>(page, "mainButton")->text(), installed ? "Start Tinkora" : "Download");
    QCOMPARE(find<QLabel>(page, "hint")->text(), installed ? "Please click the following button to start tinkora."
                                                           : "Please download tinkora dependencies to get started.");
}

void TestHomePage::settersInOneTurnLeadToOneRedraw() {
    TempHome home;
    MyHomePage page(QStringLiteral("Tinkora Offline"));
    page.show();
    settle();
    // Taken after settle(), so that drawing done for the opening of the page is not counted below.
    const int before = page.buildCount();
    page.state().changeDownloadingState(false);
    page.state().changeStartingState(true);
    page.state().changeStartingStage(QStringLiteral("Starting Tinkora.."));
    QCOMPARE(page.buildCount(), before); // not drawn yet: no intermediate picture
    settle();
    // Three setters, one redraw: the requests made within one turn are gathered. If the count
    // before was 1, it must now be 2, not 4.
    QCOMPARE(page.buildCount(), before + 1);
    QVERIFY(shown(page, "startingPanel") && !shown(page, "welcomePanel"));
    QCOMPARE(find<QLabel>(page, "startingStage")->text(), QStringLiteral("Starting Tinkora.."));

    page.state().changeStartingState(true); // an unchanged value still redraws
    settle();
    QCOMPARE(page.buildCount(), before + 2);
}

void TestHomePage::progressBarShowsAnAmountOrMovesOnItsOwn() {
    TempHome home;
    MyHomePage page(QStringLiteral("Tinkora Offline"));
    auto* bar = find<QProgressBar>(page, "progressBar");
    // A maximum of 0, with the minimum also 0, is how QProgressBar is told to show a busy bar
    // without an amount.
    QCOMPARE(bar->maximum(), 0);
    page.state().changeDownloadingProgress(0.5);
    settle();
    // Compared as a share of the maximum, so the test holds for any scale the bar uses. A bar
    // still in its busy state has a maximum of 0 and cannot give 0.5.
    QCOMPARE(double(bar->value()) / bar->maximum(), 0.5);
    // Taking the amount away must bring the busy bar back, not leave it standing at one half.
    page.state().changeDownloadingProgress(std::nullopt);
    settle();
    QCOMPARE(bar->maximum(), 0);
}

void TestHomePage::buttonsHaveTheirSizeAndAreReadable() {
    TempHome home;
    MyHomePage page(QStringLiteral("Tinkora Offline"));
    page.show();
    settle();
    // findChildren() also returns the buttons of hidden panels, so size, icon size and
    // accessibility must be right before a panel has ever been shown.
    for (auto* button : page.findChildren<QPushButton*>()) {
        QCOMPARE(button->size(), QSize(200, 40));
        QCOMPARE(button->iconSize(), QSize(24, 24));
        QVERIFY(button->isEnabled());
        // Qt keeps this interface in its own cache and owns it; the test must not delete it.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        QCOMPARE(accessible->role(), QAccessible::Button);
        QCOMPARE(accessible->text(QAccessible::Name), button->text());
        QVERIFY(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
    QAccessibleInterface* hint = QAccessible::queryAccessibleInterface(find<QLabel>(page, "hint"));
    QCOMPARE(hint->text(QAccessible::Name), find<QLabel>(page, "hint")->text());
}

void TestHomePage::mainButtonAsksAgainAtThePress() {
    TempHome home;
    makeDirectories(home, {"appengine", "build", "buildserver"});
    MyHomePage page(QStringLiteral("Tinkora Offline"));
    page.show();
    QCOMPARE(find<QPushButton>(page, "mainButton")->text(), QStringLiteral("Start Tinkora"));
    // Removed after the page has chosen its text, so the button still reads "Start Tinkora" while
    // the installation is no longer complete.
    QDir(home.appDir() + "/build").removeRecursively();
    QTest::mouseClick(find<QPushButton>(page, "mainButton"), Qt::LeftButton);
    // The press started an installation, not the instance.
    QVERIFY(!page.state().downloadingStage().isEmpty());
    // Read straight after the click without settle(): the press handler must have set the download
    // stage by the time it returns, and must not have touched the starting side.
    QVERIFY(page.state().startingStage().isEmpty() && !page.state().startingState());
}

void TestHomePage::snackBarsQueueOneAfterAnother() {
    TempHome home;
    MyHomePage page(QStringLiteral("Tinkora Offline"));
    page.show();
    // The messages below are checked without settle(), as showSnackBar() puts the first on screen
    // and queues the others at once.
    auto* snackBar = find<SnackBarHost>(page, "snackBar");
    page.state().showSnackBar(QStringLiteral("first"));
    page.state().showSnackBar(QStringLiteral("second"));
    // Repeats of the message waiting last fold into it; the one on screen may come again.
    page.state().showSnackBar(QStringLiteral("second"));
    // Still one waiting: "first" is on screen, and both repeats were folded into the "second" at
    // the end of the queue.
    page.state().showSnackBar(QStringLiteral("second"));
    QCOMPARE(snackBar->currentText(), QStringLiteral("first"));
    QCOMPARE(snackBar->queued(), 1);
    // "first" is compared with the last one waiting, which is "second", so it is queued although
    // the same text is on screen. The queue is now "second", "first".
    page.state().showSnackBar(QStringLiteral("first"));
    QCOMPARE(snackBar->queued(), 2);
    QVERIFY(snackBar->isVisible());
    // The messages leave by their own timers, so each step gets up to five seconds. The order seen
    // must be that of the queue, and the bar must hide once it is empty.
    QTRY_COMPARE_WITH_TIMEOUT(snackBar->currentText(), QStringLiteral("second"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(snackBar->currentText(), QStringLiteral("first"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!snackBar->isVisible(), 5000);
}

void TestHomePage::spinnerTurnsOnlyWhileShown() {
    TempHome home;
    MyHomePage page(QStringLiteral("Tinkora Offline"));
    page.show();
    settle();
    auto* spinner = find<CircularSpinner>(page, "spinner");
    // An animation running behind a hidden panel would keep waking the event loop for nothing.
    QVERIFY(!spinner->isTurning());
    page.state().changeStartingState(true);
    settle();
    QVERIFY(spinner->isTurning());
    // Starting stays set when running is added, so the panel remains and the spinner must go on
    // turning.
    page.state().changeRunningState(true);
    settle();
    QVERIFY(spinner->isTurning());
}

void TestHomePage::startingStagesShowWhole_data() {
    QTest::addColumn<QString>("stage");
    QTest::newRow("short") << QStringLiteral("Starting tinkora buildserver..");
    QTest::newRow("running") << QStringLiteral("Tinkora Local Instance is running!");
    // The only row meant to take more than one line. The test recognises it by its first word,
    // "Port", so another long text needs the same beginning or a change to that condition.
    QTest::newRow("wraps") << QStringLiteral("Port 8888 is held by another program that could not be stopped: "
                                             "some-server (process 4242). Please close it and try again.");
}

// At the window's opening size every stage text fits its label: nothing is cut off.
void TestHomePage::startingStagesShowWhole() {
    QFETCH(QString, stage);
    TempHome home;
    MyHomePage page(QStringLiteral("Tinkora Offline"));
    // The width decides where a text wraps, so the size is fixed before the page is shown.
    page.resize(720, 640);
    page.show();
    page.state().changeStartingState(true);
    page.state().changeStartingStage(stage);
    QTRY_COMPARE(find<QLabel>(page, "startingStage")->text(), stage);
    settle();
    const auto* label = find<QLabel>(page, "startingStage");
    // The new text's height goes up to the window and back down to the label in a few turns.
    QTRY_VERIFY2(label->height() >= label->heightForWidth(label->width()),
                 qPrintable(QStringLiteral("%1x%2, needs %3")
                                .arg(label->width())
                                .arg(label->height())
                                .arg(label->heightForWidth(label->width()))));
    // A label could be tall enough and still have wrapped a short text; for the short rows the
    // whole text must also fit into the label's width.
    if (!stage.startsWith(u"Port"))
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(stage)); // one line
}

void TestHomePage::haltedStartOffersAWayBack_data() {
    QTest::addColumn<StartHalt>("halt");
    QTest::addColumn<bool>("stopProgram");
    // StartHalt::none is a start still in progress: no way back is offered yet, and the test ends
    // early for this row.
    QTest::newRow("under way") << StartHalt::none << false;
    QTest::newRow("failed") << StartHalt::failed << false;
    QTest::newRow("another program on a port") << StartHalt::otherProgram << true;
}

// Every start that stopped short of running can be left without quitting the launcher.
void TestHomePage::haltedStartOffersAWayBack() {
    QFETCH(StartHalt, halt);
    QFETCH(bool, stopProgram);
    TempHome home;
    MyHomePage page(QStringLiteral("Tinkora Offline"));
    page.show();
    page.state().changeStartingState(true);
    page.state().changeStartingStage(QStringLiteral("Port 8888 was not opened in time."));
    // The halt is separate from the running flag, which stays off here; the close button must
    // appear because of the halt alone.
    page.state().changeStartHalt(halt);
    settle();
    const bool halted = halt != StartHalt::none;
    QVERIFY(shown(page, "copyLogsButton"));
    QCOMPARE(shown(page, "closeInstanceButton"), halted);
    QCOMPARE(shown(page, "stopProgramButton"), stopProgram);
    QVERIFY(!shown(page, "openTinkoraButton")); // nothing runs to be opened
    if (!halted)
        return;
    auto* copyLogs = find<QPushButton>(page, "copyLogsButton");
    auto* closeInstance = find<QPushButton>(page, "closeInstanceButton");
    // Both buttons share a parent, so their y() values can be compared directly.
    QVERIFY(copyLogs->y() < closeInstance->y()); // just below it, in the same panel
    QCOMPARE(closeInstance->text(), QStringLiteral("Close Instance"));
    if (stopProgram)
        QCOMPARE(find<QPushButton>(page, "stopProgramButton")->text(), QStringLiteral("Stop Program"));

    QTest::mouseClick(closeInstance, Qt::LeftButton);
    // Closing may take several turns of the event loop, so the test waits for the welcome panel
    // and only then reads the flags.
    QTRY_VERIFY(shown(page, "welcomePanel"));
    QVERIFY(!shown(page, "startingPanel"));
    QVERIFY(!page.state().startingState() && !page.state().runningState());
    // The halt must be cleared as well, or the next start would come up already marked as halted.
    QCOMPARE(page.state().startHalt(), StartHalt::none);
}

// Not in the original screen: while the instance runs, "Open Tinkora" opens its page again,
// through the browser opener the start uses, or says where to go when none can be started.
void TestHomePage::openTinkoraOpensThePageAgain() {
    TempHome home;
    QTemporaryDir bin;
    const QString opened = bin.filePath(QStringLiteral("opened.txt"));
    const QByteArray oldPath = qgetenv("PATH");
    // A failed QVERIFY returns from the test at once; the guard puts PATH back on that way out
    // too. PATH belongs to the whole process, so later tests would otherwise search the emptied
    // one.
    const auto restorePath = qScopeGuard([&oldPath] { qputenv("PATH", oldPath); });
    // Only the still empty temporary directory is searched, so a browser installed on the machine
    // can neither be found nor opened by the test.
    qputenv("PATH", bin.path().toLocal8Bit()); // no opener yet
    HomePageDriver driver;
    driver.state().changeStartingState(true);
    settle();
    // press() gives false while the button is not on offer, so the same call serves to check that
    // a press is impossible.
    QVERIFY(!driver.press(QStringLiteral("openTinkoraButton"))); // starting, not running yet
    driver.state().changeRunningState(true);
    settle();
    auto* openTinkora = find<QPushButton>(driver.page(), "openTinkoraButton");
    QCOMPARE(openTinkora->text(), QStringLiteral("Open Tinkora"));
    QCOMPARE(QAccessible::queryAccessibleInterface(openTinkora)->text(QAccessible::Name),
             QStringLiteral("Open Tinkora"));

    QVERIFY(driver.press(QStringLiteral("openTinkoraButton")));
    QCOMPARE(driver.snackBars, QStringList{QStringLiteral(
                                   "No web browser could be opened. Open http://localhost:8888 in your browser.")});

    helpers::writeScript(bin.filePath(QStringLiteral("x-www-browser")),
                         QStringLiteral("printf '%s\\n' \"$1\" >> '") + opened + u'\'');
    QVERIFY(driver.press(QStringLiteral("openTinkoraButton")));
    // The opener runs as a process of its own and may write after press() has returned, so the
    // file is polled.
    QTRY_COMPARE(readAll(opened), QByteArray("http://localhost:8888\n"));
    // Still the one message from the failed attempt; a successful opening adds none.
    QCOMPARE(driver.snackBars.size(), 1);
    QVERIFY(shown(driver.page(), "startingPanel")); // the press changes nothing on screen

    driver.state().changeRunningState(false);
    settle();
    QVERIFY(!driver.press(QStringLiteral("openTinkoraButton")));
}

// Screen readers find each part by a name, and a button's description says what it does.
void TestHomePage::everyControlAndPanelIsNamed() {
    TempHome home;
    MyHomePage page(QStringLiteral("Tinkora Offline"));
    page.show();
    page.state().changeStartingState(true);
    // This halt brings up the most buttons a halted start has, including the one that stops the
    // other program.
    page.state().changeStartHalt(StartHalt::otherProgram);
    settle();
    // Hidden panels are asked too, as find() does not look at visibility; their names must be
    // there from the beginning.
    for (const char* name : {"welcomePanel", "downloadingPanel", "startingPanel"}) {
        QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(find<QWidget>(page, name));
        QCOMPARE(panel->role(), QAccessible::Grouping);
        QVERIFY2(!panel->text(QAccessible::Name).isEmpty(), name);
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(&page)->role(), QAccessible::Window);
    QCOMPARE(QAccessible::queryAccessibleInterface(find<QWidget>(page, "snackBar"))->role(), QAccessible::AlertMessage);
    for (const char* name : {"logo", "progressBar", "spinner"})
        QVERIFY2(!QAccessible::queryAccessibleInterface(find<QWidget>(page, name))->text(QAccessible::Name).isEmpty(),
                 name);
    for (auto* button : page.findChildren<QPushButton*>()) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        QCOMPARE(accessible->text(QAccessible::Name), button->text());
        QVERIFY2(!accessible->text(QAccessible::Description).isEmpty(), qPrintable(button->text()));
    }
}

// A thousand chunks: the bar draws each, but tells its value (QProgressBar tells readers each
// change of it) and the texts below it their names at each tenth only. (What reaches the
// accessibility bus is counted in test_screen_reader.)
void TestHomePage::aDownloadIsToldInTenths() {
    TempHome home;
    MyHomePage page(QStringLiteral("Tinkora Offline"));
    page.show();
    page.state().changeDownloadingState(true);
    settle();
    auto* bar = find<SteppedProgressBar>(page, "progressBar");
    // Connected after the first settle(), so only changes of value made by the loop below are
    // counted.
    QSignalSpy values(bar, &QProgressBar::valueChanged);
    // For each label, the different names it has had, in order; a name is added only when it
    // differs from the last one.
    QHash<QString, QStringList> names;
    DownloadFacts facts;
    facts.archive = 1;
    facts.total = 1000000;
    // 1001 steps, from 0 to 1000 thousandths. At 255, for example, the stage says 25 %, the
    // progress is 0.255 and 255000 of 1000000 bytes are done.
    for (int permille = 0; permille <= 1000; ++permille) {
        page.state().changeDownloadingStage(
            QStringLiteral("Downloading Appengine java SDK.. (%1 %)").arg(permille / 10));
        page.state().changeDownloadingProgress(permille / 1000.0);
        facts.done = permille * 1000;
        page.state().changeDownloadFacts(facts);
        // Needed in every step: without it the setters of all steps would be gathered into one
        // redraw and only the last would be drawn.
        settle();
        QCOMPARE(bar->drawnThousandths(), permille);
        for (const char* name : {"downloadingStage", "downloadingLine"}) {
            const QString spoken = find<QLabel>(page, name)->accessibleName();
            // For a list still empty this asks for index -1, which value() answers with an empty
            // string, so the first name that is not empty is added.
            if (names[name].value(names[name].size() - 1) != spoken)
                names[name] << spoken;
        }
    }
    // 0 % and the ten tenths after it make 11, although the bar was drawn 1001 times.
    QCOMPARE(values.size(), 11);
    QCOMPARE(bar->value(), 100);
    QCOMPARE(names["downloadingStage"].size(), 11);
    QCOMPARE(names["downloadingStage"].last(), QStringLiteral("Downloading Appengine java SDK.. (100 %)"));
    QCOMPARE(names["downloadingLine"].size(), 11);
    QCOMPARE(names["downloadingLine"].first(), QStringLiteral("Archive 1 of 3 · 0 bytes of 1.0 MB"));
    // The visible text is apart from the spoken name and must have reached the full amount by the
    // last step.
    QCOMPARE(find<QLabel>(page, "downloadingLine")->text(), QStringLiteral("Archive 1 of 3 · 1.0 MB of 1.0 MB"));
}

// Each panel that comes puts the focus on its first control.
void TestHomePage::theFocusGoesToTheNewPanel() {
    TempHome home;
    MyHomePage page(QStringLiteral("Tinkora Offline"));
    page.show();
    settle();
    // QWidget::focusWidget() gives the page's own focus child even when its window is not the
    // active one, so this test need not wait for activation.
    QCOMPARE(page.focusWidget(), find<QWidget>(page, "mainButton"));
    page.state().changeDownloadingState(true);
    settle();
    QCOMPARE(page.focusWidget(), find<QWidget>(page, "progressBar"));
    page.state().changeDownloadingState(false);
    settle();
    QCOMPARE(page.focusWidget(), find<QWidget>(page, "mainButton"));
    page.state().changeStartingState(true);
    settle();
    QCOMPARE(page.focusWidget(), find<QWidget>(page, "copyLogsButton"));
    page.state().changeRunningState(true);
    settle();
    QCOMPARE(page.focusWidget(), find<QWidget>(page, "openTinkoraButton")); // the running instance's first
    // Running is still set, yet with starting off the welcome panel returns, and the focus must go
    // with it rather than stay on a hidden button.
    page.state().changeStartingState(false);
    settle();
    QCOMPARE(page.focusWidget(), find<QWidget>(page, "mainButton"));
}

// Tab goes from control to control; Space and Enter press the button that has the focus, whose
// frame shows where the keyboard is.
void TestHomePage::theKeyboardPressesAndShowsWhereItIs() {
    TempHome home;
    qApp->setStyleSheet(_buildTheme().styleSheet); // the theme's buttons, whose style draws no focus of its own
    // The style sheet applies to the whole application, so it is taken off again however the test
    // ends.
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    MyHomePage page(QStringLiteral("Tinkora Offline"));
    page.show();
    page.activateWindow();
    // QApplication::focusWidget() is null until a window of the program is active, and the loop
    // below uses it without a check.
    QVERIFY(QTest::qWaitForWindowActive(&page));
    page.state().changeStartingState(true);
    page.state().changeStartHalt(StartHalt::otherProgram);
    settle();
    QStringList reached;
    for (int i = 0; i < 3; ++i) {
        // The name is noted before Tab is sent, so the first entry is where the new panel itself
        // put the focus, and the order of the list is the Tab order.
        reached << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(reached, (QStringList{"copyLogsButton", "closeInstanceButton", "stopProgramButton"}));
    auto* copyLogs = find<QPushButton>(page, "copyLogsButton");
    QSignalSpy pressed(copyLogs, &QPushButton::clicked);
    copyLogs->setFocus();
    QTest::keyClick(copyLogs, Qt::Key_Space);
    // A QPushButton answers Space by itself but Return only when it is a default or auto-default
    // button, so the two keys are tried separately and must give two clicks.
    QTest::keyClick(copyLogs, Qt::Key_Return);
    QCOMPARE(pressed.size(), 2);
    // The frame around the focused button stands out: a line of strong contrast all round it.
    const QImage focused = copyLogs->grab().toImage();
    // Moving the focus away gives a second picture of the same button, so the difference between
    // the two is what the focus draws.
    find<QWidget>(page, "closeInstanceButton")->setFocus();
    const QImage unfocused = copyLogs->grab().toImage();
    QCOMPARE(focused.size(), unfocused.size());
    int strong = 0;
    // Counts the pixels whose grey value, from 0 to 255, differs by more than 64 between the
    // pictures; a faint tint does not count.
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x)
            strong += qAbs(qGray(focused.pixel(x, y)) - qGray(unfocused.pixel(x, y))) > 64;
    // For a picture of 200 by 40 the bound is 480. A closed line one pixel wide along the edge has
    // only 476, so the frame must be thicker than that.
    QVERIFY2(strong >= 2 * (focused.width() + focused.height()), qPrintable(QString::number(strong)));
}

void TestHomePage::theUpdateDialogOpensOnItsAction() {
    TempHome home;
    MyHomePage page(QStringLiteral("Tinkora Offline"));
    page.show();
    page.state().showUpdateDialog();
    // The dialog is looked for among the page's children, so it must have the page as its parent.
    QTRY_VERIFY(page.findChild<UpdateDialog*>());
    auto* dialog = page.findChild<UpdateDialog*>();
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->focusWidget(), dialog->findChild<QWidget*>("updateDialogDownload"));
    QCOMPARE(QAccessible::queryAccessibleInterface(dialog)->text(QAccessible::Description),
             QStringLiteral("A new version of tinkora is available."));
    // The key is sent straight to the cancel button, although the focus is on the download button,
    // so Return must press the button that receives it.
    QTest::keyClick(dialog->findChild<QWidget*>("updateDialogCancel"), Qt::Key_Return);
    // Waits until the dialog is destroyed, not just hidden, as a hidden one would still be found.
    // The pointer above must not be used after this.
    QTRY_VERIFY(!page.findChild<UpdateDialog*>());
}

// Widgets need a QApplication, which QTEST_MAIN creates. The moc file is included below because
// the class with Q_OBJECT is declared in this source file, not in a header.
QTEST_MAIN(TestHomePage)
#include "test_home_page.moc"
