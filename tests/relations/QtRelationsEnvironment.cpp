#include "app/ui/SagresApplication.h"
#include "app/ui/TfrmAppException.h"
#include "support/QtEnvironment.h"

namespace {

// The windows report errors through the application's handler, installed as the
// program installs it.
const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment<SagresApplication>([] { InstalaAppException(); }));

} // namespace
