#pragma once
#include <QString>
#include <QTemporaryDir>
#include <functional>

#include "support/QtPrinters.h"
#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

// Points every application folder and the settings store at a temporary
// folder of this test process (called once by the test main).
void installTestRoots();

// Gives each test its own empty documents, caches, data and config roots and
// a fresh settings store; open alerts are closed after the test.
class FreshRootsTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    QString base() const { return m_dir->path(); }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Processes events until pred() holds or the timeout passes; returns pred().
bool waitUntil(const std::function<bool()> &pred, int timeoutMs = 5000);

} // namespace testsupport
