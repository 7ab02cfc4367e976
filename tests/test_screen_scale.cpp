#include "app.h"
#include "base/settings.h"
#include "home_page.h"
#include "temp_home.h"
#include "widgets/update_dialog.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Why a shown text is cut off: it needs more room than its widget has, or the widget lies partly
// outside one of the widgets that hold it (its panel, the window). Empty when it shows whole.
QString clipped(const QWidget& widget) {
    const QWidget* window = widget.window();
    const QRect inWindow(widget.mapTo(window, QPoint(0, 0)), widget.size());
    for (const QWidget* holder = widget.parentWidget(); holder; holder = holder->parentWidget()) {
        const QRect held(holder->mapTo(window, QPoint(0, 0)), holder->size());
        if (!held.contains(inWindow))
            return QStringLiteral("lies outside %1").arg(holder->objectName());
        if (holder == window)
            break;
    }
    QSize needs = widget.sizeHint();
    if (const auto* label = qobject_cast<const QLabel*>(&widget); label && label->wordWrap())
        needs = QSize(0, label->heightForWidth(label->width()));
    if (needs.width() > widget.width() || needs.height() > widget.height())
        return QStringLiteral("needs %1x%2, has %3x%4")
            .arg(needs.width())
            .arg(needs.height())
            .arg(widget.width())
            .arg(widget.height());
    return {};
}

// Every text on screen in the window that is cut off, a label's or a button's, with why.
QStringList clippedTexts(const QWidget& window) {
    QList<const QWidget*> texts;
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts << label;
    for (const QPushButton* button : window.findChildren<QPushButton*>())
        texts << button;
    QStringList found;
    for (const QWidget* widget : texts) {
        if (!widget->isVisibleTo(&window))
            continue;
        const auto* label = qobject_cast<const QLabel*>(widget);
        const auto* button = qobject_cast<const QPushButton*>(widget);
        if (const QString why = clipped(*widget); !why.isEmpty())
            found << QStringLiteral("\"%1\" %2").arg(label ? label->text() : button->text(), why);
    }
    return found;
}

} // namespace

// The screen at 200 % (QT_SCALE_FACTOR=2, set before the application starts), in each of its
// states at the window's opening size: no text is cut off. Each picture is kept in
// test-output/test_screen_scale beside the test.
class TestScreenScale : public QObject {
    Q_OBJECT

    QString outputDir_;

    void save(QWidget& window, const QString& name) {
        const QPixmap picture = window.grab();
        QCOMPARE(picture.devicePixelRatio(), 2.0);
        QVERIFY(picture.save(outputDir_ + u'/' + name + QStringLiteral(".png")));
    }

private slots:
    void initTestCase() {
        settings::useValues({}, QStringLiteral("test"));
        outputDir_ = QCoreApplication::applicationDirPath() + QStringLiteral("/test-output/test_screen_scale");
        QVERIFY(QDir().mkpath(outputDir_));
    }

    void screens_data() {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("downloading");
        QTest::addColumn<bool>("starting");
        QTest::addColumn<QString>("snackBar");
        QTest::newRow("welcome") << false << false << false << QString();
        QTest::newRow("welcome, installed") << true << false << false << QString();
        QTest::newRow("downloading") << false << true << false << QString();
        QTest::newRow("starting, halted") << true << false << true
                                          << QStringLiteral("Port 8888 is held by another program that could not be "
                                                            "stopped: some-server (process 4242).");
    }
    void screens() {
        QFETCH(bool, installed);
        QFETCH(bool, downloading);
        QFETCH(bool, starting);
        QFETCH(QString, snackBar);
        TempHome home;
        if (installed)
            for (const char* name : {"appengine", "build", "buildserver"})
                QVERIFY(QDir().mkpath(home.appDir() + u'/' + QLatin1String(name)));
        // With the theme, as the program shows it.
        const std::unique_ptr<MyHomePage> shown = MyApp().build();
        MyHomePage& page = *shown;
        page.resize(720, 640);
        page.show();
        MyHomePageState& state = page.state();
        state.changeDownloadingState(downloading);
        state.changeDownloadingStage(QStringLiteral("Downloading Build Files.. (20 %)"));
        state.changeDownloadingProgress(0.2);
        DownloadFacts facts;
        facts.archive = 2;
        facts.done = 12400000;
        facts.total = 61200000;
        facts.continuedFrom = 12000000;
        facts.bytesPerSecond = 3100000;
        state.changeDownloadFacts(facts);
        state.changeStartingState(starting);
        state.changeStartHalt(StartHalt::otherProgram);
        state.changeStartingStage(QStringLiteral("Port 8888 is held by another program that could not be stopped: "
                                                 "some-server (process 4242). Please close it and try again."));
        if (!snackBar.isEmpty())
            state.showSnackBar(snackBar);
        // Drawn at the next turn of the event loop; a new text's size then goes up to the window
        // and back down in a few more.
        QTRY_COMPARE(page.findChild<QLabel*>(QStringLiteral("downloadingLine"))->text().isEmpty(), false);
        QTRY_VERIFY2(clippedTexts(page).isEmpty(), qPrintable(clippedTexts(page).join(u'\n')));
        save(page, QString::fromLatin1(QTest::currentDataTag()).replace(QStringLiteral(", "), QStringLiteral("-")));
    }

    void updateDialog() {
        TempHome home;
        const std::unique_ptr<MyHomePage> page = MyApp().build();
        page->resize(720, 640);
        page->show();
        UpdateDialog dialog(page.get());
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        dialog.show();
        QTRY_VERIFY2(clippedTexts(dialog).isEmpty(), qPrintable(clippedTexts(dialog).join(u'\n')));
        save(dialog, QStringLiteral("update-dialog"));
    }
};

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestScreenScale test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_screen_scale.moc"
