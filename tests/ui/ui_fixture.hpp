// Shared by the window tests: a fresh current folder per test, message boxes
// answered from a script, and helpers to open the main window there.
#pragma once

#include "engine/test_support.hpp"
#include "settings/profile_paths.hpp"
#include "settings/settings.hpp"
#include "ui/fm_main.hpp"
#include "ui/message_boxes.hpp"
#include "ui/startup.hpp"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace oddsconv::test {

// Records every box; a question takes the next answer of the queue.
class ScriptedMessageBoxes final : public MessageBoxes {
public:
    std::vector<MessageRequest> shown;
    std::deque<bool> answers;

    bool show(QWidget*, const MessageRequest& request) override {
        shown.push_back(request);
        if (request.buttons != MessageButtons::YesNo)
            return true;
        if (answers.empty()) {
            ADD_FAILURE() << "a question without a scripted answer: " << request.text.toStdString();
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const MessageRequest& request : shown)
            out.push_back(request.text.toStdString());
        return out;
    }
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.path());
    }
    void TearDown() override {
        settle();
        std::filesystem::current_path(previous_);
    }

    const TempFolder& folder() const { return folder_; }
    ProfilePaths paths() const { return profilePathsIn(folder_.path()); }

    // Start-up in the test's current folder, as the program does it.
    std::unique_ptr<FmMain> start() {
        const StartupState state = prepareStartup(std::filesystem::current_path());
        return openMainWindow(state, boxes);
    }

    void writeSettings(const FolderTexts& folders, std::int16_t mode) {
        ASSERT_TRUE(saveSettings(paths().settingsPath, folders, modeOfNumber(mode)));
    }

    // A folder of the temporary folder, created.
    std::filesystem::path makeFolder(const std::string& name) const {
        const std::filesystem::path path = folder_ / name;
        std::filesystem::create_directories(path);
        return path;
    }

    static Text textOf(const std::filesystem::path& path) { return fromUtf8(path.native()); }

    // Lets queued work and deferred deletions run.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ScriptedMessageBoxes boxes;

private:
    TempFolder folder_;
    std::filesystem::path previous_;
};

} // namespace oddsconv::test
