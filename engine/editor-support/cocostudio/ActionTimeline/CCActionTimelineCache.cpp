/*
 * Loads animation files, opened through CsbFile as flatbuffers tables, into ActionTimeline
 * prototypes, and keeps one retained prototype per file name in a singleton.
 * createActionWithFlatBuffersFile hands out clones, so each caller gets its own playhead, and a
 * file is parsed once until removeAction or purge releases its prototype. Parsing goes from the
 * root to the action table, then to one Timeline per property timeline. Each key of a timeline
 * becomes a Frame through a reader chosen by the property name. The readers share readCommon for
 * the index, the tween flag and the easing.
 */
#include "editor-support/cocostudio/ActionTimeline/CCActionTimelineCache.h"

#include <map>
#include <memory>

#include "base/CCConsole.h"
#include "editor-support/cocostudio/ActionTimeline/CSLoader.h"
#include "editor-support/cocostudio/CsbFile.h"
#include "platform/CCFileUtils.h"

using cocos2d::FileUtils;

namespace cocostudio::timeline {

namespace {

// destroyInstance resets this pointer, which runs the destructor and so purge.
std::unique_ptr<ActionTimelineCache> s_instance;

// An absent string reads as empty, so a missing name or path takes the empty-string paths below.
std::string str(const flatbuffers::String* text) { return text ? text->str() : std::string(); }

void readEasing(Frame* frame, const csb::EasingData* easing) {
  if (!easing) return;  // linear
  // The stored number is any int: a type the curves do not know eases linearly.
  using namespace cocos2d::tweenfunc;
  const int type = easing->type();
  // Easing parameters are kept whatever the type turns out to be.
  frame->setTweenType(type >= CUSTOM_EASING && type <= Bounce_EaseInOut ? static_cast<TweenType>(type) : Linear);
  if (const auto* points = easing->points()) {
    std::vector<float> params;
    // Each control point adds x then y, so three points give a six-entry list.
    for (const csb::Position* point : *points) {
      params.push_back(point->x());
      params.push_back(point->y());
    }
    frame->setEasingParams(params);
  }
}

// Index, tween flag and (unless the property ignores it) easing: the fields every key table shares.
template <class Table> void readCommon(Frame* frame, const Table& table, bool easing = true) {
  frame->setFrameIndex(static_cast<unsigned int>(table.frameIndex()));
  frame->setTween(table.tween());
  if (easing) readEasing(frame, table.easingData());
}

Frame* readPosition(const csb::Frame& key) {
  const csb::PointFrame* table = key.pointFrame();
  if (!table) return nullptr;
  PositionFrame* frame = PositionFrame::create();
  // A missing position leaves the frame at the origin.
  if (const csb::Position* position = table->position()) frame->setPosition({position->x(), position->y()});
  else frame->setPosition({0, 0});
  readCommon(frame, *table);
  return frame;
}

template <class Make> Frame* readScaleLike(const csb::Frame& key, const Make& make) {
  const csb::ScaleFrame* table = key.scaleFrame();
  if (!table) return nullptr;
  const csb::Scale* scale = table->scale();
  // One table layout, ScaleFrame, carries scale, skew and anchor point. A missing scale struct
  // gives 0 for both numbers, and make builds the concrete frame from them.
  Frame* frame = make(scale ? scale->scaleX() : 0.0f, scale ? scale->scaleY() : 0.0f);
  readCommon(frame, *table);
  return frame;
}

Frame* readScale(const csb::Frame& key) {
  return readScaleLike(key, [](float x, float y) {
    ScaleFrame* frame = ScaleFrame::create();
    frame->setScaleX(x);
    frame->setScaleY(y);
    return frame;
  });
}

Frame* readRotationSkew(const csb::Frame& key) {
  return readScaleLike(key, [](float x, float y) {
    RotationSkewFrame* frame = RotationSkewFrame::create();
    frame->setSkewX(x);
    frame->setSkewY(y);
    return frame;
  });
}

Frame* readAnchorPoint(const csb::Frame& key) {
  return readScaleLike(key, [](float x, float y) {
    AnchorPointFrame* frame = AnchorPointFrame::create();
    frame->setAnchorPoint({x, y});
    return frame;
  });
}

Frame* readColor(const csb::Frame& key) {
  const csb::ColorFrame* table = key.colorFrame();
  if (!table) return nullptr;
  ColorFrame* frame = ColorFrame::create();
  const csb::Color* color = table->color();
  // A missing color reads as black.
  frame->setColor(color ? cocos2d::Color3B(color->r(), color->g(), color->b()) : cocos2d::Color3B(0, 0, 0));
  readCommon(frame, *table);
  return frame;
}

Frame* readAlpha(const csb::Frame& key) {
  const csb::IntFrame* table = key.intFrame();
  if (!table) return nullptr;
  AlphaFrame* frame = AlphaFrame::create();
  // The conversion to GLubyte keeps the value modulo 256, so 300 becomes 44.
  frame->setAlpha(static_cast<GLubyte>(table->value()));
  readCommon(frame, *table, false);  // opacity always moves linearly
  return frame;
}

Frame* readZOrder(const csb::Frame& key) {
  const csb::IntFrame* table = key.intFrame();
  if (!table) return nullptr;
  ZOrderFrame* frame = ZOrderFrame::create();
  frame->setZOrder(table->value());
  readCommon(frame, *table);
  return frame;
}

Frame* readVisible(const csb::Frame& key) {
  const csb::BoolFrame* table = key.boolFrame();
  if (!table) return nullptr;
  VisibleFrame* frame = VisibleFrame::create();
  frame->setVisible(table->value());
  readCommon(frame, *table);
  return frame;
}

// A plain image becomes its full path when it exists; an atlas frame keeps its name when its atlas
// exists; anything else an empty name. Names take the loader's base directory as layouts do.
Frame* readTexture(const csb::Frame& key) {
  const csb::TextureFrame* table = key.textureFrame();
  if (!table) return nullptr;
  TextureFrame* frame = TextureFrame::create();
  std::string name;
  if (const csb::ResourceData* file = table->textureFile()) {
    FileUtils* files = FileUtils::getInstance();
    const cocos2d::CSLoader* loader = cocos2d::CSLoader::getInstance();
    // A resource type other than these two leaves the name empty.
    if (file->resourceType() == 0) {
      const std::string path = loader->getPathWithBaseDirectory(str(file->path()));
      // A missing file leaves the name empty instead of giving a path that cannot load.
      if (files->isFileExist(path)) name = files->fullPathForFilename(path);
    } else if (file->resourceType() == 1) {
      // Only the atlas file's existence is checked; the frame name itself is kept unchanged.
      if (files->isFileExist(loader->getPathWithBaseDirectory(str(file->plistFile())))) name = str(file->path());
    }
  }
  frame->setTextureName(name);
  readCommon(frame, *table);
  return frame;
}

Frame* readEvent(const csb::Frame& key) {
  const csb::EventFrame* table = key.eventFrame();
  if (!table) return nullptr;
  EventFrame* frame = EventFrame::create();
  frame->setEvent(str(table->value()));
  readCommon(frame, *table);
  return frame;
}

Frame* readInnerAction(const csb::Frame& key) {
  const csb::InnerActionFrame* table = key.innerActionFrame();
  if (!table) return nullptr;
  InnerActionFrame* frame = InnerActionFrame::create();
  frame->setInnerActionType(static_cast<InnerActionFrame::InnerActionType>(table->innerActionType()));
  frame->setEnterWithName(true);
  frame->setAnimationName(str(table->currentAniamtionName()));
  frame->setSingleFrameIndex(table->singleFrameIndex());
  readCommon(frame, *table);
  return frame;
}

Frame* readBlendFunc(const csb::Frame& key) {
  const csb::BlendFrame* table = key.blendFrame();
  if (!table) return nullptr;
  BlendFuncFrame* frame = BlendFuncFrame::create();
  if (const csb::BlendFunc* blend = table->blendFunc()) {
    // A missing blend struct leaves the frame's own blend function.
    frame->setBlendFunc({static_cast<GLenum>(blend->src()), static_cast<GLenum>(blend->dst())});
  }
  // The blend function takes no easing, like opacity.
  readCommon(frame, *table, false);
  return frame;
}

using FrameReader = Frame* (*)(const csb::Frame&);

// The frame slot each property reads; an unknown property gives a timeline without keys.
FrameReader readerFor(const std::string& property) {
  // Built once on the first call. Lookups need the exact name, so a name that differs only in case
  // has no reader.
  static const std::map<std::string, FrameReader> readers = {
      {"VisibleForFrame", readVisible}, {"Position", readPosition},     {"RotationSkew", readRotationSkew},
      {"Scale", readScale},             {"CColor", readColor},          {"Alpha", readAlpha},
      {"AnchorPoint", readAnchorPoint}, {"ZOrder", readZOrder},         {"FileData", readTexture},
      {"FrameEvent", readEvent},        {"ActionValue", readInnerAction}, {"BlendFunc", readBlendFunc},
  };
  const auto found = readers.find(property);
  return found == readers.end() ? nullptr : found->second;
}

Timeline* readTimeline(const csb::TimeLine& table, const std::string& property) {
  Timeline* timeline = Timeline::create();
  timeline->setActionTag(table.actionTag());
  const FrameReader read = readerFor(property);
  // An unknown property or a table without frames still gives a timeline with its tag. That
  // timeline binds to nodes and keeps step's non-empty check true.
  if (!read || !table.frames()) return timeline;
  for (const csb::Frame* key : *table.frames()) {
    // Keys whose table lacks the property's slot make the reader return null and are skipped.
    if (Frame* frame = read(*key)) timeline->addFrame(frame);
  }
  return timeline;
}

ActionTimeline* buildTimeline(const csb::CSParseBinary& root) {
  ActionTimeline* action = ActionTimeline::create();
  // A layout without an action table animates nothing: duration and speed 0, as the table's defaults.
  const csb::NodeAction* nodeAction = root.action();
  // With speed 0 step adds nothing to the clock, so the action stays on its frame until the speed
  // changes.
  action->setDuration(nodeAction ? nodeAction->duration() : 0);
  action->setTimeSpeed(nodeAction ? nodeAction->speed() : 0.0f);

  if (const auto* animations = root.animationList()) {
    for (const csb::AnimationInfo* info : *animations) {
      // A name repeated in the file keeps its first range, since addAnimationInfo ignores an
      // existing name.
      action->addAnimationInfo(AnimationInfo(str(info->name()), info->startIndex(), info->endIndex()));
    }
  }

  // Timelines go in by property name (byte order; file order among equal names).
  std::multimap<std::string, Timeline*> byProperty;
  if (nodeAction && nodeAction->timeLines()) {
    for (const csb::TimeLine* table : *nodeAction->timeLines()) {
      const std::string property = str(table->property());
      // Timelines with no property name are dropped, unlike those with an unknown name.
      if (property.empty()) continue;
      byProperty.emplace(property, readTimeline(*table, property));
    }
  }
  // This order is the order stepToFrame and gotoFrame apply them: "Alpha" before "Position" before
  // "Scale", and file order within one property.
  for (const auto& [property, timeline] : byProperty) action->addTimeline(timeline);
  return action;
}

}  // namespace

ActionTimelineCache* ActionTimelineCache::getInstance() {
  // Made on first use; after destroyInstance the next call builds a fresh, empty cache.
  if (!s_instance) s_instance = std::make_unique<ActionTimelineCache>();
  return s_instance.get();
}

void ActionTimelineCache::destroyInstance() { s_instance.reset(); }

ActionTimelineCache::~ActionTimelineCache() { purge(); }

void ActionTimelineCache::purge() {
  // Drops the cache's one retain per prototype; clones already handed out are separate objects.
  for (auto& [name, action] : _animationActions) action->release();
  _animationActions.clear();
}

void ActionTimelineCache::removeAction(const std::string& fileName) {
  const auto found = _animationActions.find(fileName);
  if (found == _animationActions.end()) return;
  // The next load of this name reads and parses the file again.
  found->second->release();
  _animationActions.erase(found);
}

ActionTimeline* ActionTimelineCache::createActionWithFlatBuffersFile(const std::string& fileName) {
  ActionTimeline* prototype = loadAnimationActionWithFlatBuffersFile(fileName);
  // clone builds through create, so the caller gets an autoreleased copy and the cached prototype
  // never runs on a node.
  return prototype ? prototype->clone() : nullptr;
}

ActionTimeline* ActionTimelineCache::loadAnimationActionWithFlatBuffersFile(const std::string& fileName) {
  // A hit returns the prototype without rereading, so a file changed on disk stays stale until
  // removeAction.
  if (const auto found = _animationActions.find(fileName); found != _animationActions.end()) return found->second;
  FileUtils* files = FileUtils::getInstance();
  // An unreadable file is logged and nothing is cached, so the next call tries again.
  const cocos2d::Data data = files->getDataFromFile(files->fullPathForFilename(fileName));
  if (data.isNull()) {
    cocos2d::log("ActionTimelineCache: cannot read %s", fileName.c_str());
    return nullptr;
  }
  ActionTimeline* action = createActionWithDataBuffer(data, fileName);
  if (!action) return nullptr;
  // The action comes from create, so it is autoreleased; this retain keeps it alive in the cache
  // after the pool drains.
  action->retain();
  _animationActions.emplace(fileName, action);
  return action;
}

ActionTimeline* ActionTimelineCache::createActionWithDataBuffer(const cocos2d::Data& data,
                                                                const std::string& fileName) {
  const CsbFile file = CsbFile::open(data.getBytes(), static_cast<std::size_t>(data.getSize()), fileName);
  // When open yields no usable file the result is nullptr, and the caller caches nothing.
  return file ? buildTimeline(*file.root()) : nullptr;
}

}  // namespace cocostudio::timeline
