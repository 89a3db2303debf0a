#pragma once

// Member tables over characters: the "NObj" fixture with the probe, the state-machine builder, the
// custom classes, a state struct "T.Walk" and a script class "T.S" whose long calls take a "T.Custom":
// "Exec" logs "exec1", waits a frame and logs "exec2"; "Run" logs "run".

#include <cstdint>

#include "NObjFixture.h"
#include "RawptrTable.h"

namespace gametest {

class CharaMembersTest : public rawptr::TableTest<NObjTest> {
protected:
  CharaMembersTest() {
    registerProbe(*core);
    addBuilder();
    addCustomClasses();
    module.addClass("T.Walk", talatest::kStruct).field("a", "int");
    talatest::CodeBuilder exec;
    emitHit(exec, "exec1");
    exec.opBx(talavm::kOpLoadConst, 5, static_cast<std::uint16_t>(pool.u32(1))).op(talavm::kOpWait, 5);
    emitHit(exec, "exec2").ret();
    auto& s = module.addClass("T.S");
    s.function("void Exec(T.Custom)", talatest::kExport, exec.code(), 6);
    talatest::CodeBuilder run;
    emitHit(run, "run").ret();
    s.function("void Run(T.Custom)", talatest::kExport, run.code(), 6);
  }
};

}  // namespace gametest
