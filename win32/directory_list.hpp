// The directory list of the folder dialog: an owner-drawn list box with the
// open folder's ancestors above it and its subfolders below, each line
// indented by its depth behind a folder sign (open for the open folder and
// its ancestors). A double-click or Enter opens the highlighted folder; a
// single click, the arrow keys and the letters typed only highlight one.
// Enter on the open folder is left to the dialog (its OK).
#pragma once

#include "frontend/directory_lines.hpp"

#include <windows.h>

namespace oddsconv::win32 {

class DirectoryList {
public:
    DirectoryList() = default;
    DirectoryList(const DirectoryList&) = delete;
    DirectoryList& operator=(const DirectoryList&) = delete;

    // Takes the list box; its Enter key then tells the parent as a
    // double-click does (LBN_DBLCLK) when it opens a line.
    void attach(HWND list);
    HWND handle() const { return list_; }

    // Opens the folder; false, and nothing changed, when it cannot be listed.
    bool setPath(TextView folder);

    // The open folder.
    const Text& path() const { return listing_.path; }

    // The lines as shown, and the folder of a line.
    const std::vector<DirectoryLine>& lines() const { return listing_.lines; }
    Text folderOfLine(int line) const;

    // The height of a line at the DPI.
    static int lineHeight(UINT dpi);
    void setDpi(UINT dpi);

    // WM_DRAWITEM of the list.
    void draw(const DRAWITEMSTRUCT& item) const;

    // The line that Enter opens now, if any.
    std::optional<std::size_t> lineEnterOpens() const;

private:
    HWND list_ = nullptr;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    DirectoryListing listing_;
};

} // namespace oddsconv::win32
