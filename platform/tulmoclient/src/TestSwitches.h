#pragma once
// The switches of TulmoTest_FailNext: an armed function returns its result at its next entry,
// on whatever thread it is called, without doing anything.

namespace tulmo {

// Takes the result armed for `function`, once; false when it is not armed.
bool takeFailNext(const char *function, int *result);

} // namespace tulmo

// The first statement of every exported function.
#define TULMO_ENTRY_GUARD()                                                                                            \
    do {                                                                                                               \
        int armed_ = 0;                                                                                                \
        if (tulmo::takeFailNext(__func__, &armed_))                                                                    \
            return armed_;                                                                                             \
    } while (false)
