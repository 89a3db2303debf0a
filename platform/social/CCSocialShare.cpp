/*
 * Routes posts and shares to the social client. A kind-0 post goes straight to the composer when a
 * user is logged in; otherwise it waits for a log-in, and only a successful one opens the
 * composer. Null strings become empty ones, and the image file is read only when the composer or
 * share sheet is called.
 */
#include "social/CCSocialShare.h"

#include <string>

#include "base/CCConsole.h"
#include "platform/CCFileUtils.h"
#include "social/SocialClient.h"

namespace {

constexpr int kSocialNetwork = 0;

std::string textOf(const char* text) {
  return text ? std::string(text) : std::string();
}

// The image file's bytes; null when there is no path or the file cannot be read.
cocos2d::Data imageOf(const char* path) {
  // An empty path counts as no image, so the client gets null bytes and no file is read.
  if (path == nullptr || *path == '\0') return cocos2d::Data::Null;
  return cocos2d::FileUtils::getInstance()->getDataFromFile(path);
}

}  // namespace

bool CCSocialShare::isAvailable(int kind) {
  return kind == kSocialNetwork;
}

void CCSocialShare::post(int kind, const char* text, const char* imagePath, PostCallback callback) {
  if (kind != kSocialNetwork) return;
  if (socialclient::hasLoggedInUser()) {
    compose(kind, text, imagePath, std::move(callback));
    return;
  }
  // The caller's pointers need not outlive this call, so the text and path are copied into the
  // closure before the log-in answers on a later tick.
  socialclient::logIn([kind, text = textOf(text), path = textOf(imagePath), callback = std::move(callback)](
                          bool ok, const std::string& userOrError) {
    if (!ok) {
      cocos2d::log("error: %s", userOrError.c_str());
      return;
    }
    cocos2d::log("signed in as %s", userOrError.c_str());
    compose(kind, text.c_str(), path.c_str(), callback);
  });
}

void CCSocialShare::compose(int, const char* text, const char* imagePath, PostCallback callback) {
  socialclient::compose(textOf(text), imageOf(imagePath), [callback = std::move(callback)](bool done) {
    cocos2d::log("message sended");
    if (done) {
      cocos2d::log("Sending Tweet!");
      if (callback) callback(kPostSent);
    } else {
      cocos2d::log("Tweet composition cancelled");
      if (callback) callback(kPostCancelled);
    }
  });
}

void CCSocialShare::share(const char* text, const char* imagePath) {
  socialclient::share(textOf(text), imageOf(imagePath));
}
