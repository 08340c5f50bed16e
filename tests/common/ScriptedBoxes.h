#pragma once
// A scripted message-box handler for tests: installed while it lives, it records every box
// (caption, text, flags) and answers from a queue; once the queue is used up it answers
// `whenEmpty`. No window is ever shown.
#include "ZemWin.h"

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

namespace zem::testing {

class ScriptedBoxes {
public:
    struct Box {
        std::string caption, text;
        int flags = 0;
    };

    ScriptedBoxes() {
        SetMessageBoxHandler([this](std::string_view caption, std::string_view text, int flags) {
            asked.push_back({std::string(caption), std::string(text), flags});
            if (answers.empty()) {
                return whenEmpty;
            }
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    explicit ScriptedBoxes(std::initializer_list<int> script) : ScriptedBoxes() { answers = script; }
    ~ScriptedBoxes() { SetMessageBoxHandler({}); }
    ScriptedBoxes(const ScriptedBoxes&) = delete;
    ScriptedBoxes& operator=(const ScriptedBoxes&) = delete;

    std::vector<Box> asked;   // every box shown, in order
    std::deque<int> answers;  // the buttons still to be pressed, in order
    int whenEmpty = IDCLOSED;
};

}  // namespace zem::testing
