// The widget tests run on the offscreen platform unless told otherwise, with
// one QApplication for the whole run, each in a program directory that the
// first start's seeding leaves empty (the seeding's own test turns it on).

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KIV_NO_SEED", "1");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
