#pragma once
#include "model/TDReason.h"

#include <memory>
#include <vector>

// Reasons for returning dishes and, separately, for gifting dishes.
class TDReasonOper
{
public:
    std::vector<TDReasonPtr> TDReasonArr; // returns
    std::vector<TDReasonPtr> ZDReasonArr; // gifts

    // Append unless the reason's id is empty; duplicates are kept.
    void insertTDReason(const TDReasonPtr &reason);
    void insertZDReason(const TDReasonPtr &reason);
};

using TDReasonOperPtr = std::shared_ptr<TDReasonOper>;
