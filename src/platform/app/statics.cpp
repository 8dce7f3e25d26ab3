/*
 * Collects reset functions in one list and runs them in the order they were added.
 */
#include "platform/app/statics.h"

#include <vector>

namespace tl {

namespace {
// Built on first use, so registrations made during static initialisation find the list ready
// whatever the order of source files.
std::vector<ProgramStatics::ResetFn>& resets() {
    static std::vector<ProgramStatics::ResetFn> fns;
    return fns;
}
}  // namespace

void ProgramStatics::add(ResetFn fn) {
    resets().push_back(fn);
}

void ProgramStatics::resetAll() {
    for (ResetFn fn : resets()) fn();
}

}  // namespace tl
