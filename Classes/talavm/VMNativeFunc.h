#pragma once

namespace talavm {

class VMCallContext;

// The thunk of a native member: reads its arguments from the call window of the calling runner and
// writes its result back there.
using VMNativeFunc = void (*)(VMCallContext* context);

}  // namespace talavm
