#pragma once

#include <cstdint>
#include <vector>

namespace talavm {

class VMModule;

// Translates the verified code of a module once, after its verification: every position in `reached`
// (image offsets of instructions that verified functions can run) gets its handler, comparisons
// followed by a jump on their flag become one step, and pool words of arithmetic are copied in.
// A module translated before keeps its translation; one whose memory cannot be had runs as it stands.
void translateModuleCode(VMModule* module, const std::vector<std::uint64_t>& reached);

}  // namespace talavm
