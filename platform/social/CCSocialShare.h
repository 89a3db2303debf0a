#pragma once

#include <functional>

// The program's bridge to the social network's post composer and to the share sheet.
class CCSocialShare {
public:
  enum PostResult { kPostSent = 0, kPostCancelled = 2 };
  using PostCallback = std::function<void(PostResult)>;

  // Kind 0 (the social network) is always there; no other kind is.
  static bool isAvailable(int kind);
  // Logs in first when nobody is; a failed log-in is logged and ends the post (no callback).
  static void post(int kind, const char* text, const char* imagePath, PostCallback callback);
  // Opens the composer with the text and, when it loads, the image; the callback (when given) gets
  // the result.
  static void compose(int kind, const char* text, const char* imagePath, PostCallback callback);
  // Hands the text and, when it loads, the image to the share sheet.
  static void share(const char* text, const char* imagePath);
};
