/*
 * Appends a serving mode, skipping null modes and modes without a code.
 */
#include "model/QcfsOper.h"

void QcfsOper::insertQcfs(const QcfsPtr &qcfs)
{
    if (qcfs && !qcfs->code.isEmpty())
        qcfsArr.push_back(qcfs);
}
