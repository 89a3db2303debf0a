/*
 * Looks up functions, variables and member offsets by name hash in VMCore's tables, and reports a
 * missing one at error level unless `quiet`. Hashes are turned back into readable names only to
 * build those messages. diagnosticName reads every module entry of every loaded archive into a
 * throwaway VMModule and scans its classes, fields and functions for the hash. When nothing
 * matches, the hash itself is printed. typeName, memberName and functionName all share that one
 * search.
 */
#include "talavm/FormatMessage.h"
#include "talavm/NameHash.h"
#include "talavm/RecordAlloc.h"
#include "talavm/ReportError.h"
#include "talavm/VMArchive.h"
#include "talavm/VMCore.h"
#include "talavm/VMField.h"
#include "talavm/VMFunction.h"
#include "talavm/VMModule.h"
#include "talavm/VMModuleReader.h"
#include "talavm/VMObjectType.h"

namespace talavm {

namespace {

// The name of the class, field or function of the module with that hash.
bool findName(const VMModule* module, std::uint32_t hash, MessageText* name) {
  // For each class in module order, its own hash is tested first, then its fields, then its
  // functions. The first match wins, so a shared hash resolves to the earliest entry.
  for (std::uint32_t c = 0; c < module->classCount; ++c) {
    const VMObjectType* type = module->classes[c];
    if (type->hash == hash) {
      *name = formatMessage("%s", type->name);
      return true;
    }
    for (std::uint32_t f = 0; f < type->fieldCount; ++f) {
      if (type->fields[f]->hash == hash) {
        *name = formatMessage("%s.%s", type->name, type->fields[f]->name);
        return true;
      }
    }
    for (std::uint32_t f = 0; f < type->functionCount; ++f) {
      if (type->functions[f]->hash == hash) {
        *name = formatMessage("%s.%s", type->name, declarationKeyText(type->functions[f]->name));
        return true;
      }
    }
  }
  return false;
}

}  // namespace

VMFunction* VMCore::findFunctionByHash(std::uint32_t hash, VMModule** moduleOut, VMMessageContext msgctx,
                                       bool quiet) {
  VMFunction* function = functions_.findPointer<VMFunction>(hash);
  if (function == nullptr) {
    if (!quiet) {
      // functionName and its archive scan run only on this failure path; a hit costs one table
      // lookup.
      reportError(kMessageError, formatMessage("Not find function '%s'", functionName(hash).c_str()).c_str(),
                  msgctx);
    }
    return nullptr;
  }
  // Natives have no module, so moduleOut gets null for them and the owning module for script code.
  if (moduleOut) *moduleOut = function->isScriptCode() ? function->module : nullptr;
  return function;
}

VMField* VMCore::findVariable(std::uint32_t hash, VMMessageContext msgctx, bool quiet) {
  VMField* field = variables_.findPointer<VMField>(hash);
  if (field == nullptr && !quiet) {
    reportError(kMessageError, formatMessage("Not find variable '%s'", memberName(hash).c_str()).c_str(),
                msgctx);
  }
  return field;
}

std::int64_t VMCore::offsetOf(std::uint32_t hash, VMMessageContext msgctx, bool quiet) {
  const VMHashMap::Entry* entry = memberOffsets_.find(hash);
  if (entry == nullptr) {
    if (!quiet) {
      reportError(kMessageError,
                  formatMessage("Not found VMCore::offsetOf(\"%s\")", memberName(hash).c_str()).c_str(),
                  msgctx);
    }
    // A missing member gives -1; a found one gives the table entry's value.
    return -1;
  }
  return static_cast<std::int64_t>(entry->value);
}

void VMCore::reportMissingEnumList(const VMObjectType* type, VMMessageContext msgctx) {
  reportError(kMessageError, formatMessage("'%s' don't have VMEnumList. Need export.", type->name).c_str(),
              msgctx);
}

// Searches the archives as loaded, entry by entry, over temporary modules: only error messages come
// here, so nothing is kept.
MessageText VMCore::diagnosticName(std::uint32_t hash) {
  for (std::uint32_t a = 0; a < archives_.count(); ++a) {
    const VMArchive* archive = archives_[a];
    VMArchiveEntry entry;
    // entry() gives false past the archive's last entry, which ends the loop.
    for (std::uint32_t i = 0; archive->entry(i, &entry); ++i) {
      if (!entry.module.isValid()) continue;
      // A fresh module for each entry, destroyed before the next, so the search keeps nothing.
      VMModule* module = createRecord<VMModule>(allocator(), allocator());
      const char* what;
      bool found = false;
      MessageText name;
      // A module that fails to read counts as no match, and the search goes on.
      if (readModule(module, entry.module, &what)) found = findName(module, hash, &name);
      // The module is destroyed before returning; the name survives because formatMessage copied
      // the text into the MessageText.
      destroyRecord(allocator(), module);
      if (found) return name;
    }
  }
  return symbolName(hash);
}

MessageText VMCore::typeName(std::uint32_t hash) {
  return diagnosticName(hash);
}
MessageText VMCore::memberName(std::uint32_t hash) {
  return diagnosticName(hash);
}
MessageText VMCore::functionName(std::uint32_t hash) {
  return diagnosticName(hash);
}
MessageText VMCore::symbolName(std::uint32_t hash) {
  // The last resort is the hash in decimal: hash 42 gives "42".
  return formatMessage("%u", hash);
}

}  // namespace talavm
