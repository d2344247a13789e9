// One main() for every test program: a QApplication on the offscreen platform and a fresh
// data folder (settings, databases) that is removed at the end.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // The offscreen platform, with the options a test that starts this program again gives it
    // (a screen of a given size); a child that a test starts on a real X server
    // (support/xdisplay.h) keeps the platform it was given.
    if (!qEnvironmentVariableIsSet("LIDRANO_X_DISPLAY") &&
        !qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("LIDRANO_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
