/*
 * Runs a TerminalInterface over temporary files in place of the standard streams and checks what
 * it prints, on which stream, and what it returns. Each test writes the user's whole input
 * beforehand, tells the console whether it counts as a terminal, makes its calls, and then reads
 * the output files back from their start. The end of the input file plays a user who closes the
 * terminal.
 */
#include "app/terminal_interface.hpp"

#include <gtest/gtest.h>

#include <cstdio>

namespace oddsconv {
namespace {

// Standard streams of the interface as temporary files.
struct Streams {
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    // Without the rewind the interface would start reading behind the input and meet the end of
    // the file at once.
    explicit Streams(const std::string& input) {
        std::fputs(input.c_str(), in);
        std::rewind(in);
    }
    // The console gets the same FILE pointers that the destructor closes, so it must not be used
    // after its Streams.
    StreamConsole console(bool interactive) const { return {in, out, err, interactive}; }
    ~Streams() {
        std::fclose(in);
        std::fclose(out);
        std::fclose(err);
    }
    static std::string contents(std::FILE* f) {
        std::rewind(f);
        std::string s;
        // An int holds every byte value as well as EOF; in a char, the byte 0xFF could pass for
        // the end.
        for (int c; (c = std::fgetc(f)) != EOF;)
            s += static_cast<char>(c);
        return s;
    }
};

TEST(TerminalInterface, MessagesGoToTheirStreamWithLineBreaks) {
    Streams s("");
    StreamConsole console = s.console(false);
    TerminalInterface ui(false, std::nullopt, console);
    ui.showMessage(U"変換しました。", MessageIcon::Information);
    ui.showMessage(U"a\r\nb", MessageIcon::Error);
    ui.showMessage(U"w", MessageIcon::Warning);
    EXPECT_EQ(Streams::contents(s.out), "変換しました。\n");
    EXPECT_EQ(Streams::contents(s.err), "a\nb\nw\n");
}

TEST(TerminalInterface, QuestionsOnATerminal) {
    struct Case {
        std::string input;
        bool answer;
    };
    // An empty line takes the default, yes; "x" is no answer, so the next line, "N", decides; the
    // end of the input means no.
    const Case cases[] = {
        {"\n", true}, {"y\n", true}, {"n\n", false}, {"x\nN\n", false}, {"", false}};
    for (const Case& c : cases) {
        Streams s(c.input);
        StreamConsole console = s.console(true);
        TerminalInterface ui(false, std::nullopt, console);
        EXPECT_EQ(ui.askYesNo(U"よろしいですか？", MessageIcon::Warning), c.answer) << c.input;
        EXPECT_NE(Streams::contents(s.err).find("よろしいですか？ [Y/n]"), std::string::npos);
    }
}

TEST(TerminalInterface, QuestionsWithoutATerminalAreAnsweredNoAndSaySoInJapanese) {
    for (const bool yes : {false, true}) {
        Streams s("y\n"); // never read
        StreamConsole console = s.console(false);
        TerminalInterface ui(yes, std::nullopt, console);
        EXPECT_EQ(ui.askYesNo(U"よろしいですか？", MessageIcon::Warning), yes);
        EXPECT_EQ(
            Streams::contents(s.err),
            yes ? "よろしいですか？ [Y/n] y (--yes)\n"
                : "よろしいですか？ [Y/n] n (端末がありません。--yes で「はい」と答えます)\n");
    }
}

TEST(TerminalInterface, ChoiceOnATerminalIsAskedAgainUntilValid) {
    // Three lines are refused: four numbers, an empty line, and 9 in a list of four. "3, 1" then
    // gives the zero-based marks 0 and 2, in ascending order.
    Streams s("1,2,3,4\n\n9\n3, 1\n");
    StreamConsole console = s.console(true);
    TerminalInterface ui(false, std::nullopt, console);
    const auto marks =
        ui.chooseMeetings({U"[ 26 ]  名古", U"[ 61 ]  大井", U"[ 62 ]  川崎", U"[ 66 ]  笠松"});
    ASSERT_TRUE(marks);
    EXPECT_EQ(*marks, (std::vector<int>{0, 2}));
    const std::string err = Streams::contents(s.err);
    int refusals = 0;
    for (std::size_t at = 0;
         (at = err.find("変換する開催を３場まで選択してください。", at)) != std::string::npos; ++at)
        ++refusals;
    EXPECT_EQ(refusals, 3);
    EXPECT_NE(Streams::contents(s.out).find("[ 26 ]  名古"), std::string::npos);

    Streams closed("");
    StreamConsole closedConsole = closed.console(true);
    TerminalInterface ui2(false, std::nullopt, closedConsole);
    EXPECT_FALSE(ui2.chooseMeetings({U"a", U"b", U"c", U"d"}));
}

TEST(TerminalInterface, SelectMarksLinesOnce) {
    Streams s("");
    StreamConsole console = s.console(false);
    // Selected lines count from one: 4, 2, 4 loses its duplicate, is sorted to 2, 4 and becomes 1,
    // 3.
    TerminalInterface ui(false, std::vector<int>{4, 2, 4}, console);
    EXPECT_EQ(ui.chooseMeetings({U"a", U"b", U"c", U"d"}), (std::vector<int>{1, 3}));
}

} // namespace
} // namespace oddsconv
