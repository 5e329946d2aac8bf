#include "app/ui/SagresApplication.h"
#include "app/ui/TfrmAppException.h"
#include "support/QtEnvironment.h"

namespace {

// The exception handler is installed as the program installs it.
const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment<SagresApplication>([] { InstalaAppException(); }));

} // namespace
