// Message boxes with no display: each box is recorded (owner, text,
// caption, type) and answered from the test's script; a box with one button
// has one answer and takes none from the script. With none scripted a box
// takes the answer Escape gives. An answer that is not one of the box's
// buttons ends the process: the test is wrong (side.h; message_boxes.cpp
// checks the request first).
// Refuses nothing else.
#include <cstdio>
#include <cstdlib>

#include "compat/null/objects.h"

using namespace compat;

namespace compat {

int ShowMessageBox(const BoxRequest& request) {
    const Buttons& set = *request.set;
    int answer = set.buttons[set.escape].id;
    if (set.count > 1 && !null::Null().answers.empty()) {
        answer = null::Null().answers.front();
        null::Null().answers.pop_front();
        bool offered = false;
        for (int i = 0; i < set.count; ++i) {
            offered = offered || set.buttons[i].id == answer;
        }
        if (!offered) {
            std::fprintf(stderr, "compat: MessageBoxA: the answer %d is no button of the box\n",
                         answer);
            std::abort();
        }
    }
    null::Null().boxes.push_back(
        compat::null::Box{request.owner != nullptr ? request.owner->handle : nullptr, request.text,
                          request.caption, request.type, request.defaultButton, answer});
    return answer;
}

} // namespace compat

namespace compat::null {

void AnswerNextBox(int answer) {
    Null().answers.push_back(answer);
}

const std::vector<Box>& Boxes() {
    return Null().boxes;
}

} // namespace compat::null
