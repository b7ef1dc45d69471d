#include "qt/directory_list.hpp"

#include "frontend/directory_lines.hpp"
#include "qt/qt_text.hpp"

#include <QKeyEvent>
#include <QStyle>

#include <optional>
#include <vector>

namespace oddsconv::qt {

namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kLineRole = Qt::UserRole + 1;

} // namespace

DirectoryList::DirectoryList(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setIndentation(10);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    // Opening rebuilds the list, so it waits until the double-click is over.
    connect(
        this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { open(item); },
        Qt::QueuedConnection);
}

Text DirectoryList::folderOf(const QTreeWidgetItem* item) {
    return item ? toText(item->data(0, kPathRole).toString()) : Text();
}

void DirectoryList::open(QTreeWidgetItem* item) {
    // The item may be gone if the list was rebuilt in between.
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        if (*it == item) {
            if (setPath(folderOf(item)))
                emit opened();
            return;
        }
    }
}

bool DirectoryList::setPath(TextView folder) {
    const std::optional<DirectoryListing> listing = listDirectory(folder);
    if (!listing)
        return false;

    clear();
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    // Each line hangs below the last line of the depth above it.
    std::vector<QTreeWidgetItem*> parents;
    for (std::size_t i = 0; i < listing->lines.size(); ++i) {
        const DirectoryLine& line = listing->lines[i];
        const auto depth = static_cast<std::size_t>(line.depth);
        parents.resize(depth);
        auto* item = depth == 0 ? new QTreeWidgetItem(this) : new QTreeWidgetItem(parents.back());
        item->setText(0, toQString(line.name));
        item->setIcon(0, line.open ? openIcon : closedIcon);
        item->setData(0, kPathRole, toQString(line.folder));
        item->setData(0, kLineRole, static_cast<qulonglong>(i));
        parents.push_back(item);
    }
    QTreeWidgetItem* current =
        parents.at(static_cast<std::size_t>(listing->lines[listing->openLine].depth));
    expandAll();
    setCurrentItem(current);
    scrollToItem(current);
    listing_ = *listing;
    return true;
}

// Enter opens the line the user sees highlighted; on the open folder it is
// left to the dialog, whose default button is OK.
void DirectoryList::keyPressEvent(QKeyEvent* event) {
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                       (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!enter) {
        QTreeWidget::keyPressEvent(event);
        return;
    }
    const QList<QTreeWidgetItem*> selected = selectedItems();
    QTreeWidgetItem* highlighted = selected.isEmpty() ? currentItem() : selected.front();
    std::optional<std::size_t> line;
    if (highlighted)
        line = static_cast<std::size_t>(highlighted->data(0, kLineRole).toULongLong());
    if (const std::optional<std::size_t> opens = lineEnterOpens(listing_, line)) {
        event->accept();
        const Text folder = listing_.lines[*opens].folder; // setPath replaces the lines
        if (setPath(folder))
            emit opened();
        return;
    }
    event->ignore();
}

} // namespace oddsconv::qt
