// One main() for every test program: a QApplication on the offscreen platform and a fresh
// data folder (settings, databases) that is removed at the end, and a runtime folder of the
// test program's own (the servers' sockets and locks), which the processes it starts share.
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
    // Made 0700, as a runtime folder must be; the servers and clients a test starts, and its
    // child tests, meet in the one folder, and nothing is left in the machine's runtime folder.
    QTemporaryDir runtime;
    if (!qEnvironmentVariableIsSet("LIDRANO_TEST_RUNTIME")) {
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        qputenv("LIDRANO_TEST_RUNTIME", "1");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
