#pragma once

#include <cstdint>
#include <vector>

#include "b2dw/ContactBodyArrayInfo.h"
#include "zem/util/ClosedSingletonAccessor.h"
#include "zem/util/FixedArray.h"

namespace b2dw {

class Body;
class Manager;
struct ContactResult;

// The set of bodies currently inside the sensor overlaps of one watching body, kept across steps from
// its begin and end results: which are inside (values), which came in and which left in the last update.
class ContactBodyArray : public zem::util::ClosedSingletonAccessor<Manager> {
public:
  static constexpr int32_t kCapacity = 32;
  static constexpr int32_t kInvalidUpdates = 4;
  using List = zem::util::FixedArray<ContactBodyArrayInfo, kCapacity>;

  static ContactBodyArray* New();
  static ContactBodyArray* New(int32_t categoryMask, bool isIgnoreSensor);
  static void Delete(ContactBodyArray* array);

  ContactBodyArray(int32_t categoryMask, bool isIgnoreSensor);
  ~ContactBodyArray();
  ContactBodyArray(const ContactBodyArray&) = delete;
  ContactBodyArray& operator=(const ContactBodyArray&) = delete;

  void update(const Body* body);
  // Own shapes `from` to `to`, both included, count; -1 for either means all.
  void update(const Body* body, int32_t from, int32_t to);
  void removeUnableContactBody();
  int32_t count() const { return values_.count(); }
  int32_t areaInCount() const { return areaIn_.count(); }
  int32_t areaOutCount() const { return areaOut_.count(); }
  bool isInvalidValue() const { return isInvalid_; }
  void dump() const;
  void clear();
  // Entries by index; the index must lie below the list's count.
  const ContactBodyArrayInfo* getValue(int32_t index) const { return &values_.at(index); }
  const ContactBodyArrayInfo* getAreaIn(int32_t index) const { return &areaIn_.at(index); }
  const ContactBodyArrayInfo* getAreaOut(int32_t index) const { return &areaOut_.at(index); }

  // Drops the body's entries from the open set.
  void removeBody(const Body* body);
  // Drops every entry naming the body, from all three lists: the body is about to be freed.
  void forgetBody(const Body* body);
  // The manager is gone: nothing may name its bodies any more.
  void detachFromManager();
  // Every array alive now, made before or under whichever manager: a new manager registers them all,
  // so that each learns of every body it deletes.
  static const std::vector<ContactBodyArray*>& liveArrays();

private:
  void add(const ContactResult& result, int32_t n);
  void remove(const ContactResult& result, int32_t n);

  List values_;
  List areaIn_;
  List areaOut_;
  int32_t categoryMask_;
  int32_t invalidCountdown_ = 0;
  bool isInvalid_ = false;
  bool isIgnoreSensor_;
};

}  // namespace b2dw
