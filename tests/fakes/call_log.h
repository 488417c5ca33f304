// One ordered record of every GL and Windows call the code under test makes,
// shared by the recording GL fake and the recording Windows layer so that tests can
// assert on the order across both.
#pragma once

#include <string>
#include <vector>

struct RecordedCall {
    std::string name;
    std::vector<double> args; // numeric arguments, in order
    std::string text;         // a string argument (title, caption, text), if any
};

// Every call since the last ClearCallLog, in call order.
std::vector<RecordedCall>& CallLog();
void ClearCallLog();
void RecordCall(const char* name, std::vector<double> args, std::string text = {});

// The calls named `name`, in order.
std::vector<RecordedCall> CallsNamed(const std::string& name);
// The names only, in order, for sequence assertions.
std::vector<std::string> CallNames();
