#include "basedata/MenuLoadGate.h"

#include <utility>
#include <vector>

namespace MenuLoadGate {

namespace {
struct State
{
    bool pending = false;
    std::vector<std::function<void()>> waiting;
};
State &state()
{
    static State s;
    return s;
}
} // namespace

void begin()
{
    state().pending = true;
}

void end()
{
    state().pending = false;
    // Work may wait again (a new read announced by what runs): taken out first.
    std::vector<std::function<void()>> waiting = std::exchange(state().waiting, {});
    for (std::function<void()> &work : waiting) {
        if (work)
            work();
    }
}

bool pending()
{
    return state().pending;
}

void whenLoaded(std::function<void()> work)
{
    if (!state().pending) {
        if (work)
            work();
        return;
    }
    state().waiting.push_back(std::move(work));
}

int waiting()
{
    return int(state().waiting.size());
}

} // namespace MenuLoadGate
