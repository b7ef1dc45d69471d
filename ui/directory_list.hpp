// The directory list of the folder chooser: the open folder with its
// ancestors above it and its subfolders below. A double-click opens a folder;
// a single click only highlights it.
#pragma once

#include "settings/code_page.hpp"

#include <QTreeWidget>

namespace oddsconv {

class DirectoryList : public QTreeWidget {
    Q_OBJECT

public:
    explicit DirectoryList(QWidget* parent = nullptr);

    // Opens the folder (made absolute, without a trailing separator). False,
    // and nothing changed, when it cannot be listed.
    bool setPath(TextView folder);

    // The open folder.
    const Text& path() const { return path_; }

    // The folder of a line of the list.
    static Text folderOf(const QTreeWidgetItem* item);

signals:
    void pathChanged();

protected:
    // The lines are indented by depth, without tree branches: nothing here
    // folds or unfolds.
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}

private:
    void open(QTreeWidgetItem* item);

    Text path_;
};

} // namespace oddsconv
