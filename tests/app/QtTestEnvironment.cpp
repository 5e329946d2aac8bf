#include "support/QtEnvironment.h"
#include "widgets/SagresApplication.h"
#include "widgets/TfrmAppException.h"

namespace {

// The exception handler is installed as the program installs it.
const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment<SagresApplication>([] { InstalaAppException(); }));

} // namespace
