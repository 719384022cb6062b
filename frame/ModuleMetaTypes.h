#pragma once

namespace VIntercomConfigUI {

// Registers, once, the types the module's queued signals carry across
// threads by the names those signals use ("int64_t", "std::string", the dial
// records), and the host view types its item data and view signals carry.
// Without it a queued call with such an argument would be dropped: every
// class that connects a host thread's signal calls it first.
void RegisterModuleMetaTypes();

} // namespace VIntercomConfigUI
