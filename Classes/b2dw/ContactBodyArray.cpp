/*
 * Tracks which bodies are touching a given body, per contact category, from the contact results
 * that body collected. Each update call reads begin and end results, keeps a count of contacts per
 * body and category in values_, and lists the entries that opened or closed during that call in
 * areaIn_ and areaOut_. Every array joins a static list and, if a manager exists, registers with
 * the manager as well.
 */
#include "b2dw/ContactBodyArray.h"

#include "b2dw/Body.h"
#include "b2dw/ContactResult.h"
#include "b2dw/Manager.h"

namespace b2dw {
namespace {

template <class Drop>
void removeIf(ContactBodyArray::List& list, Drop drop) {
  // Walks backwards so that removing an entry never shifts one not yet checked.
  for (int32_t i = list.count() - 1; i >= 0; --i) {
    if (drop(list.at(i))) {
      list.removeAt(i);
    }
  }
}

int32_t keyIndex(const ContactBodyArray::List& list, const ContactResult& result) {
  for (int32_t i = 0; i < list.count(); ++i) {
    // An entry is keyed by the other body together with the category of the contact.
    if (list.at(i).body == result.body && list.at(i).shapeCategory == result.contactCategory) {
      return i;
    }
  }
  return -1;
}

}  // namespace

// All 16 category bits, with sensors included.
ContactBodyArray* ContactBodyArray::New() { return new ContactBodyArray(0xFFFF, false); }

ContactBodyArray* ContactBodyArray::New(int32_t categoryMask, bool isIgnoreSensor) {
  return new ContactBodyArray(categoryMask, isIgnoreSensor);
}

void ContactBodyArray::Delete(ContactBodyArray* array) { delete array; }

namespace {

std::vector<ContactBodyArray*>& live() {
  static std::vector<ContactBodyArray*> arrays;
  return arrays;
}

}  // namespace

const std::vector<ContactBodyArray*>& ContactBodyArray::liveArrays() { return live(); }

ContactBodyArray::ContactBodyArray(int32_t categoryMask, bool isIgnoreSensor)
    : categoryMask_(categoryMask), isIgnoreSensor_(isIgnoreSensor) {
  live().push_back(this);
  if (Manager* manager = getSingleton()) {
    manager->addContactBodyArray(this);
  }
}

ContactBodyArray::~ContactBodyArray() {
  std::erase(live(), this);
  if (Manager* manager = getSingleton()) {
    manager->removeContactBodyArray(this);
  }
}

void ContactBodyArray::update(const Body* body) { update(body, -1, -1); }

void ContactBodyArray::update(const Body* body, int32_t from, int32_t to) {
  areaIn_.clear();
  areaOut_.clear();
  // -1 for either end means every shape index; otherwise the range is clamped, so 2 to 100 becomes
  // 2 to kShapeIndexes - 1.
  if (from == -1 || to == -1) {
    from = 0;
    to = ContactResult::kShapeIndexes - 1;
  }
  from = from < 0 ? 0 : from;
  to = to >= ContactResult::kShapeIndexes ? ContactResult::kShapeIndexes - 1 : to;
  for (int32_t r = 0; body != nullptr && r < body->contactResultCount(); ++r) {
    const ContactResult& result = *body->contactResult(r);
    if ((result.contactCategory & categoryMask_) == 0 || (isIgnoreSensor_ && result.isOtherSensor)) {
      continue;
    }
    int32_t n = 0;
    for (int32_t i = from; i <= to; ++i) {
      // n is how many contacts this result reports across the chosen shape indexes.
      n += result.counts[i];
    }
    if (n == 0) {
      continue;
    }
    if (result.contactType == ContactResult::kBegin) {
      add(result, n);
    } else if (result.contactType == ContactResult::kEnd) {
      remove(result, n);
    }
  }
  if (isInvalid_) {
    --invalidCountdown_;
    // After clear, the array stays invalid until kInvalidUpdates updates have passed or an entry
    // opens.
    if (invalidCountdown_ <= 0 || values_.count() > 0) {
      isInvalid_ = false;
    }
  }
}

void ContactBodyArray::add(const ContactResult& result, int32_t n) {
  int32_t i = keyIndex(values_, result);
  if (i >= 0) {
    // A known key only adds to its count and is not reported as new.
    values_.at(i).count += n;
    return;
  }
  ContactBodyArrayInfo entry;
  entry.body = result.body;
  entry.shapeCategory = result.contactCategory;
  entry.position = result.point;
  entry.count = n;
  // A full open set takes no new body, so the area-in list does not report one either.
  if (!values_.isFull()) {
    values_.push(entry);
    areaIn_.push(entry);
  }
}

void ContactBodyArray::remove(const ContactResult& result, int32_t n) {
  int32_t i = keyIndex(values_, result);
  if (i < 0) {
    return;
  }
  ContactBodyArrayInfo& entry = values_.at(i);
  // A begin of 2 then an end of 1 leaves count 1 and the entry open; a further end of 1 brings it
  // to 0, reports it in areaOut_ and drops it.
  entry.count -= n;
  if (entry.count > 0) {
    return;
  }
  areaOut_.push(entry);
  values_.removeAt(i);
}

void ContactBodyArray::removeUnableContactBody() {
  removeIf(values_, [](const ContactBodyArrayInfo& e) {
    return !e.body->isEnableContact() || !e.body->isEnableUpdate();
  });
}

// Reads every open entry and changes nothing; there is no log to write them to.
void ContactBodyArray::dump() const {}

void ContactBodyArray::clear() {
  values_.clear();
  invalidCountdown_ = kInvalidUpdates;
  isInvalid_ = true;
}

void ContactBodyArray::removeBody(const Body* body) {
  // Touches only the open set; areaIn_ and areaOut_ keep their entries, unlike in forgetBody.
  removeIf(values_, [body](const ContactBodyArrayInfo& e) { return e.body == body; });
}

void ContactBodyArray::forgetBody(const Body* body) {
  auto names = [body](const ContactBodyArrayInfo& e) { return e.body == body; };
  removeIf(values_, names);
  removeIf(areaIn_, names);
  removeIf(areaOut_, names);
}

void ContactBodyArray::detachFromManager() {
  values_.clear();
  areaIn_.clear();
  areaOut_.clear();
}

}  // namespace b2dw
