#pragma once
#include "platform/ElidingLabel.h"

#include <QLabel>
#include <QString>
#include <gtest/gtest.h>

namespace testsupport {

// What a label of a tile or row shows of its text (ending in "…" when it
// does not fit); a label that does not elide fails the test.
inline QString shownText(const QLabel *label)
{
    const auto *eliding = qobject_cast<const platform::ElidingLabel *>(label);
    EXPECT_NE(eliding, nullptr) << "not an eliding label: " << qPrintable(label ? label->objectName() : QString());
    return eliding ? eliding->shownText() : label ? label->text() : QString();
}

} // namespace testsupport
