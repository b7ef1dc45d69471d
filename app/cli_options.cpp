/*
 * Turns the command line into CliOptions, or into a one-line reason for refusing it.
 * parseCliOptions goes through the arguments once, left to right, fills in the options and stops
 * at the first error; rules that join several options are checked after the loop, since their
 * order on the line is free. Number values go through parseSelectList, even single ones, and
 * parseVenueList adds the limits for venue codes on top of it. A mode, source or destination that
 * was not given stays empty, for the caller to fill in from the settings.
 */
#include "app/cli_options.hpp"

#include "engine/meeting_choice.hpp"

#include <algorithm>
#include <charconv>

namespace oddsconv {

// The figures here are typed out by hand: the interval default of 10 and the settle range of 10 to
// 60000 repeat values of cli_options.hpp, so both places have to change together.
const TextView kCliUsage =
    U"使い方: oddsconv-cli [--mode spat4|dnet] [--source フォルダ] [--dest フォルダ] [--yes]\n"
    U"                     [--select 番号 | --venues 開催地コード]\n"
    U"                     [--refresh | --watch [--interval 秒]] [--settle ミリ秒]\n"
    U"                     [--quiet] [--log ファイル] [--version] [--help]\n"
    U"\n"
    U"SPAT4 または D-net のフォルダの .pat ファイルを、Velkora 用の .JRA ファイルに変換します。\n"
    U"カレントフォルダの Kaisai.inf と QB57.ini を使います (QB57.ini は書き換えません)。\n"
    U"変換先のファイルは、新しいファイルが全てそろってから 1 組として入れ替えます。\n"
    U"  --mode     spat4 または dnet (大文字小文字は区別しません。省略時: QB57.ini の Process)\n"
    U"  --source   変換元フォルダ (省略時: QB57.ini の SpatPath または DnetPath)\n"
    U"  --dest     変換先フォルダ (省略時: QB57.ini の SpatConv または DnetConv)\n"
    U"  --yes      確認に全て「はい」と答えます\n"
    U"  --select   開催が 4 つ以上のとき、変換する開催の一覧の番号 (3 つまで。例 2,4,5)\n"
    U"  --venues   変換する開催を開催地コードで指定します (3 つまで。例 26,57,61 で\n"
    U"             順に A、B、C)。開催が増えても選ぶ開催は変わりません\n"
    U"  --refresh  確認なしで 1 回更新します。変換元が落ち着くのを待ってから (--settle)\n"
    U"             全てを変換して入れ替え、作らなかった .jra を削除します。\n"
    U"             失敗したときは前のファイルが残ります\n"
    U"  --watch    開始時と、変換する開催のファイルか投票要項が変わって落ち着いたときに\n"
    U"             (変更の通知ですぐに) 更新を続けます (Ctrl+C で終了)。\n"
    U"             開催が 4 つ以上なら --venues か --select が必要です\n"
    U"  --interval --watch で全てを見直す間隔 (秒、既定 10)。変更の通知が使えない\n"
    U"             フォルダ (ネットワーク上など) は、この間隔で見ます\n"
    U"  --settle   変換元が落ち着いたとみなすまでの時間 (ミリ秒、10 から 60000、既定 450)\n"
    U"  --quiet    成功したときは何も表示しません\n"
    U"  --log      実行ごとに 1 行をファイルに追記します (Shift_JIS)\n"
    U"  --version  バージョンを表示します\n"
    U"  --help     この説明を表示します\n"
    U"終了コード: 0 変換完了、1 変換しなかった・中止した (変換元を読んでから分かった\n"
    U"            --select・--venues の誤りを含む)、2 引数の誤り\n";

namespace {

// ASCII letters in lower case, for option values that ignore letter case.
std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        // Changes A to Z whatever the locale, so the bytes of characters outside ASCII pass
        // untouched: SPAT4 becomes spat4.
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

Text optionName(std::string_view arg) {
    return fromUtf8(arg);
}

} // namespace

std::optional<std::vector<int>> parseSelectList(std::string_view list) {
    std::vector<int> numbers;
    while (true) {
        // Without a further comma this is npos, and substr then takes all that is left as the last
        // item.
        const std::size_t comma = list.find(',');
        std::string_view item = list.substr(0, comma);
        // from_chars skips no blanks itself, so "2, 4" needs this trimming; a tab is not trimmed
        // and makes the item fail.
        while (!item.empty() && item.front() == ' ')
            item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ')
            item.remove_suffix(1);
        int n = 0;
        const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), n);
        // The whole item has to be one number that fits an int: "4x" stops before the x, "2,,4"
        // has an empty item, and a number too large sets ec. A minus sign does pass, so limits on
        // the range are up to the caller.
        if (item.empty() || ec != std::errc() || end != item.data() + item.size())
            return std::nullopt;
        numbers.push_back(n);
        if (comma == std::string_view::npos)
            return numbers;
        // After "2," the list is empty here, and the next pass refuses it as an empty item.
        list.remove_prefix(comma + 1);
    }
}

