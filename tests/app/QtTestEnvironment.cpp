#include "app/ui/SagresApplication.h"
#include "app/ui/TfrmAppException.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// One application object for every test of this program, with the exception handler
// installed as the program installs it.
class QtTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        app_ = std::make_unique<SagresApplication>(argc_, argv_);
        QApplication::setApplicationName(QStringLiteral("TCE-PB"));
        InstalaAppException();
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[9] = "test_app";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<SagresApplication> app_;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);

} // namespace
