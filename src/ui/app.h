#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <memory>

class MyHomePage;

// A light theme with a blue primary colour, Poppins in every text style.
struct Theme {
    QPalette palette;
    QFont font;
    QColor primary;
    QString styleSheet;
};

Theme _buildTheme();

// Registers the logo and the Poppins files bundled in the program; safe to call again.
void loadAssets();

class QWidget;

// For start-up measurements: with TINKORA_QUIT_AFTER_FIRST_FRAME set, the program ends once the
// window has painted its first frame.
void quitAfterFirstFrameIfAsked(QWidget* window);

// The single-window application frame.
class MyApp {
public:
    static QString title() { return QStringLiteral("Tinkora Offline"); }

    // Applies the theme to the running application and gives the home screen. (The language is
    // applied before, language.h, so that a message before the window speaks it too.)
    std::unique_ptr<MyHomePage> build() const;
};
