#pragma once

namespace talavm {

class VMCore;

// Registers "Tala.Enum", whose static "register Parse(string)" turns the name of an entry of the enum
// given as its type argument into the entry's value.
void registerEnum(VMCore& vm);

}  // namespace talavm
