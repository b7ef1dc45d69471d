// The directory list of the folder chooser: an owner-drawn list box with the
// open folder's ancestors above it and its subfolders below, each line
// indented by its depth behind a folder sign (open for the open folder and
// its ancestors). A double-click opens a folder; a single click only
// highlights it.
#pragma once

#include "frontend/directory_lines.hpp"

#include <windows.h>

namespace oddsconv::win32 {

class DirectoryList {
public:
    void attach(HWND list) { list_ = list; }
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

private:
    HWND list_ = nullptr;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    DirectoryListing listing_;
};

} // namespace oddsconv::win32
