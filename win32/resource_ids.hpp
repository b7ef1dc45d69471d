// The numbers of the program's resources (oddsconv.rc).
#pragma once

#define ODDSCONV_PROGRAM_ICON 1

#ifdef __cplusplus
namespace oddsconv::win32 {
inline constexpr unsigned short kProgramIcon = ODDSCONV_PROGRAM_ICON;
} // namespace oddsconv::win32
#endif
