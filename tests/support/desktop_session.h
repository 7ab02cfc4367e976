#pragma once

#include <QProcess>
#include <QString>
#include <optional>

// A desktop of the test's own, where a real window is read as a screen reader reads it: a private
// session bus (dbus-run-session), on which the accessibility bus (at-spi2-core) starts when first
// asked for, and an X display (Xvfb). Whatever is missing fails the test: it is never skipped.
namespace desktop {

// In the first run: runs this whole program again under dbus-run-session and gives its exit
// code; none when this already is that run.
std::optional<int> rerunInSession(int argc, char** argv);

// An Xvfb display, stopped with the object.
class Display {
public:
    Display(int width, int height);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // ":N"; empty when the server did not start, and then why() says why.
    const QString& name() const { return name_; }
    const QString& why() const { return why_; }

private:
    QProcess server_;
    QString name_;
    QString why_;
};

} // namespace desktop
