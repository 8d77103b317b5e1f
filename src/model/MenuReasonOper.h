#pragma once
#include <QString>
#include <memory>
#include <utility>
#include <vector>

// Two lists of (code, reason) pairs for returns and gifts.
class MenuReasonOper
{
public:
    std::vector<std::pair<QString, QString>> retreatReason;
    std::vector<std::pair<QString, QString>> presendReason;

    // Append the pair unless the code is empty.
    void insertRetreatReason(const QString &code, const QString &reason);
    void insertPresendReason(const QString &code, const QString &reason);
};

using MenuReasonOperPtr = std::shared_ptr<MenuReasonOper>;
