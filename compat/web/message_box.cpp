// Message boxes as dialogs on the page: the caption, the icon, the text as
// given (line feeds break lines), and the buttons in Windows' order, the
// focused one drawn by the browser's focus. Its keys are the box's, read
// here one at a time (box_keys.cpp): Tab, Shift+Tab and the arrows move the
// focus, Enter and Space press the focused button, a button's letter that
// one; Escape only where it presses a button. A click presses the button
// clicked. A key held with Ctrl, Alt or Meta is left to the browser.
// Refuses nothing: the core checks the request (message_boxes.cpp), and a
// key the box does not know does nothing.
#include <emscripten.h>

#include <string>

#include "compat/web/web.h"

namespace compat {

namespace {

// What WebBoxNextInput gives: a key, with these flags, or a click.
constexpr int Shifted = 1;
constexpr int Modified = 2;    // Ctrl, Alt or Meta held
constexpr int Clicked = 0x100; // + the index of the button

} // namespace

// The dialog takes every key while it is up, before the program's
// listeners see it, and gives the focus back afterwards.
// clang-format off
EM_JS(void, WebBoxOpen,
      (const char* caption, const char* text, const char* icon, const char* labels, int focused),
      {
          const latin1 = (pointer) => {
              let result = "";
              for (let at = pointer; HEAPU8[at] != 0; ++at) {
                  result += String.fromCharCode(HEAPU8[at]);
              }
              return result;
          };
          const box = {inputs : [], waiting : null, previousFocus : document.activeElement};
          const backdrop = document.createElement("div");
          backdrop.className = "orvexa-dialog-backdrop";
          const dialog = document.createElement("div");
          dialog.className = "orvexa-dialog";
          dialog.setAttribute("role", "alertdialog");
          dialog.setAttribute("aria-modal", "true");
          const title = document.createElement("div");
          title.className = "orvexa-dialog-caption";
          title.id = "orvexa-dialog-caption";
          title.textContent = latin1(caption);
          const body = document.createElement("div");
          body.className = "orvexa-dialog-body";
          const iconName = latin1(icon);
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
          dialog.setAttribute("aria-labelledby", title.id);
          dialog.setAttribute("aria-describedby", message.id);
          const row = document.createElement("div");
          row.className = "orvexa-dialog-buttons";
          const put = (input) => {
              box.inputs.push(input);
              if (box.waiting) {
                  const wake = box.waiting;
                  box.waiting = null;
                  wake();
              }
          };
          box.buttons = latin1(labels).split("\n").map((label, index) => {
              const button = document.createElement("button");
              button.type = "button";
              button.textContent = label;
              button.addEventListener("click", () => put({click : index}));
              row.appendChild(button);
              return button;
          });
          dialog.append(title, body, row);
          backdrop.appendChild(dialog);
          // A press beside the buttons keeps their focus.
          backdrop.addEventListener("mousedown", (event) => {
              if (!box.buttons.includes(event.target)) {
                  event.preventDefault();
              }
          });
          const named = [ "Enter", "Escape", "Tab", " ", "ArrowLeft", "ArrowRight", "ArrowUp",
                          "ArrowDown" ];
          const taken = (key) => named.includes(key) || (key.length == 1 && /[A-Za-z]/.test(key));
          box.onKey = (event) => {
              event.stopPropagation();
              const modified = event.ctrlKey || event.altKey || event.metaKey;
              if (!modified && taken(event.key)) {
                  event.preventDefault();
              }
              if (event.type == "keydown") {
                  put({key : event.key, code : event.code, shift : event.shiftKey, modified});
              }
          };
          for (const type of ["keydown", "keyup", "keypress"]) {
              window.addEventListener(type, box.onKey, true);
          }
          box.backdrop = backdrop;
          Module.orvexaBox = box;
          // Inside the element shown full screen, or it would not be seen.
          (document.fullscreenElement || document.body).appendChild(backdrop);
          box.buttons[focused].focus();
      });

EM_ASYNC_JS(int, WebBoxNextInput, (char* key, char* code, int size), {
    const box = Module.orvexaBox;
    if (!box.inputs.length) {
        await new Promise((wake) => { box.waiting = wake; });
    }
    const input = box.inputs.shift();
    if (input.click !== undefined) {
        return 0x100 + input.click;
    }
    // The DOM's names are ASCII; another is no key the box knows.
    const put = (text, pointer) => {
        const ascii =
            text.length < size && [...text].every((c) => c >= " " && c <= "~") ? text : "";
        for (let i = 0; i < ascii.length; ++i) {
            HEAPU8[pointer + i] = ascii.charCodeAt(i);
        }
        HEAPU8[pointer + ascii.length] = 0;
    };
    put(input.key, key);
    put(input.code, code);
    return (input.shift ? 1 : 0) | (input.modified ? 2 : 0);
});

EM_JS(void, WebBoxFocus, (int index), { Module.orvexaBox.buttons[index].focus(); });

EM_JS(void, WebBoxClose, (), {
    const box = Module.orvexaBox;
    for (const type of ["keydown", "keyup", "keypress"]) {
        window.removeEventListener(type, box.onKey, true);
    }
    box.backdrop.remove();
    if (box.previousFocus && box.previousFocus.isConnected) {
        box.previousFocus.focus({preventScroll : true});
    }
    Module.orvexaBox = null;
});
// clang-format on

namespace {

const char* IconName(UINT type) {
    // The type also carries the button set and the default button, so the icon bits are masked out
    // first: MB_YESNO | MB_ICONQUESTION is 0x24, and 0x20 remains.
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
    BoxFocus box = FocusOnOpening(request);
    WebBoxOpen(request.caption, request.text, IconName(request.type), labels.c_str(), box.focused);
    int pressed = -1;
    while (pressed < 0) {
        EmscriptenKeyboardEvent key{};
        const int input = WebBoxNextInput(key.key, key.code, static_cast<int>(sizeof key.key));
        if (input >= Clicked) {
            pressed = input - Clicked;
        } else if ((input & Modified) == 0) {
            const int was = box.focused;
            pressed = PressBoxKey(&box, VirtualKeyFor(key), (input & Shifted) != 0);
            if (box.focused != was) {
                WebBoxFocus(box.focused);
            }
        }
    }
    WebBoxClose();
    return set->buttons[pressed].id;
}

} // namespace compat
