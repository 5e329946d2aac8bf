#include "support/QtEnvironment.h"
#include "widgets/SagresApplication.h"
#include "widgets/TfrmAppException.h"

namespace {

// The windows report errors through the application's handler, installed as the
// program installs it.
const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment<SagresApplication>([] { InstalaAppException(); }));

} // namespace
