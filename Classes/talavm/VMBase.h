#pragma once

namespace talavm {

// Common base of the VM's records: no data and no virtual operations, so a record's layout is its
// own fields alone.
class VMBase {
};

}  // namespace talavm
