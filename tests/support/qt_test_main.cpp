// SPDX-License-Identifier: GPL-3.0-or-later
// Test main: widget tests need one QApplication for the whole run. Listing the tests (as CTest
// does to discover them) needs none, so that works without any display.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<QApplication> app;
    if (!GTEST_FLAG_GET(list_tests)) app = std::make_unique<QApplication>(argc, argv);
    return RUN_ALL_TESTS();
}
