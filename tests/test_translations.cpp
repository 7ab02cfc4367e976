// The translations are whole: lupdate run on the sources finds exactly the texts each shipped
// translations/tinkora_NAME.ts holds, each translated (none unfinished, none left from a text
// that is gone) with the same arguments, and each file is compiled into the program. And the
// language is chosen from the user's preferences as the table below says.

#include "language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

struct Message {
    QString translation;
    QString type; // "unfinished", "vanished", "obsolete"; empty when finished
};

// (context, source, comment) → its translation, as one key.
using Messages = QMap<QString, Message>;

// The comment is added only when there is one: context File and source Open give "File|Open", and
// with the comment "menu" they give "File|Open|menu". Both sides of the comparison are keyed here,
// and the source is later cut back out as the second section.
QString keyOf(const QString& context, const QString& source, const QString& comment) {
    return context + u'|' + source + (comment.isEmpty() ? QString() : u'|' + comment);
}

// Reads the file as a stream and stores a message when its end tag comes, since source, comment
// and translation arrive before it as separate elements. A file that cannot be opened or parsed
// ends the whole test program, so callers never get a partly read map. When a key occurs twice,
// the later message replaces the earlier one.
Messages readTs(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    Messages messages;
    QXmlStreamReader xml(&file);
    QString context, source, comment;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            // The context name is kept across the messages that follow it, while the other values
            // are cleared at each message start; otherwise a message without a comment would take
            // over the previous one's.
            if (xml.name() == u"name")
                context = xml.readElementText();
            else if (xml.name() == u"message")
                source.clear(), comment.clear(), message = {};
            else if (xml.name() == u"source")
                source = xml.readElementText();
            else if (xml.name() == u"comment")
                comment = xml.readElementText();
            else if (xml.name() == u"translation") {
                message.type = xml.attributes().value(QLatin1String("type")).toString();
                message.translation = xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == u"message") {
            messages.insert(keyOf(context, source, comment), message);
        }
    }
    if (xml.hasError())
        qFatal("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
    return messages;
}

// "%2 of %1" and "%1 / %2" both give %1, %2: sorting lets a translation reorder its arguments.
// Repeats are kept, so using %1 twice differs from using it once.
QStringList arguments(const QString& text) {
    QStringList found;
    for (const auto& match : QRegularExpression(QStringLiteral("%\\d")).globalMatch(text))
        found << match.captured();
    found.sort();
    return found;
}

QString sourceDir() {
    return qEnvironmentVariable("TINKORA_SOURCE_DIR");
}

