#include "support/QtEnvironment.h"

namespace {

// The widget tests of this program need a QApplication; tests that only need the core
// share it.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment<QApplication>);

} // namespace
