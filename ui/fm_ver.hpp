// The version box: the services served, the tool and its version.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace oddsconv {

class FmVer : public QDialog {
    Q_OBJECT

public:
    explicit FmVer(QWidget* parent = nullptr);

    QLabel* lbProc() const { return lbProc_; }
    QLabel* lbUser() const { return lbUser_; }
    QLabel* lbVer() const { return lbVer_; }
    QPushButton* command1() const { return command1_; }

private:
    QLabel* lbProc_;
    QLabel* lbUser_;
    QLabel* lbVer_;
    QPushButton* command1_;
};

// Shows the box modally; returns when it has closed.
void showVersionBox(QWidget* parent);

} // namespace oddsconv
