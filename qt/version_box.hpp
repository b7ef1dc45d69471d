// The version box: the services served, the tool and its version.
#pragma once

#include "qt/form_widgets.hpp"

#include <QDialog>

namespace oddsconv::qt {

class VersionBox final : public QDialog {
    Q_OBJECT

public:
    explicit VersionBox(QWidget* parent = nullptr);

    QWidget* control(ControlRole role) const { return controls_[role]; }

private:
    FormWidgets controls_;
};

// Shows the box modally; returns when it has closed.
void showVersionBox(QWidget* parent);

} // namespace oddsconv::qt