QStringList tsLanguages() {
    QStringList names;
    // "tinkora_pt_BR.ts" loses the 8 characters of its prefix and the 3 of ".ts", leaving "pt_BR".
    // entryList sorts by name, and the comparison with language::shipped() depends on that order.
    for (const QString& file : QDir(sourceDir() + QStringLiteral("/translations")).entryList({"tinkora_*.ts"}))
        names << file.mid(8).chopped(3);
    return names;
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT
    Messages wrapped_; // what lupdate finds in the sources now

private slots:
    // Runs once before the other tests; if a check fails here, none of them runs. The scan writes
    // to a new file, so wrapped_ holds just the texts in the sources now.
    void initTestCase() {
        QVERIFY2(!sourceDir().isEmpty(), "TINKORA_SOURCE_DIR names the sources");
        QTemporaryDir work;
        const QString fresh = work.filePath(QStringLiteral("fresh.ts"));
        QProcess lupdate;
        lupdate.start(QStringLiteral(TINKORA_LUPDATE), {"-silent", "-locations", "none", "-extensions", "cpp,h",
                                                        sourceDir() + QStringLiteral("/src"), "-ts", fresh});
        QVERIFY(lupdate.waitForFinished(60000));
        QVERIFY2(lupdate.exitCode() == 0, lupdate.readAllStandardError().constData());
        wrapped_ = readTs(fresh);
        // A scan that ends well but finds almost nothing fails here, instead of reporting nearly
        // every shipped text as gone.
        QVERIFY2(wrapped_.size() > 100, "lupdate found too few texts in the sources");
    }

    void eachTranslationIsWhole_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : tsLanguages())
            QTest::newRow(qPrintable(name)) << name;
    }

    void eachTranslationIsWhole() {
        QFETCH(QString, name);
        const Messages shipped = readTs(sourceDir() + QStringLiteral("/translations/tinkora_%1.ts").arg(name));
        // Collected rather than failed one by one, so a single run lists everything wrong in the
        // language.
        QStringList problems;
        for (auto wanted = wrapped_.cbegin(); wanted != wrapped_.cend(); ++wanted)
            if (!shipped.contains(wanted.key()))
                problems << QStringLiteral("not in the file (run scripts/translations): ") + wanted.key();
        // Each shipped entry is reported once at most, for the first reason that fits. Only the
        // source part of the key is compared for arguments: "File|%1 of %2|note" gives "%1 of %2".
        for (auto message = shipped.cbegin(); message != shipped.cend(); ++message) {
            const QString& key = message.key();
            if (!wrapped_.contains(key))
                problems << QStringLiteral("no longer in the sources: ") + key;
            else if (!message->type.isEmpty())
                problems << message->type + QStringLiteral(": ") + key;
            else if (message->translation.trimmed().isEmpty())
                problems << QStringLiteral("empty: ") + key;
            else if (!key.startsWith(u"QGuiApplication|QT_LAYOUT_DIRECTION") &&
                     arguments(key.section(u'|', 1, 1)) != arguments(message->translation))
                problems << QStringLiteral("other arguments than the source: ") + key;
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        // Qt lays the window out by this entry.
        const QString direction = keyOf("QGuiApplication", "QT_LAYOUT_DIRECTION",
                                        "Translate this string to the string 'LTR' in left-to-right languages or to "
                                        "'RTL' in right-to-left languages (such as Hebrew and Arabic) to get proper "
                                        "widget layout.");
        // The long comment is part of the key, so it must match the one in the file letter for
        // letter; a missing entry gives an empty translation and fails here. Any language but ar
        // is expected to be LTR.
        QCOMPARE(shipped.value(direction).translation, name == u"ar" ? QStringLiteral("RTL") : QStringLiteral("LTR"));
    }

    // Each .ts is compiled and embedded, and nothing else.
    void eachTranslationIsEmbedded() { QCOMPARE(language::shipped(), tsLanguages()); }

    void choose_data() {
        QTest::addColumn<QStringList>("preferred");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("a shipped language") << QStringList{"es"} << "es";
        QTest::newRow("with its region, as systems give it") << QStringList{"de-DE", "de-Latn-DE", "de"} << "de";
        QTest::newRow("another region reads the shipped one") << QStringList{"pt-PT", "pt"} << "pt_BR";
        QTest::newRow("the shipped region itself") << QStringList{"pt-BR"} << "pt_BR";
        QTest::newRow("Chinese written with its script") << QStringList{"zh-Hans-CN", "zh-CN", "zh"} << "zh_CN";
        QTest::newRow("a setting's underscore") << QStringList{"zh_CN"} << "zh_CN";
        QTest::newRow("Arabic of a country") << QStringList{"ar-MA"} << "ar";
        // The empty string stands for English: en-GB settles the choice although fr is shipped.
        QTest::newRow("English first wins over a later one") << QStringList{"en-GB", "fr"} << "";
        QTest::newRow("an unshipped language gives way to the next") << QStringList{"it-IT", "it", "fr-CA"} << "fr";
        QTest::newRow("nothing shipped: English") << QStringList{"it", "nl"} << "";
        QTest::newRow("the C locale") << QStringList{"C"} << "";
        QTest::newRow("none") << QStringList{} << "";
    }

    // The shipped list is fixed here, so the table keeps its meaning when translations are added.
    void choose() {
        QFETCH(QStringList, preferred);
        QFETCH(QString, chosen);
        QCOMPARE(language::choose(preferred, {"ar", "de", "es", "fr", "pt_BR", "zh_CN"}), chosen);
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "test_translations.moc"
