/*
 * Runs a web page in a browser for the tests through a Node driver held as a child process.
 * OpenPage starts the driver and joins it to two pipes; after that each action is one line of JSON
 * sent by Command, which waits for one line in reply before returning. Replies carry no number to
 * match them to commands, so calls on one Browser must not overlap. Browser holds the process, the
 * pipe ends, bytes read but not yet used and a temporary folder, all of which ClosePage gives up.
 */
#include "tests/web/browser.h"

#include <X11/keysym.h>
#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace e2e {
namespace {

// Ties an X11 keysym to the names the driver needs. A null `code` means that `keyCode` is not
// meaningful.
struct KeyName {
    unsigned long keysym;
    const char* dom;  // KeyboardEvent.key, as the driver types it
    const char* code; // KeyboardEvent.code where it is not the key's own
    int keyCode;      // with `code`: KeyboardEvent.keyCode
};
// Keypad keys share `dom` with the ordinary ones, so only `code` and `keyCode` tell them apart:
// XK_End and XK_KP_End are both "End", but the second adds Numpad1 and 35.
const KeyName kKeys[] = {
    {XK_Up, "ArrowUp", nullptr, 0},
    {XK_Down, "ArrowDown", nullptr, 0},
    {XK_Left, "ArrowLeft", nullptr, 0},
    {XK_Right, "ArrowRight", nullptr, 0},
    {XK_End, "End", nullptr, 0},
    {XK_Next, "PageDown", nullptr, 0},
    {XK_Return, "Enter", nullptr, 0},
    {XK_Escape, "Escape", nullptr, 0},
    {XK_F1, "F1", nullptr, 0},
    {XK_Tab, "Tab", nullptr, 0},
    {XK_BackSpace, "Backspace", nullptr, 0},
    {XK_space, " ", nullptr, 0},
    {XK_n, "n", nullptr, 0},
    {XK_y, "y", nullptr, 0},
    {XK_Control_L, "Control", nullptr, 0},
    {XK_r, "r", nullptr, 0},
    {XK_l, "l", nullptr, 0},
    {XK_1, "1", nullptr, 0},
    // The keypad with Num Lock off: the moving keys printed under the digits.
    {XK_KP_End, "End", "Numpad1", 35},
    {XK_KP_Down, "ArrowDown", "Numpad2", 40},
    {XK_KP_Next, "PageDown", "Numpad3", 34},
    {XK_KP_Left, "ArrowLeft", "Numpad4", 37},
    {XK_KP_Right, "ArrowRight", "Numpad6", 39},
    {XK_KP_Up, "ArrowUp", "Numpad8", 38},
    // With Num Lock on: the digits.
    {XK_KP_1, "1", "Numpad1", 97},
    {XK_KP_2, "2", "Numpad2", 98},
    {XK_KP_3, "3", "Numpad3", 99},
};

// Returns a pointer into the static table, or null for a keysym that has no row there.
const KeyName* DomKey(unsigned long keysym) {
    for (const KeyName& key : kKeys) {
        if (key.keysym == keysym)
            return &key;
    }
    return nullptr;
}

// Escapes quotes and backslashes and copies the rest unchanged, so a"b becomes "a\"b" with its
// outer quotes. The text must hold no line break, because a line break ends a command.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// A flat JSON object of text values, as the driver writes them.
Answer Parse(const std::string& line) {
    Answer answer;
    size_t at = line.find('{');
    // Reads one quoted text starting at `at` and leaves `at` just past the closing quote. Returns
    // false if no quote is there, which is also how the loop below finds the end of the object.
    auto text = [&](std::string& into) {
        if (at >= line.size() || line[at] != '"')
            return false;
        for (++at; at < line.size() && line[at] != '"'; ++at) {
            char c = line[at];
            if (c == '\\' && at + 1 < line.size()) {
                char e = line[++at];
                if (e == 'n')
                    c = '\n';
                else if (e == 't')
                    c = '\t';
                else if (e == 'u' && at + 4 < line.size()) {
                    // `at` stands on the u, so the four hex digits start one further on. Adding 4
                    // then leaves it on the last digit, and the loop's own step moves past it.
                    unsigned code =
                        static_cast<unsigned>(std::stoul(line.substr(at + 1, 4), nullptr, 16));
                    at += 4;
                    // Latin-1 is all the program's texts hold; others as UTF-8.
                    if (code < 0x80) {
                        c = static_cast<char>(code);
                    } else {
                        // Writes the leading bytes here and leaves the last one in `c` for the
                        // common append below. For 00e9 the code is 0xE9: 0xC0 | 3 gives 0xC3, and
                        // the last byte is 0x80 | 0x29, or 0xA9.
                        into += static_cast<char>(code < 0x800 ? 0xC0 | (code >> 6)
                                                               : 0xE0 | (code >> 12));
                        if (code >= 0x800)
                            into += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                        c = static_cast<char>(0x80 | (code & 0x3F));
                    }
                } else {
                    // An escaped quote, backslash or slash stands for itself.
                    c = e;
                }
            }
            into += c;
        }
        ++at;
        return true;
    };
    // Expects no spaces between the parts. In {"ok":"true"} the first step skips the brace, the
    // second the colon, and the next round steps over the closing brace, finds no quote and stops.
    // A value that is not text also stops it, keeping the pairs read so far.
    while (at < line.size()) {
        ++at; // '{' or ','
        std::string name, value;
        if (!text(name))
            break;
        ++at; // ':'
        if (!text(value))
            break;
        answer[name] = value;
    }
    return answer;
}

// Returns one line without its line break, or an empty string on a timeout, a read error or the
// end of the driver's output.
std::string ReadLine(Browser& browser, double timeoutSeconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    for (;;) {
        size_t newline = browser.pending.find('\n');
        if (newline != std::string::npos) {
            std::string line = browser.pending.substr(0, newline);
            // One read may bring more than a line, so what follows the line break stays in
            // `pending` for the next call.
            browser.pending.erase(0, newline + 1);
            return line;
        }
        if (std::chrono::steady_clock::now() > end)
            return "";
        // select changes the set, and on Linux the timeout too, so both are made anew in each
        // round. The 0.2 second wait brings the loop back to check the deadline while the driver
        // is silent.
        fd_set set;
        FD_ZERO(&set);
        FD_SET(browser.fromDriver, &set);
        timeval wait{0, 200000};
        if (select(browser.fromDriver + 1, &set, nullptr, nullptr, &wait) <= 0)
            continue;
        char buffer[65536];
        ssize_t got = read(browser.fromDriver, buffer, sizeof buffer);
        if (got <= 0)
            return "";
        browser.pending.append(buffer, static_cast<size_t>(got));
    }
}

} // namespace

