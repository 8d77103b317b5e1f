#pragma once
#include <QString>
#include <vector>

namespace testsupport {

// A memo text holding line breaks (typed, pasted or read back from a bill)
// and the one line a memo label shows of it.
struct MemoBreakCase
{
    const char *name;
    QString text;
    QString shown;
};

inline const std::vector<MemoBreakCase> &memoBreakCases()
{
    static const std::vector<MemoBreakCase> cases = {
        {"no break", QStringLiteral("少辣 多葱"), QStringLiteral("少辣 多葱")},
        {"line feed", QStringLiteral("少辣\n多葱"), QStringLiteral("少辣 多葱")},
        {"CR LF", QStringLiteral("少辣\r\n多葱"), QStringLiteral("少辣 多葱")},
        {"CR", QStringLiteral("少辣\r多葱"), QStringLiteral("少辣 多葱")},
        {"line separator", QStringLiteral("少辣\u2028多葱"), QStringLiteral("少辣 多葱")},
        {"paragraph separator", QStringLiteral("少辣\u2029多葱"), QStringLiteral("少辣 多葱")},
        {"next line", QStringLiteral("少辣\u0085多葱"), QStringLiteral("少辣 多葱")},
        {"vertical tab and form feed", QStringLiteral("少辣\v多葱\f"), QStringLiteral("少辣 多葱 ")},
        {"several", QStringLiteral("\n少辣\r\n\r\n多葱\r"), QStringLiteral(" 少辣  多葱 ")},
    };
    return cases;
}

} // namespace testsupport
