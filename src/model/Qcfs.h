#pragma once
#include <QString>
#include <memory>

// One serving mode (when a dish is brought to the table).
class Qcfs
{
public:
    QString id;
    QString code;
    QString name;
    bool isSelect = false; // selection mark of the screens that list the modes
};

using QcfsPtr = std::shared_ptr<Qcfs>;
