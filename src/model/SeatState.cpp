/*
 * Builds the all-tables default state and copies one state's texts into another. Each table starts
 * from its own defaultValue object and later takes new values through copyValue.
 */
#include "model/SeatState.h"

SeatStatePtr SeatState::defaultValue()
{
    auto state = std::make_shared<SeatState>();
    state->stateid = QStringLiteral("-1");
    state->stateCode = QStringLiteral("-1");
    state->stateName = QStringLiteral("全部");
    state->bgR = QStringLiteral("66");
    state->bgG = QStringLiteral("66");
    state->bgB = QStringLiteral("66");
    state->bgA = QStringLiteral("FF");
    state->fR = QStringLiteral("FF");
    state->fG = QStringLiteral("FF");
    state->fB = QStringLiteral("FF");
    state->fA = QStringLiteral("FF");
    return state;
}

void SeatState::copyValue(const SeatStatePtr &other)
{
    // A null source, or copying a state onto itself, leaves every field unchanged.
    if (!other || other.get() == this)
        return;
    stateid = other->stateid;
    stateCode = other->stateCode;
    stateName = other->stateName;
    stateMessage = other->stateMessage;
    bgR = other->bgR;
    bgG = other->bgG;
    bgB = other->bgB;
    bgA = other->bgA;
    fR = other->fR;
    fG = other->fG;
    fB = other->fB;
    fA = other->fA;
}
