// Message boxes answered from a script, for the tests of every front end:
// each box is recorded, and a question takes the next answer of the queue.
#pragma once

#include "frontend/message_boxes.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace oddsconv::test {

template <typename Owner> class ScriptedMessageBoxes final : public MessageBoxes<Owner> {
public:
    std::vector<MessageRequest> shown;
    std::deque<bool> answers;

    bool show(Owner, const MessageRequest& request) override {
        shown.push_back(request);
        if (request.buttons != MessageButtons::YesNo)
            return true;
        if (answers.empty()) {
            ADD_FAILURE() << "a question without a scripted answer: " << toUtf8(request.text);
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const MessageRequest& request : shown)
            out.push_back(toUtf8(request.text));
        return out;
    }
};

} // namespace oddsconv::test
