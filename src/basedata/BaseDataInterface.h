#pragma once
#include <QString>
#include <functional>

// Base of the base-data loaders. Each operation reports through a finish
// callback (result code, message); the codes are Constance::RESULT_CODE_YES
// (1) and Constance::RESULT_CODE_NO (0). The defaults do nothing and never
// call back.
class BaseDataInterface
{
public:
    using Finish = std::function<void(int code, const QString &message)>;

    BaseDataInterface() = default;
    virtual ~BaseDataInterface() = default;
    BaseDataInterface(const BaseDataInterface &) = delete;
    BaseDataInterface &operator=(const BaseDataInterface &) = delete;

    // Fetches the base-data file; true when a fetch was started.
    virtual bool downloadBaseData(Finish finish);
    // Parses the stored base-data file into the catalogues (synchronous).
    virtual void loadBaseData(Finish finish);
    // Appends the stored file's picture list to the configuration holder.
    virtual void loadBaseDataPicture(Finish finish);
};
