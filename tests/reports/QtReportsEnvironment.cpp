#include "support/QtEnvironment.h"

namespace {

// Reports paint text (a GUI application) and the reports window is a widget.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment<QApplication>);

} // namespace
