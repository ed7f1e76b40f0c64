#pragma once
// The empty arguments of events that carry nothing but their sender.

namespace SDK::Api {

struct EventArgs {};

}  // namespace SDK::Api
