#include "basedata/MenuLoadGate.h"

#include <utility>
#include <vector>

namespace MenuLoadGate {

namespace {
struct State
{
    bool pending = false;
    std::vector<std::function<void(bool)>> waiting;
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

void end(bool read)
{
    state().pending = false;
    // Work may wait again (a new read announced by what runs): taken out first.
    std::vector<std::function<void(bool)>> waiting = std::exchange(state().waiting, {});
    for (std::function<void(bool)> &work : waiting) {
        if (work)
            work(read);
    }
}

bool pending()
{
    return state().pending;
}

void whenLoaded(std::function<void(bool)> work)
{
    if (!state().pending) {
        if (work)
            work(true);
        return;
    }
    state().waiting.push_back(std::move(work));
}

int waiting()
{
    return int(state().waiting.size());
}

} // namespace MenuLoadGate
