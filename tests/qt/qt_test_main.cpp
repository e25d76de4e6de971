// GoogleTest entry for the Qt front end's tests: one QApplication for the whole run.
#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // CTest sets the offscreen platform for the tests; listing them at discovery needs it too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // English whatever the machine's locale; a test that wants another language sets it.
    QLocale::setDefault(QLocale(QLocale::English));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
