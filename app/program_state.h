// The state of the whole program, every module's, back to its start-up
// values, so a test runs like a new process.
#pragma once

void ResetProgramState();
