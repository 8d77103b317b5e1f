#pragma once
#include "model/Qcfs.h"

#include <memory>
#include <vector>

// The serving modes in insertion order; the first is the default of new cart lines.
class QcfsOper
{
public:
    std::vector<QcfsPtr> qcfsArr;

    // Appends the mode unless its code is empty; duplicates are kept.
    void insertQcfs(const QcfsPtr &qcfs);
};

using QcfsOperPtr = std::shared_ptr<QcfsOper>;
