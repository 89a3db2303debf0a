/*
 * Turns archive images into loaded script modules. load wraps the image in an archive record and
 * keeps it in archives_, then loadModules walks the entries of the root node and hands each named
 * entry to loadModule. loadModule reads the module, keeps it in modules_ and maps each of its
 * class hashes to it in scriptTypes_. Damage is reported and only the failing archive, entry or
 * module is dropped.
 */
#include <cstdarg>

#include "talavm/FormatMessage.h"
#include "talavm/NameHash.h"
#include "talavm/RecordAlloc.h"
#include "talavm/ReportError.h"
#include "talavm/VMArchive.h"
#include "talavm/VMCore.h"
#include "talavm/VMModule.h"
#include "talavm/VMModuleReader.h"
#include "talavm/VMObjectType.h"

namespace talavm {

namespace {

// Archive damage is reported with no message context: it fails neither a runner nor the VM.
__attribute__((format(printf, 1, 2))) void reportArchive(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  const MessageText text = formatMessageV(format, args);
  va_end(args);
  reportError(kMessageError, text.c_str(), {});
}

}  // namespace

void VMCore::load(const void* image, std::uint64_t length) {
  VMArchive* archive = createRecord<VMArchive>(allocator(), static_cast<const std::uint8_t*>(image), length);
  // An invalid archive is still appended after the report; loadModules then stops at its own
  // validity check, so nothing is read from it.
  if (!archive->isValid()) reportArchive("[VMArchive Error] Invalid xdata");
  if (!archives_.append(archive)) {
    // No list owns the record when the append fails, so it is freed here.
    destroyRecord(allocator(), archive);
    return;
  }
  loadModules(archive);
}

void VMCore::loadModules(const VMArchive* archive) {
  if (!archive->isValid()) return;
  if (archive->root() == nullptr) {
    reportArchive("[VMArchive Error] Cannot read the archive root");
    return;
  }
  // An archive with no nodes has nothing to load and is not reported.
  if (archive->nodeCount() == 0) return;
  VMArchiveNode rootNode;
  std::uint64_t end;
  // Node 0 is the root; its entries run from firstEntry up to, not including, end.
  if (!archive->node(0, &rootNode) || !archive->entryEnd(rootNode, &end)) {
    reportArchive("[VMArchive Error] Cannot read the node tree");
    return;
  }
  // For example, firstEntry 3 and end 7 read entries 3, 4, 5 and 6.
  for (std::uint64_t i = rootNode.firstEntry; i < end; ++i) {
    VMArchiveEntry entry;
    if (!archive->entry(static_cast<std::uint32_t>(i), &entry)) {
      // Entries lie end to end, so none after this one can be read either.
      reportArchive("[VMArchive Error] Cannot read entry %llu", static_cast<unsigned long long>(i));
      return;
    }
    if (entry.name == nullptr) {
      reportArchive("[VMArchive Error] Cannot read the name of entry %llu",
                    static_cast<unsigned long long>(i));
      // Only this entry is dropped; the ones after it can still be read.
      continue;
    }
    // An entry whose name hash is already a key of scriptTypes_ is not read again, so loading the
    // same archive twice adds no second module.
    if (scriptTypes_.find(nameHash(entry.name)) != nullptr) continue;
    loadModule(entry.name, entry.module);
  }
}

void VMCore::loadModule(const char* name, const VMImage& image) {
  if (!image.isValid()) {
    reportArchive("[VMArchive Error] Invalid xdata of module '%s'", name);
    return;
  }
  VMModule* module = createRecord<VMModule>(allocator(), allocator());
  const char* what = nullptr;
  // On failure the module holds whatever was built so far; destroying it frees that too.
  if (!readModule(module, image, &what)) {
    reportArchive("[VMArchive Error] Cannot read the %s of module '%s'", what, name);
    destroyRecord(allocator(), module);
    return;
  }
  if (!modules_.append(module)) {
    destroyRecord(allocator(), module);
    return;
  }
  for (std::uint32_t i = 0; i < module->classCount; ++i) {
    scriptTypes_.insertPointer(module->classes[i]->hash, module);
  }
  // Cleared because the new types still need linking.
  linked_ = false;
}

}  // namespace talavm