std::string PageFolder() {
    return ORVEXA_WEB_PAGE;
}

std::string WebBuildFolder() {
    return ORVEXA_WEB_BUILD;
}

// Returns an empty string on success and a message otherwise. The folder and the driver may exist
// even when opening fails, so ClosePage is needed in that case too.
std::string OpenPage(Browser& browser, const Opening& opening) {
    char dir[] = "/tmp/orvexa-web-XXXXXX";
    if (!mkdtemp(dir))
        return "no temp dir";
    browser.workDir = dir;
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0)
        return "no pipes";
    pid_t pid = fork();
    if (pid < 0)
        return "fork failed";
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        // The child must not keep in[1]: holding the write end of its own input, it would never
        // see that input end when the parent closes its side.
        close(in[0]);
        close(in[1]);
        close(out[0]);
        close(out[1]);
        // Its own process group, so that closing ends Chromium too.
        setpgid(0, 0);
        // Comes back only if node could not be started. _exit then ends the child without running
        // exit handlers or flushing output buffers copied from the test process.
        execlp("node", "node", ORVEXA_WEB_DRIVER, ORVEXA_WEB_PAGE, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in[0]);
    // With this write end still open in the parent, ReadLine would never see the end of the output
    // after the driver dies.
    close(out[1]);
    browser.pid = pid;
    browser.toDriver = in[1];
    browser.fromDriver = out[0];
    // Gives bare JSON booleans, so these values must not go through Quoted.
    auto flag = [](bool value) { return value ? "true" : "false"; };
    Answer opened = Command(
        browser,
        "{\"do\":\"open\",\"query\":" + Quoted(opening.query) + ",\"refuseFullscreen\":" +
            flag(opening.refuseFullscreen) + ",\"fromDisk\":" + flag(opening.fromDisk) +
            ",\"folder\":" + Quoted(opening.folder) + ",\"flag\":" + Quoted(opening.chromiumFlag) +
            ",\"scripts\":" + flag(opening.scripts) + ",\"before\":" + Quoted(opening.before) +
            ",\"width\":" + std::to_string(opening.width) + ",\"touch\":" + flag(opening.touch) +
            ",\"started\":" + flag(opening.started) + "}");
    // A reply without "ok" reads as an empty string here and so counts as a failure.
    if (opened["ok"] != "true")
        return "the page did not open: " + opened["error"];
    browser.url = opened["url"];
    return "";
}

