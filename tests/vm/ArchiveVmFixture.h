#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "VmFixture.h"
#include "support/archive/ArchiveWriter.h"
#include "talavm/VMCore.h"
#include "talavm/VMModule.h"
#include "talavm/VMObjectType.h"

namespace vmtest {

// A VM with the host's settings that loads writer-built archives; it keeps their bytes alive as the
// host does.
class ArchiveVmTest : public VmTest {
protected:
  ArchiveVmTest() : core(std::make_unique<talavm::VMCore>(&settings)) { events().clear(); }

  // A fresh VM for the next case of a table (a VM holds only a few archives).
  void resetVm() {
    core.reset();
    core = std::make_unique<talavm::VMCore>(&settings);
    events().clear();
  }

  void load(std::vector<uint8_t> bytes) { load(std::move(bytes), UINT64_MAX); }
  // Passes at most `length` bytes as the image length.
  void load(std::vector<uint8_t> bytes, uint64_t length) {
    images.push_back(std::move(bytes));
    const std::vector<uint8_t>& image = images.back();
    core->load(image.data(), std::min<uint64_t>(length, image.size()));
  }
  void loadModules(const std::vector<talatest::ModuleDef>& modules) { load(talatest::archiveOf(modules)); }

  // The modules loaded from archives, in load order (the native ones are skipped).
  std::vector<talavm::VMModule*> scriptModules() {
    std::vector<talavm::VMModule*> list;
    for (uint32_t i = 0; i < core->modules().count(); ++i) {
      if (!core->modules()[i]->isNative()) list.push_back(core->modules()[i]);
    }
    return list;
  }
  talavm::VMObjectType* type(const char* name) { return core->findTypeByName(name); }

  std::deque<std::vector<uint8_t>> images;  // outlive the VM: declared first
  std::unique_ptr<talavm::VMCore> core;
};

}  // namespace vmtest
