/*
 * Appends retreat and presend reasons as (code, reason) pairs in arrival order, skipping empty
 * codes and keeping duplicates.
 */
#include "model/MenuReasonOper.h"

void MenuReasonOper::insertRetreatReason(const QString &code, const QString &reason)
{
    if (!code.isEmpty())
        retreatReason.emplace_back(code, reason);
}

void MenuReasonOper::insertPresendReason(const QString &code, const QString &reason)
{
    if (!code.isEmpty())
        presendReason.emplace_back(code, reason);
}
