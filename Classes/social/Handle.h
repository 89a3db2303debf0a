#pragma once

namespace cocos2d {
class Node;
class RenderTexture;
class Sprite;
}  // namespace cocos2d

namespace social {

// Screenshot posting and sharing for the scripts ("Social.Handle"): renders the running scene or
// chosen nodes with the share logo over them, keeps a thumbnail of the picture, and posts it (or hands
// it to the share sheet) with the message table's "Twitter_Url" and "Twitter_Hashtag". Posting or
// sharing earns achievement 24 at once.
class Handle {
public:
  static constexpr int kShareAchievement = 24;

  virtual ~Handle();

  // The setters retain the new object and release the old one.
  virtual cocos2d::RenderTexture* getRenderTexture() const { return renderTexture_; }
  virtual void setRenderTexture(cocos2d::RenderTexture* texture);
  virtual cocos2d::Sprite* getSprite() const { return sprite_; }
  virtual void setSprite(cocos2d::Sprite* sprite);
  virtual cocos2d::Node* getLogo() const { return logo_; }
  virtual void setLogo(cocos2d::Node* logo);

  // Draws the node (or the two nodes, the first first), then the logo, into a new window-sized
  // texture that the thumbnail shows. Null nodes and a missing logo are left out.
  void takeScreenShot();
  void takeScreenShot(cocos2d::Node* node);
  void takeScreenShot(cocos2d::Node* first, cocos2d::Node* second);
  cocos2d::Node* node() const;
  bool isAvailableTwitter() const;
  void postTwitterMessage();
  bool isAvailableShare() const { return true; }
  void requestShare();

  bool isTaken() const { return isTaken_; }

  static Handle* New();
  static void Delete(Handle* handle);

private:
  Handle();
  void shoot(cocos2d::Node* first, cocos2d::Node* second);
  // Saves the picture (taking the running scene first when none is held), earns the achievement and,
  // once the file is written, posts or shares it.
  void send(bool post);

  cocos2d::RenderTexture* renderTexture_ = nullptr;
  cocos2d::Sprite* sprite_ = nullptr;
  cocos2d::Node* logo_ = nullptr;
  bool isTaken_ = false;
};

}  // namespace social
