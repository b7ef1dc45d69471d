// The names that screen readers give the controls which show no text of
// their own (or only "..."); both front ends set them.
#pragma once

#include "text/unicode.hpp"

namespace oddsconv {

// The folder fields and their "..." buttons, by frame.
inline constexpr TextView kSourceFieldName = U"変換元";
inline constexpr TextView kDestFieldName = U"変換先";
inline constexpr TextView kBrowseSourceName = U"変換元の参照";
inline constexpr TextView kBrowseDestName = U"変換先の参照";

// The folder chooser's lists.
inline constexpr TextView kDriveListName = U"ﾄﾞﾗｲﾌﾞ";
inline constexpr TextView kDirectoryListName = U"ﾌｫﾙﾀﾞ一覧";

// The notes text.
inline constexpr TextView kNotesName = U"説明";

} // namespace oddsconv
