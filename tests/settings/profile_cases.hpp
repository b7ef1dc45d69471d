// The table of profile files and operations: a file, a key written into it
// or not, the value then read and the bytes after the write. The program's
// profile functions are held to it on both systems (profile_file_test.cpp),
// and on Windows the system's own GetPrivateProfileStringW and
// WritePrivateProfileStringW are held to it where they should agree
// (profile_windows_test.cpp).
#pragma once

#include "settings/profile_encoding.hpp"
#include "text/code_page.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oddsconv::testing {

inline std::string sjis(TextView text) {
    return encodeCp932(text);
}

// The UTF-16 bytes of text, with the byte order mark, in either byte order.
inline std::string utf16File(TextView text, ProfileEncoding encoding = ProfileEncoding::Utf16Le) {
    const bool big = encoding == ProfileEncoding::Utf16Be;
    std::string bytes = big ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : toUtf16(text)) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += big ? high : low;
        bytes += big ? low : high;
    }
    return bytes;
}

// The text of a file's bytes: UTF-16 after a byte order mark, else CP932.
inline Text textOfFile(std::string_view bytes) {
    const bool little = bytes.starts_with("\xFF\xFE");
    if (!little && !bytes.starts_with("\xFE\xFF"))
        return decodeCp932(bytes);
    std::u16string units;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        units += static_cast<char16_t>(little ? b << 8 | a : a << 8 | b);
    }
    return fromUtf16(units);
}

// A file as a person might write it: letter case, blanks and tabs, quotes,
// comments, CR-only and LF-only lines, a repeated key and section, a line
// without "=", a key before any section and a last line without line end.
inline const std::string kHandFile = "; written by hand\r\n"
                                     "top=before any section\r\n"
                                     "[Folder]\r\n"
                                     "  SPATPATH \t=\t C:\\SPAT4 \r\n"
                                     "spatconv=\"  D:\\Velkora  \"\r"
                                     "DnetPath='E:\\D-net'\n"
                                     "; DnetConv=commented out\r\n"
                                     "DnetConv = first ; not a comment\r\n"
                                     "dnetconv=second\r\n"
                                     "no equals sign here\r\n"
                                     "Mixed=\"unbalanced'\r\n"
                                     "Eq=a=b\r\n"
                                     "Empty=\r\n"
                                     "QuotedEmpty=\"\"\r\n"
                                     "\r\n"
                                     "   [ OPTION ]  trailing\r\n"
                                     "Process= 2 \r\n"
                                     "[FOLDER]\r\n"
                                     "Extra=second section of the name\r\n"
                                     "SpatPath=second section of the name\r\n" +
                                     sjis(U"[開催情報]\r\n61=大井\r\nヂ=trail a\r\n") +
                                     "LastLine=no line end";

// The hand-written file with one piece replaced.
inline std::string handFileWith(std::string_view from, std::string_view to) {
    std::string s = kHandFile;
    const std::size_t at = s.find(from);
    return at == std::string::npos ? "(not in the file: " + std::string(from) + ")"
                                   : s.replace(at, from.size(), to);
}

// How Windows' own profile functions do with a case.
enum class OnWindows {
    Same,      // the same value, and after a write the same bytes
    SameValue, // the same value; Windows writes the whole file out anew in its own layout
    Differs,   // decided otherwise; the case says why
};

// Which encodings of the file a case holds for.
enum class Encodings {
    All,     // as given, and the same file and bytes after in UTF-16 LE and BE
    AsGiven, // only as given
};

struct ProfileCase {
    const char* what;
    std::optional<std::string> file; // the bytes before; nullopt: no file
    Text section;
    Text key;
    std::optional<Text> written; // the value written first; nullopt: read only
    Text expected;               // the value then read
    std::string after{};         // the bytes after the write
    Encodings encodings = Encodings::All;
    OnWindows windows = OnWindows::Same;
    const char* why = ""; // why Windows differs
};

