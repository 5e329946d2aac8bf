#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The widget tests of this program need a QApplication; tests that only need the
// core share it.
class QtWidgetEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (QCoreApplication::instance() == nullptr) {
            app_ = std::make_unique<QApplication>(argc_, argv_);
            QApplication::setApplicationName(QStringLiteral("TCE-PB"));
        }
        ASSERT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr)
            << "another test environment created an application without widgets";
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[12] = "test_export";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new QtWidgetEnvironment);

} // namespace
