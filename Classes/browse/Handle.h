#pragma once

namespace browse {

// Opens web pages for the scripts ("Browse.Handle"): the support page of the current language or any
// address.
class Handle {
public:
  virtual ~Handle() = default;

  // The message table's "Support_Url".
  void requestOfficialHp();
  void requestUrl(const char* address);

  static Handle* New();
  static void Delete(Handle* handle);
};

}  // namespace browse
