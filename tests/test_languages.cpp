// The home screen in each language the launcher ships, as the setting `language` chooses it: the
// welcome panel and a whole installation from a loopback server, every text translated and drawn
// with glyphs (never the empty boxes of a font that lacks them), Arabic laid out right to left.
// Each welcome panel is saved as test-output/test_languages/SYSTEM-LANGUAGE.png beside the test.

#include "app.h"
#include "base/settings.h"
#include "home_page.h"
#include "home_page_driver.h"
#include "install_site.h"
#include "language.h"
#include "wine.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGlyphRun>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTextLayout>

// What the screen must say in each language; the English beside it must not show.
struct Words {
    QString hint;     // "Please download tinkora dependencies to get started."
    QString download; // "Download"
    QString start;    // "Start Tinkora"
};
Q_DECLARE_METATYPE(Words)

namespace {

const Words english{QStringLiteral("Please download tinkora dependencies to get started."), QStringLiteral("Download"),
                    QStringLiteral("Start Tinkora")};

// Characters of a text for which the font Qt picks for it (the widget's, else a fallback) has no
// glyph: those would show as empty boxes.
QString withoutGlyphs(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    QString missing;
    for (const QGlyphRun& run : layout.glyphRuns())
        for (const quint32 glyph : run.glyphIndexes())
            if (glyph == 0)
                missing += run.rawFont().familyName() + u' ';
    return missing;
}

// Every visible text of the window that lacks glyphs or does not fit its button, one per line.
QStringList badTexts(QWidget& window) {
    QStringList bad;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&window) && !label->text().isEmpty()) {
            if (const QString missing = withoutGlyphs(label->text(), label->font()); !missing.isEmpty())
                bad << QStringLiteral("%1 \"%2\": no glyph in %3").arg(label->objectName(), label->text(), missing);
        }
    }
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(&window))
            continue;
        if (const QString missing = withoutGlyphs(button->text(), button->font()); !missing.isEmpty())
            bad << QStringLiteral("%1 \"%2\": no glyph in %3").arg(button->objectName(), button->text(), missing);
        if (button->sizeHint().width() > button->width())
            bad << QStringLiteral("%1 \"%2\": cut off").arg(button->objectName(), button->text());
    }
    return bad;
}

// Where the app bar's title is drawn: the columns of its leftmost and rightmost white pixels.
std::pair<int, int> titleInk(QWidget& appBar) {
    const QImage image = appBar.grab().toImage();
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) > 200) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    return {left, right};
}

} // namespace

class TestLanguages : public QObject {
    Q_OBJECT
private slots:
    // The launcher's theme, Poppins first, as the program applies it: the glyphs are looked for
    // in the fonts it names and those Qt falls back on.
    void initTestCase() { MyApp().build(); }
    void cleanup() { language::use({}); }
    void welcomePanel_data();
    void welcomePanel();
    void installation_data() { welcomePanel_data(); }
    void installation();
    void noTextStaysEnglish();
    void emptyBoxesAreFound();
};

void TestLanguages::welcomePanel_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<Words>("words");
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("English") << QStringLiteral("en") << english << false;
    QTest::newRow("Spanish") << QStringLiteral("es")
                             << Words{"Para empezar, descarga lo que Tinkora necesita.", "Descargar", "Iniciar Tinkora"}
                             << false;
    QTest::newRow("Arabic") << QStringLiteral("ar") << Words{"للبدء، نزّل ما يحتاجه Tinkora.", "تنزيل", "تشغيل Tinkora"}
                            << true;
    // Under Wine two languages show the Windows build's translations and layout; the Linux build
    // runs them all.
    if (testing::underWine())
        return;
    QTest::newRow("Brazilian Portuguese")
        << QStringLiteral("pt_BR") << Words{"Para começar, baixe o que o Tinkora precisa.", "Baixar", "Iniciar Tinkora"}
        << false;
    QTest::newRow("French") << QStringLiteral("fr")
                            << Words{"Pour commencer, télécharge ce dont Tinkora a besoin.", "Télécharger",
                                     "Démarrer Tinkora"}
                            << false;
    QTest::newRow("German") << QStringLiteral("de")
                            << Words{"Lade zuerst herunter, was Tinkora braucht.", "Herunterladen", "Tinkora starten"}
                            << false;
    QTest::newRow("Simplified Chinese") << QStringLiteral("zh_CN")
                                        << Words{"请先下载 Tinkora 需要的文件。", "下载", "启动 Tinkora"} << false;
}

