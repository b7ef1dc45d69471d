// A window as data: its caption, client size, frame and place, and its
// controls by role, each with its kind, caption, twips rectangle (in its
// parent), accessible name and flags. Both front ends build their windows
// from these descriptions, so that a caption or a rectangle is written once.
#pragma once

#include "text/unicode.hpp"

#include <optional>
#include <span>
#include <string_view>

namespace oddsconv {

// Twips (1/1440 inch): left, top, width, height.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

// Every control of every window, by what it does.
enum class ControlRole {
    // The main window: the SPAT4 pane, the D-net pane and the notes pane.
    Spat4Pane,
    Spat4SourceFrame,
    Spat4SourceField,
    Spat4SourceBrowse,
    Spat4DestFrame,
    Spat4DestField,
    Spat4DestBrowse,
    Spat4Convert,
    DnetPane,
    DnetSourceFrame,
    DnetSourceField,
    DnetSourceBrowse,
    DnetDestFrame,
    DnetDestField,
    DnetDestBrowse,
    DnetConvert,
    NotesPane,
    Notes,
    // The folder dialog.
    DriveList,
    DirectoryList,
    FolderOk,
    FolderCancel,
    // The meeting selection dialog.
    MeetingPrompt,
    MeetingList,
    MeetingOk,
    // The version box.
    VersionFrame,
    ServicesLabel,
    ToolLabel,
    VersionLabel,
    VersionOk,
};

enum class ControlKind {
    Pane,          // a borderless container
    Frame,         // a frame with a caption around the controls it holds
    Field,         // a one-line text field
    Button,        // a push button
    NotesText,     // read-only, several lines, a vertical scroll bar, the fixed face
    Label,         // a text of one line
    DriveList,     // the drives, one of them shown
    DirectoryList, // the open folder with its ancestors and subfolders
    MarkList,      // lines that each click marks or unmarks
    Box,           // a sunken box that holds labels
};

struct ControlFlags {
    bool enterPresses = false;  // the default button: Enter presses it
    bool escapePresses = false; // Esc presses it
    bool centred = false;       // a label's text centred
    bool transparent = false;   // a label without a background of its own
    bool joinsGroup = false;    // the arrow keys reach it from the control before it

    friend constexpr ControlFlags operator|(ControlFlags a, ControlFlags b) {
        return {a.enterPresses || b.enterPresses, a.escapePresses || b.escapePresses,
                a.centred || b.centred, a.transparent || b.transparent,
                a.joinsGroup || b.joinsGroup};
    }
};

inline constexpr ControlFlags kEnterPresses{.enterPresses = true};
inline constexpr ControlFlags kEscapePresses{.escapePresses = true};
inline constexpr ControlFlags kCentred{.centred = true};
inline constexpr ControlFlags kTransparent{.transparent = true};
inline constexpr ControlFlags kJoinsGroup{.joinsGroup = true};

struct ControlForm {
    ControlRole role;
    ControlKind kind;
    std::optional<ControlRole> parent; // nothing: the window's client area
    TextView caption;
    TwipsRect rect; // in the parent
    TextView accessibleName = {};
    ControlFlags flags = {};
};

enum class WindowFrame {
    Resizable,   // sizeable, without a maximise button
    FixedDialog, // a dialog frame without minimise and maximise, not in the task bar
    FixedSingle, // a single fixed frame without minimise and maximise
};

enum class WindowPlace {
    SystemDefault,  // where the system places new windows
    ScreenCorner,   // the client area at `corner` from the screen's top left corner
    CentredOnOwner, // centred on the window that opened it
    CentredOnScreen,
};

struct WindowForm {
    std::string_view name; // the window's name for the toolkits (object or class name)
    TextView caption;
    int clientWidth;  // twips
    int clientHeight; // twips
    WindowFrame frame;
    WindowPlace place;
    TwipsRect corner; // ScreenCorner only: left and top
    std::span<const ControlForm> controls;

    // The control of the role; every role asked for is on the form.
    const ControlForm& control(ControlRole role) const;
    bool holds(ControlRole role) const;
};

// The faces of the windows, in 9 point: proportional for every control,
// fixed pitch for the notes (the Japanese system faces).
inline constexpr TextView kWindowFace = U"ＭＳ Ｐゴシック";
inline constexpr TextView kNotesFace = U"ＭＳ ゴシック";
inline constexpr int kFacePoints = 9;

inline constexpr int kTwipsPerInch = 1440;

// The access key of a caption: the character after "&", or nothing.
std::optional<char32_t> accessKeyOf(TextView caption);

} // namespace oddsconv
