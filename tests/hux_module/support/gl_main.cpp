// The main of the tests that draw: a private X server, for Mesa's software renderer, and the
// application object that OpenGL contexts need.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QGuiApplication>

#include "support/x_display.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    kvo::testing::XvfbRun server;
    ::setenv("DISPLAY", server.Display().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
