#pragma once
// The whole run of the program on an application object that exists: the environment (catalogues,
// skin, style sheet, font), the login, the main window and what the last run left, the event
// loop, and the shutdown in its fixed order. Returns the event loop's result (RestartResult asks
// the caller to start the program again).
class QApplication;

namespace tarvik {

int runProgram(QApplication &app);

} // namespace tarvik
