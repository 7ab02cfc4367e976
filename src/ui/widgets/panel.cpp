/*
 * Stacks its children in one centred column, 12 pixels apart, using the layout that the
 * constructor installs and add() relies on.
 */
#include "widgets/panel.h"

#include <QVBoxLayout>

Panel::Panel(const QString& objectName, QWidget* parent) : QWidget(parent) {
    setObjectName(objectName);
    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignHCenter);
    layout->setSpacing(12);
}

void Panel::add(QWidget* child) {
    static_cast<QVBoxLayout*>(layout())->addWidget(child, 0, Qt::AlignHCenter);
}
