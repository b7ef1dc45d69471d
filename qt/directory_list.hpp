// The directory list of the folder dialog: the open folder with its
// ancestors above it and its subfolders below. A double-click or Enter opens
// the highlighted folder; a single click, the arrow keys and the letters
// typed only highlight one. Enter on the open folder is the dialog's OK.
#pragma once

#include "frontend/directory_lines.hpp"
#include "text/unicode.hpp"

#include <QTreeWidget>

namespace oddsconv::qt {

class DirectoryList : public QTreeWidget {
    Q_OBJECT

public:
    explicit DirectoryList(QWidget* parent = nullptr);

    // Opens the folder (made absolute, without a trailing separator). False,
    // and nothing changed, when it cannot be listed.
    bool setPath(TextView folder);

    // The open folder.
    const Text& path() const { return listing_.path; }

    // The folder of a line of the list.
    static Text folderOf(const QTreeWidgetItem* item);

signals:
    // The user opened a folder (a double-click, or Enter); path() is it.
    void opened();

protected:
    // The lines are indented by depth, without tree branches: nothing here
    // folds or unfolds.
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}
    void keyPressEvent(QKeyEvent* event) override;

private:
    void open(QTreeWidgetItem* item);

    DirectoryListing listing_;
};

} // namespace oddsconv::qt
