#pragma once

#include <QWidget>

// One of the home screen's panels: a centred column that screen readers know as a panel by its
// name, so that moving into it says which part of the screen it is.
class Panel : public QWidget {
    Q_OBJECT
public:
    Panel(const QString& objectName, QWidget* parent);
    // Adds the widget to the column, centred.
    void add(QWidget* child);
};
