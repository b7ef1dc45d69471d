#include "qt/version_box.hpp"

#include "frontend/version_box_form.hpp"
#include "qt/twips.hpp"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace oddsconv::qt {

VersionBox::VersionBox(QWidget* parent)
    : QDialog(parent, dialogFlags()), controls_(this, versionBoxForm()) {
    const WindowForm& form = versionBoxForm();
    nameWindow(this, form);
    setFixedSize(twipsSize(form.clientWidth, form.clientHeight));

    // OK is also the button of the Esc key, which a dialog maps to reject.
    connect(controls_.get<QPushButton>(ControlRole::VersionOk), &QPushButton::clicked, this,
            &QDialog::accept);

    // Centred on the screen.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
}

void showVersionBox(QWidget* parent) {
    VersionBox box(parent);
    box.exec();
}

} // namespace oddsconv::qt
