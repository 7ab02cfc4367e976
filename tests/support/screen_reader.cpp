/*
 * Listens for accessibility events over D-Bus and asks the object behind each one what it now is.
 * listen() subscribes to the signals; the two slots sort them into kinds and pass them to hear(),
 * which appends a Heard and sends its questions through ask(). The answers arrive later through
 * the event loop and fill that entry, found by its index in heard_, so entries may be appended but
 * must not be removed or reordered. waitFor() and settle() run the loop for tests, and
 * transcript() puts the settled, visible entries into words.
 */
#include "screen_reader.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QTest>

namespace {

const QString registry = QStringLiteral("org.a11y.atspi.Registry");
const QString accessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
constexpr int showingState = 25; // ATSPI_STATE_SHOWING

// Whether an event of kind `later` changes what an event of kind `earlier` reports: a name change
// the name every event reports, a description change the description, a value change the value.
bool changes(const QString& later, const QString& earlier) {
    // A new name or description spoils the answers of an earlier event of its own kind, and of
    // focus, shown and window events, whose lines may quote both. A description change leaves an
    // earlier name event alone, and the other way round.
    if (later == u"name" || later == u"description")
        return earlier != u"value" &&
               (earlier == later || earlier == u"focus" || earlier == u"shown" || earlier == u"window");
    return later == u"value" && earlier == u"value";
}

} // namespace

bool ScreenReader::listen(QString& why) {
    QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected()) {
        why = QStringLiteral("no session bus: %1").arg(session.lastError().message());
        return false;
    }
    // Started by the session bus when first asked for (at-spi2-core's at-spi-bus-launcher).
    const QDBusReply<QString> address =
        session.call(QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                    QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    if (!address.isValid()) {
        why = QStringLiteral("no accessibility bus (the package at-spi2-core): %1").arg(address.error().message());
        return false;
    }
    bus_ = QDBusConnection::connectToBus(address.value(), QStringLiteral("screen-reader"));
    if (!bus_.isConnected()) {
        why = QStringLiteral("the accessibility bus does not answer: %1").arg(bus_.lastError().message());
        return false;
    }
    // The empty service and path match signals from any application and object. Subscribing comes
    // before registering below, so no event sent in answer to the registration is missed.
    for (const QString& member : {QStringLiteral("PropertyChange"), QStringLiteral("StateChanged")})
        bus_.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"), member, this,
                     SLOT(objectEvent(QDBusMessage)));
    bus_.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Window"), QStringLiteral("Activate"), this,
                 SLOT(windowEvent(QDBusMessage)));
    // Applications send the events that some listener has registered for, as Orca does.
    for (const QString& event : {QStringLiteral("object:"), QStringLiteral("window:"), QStringLiteral("focus:")}) {
        QDBusMessage call = QDBusMessage::createMethodCall(registry, QStringLiteral("/org/a11y/atspi/registry"),
                                                           registry, QStringLiteral("RegisterEvent"));
        call << event << QStringList() << QString();
        const QDBusMessage reply = bus_.call(call);
        if (reply.type() == QDBusMessage::ErrorMessage) {
            why = QStringLiteral("the registry refused %1: %2").arg(event, reply.errorMessage());
            return false;
        }
    }
    return true;
}

// The first argument names the property or state that changed. For a state the second is 1 when it
// is gained and 0 when it is lost; a loss, such as focus leaving an object, is not recorded.
void ScreenReader::objectEvent(const QDBusMessage& message) {
    const QString detail = message.arguments().value(0).toString();
    const int on = message.arguments().value(1).toInt();
    if (message.member() == u"PropertyChange") {
        if (detail == u"accessible-name")
            hear(QStringLiteral("name"), message);
        else if (detail == u"accessible-description")
            hear(QStringLiteral("description"), message);
        else if (detail == u"accessible-value")
            hear(QStringLiteral("value"), message);
    } else if (detail == u"focused" && on == 1) {
        hear(QStringLiteral("focus"), message);
    } else if (detail == u"showing" && on == 1) {
        hear(QStringLiteral("shown"), message);
    }
}

void ScreenReader::windowEvent(const QDBusMessage& message) {
    hear(QStringLiteral("window"), message);
}

