#pragma once
#include "platform/ElidingButton.h"
#include "platform/ElidingLabel.h"
#include "platform/FittingLabel.h"
#include "support/LabelSweep.h"

#include <QAbstractButton>
#include <QLabel>
#include <QString>
#include <gtest/gtest.h>

namespace testsupport {

// What a label of a tile or row shows of its text (ending in "…" when it
// does not fit; a fitting label's in the font it fits it to); a label that
// neither elides nor fits fails the test.
inline QString shownText(const QLabel *label)
{
    if (const auto *fitting = qobject_cast<const platform::FittingLabel *>(label))
        return fitting->shownText();
    const auto *eliding = qobject_cast<const platform::ElidingLabel *>(label);
    EXPECT_NE(eliding, nullptr) << "not an eliding or fitting label: "
                                << qPrintable(label ? label->objectName() : QString());
    return eliding ? eliding->shownText() : label ? label->text() : QString();
}

// What any label or button draws: its shown text for the eliding and
// fitting kinds, else its whole text.
inline QString drawnTextOf(const QWidget *widget)
{
    if (const auto *l = qobject_cast<const QLabel *>(widget))
        return drawnText(l).text;
    if (const auto *b = qobject_cast<const platform::ElidingButton *>(widget))
        return b->shownText();
    if (const auto *b = qobject_cast<const QAbstractButton *>(widget))
        return b->text();
    return {};
}

} // namespace testsupport
