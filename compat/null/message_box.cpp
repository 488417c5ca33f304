// Message boxes with no display: each box is recorded (owner, text,
// caption, type) and answered from the test's script, by an answer or by the
// keys the user types into it; a box with one button has one answer and
// takes no scripted answer (keys it takes). With nothing scripted a box takes
// the answer given where no one can answer (No for a question). An answer
// that is not one of the box's buttons, or keys that leave the box up, end
// the process: the test is wrong (side.h; message_boxes.cpp checks the
// request first).
// Refuses nothing else.
#include <cstdio>
#include <cstdlib>

#include "compat/null/objects.h"

using namespace compat;

namespace compat {

namespace {

[[noreturn]] void WrongScript(const char* why, int value) {
    std::fprintf(stderr, "compat: MessageBoxA: %s %d\n", why, value);
    std::abort();
}

int AnswerTyped(const BoxRequest& request, const std::vector<UINT>& keys) {
    BoxFocus box = FocusOnOpening(request);
    for (const UINT key : keys) {
        const bool shift = (key & compat::null::WithShift(0)) != 0;
        const int pressed = (key & compat::null::FrameClose) != 0
                                ? PressBoxKey(&box, VK_ESCAPE, false)
                                : PressBoxKey(&box, key & 0xFFFF, shift);
        if (pressed >= 0) {
            return request.set->buttons[pressed].id;
        }
    }
    WrongScript("the keys typed leave the box up, with the focus on button", box.focused);
}

} // namespace

int ShowMessageBox(const BoxRequest& request) {
    const Buttons& set = *request.set;
    int answer = set.buttons[set.unanswered].id;
    auto& scripts = null::Null().answers;
    if (!scripts.empty() && (scripts.front().typed || set.count > 1)) {
        const null::BoxScript script = scripts.front();
        scripts.pop_front();
        answer = script.typed ? AnswerTyped(request, script.keys) : script.answer;
        bool offered = false;
        for (int i = 0; i < set.count; ++i) {
            offered = offered || set.buttons[i].id == answer;
        }
        if (!offered) {
            WrongScript("the answer is no button of the box:", answer);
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
    Null().answers.push_back(BoxScript{false, answer, {}});
}

void TypeIntoNextBox(std::vector<UINT> keys) {
    Null().answers.push_back(BoxScript{true, 0, std::move(keys)});
}

const std::vector<Box>& Boxes() {
    return Null().boxes;
}

} // namespace compat::null
