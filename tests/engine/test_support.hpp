// Shared test helpers for the engine: a temporary folder, a scripted user
// interface, and writers of source files at 1-based byte positions.
#pragma once

#include "engine/convert_to_destination.hpp"
#include "engine/file_service.hpp"
#include "engine/file_system.hpp"
#include "engine/user_interface.hpp"
#include "support/files.hpp"
#include "text/code_page.hpp"

#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace oddsconv::test {

// Makes `path` a file that exists but cannot be read, for as long as the
// object lives; made() is false where that fails. On Linux the file is a link
// to /proc/self/mem, whose first bytes no reader gets, even root; on Windows
// a file that this object holds open without sharing it.
class UnreadableFile {
public:
    explicit UnreadableFile(const std::filesystem::path& path) {
#ifdef _WIN32
        handle_ = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        if (handle_ != INVALID_HANDLE_VALUE)
            ::WriteFile(handle_, "22", 2, &written, nullptr);
#else
        std::error_code ec;
        std::filesystem::create_symlink("/proc/self/mem", path, ec);
        if (ec)
            return;
#endif
        std::error_code ec2;
        made_ = std::filesystem::is_regular_file(path, ec2) &&
                !systemFileSystem().readWholeFile(path).has_value();
    }
    ~UnreadableFile() {
#ifdef _WIN32
        if (handle_ != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle_);
#endif
    }
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;
    bool made() const {
        return made_;
    }

private:
    bool made_ = false;
#ifdef _WIN32
    HANDLE handle_ = INVALID_HANDLE_VALUE;
#endif
};

// A file image of blanks into which fields are put at 1-based positions.
class ByteImage {
public:
    explicit ByteImage(std::size_t length, char fill = ' ') : bytes_(length, fill) {}
    ByteImage& put(std::size_t position, const std::string& bytes) {
        bytes_.replace(position - 1, bytes.size(), bytes);
        return *this;
    }
    ByteImage& put(std::size_t position, TextView text) { return put(position, encodeCp932(text)); }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// A guideline file: SPAT4 (1038 bytes) or D-net (1041 bytes).
struct Guideline {
    bool dnet = false;
    std::string identifier = "22";
    std::string date = "20261220"; // SPAT4 files hold the last six characters
    std::string venue = "26";
    std::string round = "03";
    std::string day = "05";
    std::string kind = "1";
    std::string races = std::string(48, ' '); // twelve 4-byte race fields

    std::string bytes() const {
        ByteImage image(dnet ? 1041 : 1038);
        image.put(1, identifier);
        image.put(39, dnet ? date : date.substr(2));
        const std::size_t shift = dnet ? 3 : 0;
        image.put(154 + shift, venue).put(157 + shift, round).put(159 + shift, day);
        image.put(161 + shift, kind).put(163 + shift, races);
        return image.bytes();
    }
};

// Waits of a run that take no time (and never see a stop): retries of short
// files and of held files come at once; no warning about another day.
inline RunControl instantControl() {
    RunControl control;
    control.retry.pause = std::chrono::milliseconds(0);
    control.retry.sleep = [](std::chrono::milliseconds) {};
    control.wait = [](std::chrono::milliseconds) { return false; };
    control.today = [] { return Text(); }; // no date to hold the guideline files against
    return control;
}

// What the engine said, and the answers it gets.
class ScriptedInterface : public UserInterface {
public:
    struct Message {
        Text text;
        MessageIcon icon;
    };

    std::vector<Message> messages;
    std::vector<Message> questions;
    std::vector<std::vector<Text>> choices;
    std::deque<bool> answers;                     // Yes/No answers; Yes when empty
    std::optional<std::vector<int>> choiceAnswer; // nothing: closed

    void showMessage(TextView text, MessageIcon icon) override {
        messages.push_back({Text(text), icon});
    }
    bool askYesNo(TextView question, MessageIcon icon) override {
        questions.push_back({Text(question), icon});
        if (answers.empty())
            return true;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<std::vector<int>> chooseMeetings(const std::vector<Text>& lines) override {
        choices.push_back(lines);
        return choiceAnswer;
    }

    Text lastMessage() const { return messages.empty() ? Text() : messages.back().text; }
};

} // namespace oddsconv::test
