// Message boxes as dialogs on the page: the caption, the icon, the text as
// given (line feeds break lines), and the buttons in Windows' order. Enter
// presses the focused button, Escape the box's cancelling one, Tab and
// Shift+Tab move between the buttons; a click answers too.
// Refuses nothing: the core checks the request (message_boxes.cpp).
#include <emscripten.h>

#include <string>

#include "compat/web/web.h"

namespace compat {

// The dialog takes every key while it is up, before the program's
// listeners see it, and gives the focus back afterwards.
// clang-format off
EM_ASYNC_JS(int, WebMessageBox,
            (const char* caption, const char* text, const char* icon, const char* labels,
             int defaultIndex, int escapeIndex),
            {
                const latin1 = (pointer) => {
                    let result = "";
                    for (let at = pointer; HEAPU8[at] != 0; ++at) {
                        result += String.fromCharCode(HEAPU8[at]);
                    }
                    return result;
                };
                const previousFocus = document.activeElement;
                const backdrop = document.createElement("div");
                backdrop.className = "orvexa-dialog-backdrop";
                const box = document.createElement("div");
                box.className = "orvexa-dialog";
                box.setAttribute("role", "alertdialog");
                box.setAttribute("aria-modal", "true");
                const title = document.createElement("div");
                title.className = "orvexa-dialog-caption";
                title.id = "orvexa-dialog-caption";
                title.textContent = latin1(caption);
                const body = document.createElement("div");
                body.className = "orvexa-dialog-body";
                const iconName = UTF8ToString(icon);
                if (iconName) {
                    const mark = document.createElement("div");
                    mark.className = "orvexa-dialog-icon orvexa-dialog-icon-" + iconName;
                    mark.setAttribute("aria-hidden", "true");
                    mark.textContent = {
                        error : "\u2716",
                        warning : "!",
                        information : "i",
                        question : "?"
                    }[iconName] || "";
                    body.appendChild(mark);
                }
                const message = document.createElement("div");
                message.className = "orvexa-dialog-text";
                message.id = "orvexa-dialog-text";
                message.textContent = latin1(text);
                body.appendChild(message);
                box.setAttribute("aria-labelledby", title.id);
                box.setAttribute("aria-describedby", message.id);
                const row = document.createElement("div");
                row.className = "orvexa-dialog-buttons";
                const buttons = UTF8ToString(labels).split("\n").map((label) => {
                    const button = document.createElement("button");
                    button.type = "button";
                    button.textContent = label;
                    row.appendChild(button);
                    return button;
                });
                box.append(title, body, row);
                backdrop.appendChild(box);
                // Inside the element shown full screen, or it would not be seen.
                (document.fullscreenElement || document.body).appendChild(backdrop);
                const answer = await new Promise((resolve) => {
                    const onKey = (event) => {
                        event.stopPropagation();
                        if (event.type != "keydown") {
                            return;
                        }
                        const at = buttons.indexOf(document.activeElement);
                        if (event.key == "Enter") {
                            event.preventDefault();
                            resolve(at >= 0 ? at : defaultIndex);
                        } else if (event.key == "Escape") {
                            event.preventDefault();
                            if (escapeIndex >= 0) {
                                resolve(escapeIndex);
                            }
                        } else if (event.key == "Tab") {
                            event.preventDefault();
                            const step = event.shiftKey ? buttons.length - 1 : 1;
                            buttons[((at < 0 ? defaultIndex : at) + step) % buttons.length].focus();
                        } else if (event.key != " ") {
                            event.preventDefault(); // Space presses the focused button
                        }
                    };
                    buttons.forEach((button, index) =>
                                    button.addEventListener("click", () => resolve(index)));
                    window.addEventListener("keydown", onKey, true);
                    window.addEventListener("keyup", onKey, true);
                    window.addEventListener("keypress", onKey, true);
                    backdrop.cleanup = () => {
                        window.removeEventListener("keydown", onKey, true);
                        window.removeEventListener("keyup", onKey, true);
                        window.removeEventListener("keypress", onKey, true);
                    };
                    buttons[defaultIndex].focus();
                });
                backdrop.cleanup();
                backdrop.remove();
                if (previousFocus && previousFocus.isConnected) {
                    previousFocus.focus({preventScroll : true});
                }
                return answer;
            });
// clang-format on

namespace {

const char* IconName(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR:
        return "error";
    case MB_ICONWARNING:
        return "warning";
    case MB_ICONINFORMATION:
        return "information";
    case MB_ICONQUESTION:
        return "question";
    default:
        return "";
    }
}

} // namespace

int ShowMessageBox(const BoxRequest& request) {
    const Buttons* set = request.set;
    std::string labels;
    for (int i = 0; i < set->count; ++i) {
        labels += (i > 0 ? "\n" : "") + std::string(set->buttons[i].text);
    }
    const int answer = WebMessageBox(request.caption, request.text, IconName(request.type),
                                     labels.c_str(), request.defaultButton, set->escape);
    return answer >= 0 && answer < set->count ? set->buttons[answer].id
                                              : set->buttons[set->escape].id;
}

} // namespace compat
