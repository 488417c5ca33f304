/*
 * Keeps the log in a function-local static, so it is built on first use; the queries hand back
 * copies that a later clear or record leaves untouched.
 */
#include "tests/fakes/call_log.h"

#include <utility>

std::vector<RecordedCall>& CallLog() {
    static std::vector<RecordedCall> log;
    return log;
}

void ClearCallLog() {
    CallLog().clear();
}

void RecordCall(const char* name, std::vector<double> args, std::string text) {
    // Appending may move the whole vector, so a reference to an earlier record does not survive
    // this.
    CallLog().push_back(RecordedCall{name, std::move(args), std::move(text)});
}

std::vector<RecordedCall> CallsNamed(const std::string& name) {
    std::vector<RecordedCall> out;
    for (const RecordedCall& call : CallLog()) {
        if (call.name == name) {
            out.push_back(call);
        }
    }
    return out;
}

std::vector<std::string> CallNames() {
    std::vector<std::string> out;
    for (const RecordedCall& call : CallLog()) {
        out.push_back(call.name);
    }
    return out;
}