// Records the event first and asks afterwards, because the answers need an entry to land in. Four
// questions go out for each event, and a fifth for a value event.
void ScreenReader::hear(const QString& kind, const QDBusMessage& message) {
    const QString service = message.service(), path = message.path();
    // Object paths are unique only within one application, so the bus name is part of the key.
    const QString object = service + path;
    // A question still open about what this event changes may now be answered as it left it.
    for (const qsizetype open : unanswered_.value(object))
        if (changes(kind, heard_.at(open).kind))
            heard_[open].settled = false;
    // The new entry is added after the loop above, so an event does not unsettle itself.
    const qsizetype index = heard_.size();
    Heard event;
    event.kind = kind;
    event.object = object;
    heard_.append(event);
    unanswered_[object].append(index);
    const auto property = [&](const QString& interface, const QString& name, auto take) {
        ask(index, service, path, properties, QStringLiteral("Get"), {interface, name}, take);
    };
    property(accessible, QStringLiteral("Name"), [](Heard& heard, const QVariant& v) { heard.name = v.toString(); });
    property(accessible, QStringLiteral("Description"),
             [](Heard& heard, const QVariant& v) { heard.description = v.toString(); });
    ask(index, service, path, accessible, QStringLiteral("GetRoleName"), {},
        [](Heard& heard, const QVariant& v) { heard.role = v.toString(); });
    ask(index, service, path, accessible, QStringLiteral("GetState"), {}, [](Heard& heard, const QVariant& v) {
        const auto states = qdbus_cast<QList<uint>>(v);
        // The states come as 32-bit words, the first holding states 0 to 31; showing is bit 25 of
        // that word. An empty list counts as not showing.
        heard.showing = !states.isEmpty() && (states.first() & (1u << showingState));
    });
    if (kind == u"value")
        property(QStringLiteral("org.a11y.atspi.Value"), QStringLiteral("CurrentValue"),
                 [](Heard& heard, const QVariant& v) { heard.value = v.toDouble(); });
}

// Sends one question without blocking and lets `take` store the answer in the entry at `index`.
// The index is kept instead of a reference because heard_ may move its entries when it grows
// before the answer comes.
void ScreenReader::ask(qsizetype index, const QString& service, const QString& path, const QString& interface,
                       const QString& method, const QVariantList& arguments,
                       const std::function<void(Heard&, const QVariant&)>& take) {
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(arguments);
    ++heard_[index].answersDue;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, 5000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, index, take](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        Heard& heard = heard_[index];
        const QDBusMessage reply = done->reply();
        // An error or a timeout after 5 seconds skips `take`, so the field keeps its default, but
        // it still counts as an answer below. Otherwise an application that has gone away would
        // keep settle() waiting in vain.
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            QVariant value = reply.arguments().first();
            // Properties.Get wraps its result in a D-Bus variant, while GetRoleName and GetState
            // return theirs plainly; unwrapping here lets `take` treat both alike.
            if (value.canConvert<QDBusVariant>())
                value = value.value<QDBusVariant>().variant();
            take(heard, value);
        }
        // With the last answer in, later changes can no longer affect this entry, so it leaves the
        // list hear() checks.
        if (--heard.answersDue == 0)
            unanswered_[heard.object].removeOne(index);
    });
}

// Each round searches again from `from`, since an older event may get its last answer after a
// newer one. It looks at neither `settled` nor `showing`; a caller that cares must test them in
// `match`.
qsizetype ScreenReader::waitFor(const std::function<bool(const Heard&)>& match, int ms, qsizetype from) {
    const QDeadlineTimer deadline(ms);
    for (;;) {
        for (qsizetype i = from; i < heard_.size(); ++i)
            if (heard_.at(i).answersDue == 0 && match(heard_.at(i)))
                return i;
        // Checked after the search, so even a wait of 0 ms looks once at what is already there.
        if (deadline.hasExpired())
            return -1;
        QTest::qWait(20);
    }
}

// False when answers are still due after `ms`; true at once when nothing has been heard. It does
// not wait for events yet to come.
bool ScreenReader::settle(int ms) {
    return QTest::qWaitFor(
        [this] {
            return std::all_of(heard_.cbegin(), heard_.cend(),
                               [](const Heard& heard) { return heard.answersDue == 0; });
        },
        ms);
}

// Call settle() first: an entry with answers still due would be worded from whatever has arrived
// so far, and left out while its state is unknown.
QStringList ScreenReader::transcript(qsizetype from) const {
    QStringList lines;
    for (qsizetype i = from; i < heard_.size(); ++i) {
        const Heard& heard = heard_.at(i);
        if (!heard.settled || !heard.showing)
            continue; // its answers tell what a later event tells, or no one sees it
        const QString named = QStringLiteral("\"%1\" (%2)").arg(heard.name, heard.role);
        // A value event reads, for example, value: 3 of "Volume" (slider). Description events, and
        // shown events of other roles than alerts and dialogs, add no line, so line numbers do not
        // match indexes in heard_.
        if (heard.kind == u"focus")
            lines << QStringLiteral("focus: %1%2")
                         .arg(named, heard.description.isEmpty() ? QString()
                                                                 : QStringLiteral(", \"%1\"").arg(heard.description));
        else if (heard.kind == u"name")
            lines << QStringLiteral("name: %1").arg(named);
        else if (heard.kind == u"value")
            lines << QStringLiteral("value: %1 of %2").arg(heard.value).arg(named);
        else if (heard.kind == u"window")
            lines << QStringLiteral("window: %1").arg(named);
        else if (heard.kind == u"shown" && (heard.role.startsWith(u"alert") || heard.role == u"dialog"))
            lines << QStringLiteral("%1: \"%2\"%3")
                         .arg(heard.role, heard.name,
                              heard.description.isEmpty() ? QString()
                                                          : QStringLiteral(", \"%1\"").arg(heard.description));
    }
    return lines;
}
