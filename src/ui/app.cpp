/*
 * Sets the application-wide look and creates the home page. MyApp::build gets a theme, whose
 * making also loads the bundled fonts, and applies its palette, font and style sheet before it
 * constructs the page, so the page's widgets start out with them. A separate helper can make the
 * program quit once its window has painted.
 */
#include "app.h"

#include "home_page.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStyle>
#include <QTimer>
#include <QWidget>

// The resources live in a static library, so they are registered by hand, once.
void loadAssets() {
    static const bool loaded = [] {
        // Must precede the font calls, since the ":/" paths do not resolve until the resources are
        // registered.
        Q_INIT_RESOURCE(resources);
        // The bundled files make Poppins available even where it is not installed.
        for (const char* file :
             {":/fonts/Poppins-Regular.ttf", ":/fonts/Poppins-Medium.ttf", ":/fonts/Poppins-SemiBold.ttf"})
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        return true;
    }();
    Q_UNUSED(loaded);
}

Theme _buildTheme() {
    loadAssets();
    Theme theme;
    theme.primary = QColor(0x21, 0x96, 0xF3); // blue
    // The style's own palette supplies the roles that are not set below.
    QPalette palette = QApplication::style() ? QApplication::style()->standardPalette() : QPalette();
    palette.setColor(QPalette::Window, QColor(0xFA, 0xFA, 0xFA));
    palette.setColor(QPalette::WindowText, QColor(0x21, 0x21, 0x21));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, QColor(0x21, 0x21, 0x21));
    palette.setColor(QPalette::Button, theme.primary);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Highlight, theme.primary);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    theme.palette = palette;
    theme.font = QFont(QStringLiteral("Poppins"));
    theme.font.setPixelSize(14);
    // %1 becomes the primary colour, #2196f3. With focus, 3px of border and 9px of padding add up
    // to the usual 12px, so the text does not shift sideways.
    theme.styleSheet =
        QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 4px; padding: 0 12px;"
                       " text-align: left; }"
                       "QPushButton:hover { background: #1E88E5; } QPushButton:pressed { background: #1976D2; }"
                       // The keyboard's place must show: the style draws no focus frame under a border rule.
                       "QPushButton:focus { border: 3px solid #212121; padding: 0 9px; }")
            .arg(theme.primary.name());
    return theme;
}

std::unique_ptr<MyHomePage> MyApp::build() const {
    const Theme theme = _buildTheme();
    QApplication::setApplicationDisplayName(title());
    QApplication::setPalette(theme.palette);
    QApplication::setFont(theme.font);
    qApp->setStyleSheet(theme.styleSheet);
    return std::make_unique<MyHomePage>(title());
}

namespace {
class FirstFrameWatcher : public QObject {
public:
    using QObject::QObject;
    // The filter sees the paint before the window does, so quitting is left to a zero timer and
    // the event is passed on to be handled.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit); // after the frame is flushed
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

void quitAfterFirstFrameIfAsked(QWidget* window) {
    // Being set is enough; the value is not read. The window owns the watcher as its parent.
    if (qEnvironmentVariableIsSet("TINKORA_QUIT_AFTER_FIRST_FRAME"))
        window->installEventFilter(new FirstFrameWatcher(window));
}
