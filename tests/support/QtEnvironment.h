#pragma once

#include <QApplication>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

// One application object for every test of a test program, created before the first
// test. Register it once per program:
//   const auto* const environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment<QApplication>);
template <typename Application>
class QtEnvironment : public ::testing::Environment {
public:
    explicit QtEnvironment(std::function<void()> afterCreate = {}) : afterCreate_(std::move(afterCreate)) {}

    void SetUp() override
    {
        if (QCoreApplication::instance() == nullptr)
            app_ = std::make_unique<Application>(argc_, argv_);
        ASSERT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr)
            << "another test environment created an application without widgets";
        QApplication::setApplicationName(QStringLiteral("TCE-PB"));
        if (afterCreate_)
            afterCreate_();
    }
    void TearDown() override { app_.reset(); }

private:
    std::function<void()> afterCreate_;
    int argc_ = 1;
    char name_[7] = "sagres";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<Application> app_;
};
