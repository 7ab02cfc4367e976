#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QDBusMessage;

// What a screen reader hears: a listener on the session's accessibility bus (AT-SPI), registered
// with its registry for the events of every application, as Orca registers. Each event is kept
// with what the reader would ask the object right away: its name, role, description and value.
class ScreenReader : public QObject {
    Q_OBJECT
public:
    struct Heard {
        QString kind;   // "focus", "name", "description", "value", "shown", "window"
        QString object; // the application's bus name and the object's path
        QString name;
        QString role; // as AT-SPI names it: "push button", "label", "alert", ...
        QString description;
        double value = 0;
        bool showing = false; // on screen, where a reader reads it
        int answersDue = 0;   // the questions still unanswered
        // Every answer came before the next change of what it reports: they describe the object as
        // this event left it, not as a later one did.
        bool settled = true;
    };

    // Connects to the accessibility bus of the session bus; false with `why` when it cannot.
    bool listen(QString& why);

    const QList<Heard>& heard() const { return heard_; }
    // Runs the event loop until an event heard from `from` on, answered, satisfies `match`; its
    // index, or -1 when none came in time.
    qsizetype waitFor(const std::function<bool(const Heard&)>& match, int ms, qsizetype from = 0);
    // Runs the event loop until every question asked has its answer.
    bool settle(int ms);

    // Each event in words, as a reader would speak them: showing only for alerts and dialogs,
    // which readers announce as they appear; nothing of an object not on screen (a dialog's texts
    // as it is made), nor of an event whose object changed again before its answers came (the
    // later event tells it).
    QStringList transcript(qsizetype from = 0) const;

private slots:
    void objectEvent(const QDBusMessage& message);
    void windowEvent(const QDBusMessage& message);

private:
    void hear(const QString& kind, const QDBusMessage& message);
    void ask(qsizetype index, const QString& service, const QString& path, const QString& interface,
             const QString& method, const QVariantList& arguments,
             const std::function<void(Heard&, const QVariant&)>& take);

    QDBusConnection bus_{QString()};
    QList<Heard> heard_;
    QHash<QString, QList<qsizetype>> unanswered_; // by object: its events with a question still open
};
