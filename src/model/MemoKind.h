#pragma once
#include "model/MemoInfo.h"

#include <QString>
#include <memory>
#include <vector>

// A named group of memos, shown as one button or section by the memo pickers.
class MemoKind
{
public:
    QString kindid;
    QString kindCode;
    QString kindName;
    std::vector<MemoInfoPtr> memoInfoArr;
};

using MemoKindPtr = std::shared_ptr<MemoKind>;
