#include "ui/directory_list.hpp"

#include "engine/file_service.hpp"
#include "ui/qt_text.hpp"

#include <QStyle>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace oddsconv {

namespace fs = std::filesystem;

namespace {

constexpr int kPathRole = Qt::UserRole;

Text textOf(const fs::path& path) {
    return fromUtf8(path.native());
}

// The absolute form of a folder as typed, "." and ".." resolved by name and
// without a trailing separator (links stay as written).
fs::path absoluteFolder(TextView folder) {
    std::error_code ec;
    fs::path path = fs::absolute(toPath(folder), ec);
    if (ec)
        path = toPath(folder);
    path = path.lexically_normal();
    if (!path.has_filename() && path.has_relative_path())
        path = path.parent_path();
    return path;
}

// The names of the subfolders (links to folders included), in listing order.
bool listSubfolders(const fs::path& folder, std::vector<Text>& names) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return false;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            return false;
        std::error_code kindError;
        if (it->is_directory(kindError))
            names.push_back(textOf(it->path().filename()));
    }
    if (ec)
        return false;
    std::sort(names.begin(), names.end(),
              [](const Text& a, const Text& b) { return listsBefore(a, b); });
    return true;
}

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
            setPath(folderOf(item));
            return;
        }
    }
}

bool DirectoryList::setPath(TextView folder) {
    const fs::path path = absoluteFolder(folder);
    std::vector<Text> subfolders;
    if (!listSubfolders(path, subfolders))
        return false;

    clear();
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    auto addLine = [&](QTreeWidgetItem* parent, const fs::path& folderPath, const Text& name,
                       const QIcon& icon) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
        item->setText(0, toQString(name));
        item->setIcon(0, icon);
        item->setData(0, kPathRole, toQString(textOf(folderPath)));
        return item;
    };

    // The ancestors from the root down, then the open folder itself.
    QTreeWidgetItem* line = nullptr;
    fs::path walked = path.root_path();
    line = addLine(nullptr, walked, textOf(walked), openIcon);
    for (const fs::path& part : path.relative_path()) {
        walked /= part;
        line = addLine(line, walked, textOf(part), openIcon);
    }
    QTreeWidgetItem* current = line;
    for (const Text& name : subfolders)
        addLine(current, path / toPath(name), name, closedIcon);

    expandAll();
    setCurrentItem(current);
    scrollToItem(current);
    path_ = textOf(path);
    emit pathChanged();
    return true;
}

} // namespace oddsconv
