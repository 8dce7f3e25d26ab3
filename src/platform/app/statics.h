#pragma once
// Class-wide state of game components (shared counters, singletons) takes its start values
// "when the program starts". Each engine instance counts as a program start, so every test
// and every scenario begins from the same values. Owners register a reset function once.
namespace tl {

class ProgramStatics {
public:
    using ResetFn = void (*)();
    static void add(ResetFn fn);
    static void resetAll();
};

struct StaticReset {
    explicit StaticReset(ProgramStatics::ResetFn fn) { ProgramStatics::add(fn); }
};

}  // namespace tl
