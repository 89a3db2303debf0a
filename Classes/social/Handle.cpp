/*
 * Takes screenshots into a render texture, shows them through a thumbnail sprite, and passes the
 * saved file to the platform's post or share call. The three cocos2d objects are held through
 * retainSwap, so each setter keeps its object alive until the object is replaced or the destructor
 * sets it to null. send first shoots the running scene itself when no picture is taken.
 */
#include "social/Handle.h"

#include <string>

#include "2d/CCRenderTexture.h"
#include "2d/CCScene.h"
#include "2d/CCSprite.h"
#include "base/CCDirector.h"
#include "c2dw/ExistFile.h"
#include "editor-support/cocostudio/ActionTimeline/CSLoader.h"
#include "msg/MessageTable.h"
#include "save/Manager.h"
#include "social/CCSocialShare.h"
#include "zem/Math.h"
#include "zem/util/FixedString.h"

namespace social {
namespace {

constexpr const char* kLogoDirectory = "CS/UI/ShareWindow";
constexpr const char* kLogoFile = "ScreenshotLogo.csb";
constexpr const char* kScreenshotFile = "screenshot.png";
constexpr int kTwitter = 0;
constexpr float kThumbnailWidth = 180.0f;
constexpr float kThumbnailHeight = 320.0f;

// Retaining next before releasing held keeps next alive when releasing held would have freed it;
// the same object returns at once, so its count never changes.
template <class T>
void retainSwap(T*& held, T* next) {
  if (held == next) return;
  if (next) next->retain();
  if (held) held->release();
  held = next;
}

// The logo layout, in the language's variant when there is one.
cocos2d::Node* loadLogo() {
  const save::Manager* save = save::Manager::getInstance();
  // With language code "en" the name tried first is "en_ScreenshotLogo.csb"; without a save
  // manager it is "_ScreenshotLogo.csb".
  const auto localized = zem::util::FixedString<>::Format("%s_%s", save ? save->langCode() : "", kLogoFile);
  const char* name = c2dw::isExistFile(kLogoDirectory, localized.c_str()) ? localized.c_str() : kLogoFile;
  return cocos2d::CSLoader::createNodeWithDirectory(kLogoDirectory, name, true);
}

// "<Twitter_Url> <Twitter_Hashtag>" of the current language.
std::string postText() {
  const msg::MessageTable* table = msg::MessageTable::getInstance();
  const std::string url = table ? table->getString("Twitter_Url") : std::string();
  const std::string hashtag = table ? table->getString("Twitter_Hashtag") : std::string();
  return zem::util::FixedString<>::Format("%s %s", url.c_str(), hashtag.c_str()).c_str();
}

// Rounds a window size down to a whole even number: 1080.7 gives 1080, and 1081 gives 1080.
int evenDown(float size) {
  const int whole = static_cast<int>(size);
  return whole - whole % 2;
}

}  // namespace

Handle::Handle() {
  setSprite(cocos2d::Sprite::create());
  setLogo(loadLogo());
}

Handle::~Handle() {
  setLogo(nullptr);
  setSprite(nullptr);
  setRenderTexture(nullptr);
}

void Handle::setRenderTexture(cocos2d::RenderTexture* texture) {
  retainSwap(renderTexture_, texture);
}

void Handle::setSprite(cocos2d::Sprite* sprite) {
  retainSwap(sprite_, sprite);
}

void Handle::setLogo(cocos2d::Node* logo) {
  retainSwap(logo_, logo);
}

void Handle::takeScreenShot() {
  shoot(cocos2d::Director::getInstance()->getRunningScene(), nullptr);
}

void Handle::takeScreenShot(cocos2d::Node* node) {
  shoot(node, nullptr);
}

void Handle::takeScreenShot(cocos2d::Node* first, cocos2d::Node* second) {
  shoot(first, second);
}

void Handle::shoot(cocos2d::Node* first, cocos2d::Node* second) {
  // The earlier picture is let go first, so if the new texture cannot be made, isTaken_ stays
  // false and send finds no texture.
  if (renderTexture_) {
    if (sprite_) sprite_->cleanup();
    setRenderTexture(nullptr);
    isTaken_ = false;
  }
  const cocos2d::Size window = cocos2d::Director::getInstance()->getWinSize();
  setRenderTexture(cocos2d::RenderTexture::create(evenDown(window.width), evenDown(window.height)));
  if (!renderTexture_) return;
  renderTexture_->begin();
  for (cocos2d::Node* node : {first, second, logo_})
    if (node) node->visit();
  renderTexture_->end();

  if (!sprite_) return;
  sprite_->initWithTexture(renderTexture_->getSprite()->getTexture());
  // The scale fits the picture into a 180 by 320 box: a 720 by 1280 window gives min(0.25, 0.25) =
  // 0.25. The negative y scale mirrors the picture vertically.
  const float scale = zem::Math::Min(kThumbnailWidth / window.width, kThumbnailHeight / window.height);
  sprite_->setScale(scale, -scale);
  isTaken_ = true;
}

cocos2d::Node* Handle::node() const {
  return sprite_;
}

bool Handle::isAvailableTwitter() const {
  return CCSocialShare::isAvailable(kTwitter);
}

void Handle::postTwitterMessage() {
  send(true);
}

void Handle::requestShare() {
  send(false);
}

void Handle::send(bool post) {
  // The achievement below is earned even when no texture results.
  if (!isTaken_) takeScreenShot();
  if (renderTexture_) {
    // The callback may run after a script has deleted this handle: it uses nothing of it.
    renderTexture_->saveToFile(kScreenshotFile, true, [post](cocos2d::RenderTexture*, const std::string& path) {
      const std::string text = postText();
      if (post) {
        CCSocialShare::post(kTwitter, text.c_str(), path.c_str(), [](CCSocialShare::PostResult) {});
      } else {
        CCSocialShare::share(text.c_str(), path.c_str());
      }
    });
  }
  if (save::Manager* save = save::Manager::getInstance()) save->setClearAchievement(kShareAchievement);
}

// Objects are made and destroyed only through New and Delete, because the constructor is private.
Handle* Handle::New() {
  return new Handle();
}

void Handle::Delete(Handle* handle) {
  delete handle;
}

}  // namespace social