std::optional<std::vector<int>> parseVenueList(std::string_view list) {
    std::optional<std::vector<int>> venues = parseSelectList(list);
    if (!venues || venues->empty() || venues->size() > kMostChosenMeetings)
        return std::nullopt;
    for (std::size_t i = 0; i < venues->size(); ++i) {
        const int code = (*venues)[i];
        // Searches just the codes before this one, so that a code does not match itself: in
        // 26,57,26 the third finds the first and the list is refused.
        if (code < 0 || code > 99 ||
            std::find(venues->begin(), venues->begin() + static_cast<std::ptrdiff_t>(i), code) !=
                venues->begin() + static_cast<std::ptrdiff_t>(i))
            return std::nullopt;
    }
    return venues;
}

std::expected<CliOptions, Text> parseCliOptions(const std::vector<std::string_view>& args) {
    CliOptions options;
    // These four record that an option was given. The interval and settle fields cannot tell,
    // because their defaults look the same as a typed value.
    bool refresh = false;
    bool watch = false;
    bool interval = false;
    bool settle = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::optional<std::string_view> inlineValue;
        // Splits at the first equals sign, so --source=a=b gives the value a=b. An argument that
        // does not start with two dashes is left whole.
        if (const std::size_t eq = arg.find('='); arg.starts_with("--") && eq != arg.npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        // Steps i past the argument it takes, so it may run just once per option. The next
        // argument is taken even when it begins with dashes, and an inline value may be empty, as
        // in --dest=.
        auto value = [&]() -> std::optional<std::string_view> {
            if (inlineValue)
                return inlineValue;
            if (i + 1 < args.size())
                return args[++i];
            return std::nullopt;
        };
        // Each name in this list needs its own branch below, because the last else takes whatever
        // remains as --select.
        const bool takesValue = arg == "--mode" || arg == "--source" || arg == "--dest" ||
                                arg == "--select" || arg == "--venues" || arg == "--interval" ||
                                arg == "--settle" || arg == "--log";
        if (!takesValue && inlineValue)
            return std::unexpected(U"オプション " + optionName(arg) + U" は値をとりません。");
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--yes") {
            options.yes = true;
        } else if (arg == "--quiet") {
            options.quiet = true;
        } else if (arg == "--refresh") {
            refresh = true;
        } else if (arg == "--watch") {
            watch = true;
        } else if (takesValue) {
            const std::optional<std::string_view> v = value();
            if (!v)
                return std::unexpected(U"オプション " + optionName(arg) + U" には値が必要です。");
            if (arg == "--mode") {
                const std::string mode = lowerAscii(*v);
                if (mode == "spat4")
                    options.mode = ConvertMode::Spat4;
                else if (mode == "dnet")
                    options.mode = ConvertMode::Dnet;
                else
                    return std::unexpected(Text(U"--mode には spat4 か dnet を指定します。"));
            } else if (arg == "--source") {
                options.source = std::string(*v);
            } else if (arg == "--dest") {
                options.dest = std::string(*v);
            } else if (arg == "--log") {
                if (v->empty())
                    return std::unexpected(Text(U"--log にはファイルを指定します。"));
                options.log = std::string(*v);
            } else if (arg == "--interval") {
                const auto seconds = parseSelectList(*v);
                // The size is checked before front() is used; a list such as 5,10 is refused here
                // although parseSelectList accepts it.
                if (!seconds || seconds->size() != 1 || seconds->front() < 1 ||
                    seconds->front() > kMostIntervalSeconds)
                    return std::unexpected(
                        Text(U"--interval には 1 から 86400 までの秒数を指定します。"));
                options.intervalSeconds = seconds->front();
                interval = true;
            } else if (arg == "--settle") {
                const auto ms = parseSelectList(*v);
                if (!ms || ms->size() != 1 || ms->front() < kLeastSettleMilliseconds ||
                    ms->front() > kMostSettleMilliseconds)
                    return std::unexpected(
                        Text(U"--settle には 10 から 60000 までのミリ秒数を指定します。"));
                options.settleMilliseconds = ms->front();
                settle = true;
            } else if (arg == "--venues") {
                options.venues = parseVenueList(*v);
                if (!options.venues)
                    return std::unexpected(
                        Text(U"--venues には 0 から 99 の開催地コードを 3 つまで、"
                             U"カンマで区切って指定します (例 26,57,61)。"));
            } else {
                options.select = parseSelectList(*v);
                if (!options.select)
                    return std::unexpected(
                        Text(U"--select には番号をカンマで区切って指定します (例 2,4,5)。"));
            }
        } else {
            return std::unexpected(U"不明な引数です: " + optionName(arg));
        }
    }
    if (refresh && watch)
        return std::unexpected(Text(U"--refresh と --watch は一緒に指定できません。"));
    if (interval && !watch)
        return std::unexpected(Text(U"--interval は --watch と一緒に指定します。"));
    if (settle && !watch && !refresh)
        return std::unexpected(Text(U"--settle は --refresh か --watch と一緒に指定します。"));
    if (options.select && options.venues)
        return std::unexpected(Text(U"--select と --venues は一緒に指定できません。"));
    // Both flags cannot be set at this point, so the order of the two tests does not matter.
    options.command = watch ? CliCommand::Watch : refresh ? CliCommand::Refresh : CliCommand::Run;
    return options;
}

} // namespace oddsconv
