/*
 * Builds a modal alert with a title, a sentence and two flat text buttons. Cancelling ends the
 * dialog, while the download button only emits downloadPressed() and leaves the dialog open, so
 * what follows is up to whoever is connected.
 */
#include "update_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The focus rule takes its 2 pixel border out of the padding, 8 and 12 down to 6 and 10, so the
// text does not shift when the focus arrives.
QPushButton* textButton(const QString& text, const QString& objectName, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setAutoDefault(true); // Enter presses the button that has the focus
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, QColor(0x21, 0x96, 0xf3)); // the theme's blue
    button->setPalette(palette);
    // The application's style sheet fills every button with blue; an alert's actions are text.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; color: #2196F3; border: none; padding: 8px 12px;"
                       " font-weight: 500; } QPushButton:hover { background: rgba(33, 150, 243, 20); }"
                       " QPushButton:pressed { background: rgba(33, 150, 243, 40); }"
                       " QPushButton:focus { border: 2px solid #1565C0; border-radius: 4px; padding: 6px 10px; }"));
    return button;
}

QLabel* dialogText(const QString& text, const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    return label;
}

} // namespace

UpdateDialog::UpdateDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("updateDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Update Tinkora?"));
    // The modality takes effect only if it is set before the dialog is shown.
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowCloseButtonHint, false);

    auto* title = dialogText(tr("Update Tinkora?"), QStringLiteral("updateDialogTitle"), this);
    // The theme sizes its font in pixels, where a point size reads as -1.
    QFont titleFont = title->font();
    // A title of 15 pixels grows to 21. Only the unit the font really uses may be scaled, as the
    // other one reads as -1.
    if (titleFont.pixelSize() > 0)
        titleFont.setPixelSize(qRound(titleFont.pixelSize() * 1.4));
    else
        titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setWeight(QFont::Medium);
    title->setFont(titleFont);
    auto* text = dialogText(tr("A new version of tinkora is available."), QStringLiteral("updateDialogText"), this);
    auto* cancel = textButton(tr("CANCEL"), QStringLiteral("updateDialogCancel"), this);
    auto* download = textButton(tr("Download"), QStringLiteral("updateDialogDownload"), this);
    // The overridden reject() does nothing, so the button has to call done() itself, which closes
    // the dialog and so sets off its deletion.
    connect(cancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(download, &QPushButton::clicked, this, &UpdateDialog::downloadPressed);
    setAccessibleDescription(text->text());
    download->setAccessibleDescription(tr("Opens the page of the new version in your browser."));
    // The dialog opens on its action: a keyboard or a screen reader starts there.
    download->setFocus();

    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(cancel);
    actions->addWidget(download);
    auto* layout = new QVBoxLayout(this);
    // The buttons bring 12 pixels of padding of their own, so a right margin of 8 leaves the last
    // word 20 pixels from the edge.
    layout->setContentsMargins(24, 20, 8, 8);
    layout->setSpacing(20);
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addLayout(actions);
}

void UpdateDialog::keyPressEvent(QKeyEvent* event) {
    // Accepting the key stops it here instead of passing it on to the parent. Other keys still
    // reach QDialog, which handles Enter.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