inline std::vector<ProfileCase> profileCases() {
    const Text a253(253, U'a');
    const Text escapedLead(1, static_cast<char32_t>(0xDC81));
    const Text yoshi = U"C:\\Users\\𠮷田\\SPAT4 😀";
    constexpr const char* kCutInBytes =
        "the W functions cut CP932 files in characters; the program cuts them in bytes, as the "
        "A functions do";
    constexpr const char* kWindowsAsks =
        "Windows writes \"?\" for what CP932 cannot hold; the program turns the file into UTF-16";
    // The hand-written file with the SPAT4 source replaced by text that CP932
    // cannot hold, as characters.
    Text handWithYoshi =
        textOfFile(handFileWith("  SPATPATH \t=\t C:\\SPAT4 \r\n", "SpatPath=@\r\n"));
    handWithYoshi.replace(handWithYoshi.find(U'@'), 1, yoshi);
    // Bytes 80 and FD, no CP932 characters, as the escapes they decode to.
    const Text rawLine =
        U"raw=a" + Text{static_cast<char32_t>(0xDC80), static_cast<char32_t>(0xDCFD)};
    std::vector<ProfileCase> cases = {
        // Reading the hand-written file.
        {"blanks and tabs around key and value",
         kHandFile,
         U"FOLDER",
         U"SpatPath",
         {},
         U"C:\\SPAT4"},
        {"letter case of section and key", kHandFile, U"folder", U"spatpath", {}, U"C:\\SPAT4"},
        {"blanks around the names asked for",
         kHandFile,
         U" FOLDER\t",
         U"\tSpatPath ",
         {},
         U"C:\\SPAT4"},
        {"double quotes around the value",
         kHandFile,
         U"FOLDER",
         U"SpatConv",
         {},
         U"  D:\\Velkora  "},
        {"single quotes, after a CR-only line end",
         kHandFile,
         U"FOLDER",
         U"DnetPath",
         {},
         U"E:\\D-net"},
        {"first of a repeated key, no comment after a value",
         kHandFile,
         U"FOLDER",
         U"DnetConv",
         {},
         U"first ; not a comment"},
        {"unbalanced quotes kept", kHandFile, U"FOLDER", U"Mixed", {}, U"\"unbalanced'"},
        {"\"=\" in a value", kHandFile, U"FOLDER", U"Eq", {}, U"a=b"},
        {"empty value", kHandFile, U"FOLDER", U"Empty", {}, U""},
        {"empty quoted value", kHandFile, U"FOLDER", U"QuotedEmpty", {}, U""},
        {"a line without \"=\"", kHandFile, U"FOLDER", U"no equals sign here", {}, U""},
        {"a comment line",
         kHandFile,
         U"FOLDER",
         U"; DnetConv",
         {},
         U"",
         {},
         Encodings::All,
         OnWindows::Differs,
         "Windows has no comments: it finds the line when asked for a key \"; DnetConv\", "
         "which the program never asks for"},
        {"a key before any section", kHandFile, U"FOLDER", U"top", {}, U""},
        {"only the first section of a name is searched", kHandFile, U"FOLDER", U"Extra", {}, U""},
        {"section line with blanks and text after \"]\"",
         kHandFile,
         U"OPTION",
         U"Process",
         {},
         U"2"},
        {"double-byte section and value", kHandFile, U"開催情報", U"61", {}, U"大井"},
        {"double-byte key with an ASCII trail byte", kHandFile, U"開催情報", U"ヂ", {}, U"trail a"},
        // ア and ヂ differ only by a trail byte 'A' / 'a', which is no letter.
        {"a trail byte is no letter", kHandFile, U"開催情報", U"ア", {}, U""},
        {"last line without line end", kHandFile, U"開催情報", U"LastLine", {}, U"no line end"},
        {"missing section", kHandFile, U"Missing", U"SpatPath", {}, U""},
        {"missing key", kHandFile, U"FOLDER", U"Missing", {}, U""},
        {"missing file", std::nullopt, U"FOLDER", U"SpatPath", {}, U""},
        {"a key CP932 cannot hold is in no line of a CP932 file",
         std::string("[S]\r\n?=x\r\n"),
         U"S",
         U"𠮷",
         {},
         U""},

        // Writing into the hand-written file changes only the line of the key.
        {"key replaced in place, spelled as given", kHandFile, U"folder", U"SpatPath", U"X:\\new",
         U"X:\\new", handFileWith("  SPATPATH \t=\t C:\\SPAT4 \r\n", "SpatPath=X:\\new\r\n"),
         Encodings::All, OnWindows::SameValue},
        {"CR-only line end kept", kHandFile, U"FOLDER", U"SPATCONV", U"Y", U"Y",
         handFileWith("spatconv=\"  D:\\Velkora  \"\r", "SPATCONV=Y\r"), Encodings::All,
         OnWindows::SameValue},
        {"LF-only line end kept", kHandFile, U"FOLDER", U"DnetPath", U"Z", U"Z",
         handFileWith("DnetPath='E:\\D-net'\n", "DnetPath=Z\n"), Encodings::All,
         OnWindows::SameValue},
        {"first of duplicate keys replaced", kHandFile, U"FOLDER", U"DnetConv", U"new", U"new",
         handFileWith("DnetConv = first ; not a comment\r\n", "DnetConv=new\r\n"), Encodings::All,
         OnWindows::SameValue},
        {"new key after the last key of the first section of the name", kHandFile, U"FOLDER",
         U"Extra", U"v", U"v",
         handFileWith("QuotedEmpty=\"\"\r\n", "QuotedEmpty=\"\"\r\nExtra=v\r\n"), Encodings::All,
         OnWindows::SameValue},
        {"new key in a middle section", kHandFile, U"option", U"Debug", U"1", U"1",
         handFileWith("Process= 2 \r\n", "Process= 2 \r\nDebug=1\r\n"), Encodings::All,
         OnWindows::SameValue},
        {"new key after a last line without line end", kHandFile, U"開催情報", U"62", U"川崎",
         U"川崎",
         handFileWith("LastLine=no line end", "LastLine=no line end\r\n" + sjis(U"62=川崎\r\n")),
         Encodings::All, OnWindows::SameValue},
        {"last line replaced, still without line end", kHandFile, U"開催情報", U"lastline", U"x",
         U"x", handFileWith("LastLine=no line end", "lastline=x"), Encodings::All,
         OnWindows::SameValue},
        {"new section at the end", kHandFile, U"NEW", U"k", U"v", U"v",
         kHandFile + "\r\n[NEW]\r\nk=v\r\n", Encodings::All, OnWindows::SameValue},
        {"value with blanks at its ends is quoted", kHandFile, U"FOLDER", U"SpatPath", U" padded ",
         U" padded ", handFileWith("  SPATPATH \t=\t C:\\SPAT4 \r\n", "SpatPath=\" padded \"\r\n"),
         Encodings::All, OnWindows::Differs,
         "Windows writes the blanks without quotes, so they are lost when the value is read"},
        {"section line as last line", std::string("[A]"), U"A", U"k", U"v", U"v", "[A]\r\nk=v\r\n"},
        {"new key before blank lines and comments ending the section",
         std::string("[A]\r\na=1\r\n\r\n; about B\r\n[B]\r\nb=2\r\n"), U"A", U"k", U"v", U"v",
         "[A]\r\na=1\r\nk=v\r\n\r\n; about B\r\n[B]\r\nb=2\r\n", Encodings::All,
         OnWindows::SameValue},
        {"new key right after a section line without keys", std::string("[A]\n\n[B]\n"), U"A", U"k",
         U"v", U"v", "[A]\nk=v\r\n\n[B]\n", Encodings::All, OnWindows::SameValue},
        {"empty file", std::string(), U"S", U"k", U"", U"", "[S]\r\nk=\r\n"},
        {"missing file is created", std::nullopt, U"開催情報", U"26", U"名古屋", U"名古屋",
         sjis(U"[開催情報]\r\n26=名古屋\r\n")},
        {"same value again leaves the file alone", std::string("[S]\nk=v\n"), U"S", U"k", U"v",
         U"v", "[S]\nk=v\n", Encodings::All, OnWindows::SameValue},

        // The cut of a value read: 254 bytes of a CP932 file, 254 code units
        // of a UTF-16 one, never half a character.
        {"300 bytes", std::string(), U"S", U"k", Text(300, U'a'), Text(254, U'a'),
         "[S]\r\nk=" + std::string(300, 'a') + "\r\n"},
        {"exactly 254 bytes", std::string(), U"S", U"k", Text(254, U'x'), Text(254, U'x'),
         "[S]\r\nk=" + std::string(254, 'x') + "\r\n"},
        {"double-byte character as bytes 253-254", std::string(), U"S", U"k",
         Text(252, U'a') + U"あ", Text(252, U'a') + U"あ",
         "[S]\r\nk=" + std::string(252, 'a') + sjis(U"あ") + "\r\n"},
        {"double-byte character as bytes 254-255", std::string(), U"S", U"k", a253 + U"あzz", a253,
         "[S]\r\nk=" + std::string(253, 'a') + sjis(U"あzz") + "\r\n", Encodings::AsGiven,
         OnWindows::Differs, kCutInBytes},
        {"half-width katakana as byte 254", std::string(), U"S", U"k", a253 + U"ｱb", a253 + U"ｱ",
         "[S]\r\nk=" + std::string(253, 'a') + sjis(U"ｱb") + "\r\n"},
        {"lone lead byte as byte 254 stays", std::string(), U"S", U"k", a253 + escapedLead + U" b",
         a253 + escapedLead, "[S]\r\nk=" + std::string(253, 'a') + "\x81 b\r\n", Encodings::AsGiven,
         OnWindows::Differs, "Windows reads a byte that is no character as U+30FB"},
        {"UTF-16: kanji as unit 254", utf16File(U""), U"S", U"k", a253 + U"名古屋", a253 + U"名",
         utf16File(U"[S]\r\nk=" + a253 + U"名古屋\r\n"), Encodings::AsGiven, OnWindows::Same},
        {"UTF-16: surrogate pair as units 254-255", utf16File(U""), U"S", U"k", a253 + U"𠮷zz",
         a253, utf16File(U"[S]\r\nk=" + a253 + U"𠮷zz\r\n"), Encodings::AsGiven, OnWindows::Differs,
         "Windows ends the value in the first half of the pair"},

        // Encodings.
        {"a value CP932 cannot hold turns the file into UTF-16, every other line kept", kHandFile,
         U"FOLDER", U"SpatPath", yoshi, yoshi, utf16File(handWithYoshi), Encodings::AsGiven,
         OnWindows::Differs, kWindowsAsks},
        {"a UTF-16 file holds 𠮷 as it is", utf16File(textOfFile(kHandFile)), U"FOLDER",
         U"SpatPath", yoshi, yoshi, utf16File(handWithYoshi), Encodings::AsGiven,
         OnWindows::SameValue},
        {"a UTF-16 big-endian file stays so", utf16File(U"[S]\r\n", ProfileEncoding::Utf16Be), U"S",
         U"k", yoshi, yoshi, utf16File(U"[S]\r\nk=" + yoshi + U"\r\n", ProfileEncoding::Utf16Be),
         Encodings::AsGiven},
        {"a missing file that must hold 𠮷 is created in UTF-16", std::nullopt, U"S", U"k", U"𠮷",
         U"𠮷", std::string("\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0\x42\xD8\xB7\xDF\r\0\n\0", 24),
         Encodings::AsGiven, OnWindows::Differs, kWindowsAsks},
        {"bytes that are no character survive the change to UTF-16",
         std::string("[S]\r\nraw=a\x80\xFD\r\n"), U"S", U"k", U"é", U"é",
         utf16File(U"[S]\r\n" + rawLine + U"\r\nk=é\r\n"), Encodings::AsGiven, OnWindows::Differs,
         "Windows writes its best fit \"e\" for \"é\""},
        {"\"¥\" is written as \"\\\" into a CP932 file", std::string("[S]\r\n"), U"S", U"k",
         U"C:¥SPAT4", U"C:\\SPAT4", "[S]\r\nk=C:\\SPAT4\r\n", Encodings::AsGiven},
        {"a file of only a byte order mark is UTF-16; \"¥\" stays", std::string("\xFF\xFE"), U"S",
         U"k", U"C:¥SPAT4", U"C:¥SPAT4", utf16File(U"[S]\r\nk=C:¥SPAT4\r\n"), Encodings::AsGiven},
        {"a UTF-8 byte order mark is skipped and kept",
         std::string("\xEF\xBB\xBF[FOLDER]\r\nSpatPath=C:\\SPAT4\r\n"), U"FOLDER", U"SpatConv",
         U"D:\\odds", U"D:\\odds",
         "\xEF\xBB\xBF[FOLDER]\r\nSpatPath=C:\\SPAT4\r\nSpatConv=D:\\odds\r\n", Encodings::AsGiven},
        {"a UTF-16 file of odd length reads as if a zero byte followed",
         utf16File(U"[S]\r\nk=v\r\n") + "A", U"S", U"j", U"w", U"w",
         utf16File(U"[S]\r\nk=v\r\nj=w\r\nA"), Encodings::AsGiven, OnWindows::SameValue},
    };
    return cases;
}

// A case's file as given, or as the same characters in UTF-16.
enum class Form { AsGiven, Utf16Le, Utf16Be };

inline std::string inForm(std::string_view bytes, Form form) {
    if (form == Form::AsGiven)
        return std::string(bytes);
    return utf16File(textOfFile(bytes),
                     form == Form::Utf16Le ? ProfileEncoding::Utf16Le : ProfileEncoding::Utf16Be);
}

inline std::vector<Form> formsOf(const ProfileCase& c) {
    if (c.encodings == Encodings::AsGiven || !c.file)
        return {Form::AsGiven};
    return {Form::AsGiven, Form::Utf16Le, Form::Utf16Be};
}

inline const char* formName(Form form) {
    return form == Form::AsGiven ? "as given" : form == Form::Utf16Le ? "UTF-16 LE" : "UTF-16 BE";
}

} // namespace oddsconv::testing