void TestLanguages::welcomePanel() {
    QFETCH(QString, name);
    QFETCH(Words, words);
    QFETCH(bool, rightToLeft);
    InstallSite site;
    site.setSetting(settings::key::language, name);
    QCOMPARE(language::useConfigured(), name == u"en" ? QString() : name);
    HomePageDriver driver;
    QCOMPARE(driver.hint(), words.hint);
    QCOMPARE(driver.mainButton(), words.download);
    QVERIFY2(name == u"en" || driver.hint() != english.hint, "the English shows");
    const QStringList bad = badTexts(driver.page());
    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(u'\n')));

    // The window turns over as a whole: its direction, and the title drawn at its right end.
    QCOMPARE(QGuiApplication::layoutDirection(), rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    QCOMPARE(driver.page().layoutDirection(), rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    auto* appBar = driver.page().findChild<QWidget*>(QStringLiteral("appBar"));
    const auto [left, right] = titleInk(*appBar);
    QVERIFY2(right > left, "no title drawn in the app bar");
    const int beforeTitle = left, afterTitle = appBar->width() - 1 - right;
    QVERIFY2(
        rightToLeft ? afterTitle < beforeTitle : beforeTitle < afterTitle,
        qPrintable(QStringLiteral("the title spans columns %1 to %2 of %3").arg(left).arg(right).arg(appBar->width())));

    const QString system = testing::underWine() ? QStringLiteral("windows") : QStringLiteral("linux");
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/test-output/test_languages");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(driver.page().grab().save(QStringLiteral("%1/%2-%3.png").arg(folder, system, name)));
}

void TestLanguages::installation() {
    QFETCH(QString, name);
    QFETCH(Words, words);
    QStringList bad;
    InstallSite site;
    site.serveGoodSet();
    site.setSetting(settings::key::language, name);
    language::useConfigured();
    HomePageDriver driver;
    // Each picture the installation draws is checked as it is drawn.
    connect(
        &driver.state(), &MyHomePageState::redraw, &driver.page(), [&] { bad << badTexts(driver.page()); },
        Qt::QueuedConnection);
    QVERIFY(driver.press(QStringLiteral("mainButton")));
    QVERIFY(driver.waitFor([&] { return !driver.state().downloadingState() && driver.panels() == u"welcome"; }, 30000));
    QVERIFY2(driver.snackBars.isEmpty(), qPrintable(driver.snackBars.join(u'\n')));
    QCOMPARE(driver.mainButton(), words.start);
    bad.removeDuplicates();
    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(u'\n')));

    // The stage texts are the language's, the percentages in its digits ("١٠٠" in Arabic).
    const QStringList englishStages{QStringLiteral("Starting Tinkora Installation.."),
                                    QStringLiteral("Downloading Appengine java SDK..(0%)"),
                                    QStringLiteral("Unpacking Files..")};
    const QString whole = QLocale().toString(100);
    bool percentage = false;
    for (const QString& stage : std::as_const(driver.downloadingStages)) {
        QVERIFY2(name == u"en" || !englishStages.contains(stage), qPrintable(stage));
        percentage = percentage || stage.contains(whole);
    }
    QVERIFY2(percentage, qPrintable(driver.downloadingStages.join(u'\n')));
}

// Every text the window holds, shown or not yet (the other panels' labels, what a screen reader
// says of each widget), differs between English and Spanish: one that does not was left out of
// the translations. The product's name alone is the same in every language.
void TestLanguages::noTextStaysEnglish() {
    const auto textsOf = [](QWidget& page) {
        QMap<QString, QString> texts;
        for (QWidget* widget : page.findChildren<QWidget*>()) {
            const QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                                : widget->objectName();
            if (auto* label = qobject_cast<QLabel*>(widget))
                texts.insert(name + QStringLiteral(" text"), label->text());
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                texts.insert(name + QStringLiteral(" text"), button->text());
            texts.insert(name + QStringLiteral(" name"), widget->accessibleName());
            texts.insert(name + QStringLiteral(" description"), widget->accessibleDescription());
        }
        return texts;
    };
    InstallSite site;
    language::use({});
    const QMap<QString, QString> english = textsOf(HomePageDriver().page());
    language::use(QStringLiteral("es"));
    const QMap<QString, QString> spanish = textsOf(HomePageDriver().page());
    QStringList same;
    for (auto text = english.cbegin(); text != english.cend(); ++text)
        if (!text->isEmpty() && *text != u"Tinkora Offline" && spanish.value(text.key()) == *text)
            same << text.key() + QStringLiteral(": ") + *text;
    QVERIFY2(same.isEmpty(), qPrintable(same.join(u'\n')));
}

// The check itself: a character no font draws (one of a private use plane) is found, beside one that
// every font has.
void TestLanguages::emptyBoxesAreFound() {
    QWidget window;
    auto* drawable = new QLabel(QStringLiteral("Tinkora"), &window);
    auto* boxes = new QLabel(QStringLiteral("Tinkora \U000F0000"), &window);
    boxes->setObjectName(QStringLiteral("boxes"));
    window.show();
    Q_UNUSED(drawable);
    const QStringList bad = badTexts(window);
    QCOMPARE(bad.size(), 1);
    QVERIFY2(bad.first().startsWith(QStringLiteral("boxes ")), qPrintable(bad.first()));
}

QTEST_MAIN(TestLanguages)
#include "test_languages.moc"
