#pragma once
#include <QString>
#include <memory>

// One memo (cooking request or whole-order remark) with its surcharge.
class MemoInfo
{
public:
    // Surcharge counted once per unit of the line's quantity.
    static inline const QString ADDPRICE_NUM = QStringLiteral("0");
    // Surcharge counted once per cart line.
    static inline const QString ADDPRICE_FIX = QStringLiteral("1");

    QString memoInfoid;
    QString memoInfoCode;
    QString memoInfoName;
    QString memoInfoPrice = QStringLiteral("0");
    QString memoInfoBrief;
    QString addPriceType = ADDPRICE_FIX;
    QString memoStyle; // "0" practice, "1" taste, "2" whole order
    QString kindCode;
    bool isSelect = false;
};

using MemoInfoPtr = std::shared_ptr<MemoInfo>;
