// One QApplication for every test of the windows, set up as the program sets
// it up (fonts, icon, Japanese standard buttons).
#include "qt/startup.hpp"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
        app_ = new QApplication(argc_, argv_);
        oddsconv::qt::prepareApplication(*app_);
    }
    void TearDown() override {
        delete app_;
        app_ = nullptr;
    }

private:
    char name_[9] = "qt_tests";
    char* argv_[2] = {name_, nullptr};
    int argc_ = 1;
    QApplication* app_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

} // namespace
