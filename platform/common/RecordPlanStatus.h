#pragma once
// The record-plan runner's state under "RecordPlan/RunStatus" of the application folder's
// config.ini: the runner writes it, the record plan page reads it and writes the stop request.
namespace tarvik {

constexpr const char *RunStatusKey = "RecordPlan/RunStatus";

namespace RecordPlanStatus {
enum Code {
    NotStarted = 0,      // also a missing file or key, or a value that is not a number
    Started = 1,
    LoggingIn = 2,
    LoginFailed = 3,     // 7 follows by itself a few seconds later
    NoPower = 4,         // the user lacks the right to record: nothing is recorded
    Running = 5,
    Stopping = 6,
    Stopped = 7,         // also the stop request
};
} // namespace RecordPlanStatus

} // namespace tarvik
