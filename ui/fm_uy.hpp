// The meeting selection dialog: the user marks up to three of the meetings a
// run has read.
#pragma once

#include "text/unicode.hpp"

#include <QDialog>

#include <optional>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace oddsconv {

class MessageBoxes;

class FmUY : public QDialog {
    Q_OBJECT

public:
    // One line per meeting, in table order.
    FmUY(const std::vector<Text>& lines, MessageBoxes& boxes, QWidget* parent = nullptr);

    // The marked list positions (0-based, ascending) of a valid OK; nothing
    // while the dialog is open and after it was closed by its close box.
    const std::optional<std::vector<int>>& choice() const { return choice_; }

    QLabel* label1() const { return label1_; }
    QListWidget* list1() const { return list1_; }
    QPushButton* command1() const { return command1_; }

private:
    void command1Click();

    MessageBoxes& boxes_;
    QLabel* label1_;
    QListWidget* list1_;
    QPushButton* command1_;
    std::optional<std::vector<int>> choice_;
};

} // namespace oddsconv
