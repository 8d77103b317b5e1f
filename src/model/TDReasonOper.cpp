/*
 * Appends return and gift reasons to their own lists, skipping null reasons and reasons with an
 * empty id.
 */
#include "model/TDReasonOper.h"

void TDReasonOper::insertTDReason(const TDReasonPtr &reason)
{
    if (reason && !reason->id.isEmpty())
        TDReasonArr.push_back(reason);
}

void TDReasonOper::insertZDReason(const TDReasonPtr &reason)
{
    if (reason && !reason->id.isEmpty())
        ZDReasonArr.push_back(reason);
}