// Sends one JSON object and waits up to 90 seconds for the reply. Failures on this side come back
// in the same shape as the driver's own, with "ok" false and an "error", so callers need only one
// check.
Answer Command(Browser& browser, const std::string& json) {
    if (browser.toDriver < 0)
        return {{"ok", "false"}, {"error", "no driver"}};
    std::string line = json + "\n";
    if (write(browser.toDriver, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        return {{"ok", "false"}, {"error", "the driver is gone"}};
    std::string reply = ReadLine(browser, 90.0);
    if (reply.empty())
        return {{"ok", "false"}, {"error", "no answer from the driver"}};
    return Parse(reply);
}

void ClosePage(Browser& browser) {
    if (browser.pid > 0) {
        Command(browser, "{\"do\":\"close\"}");
        // Closing the pipe gives the driver the end of its input, so it has to come before the
        // wait.
        close(browser.toDriver);
        // The driver ends once its input does; give it a moment, then insist.
        for (int i = 0; i < 50; ++i) {
            // WNOHANG makes waitpid return at once, with 0 while the driver still runs. The loop
            // thus waits about 5 seconds at most, 50 rounds of 100 ms.
            if (waitpid(browser.pid, nullptr, WNOHANG) == browser.pid) {
                // Once reaped, the process id may be given to another process, so it is cleared to
                // keep the kill below from using it.
                browser.pid = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (browser.pid > 0) {
            // The minus sign addresses the whole process group, whose id is the driver's because
            // of setpgid in OpenPage. The waitpid after it reaps the killed driver.
            kill(-browser.pid, SIGKILL);
            waitpid(browser.pid, nullptr, 0);
        }
        close(browser.fromDriver);
    }
    // Stands outside the process check, so the folder also goes when OpenPage failed before it had
    // a driver.
    if (!browser.workDir.empty()) {
        std::error_code ignored;
        // The overload with an error code does not throw for a file that cannot be removed, so
        // closing goes on.
        std::filesystem::remove_all(browser.workDir, ignored);
    }
    browser = Browser{};
}

Answer PageState(Browser& browser) {
    return Command(browser, "{\"do\":\"state\"}");
}

// A failed command gives an empty string if its reply has no "value", so a caller cannot tell that
// from a script whose result is empty.
std::string Evaluate(Browser& browser, const std::string& script) {
    return Command(browser, "{\"do\":\"eval\",\"script\":" + Quoted(script) + "}")["value"];
}

// Returns an empty string on success, otherwise the reason. `held` may be null and is then left
// out, as are the code and keyCode of a key that has none in the table. XK_KP_End without ctrl
// sends key "End", ctrl false, code "Numpad1" and keyCode 35.
std::string TypeKey(Browser& browser, unsigned long keysym, bool ctrl, const char* held) {
    const KeyName* key = DomKey(keysym);
    if (!key)
        return "no DOM name for the key";
    std::string command = std::string("{\"do\":\"key\",\"key\":") + Quoted(key->dom) +
                          ",\"ctrl\":" + (ctrl ? "true" : "false");
    if (held)
        command += std::string(",\"held\":") + Quoted(held);
    if (key->code)
        command += std::string(",\"code\":") + Quoted(key->code) +
                   ",\"keyCode\":" + std::to_string(key->keyCode);
    Answer answer = Command(browser, command + "}");
    return answer["ok"] == "true" ? "" : answer["error"];
}

// Unlike TypeKey, this sends a code for each key, falling back on the DOM name: XK_Tab goes out
// with code "Tab" and keyCode 0.
std::string TypeKeyHeldBefore(Browser& browser, unsigned long keysym, const char* modifier) {
    const KeyName* key = DomKey(keysym);
    if (!key)
        return "no DOM name for the key";
    Answer answer = Command(browser, std::string("{\"do\":\"key\",\"key\":") + Quoted(key->dom) +
                                         ",\"code\":" + Quoted(key->code ? key->code : key->dom) +
                                         ",\"keyCode\":" + std::to_string(key->keyCode) +
                                         ",\"before\":" + Quoted(modifier) + "}");
    return answer["ok"] == "true" ? "" : answer["error"];
}

std::string Touch(Browser& browser, const std::string& selector, const char* phase) {
    Answer answer = Command(browser, "{\"do\":\"touch\",\"selector\":" + Quoted(selector) +
                                         ",\"phase\":" + Quoted(phase) + "}");
    return answer["ok"] == "true" ? "" : answer["error"];
}

// The driver saves the picture as a file in the work folder, and libpng reads it back from there.
// On any failure the image comes back as it was constructed, without pixels.
Image CanvasPicture(Browser& browser) {
    Image image;
    std::string path = browser.workDir + "/canvas.png";
    Answer answer = Command(browser, "{\"do\":\"shot\",\"path\":" + Quoted(path) + "}");
    if (answer["ok"] != "true")
        return image;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return image;
    // The format has to be set before PNG_IMAGE_SIZE, which works out the buffer size from it:
    // three bytes a pixel, so 600 by 400 needs 720000.
    png.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> bytes(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) {
        png_image_free(&png);
        return image;
    }
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    // The cast makes the product a size_t and keeps it from overflowing int.
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    for (size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = Rgb{bytes[i * 3], bytes[i * 3 + 1], bytes[i * 3 + 2]};
    return image;
}

// Takes a new picture for each try. A failed one counts as not yet true, so the condition is never
// given an empty image.
bool WaitForCanvas(Browser& browser, const std::function<bool(const Image&)>& condition,
                   double timeoutSeconds) {
    return WaitUntil(
        [&] {
            Image image = CanvasPicture(browser);
            return image.width > 0 && condition(image);
        },
        timeoutSeconds);
}

// The condition also receives failed answers, with "ok" false and no page values, so it has to
// cope with missing names.
bool WaitForState(Browser& browser, const std::function<bool(const Answer&)>& condition,
                  double timeoutSeconds) {
    return WaitUntil([&] { return condition(PageState(browser)); }, timeoutSeconds);
}

} // namespace e2e
