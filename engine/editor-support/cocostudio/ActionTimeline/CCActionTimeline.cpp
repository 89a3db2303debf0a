/*
 * Plays a frame-based animation whose timelines are filed twice. A map by action tag lets
 * startWithTarget bind each timeline to a node of the target's tree, and a list in add order is
 * what gotoFrame and stepToFrame walk. step adds delta times speed to _time, turns it into a frame
 * with frameAt at the fixed interval, and then advances, loops back through gotoFrameAndPlay, or
 * pins the end frame. A named animation is a frame range; its end callback is registered as a
 * frame-end callback under the animation's name, so it fires only when a step lands on that frame.
 */
#include "editor-support/cocostudio/ActionTimeline/CCActionTimeline.h"

#include <cmath>

#include "2d/CCNode.h"
#include "base/ccMacros.h"
#include "editor-support/cocostudio/ActionTimeline/FrameIndex.h"
#include "editor-support/cocostudio/CCComExtensionData.h"

using cocos2d::Node;

namespace cocostudio::timeline {

namespace {

// Depth first, the node before its children, children in their stored order.
template <class F> void forEachNodeDescendant(Node* parent, const F& callback) {
  // Pre-order, and the target itself is visited too, so the root node can take timelines.
  callback(parent);
  for (Node* child : parent->getChildren()) forEachNodeDescendant(child, callback);
}

}  // namespace

ActionTimeline* ActionTimeline::create() {
  auto* action = new ActionTimeline();
  action->autorelease();
  return action;
}

void ActionTimeline::play(const std::string& animationName, bool loop) {
  const auto found = _animationInfos.find(animationName);
  if (found == _animationInfos.end()) {
    CCLOG("Can't find animation info for %s", animationName.c_str());
    return;
  }
  gotoFrameAndPlay(found->second.startIndex, found->second.endIndex, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex) { gotoFrameAndPlay(startIndex, true); }

void ActionTimeline::gotoFrameAndPlay(int startIndex, bool loop) { gotoFrameAndPlay(startIndex, _duration, loop); }

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, bool loop) {
  gotoFrameAndPlay(startIndex, endIndex, startIndex, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, int currentFrameIndex, bool loop) {
  _startFrame = startIndex;
  _endFrame = endIndex;
  _currentFrame = currentFrameIndex;
  _loop = loop;
  // The clock is reset from the frame, so later steps measure from the frame shown: frame 30 gives
  // _time 30 × 1/60 = 0.5.
  _time = _currentFrame * _frameInternal;
  resume();
  gotoFrame(_currentFrame);
}

void ActionTimeline::gotoFrameAndPause(int startIndex) {
  // _endFrame stays as it was, so a later resume plays on to the earlier end.
  _startFrame = _currentFrame = startIndex;
  _time = _currentFrame * _frameInternal;
  pause();
  gotoFrame(_currentFrame);
}

void ActionTimeline::setCurrentFrame(int frameIndex) {
  // An index out of range only logs; the playhead and the clock stay.
  if (frameIndex >= _startFrame && frameIndex <= _endFrame) {
    _currentFrame = frameIndex;
    _time = _currentFrame * _frameInternal;
  } else {
    CCLOG("frame index is not between start frame and end frame");
  }
}

void ActionTimeline::addTimeline(Timeline* timeline) {
  // Creates the tag's list on first use. The contains check makes adding a timeline again a no-op
  // in both containers.
  cocos2d::Vector<Timeline*>& tagged = _timelineMap[timeline->getActionTag()];
  if (tagged.contains(timeline)) return;
  _timelineList.pushBack(timeline);
  tagged.pushBack(timeline);
  timeline->setActionTimeline(this);
}

void ActionTimeline::removeTimeline(Timeline* timeline) {
  const auto found = _timelineMap.find(timeline->getActionTag());
  if (found == _timelineMap.end() || !found->second.contains(timeline)) return;
  // Detached before the erases, since the Vectors release their references and may free the
  // timeline.
  timeline->setActionTimeline(nullptr);
  found->second.eraseObject(timeline);
  _timelineList.eraseObject(timeline);
}

void ActionTimeline::addAnimationInfo(const AnimationInfo& animationInfo) {
  if (_animationInfos.count(animationInfo.name)) {
    CCLOG("Animation (%s) already exists.", animationInfo.name.c_str());
    return;
  }
  // The end callback is registered under the animation's name at endIndex, so removeAnimationInfo
  // can remove it by the same key.
  _animationInfos[animationInfo.name] = animationInfo;
  addFrameEndCallFunc(animationInfo.endIndex, animationInfo.name, animationInfo.clipEndCallBack);
}

void ActionTimeline::removeAnimationInfo(const std::string& animationName) {
  const auto found = _animationInfos.find(animationName);
  if (found == _animationInfos.end()) {
    CCLOG("AnimationInfo named %s not exists", animationName.c_str());
    return;
  }
  removeFrameEndCallFunc(found->second.endIndex, found->second.name);
  _animationInfos.erase(found);
}

bool ActionTimeline::IsAnimationInfoExists(const std::string& animationName) const {
  return _animationInfos.count(animationName) != 0;
}

AnimationInfo ActionTimeline::getAnimationInfo(const std::string& animationName) const {
  const auto found = _animationInfos.find(animationName);
  return found == _animationInfos.end() ? AnimationInfo() : found->second;
}

void ActionTimeline::setAnimationEndCallFunc(const std::string& animationName, std::function<void()> func) {
  const auto found = _animationInfos.find(animationName);
  if (found == _animationInfos.end()) {
    CCLOG("AnimationInfo named %s not exists", animationName.c_str());
    return;
  }
  // The info keeps its own copy, so clone, which re-adds infos, carries the callback over.
  found->second.clipEndCallBack = func;
  addFrameEndCallFunc(found->second.endIndex, animationName, std::move(func));
}

void ActionTimeline::addFrameEndCallFunc(int frameIndex, const std::string& funcKey, std::function<void()> func) {
  // addFrameEndCallFunc ignores an empty function. The same key at the same frame replaces the
  // earlier function.
  if (func) _frameEndCallFuncs[frameIndex][funcKey] = std::move(func);
}

void ActionTimeline::removeFrameEndCallFunc(int frameIndex, const std::string& funcKey) {
  const auto found = _frameEndCallFuncs.find(frameIndex);
  if (found == _frameEndCallFuncs.end()) return;
  found->second.erase(funcKey);
  // An emptied frame entry is dropped, so emitFrameEndCallFuncs misses it at once.
  if (found->second.empty()) _frameEndCallFuncs.erase(found);
}

void ActionTimeline::removeFrameEndCallFuncs(int frameIndex) { _frameEndCallFuncs.erase(frameIndex); }

void ActionTimeline::emitFrameEvent(Frame* frame) {
  if (_frameEventListener) _frameEventListener(frame);
}

ActionTimeline* ActionTimeline::clone() const {
  // Copies duration, speed, cloned timelines and animation infos. Listeners, frame-end callbacks
  // added directly, the frame range and the play state are not copied, and the cloned timelines
  // have no node until startWithTarget.
  ActionTimeline* action = create();
  action->setDuration(_duration);
  action->setTimeSpeed(_timeSpeed);
  // By action tag: the copy applies its timelines tag by tag.
  for (const auto& [tag, timelines] : _timelineMap) {
    for (Timeline* timeline : timelines) action->addTimeline(timeline->clone());
  }
  for (const auto& [name, info] : _animationInfos) action->addAnimationInfo(info);
  return action;
}

void ActionTimeline::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  setTag(target->getTag());
  // Several nodes with one action tag: the last one visited keeps the timelines.
  forEachNodeDescendant(target, [this](Node* child) {
    // Nodes without the extension component, or whose action tag has no timelines, are passed
    // over.
    auto* data = dynamic_cast<ComExtensionData*>(child->getComponent(ComExtensionData::COMPONENT_NAME));
    if (!data) return;
    const auto found = _timelineMap.find(data->getActionTag());
    if (found == _timelineMap.end()) return;
    for (Timeline* timeline : found->second) timeline->setNode(child);
  });
}

// Time is kept in double, the frame interval and each scaled delta in float; a frame is shown only once
// the clock is a whole interval away from the current one. At 30 updates a second this advances two
// frames per update.
void ActionTimeline::step(float delta) {
  // Nothing moves while paused, with no timelines or with zero duration; the clock stays too.
  if (!_playing || _timelineMap.empty() || _duration == 0) return;

  _time += delta * _timeSpeed;
  // fabs lets a clock moved backwards by a negative speed also change frames once it is a whole
  // interval away.
  const float sinceCurrent = static_cast<float>(std::fabs(_time - _currentFrame * _frameInternal));
  if (sinceCurrent < _frameInternal) return;

  // Below one interval past the end the step stays in range. A non-negative offset means it
  // reached the end frame's time: with end frame 40, _time 0.67 gives an offset near 0.0033, which
  // fires the last-frame listener.
  const float endOffset = static_cast<float>(_time - _endFrame * _frameInternal);
  if (endOffset < _frameInternal) {
    _currentFrame = frameAt(_time / _frameInternal);
    stepToFrame(_currentFrame);
    emitFrameEndCallFuncs(_currentFrame);
    if (endOffset >= 0 && _lastFrameListener) _lastFrameListener();
    return;
  }

  // Past the end, a loop restarts through gotoFrameAndPlay, which resets the clock and shows the
  // start frame but fires neither the frame-end callbacks nor the last-frame listener.
  _playing = _loop;
  if (_playing) {
    gotoFrameAndPlay(_startFrame, _endFrame, _loop);
    return;
  }
  // Without a loop the clock is pinned to the end frame. Callbacks run only if the end frame was
  // not already current, so they are not run twice.
  _time = _endFrame * _frameInternal;
  if (_currentFrame != _endFrame) {
    _currentFrame = _endFrame;
    stepToFrame(_currentFrame);
    emitFrameEndCallFuncs(_currentFrame);
    if (_lastFrameListener) _lastFrameListener();
  }
}

void ActionTimeline::gotoFrame(int frameIndex) {
  // A jump shows frames only once the action has a target, while the indices are still stored.
  if (!_target) return;
  for (Timeline* timeline : _timelineList) timeline->gotoFrame(frameIndex);
}

void ActionTimeline::stepToFrame(int frameIndex) {
  for (Timeline* timeline : _timelineList) timeline->stepToFrame(frameIndex);
}

void ActionTimeline::emitFrameEndCallFuncs(int frameIndex) {
  const auto found = _frameEndCallFuncs.find(frameIndex);
  if (found == _frameEndCallFuncs.end()) return;
  // A copy: a callback may add or remove callbacks.
  const auto calls = found->second;
  for (const auto& [key, call] : calls) call();
}

}  // namespace cocostudio::timeline
