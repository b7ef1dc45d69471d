/*
 * Asks Windows for the drive roots as one block of text, cuts it at the zeros, and shortens a root
 * for display.
 */
#include "win32/drive_list.hpp"

#include "win32/win32_text.hpp"

namespace oddsconv::win32 {

std::vector<Text> logicalDrives() {
    std::vector<Text> drives;
    std::wstring buffer(128, L'\0');
    for (;;) {
        const DWORD length =
            GetLogicalDriveStringsW(static_cast<DWORD>(buffer.size()), buffer.data());
        if (length == 0)
            return drives;
        if (length < buffer.size()) {
            buffer.resize(length);
            break;
        }
        // The buffer was too small and the length is the size needed, so the loop asks again.
        buffer.resize(length + 1);
    }
    // The roots one after another, each ended by a zero.
    for (std::size_t start = 0; start < buffer.size();) {
        const std::size_t end = buffer.find(L'\0', start);
        const std::size_t stop = end == std::wstring::npos ? buffer.size() : end;
        if (stop > start)
            drives.push_back(textOf(std::wstring_view(buffer).substr(start, stop - start)));
        start = stop + 1;
    }
    return drives;
}

Text driveLine(TextView drive) {
    // The size is tested first, so a shorter text is never indexed past its end.
    const bool letterRoot =
        (drive.size() == 2 || (drive.size() == 3 && drive[2] == U'\\')) && drive[1] == U':' &&
        ((drive[0] >= U'A' && drive[0] <= U'Z') || (drive[0] >= U'a' && drive[0] <= U'z'));
    if (!letterRoot)
        return Text(drive);
    const char32_t letter =
        drive[0] >= U'A' && drive[0] <= U'Z' ? drive[0] - U'A' + U'a' : drive[0];
    return Text{letter, U':'};
}

} // namespace oddsconv::win32
