#include "editor-support/cocostudio/ActionTimeline/CCTimeLine.h"

namespace cocostudio::timeline {

Timeline* Timeline::create() {
  auto* timeline = new Timeline();
  timeline->autorelease();
  return timeline;
}

void Timeline::gotoFrame(int frameIndex) {
  if (_frames.empty()) return;
  // Frame numbers are unsigned here: a negative index from a file lies past every other.
  binarySearchKeyFrame(static_cast<unsigned int>(frameIndex));
  apply(static_cast<unsigned int>(frameIndex));
}

void Timeline::stepToFrame(int frameIndex) {
  if (_frames.empty()) return;
  updateCurrentKeyFrame(static_cast<unsigned int>(frameIndex));
  apply(static_cast<unsigned int>(frameIndex));
}

void Timeline::addFrame(Frame* frame) {
  _frames.pushBack(frame);
  frame->setTimeline(this);
}

void Timeline::setNode(cocos2d::Node* node) {
  for (Frame* frame : _frames) frame->setNode(node);
}

cocos2d::Node* Timeline::getNode() const { return _frames.empty() ? nullptr : _frames.at(0)->getNode(); }

Timeline* Timeline::clone() {
  Timeline* timeline = create();
  timeline->_actionTag = _actionTag;
  for (Frame* frame : _frames) timeline->addFrame(frame->clone());
  return timeline;
}

void Timeline::apply(unsigned int frameIndex) {
  if (!_currentKeyFrame) return;
  const float percent =
      _betweenDuration == 0 ? 0 : (frameIndex - _currentKeyFrameIndex) / static_cast<float>(_betweenDuration);
  _currentKeyFrame->apply(percent);
}

long Timeline::findSegment(unsigned int frameIndex) const {
  const long length = _frames.size();
  long low = 0;
  long high = length - 1;
  while (low <= high) {
    const long mid = (low + high) / 2;
    const unsigned int index = _frames.at(mid)->getFrameIndex();
    if (frameIndex >= index && mid + 1 < length && frameIndex < _frames.at(mid + 1)->getFrameIndex()) return mid;
    if (index > frameIndex)
      high = mid - 1;
    else
      low = mid + 1;
  }
  // Keyframes stored out of order can hide the segment from the halving search; between the first and
  // the last keyframe one always exists.
  for (long i = 0; i + 1 < length; ++i) {
    if (frameIndex >= _frames.at(i)->getFrameIndex() && frameIndex < _frames.at(i + 1)->getFrameIndex()) return i;
  }
  return -1;
}

void Timeline::binarySearchKeyFrame(unsigned int frameIndex) {
  const long length = _frames.size();
  Frame* first = _frames.at(0);
  Frame* last = _frames.at(length - 1);
  Frame* from = nullptr;
  Frame* to = nullptr;
  bool needEnterFrame = false;

  if (frameIndex < first->getFrameIndex()) {
    // Before the first keyframe: it shows early; entered again when coming back from past it.
    if (_currentKeyFrameIndex >= first->getFrameIndex()) needEnterFrame = true;
    _fromIndex = _toIndex = 0;
    from = to = first;
    _currentKeyFrameIndex = 0;
    _betweenDuration = first->getFrameIndex();
  } else if (frameIndex >= last->getFrameIndex()) {
    _fromIndex = length - 1;
    _toIndex = 0;
    from = to = last;
    _currentKeyFrameIndex = last->getFrameIndex();
    _betweenDuration = 0;
    needEnterFrame = last->isEnterWhenPassed();
  } else {
    long target = findSegment(frameIndex);
    if (target < 0) target = 0;
    _fromIndex = target;
    _toIndex = length > 1 ? target + 1 : target;
    from = _frames.at(_fromIndex);
    to = _frames.at(_toIndex);
    if (target == 0 && _currentKeyFrameIndex < from->getFrameIndex()) needEnterFrame = true;
    _currentKeyFrameIndex = from->getFrameIndex();
    _betweenDuration = to->getFrameIndex() - from->getFrameIndex();
  }

  if (needEnterFrame || _currentKeyFrame != from) {
    _currentKeyFrame = from;
    _currentKeyFrame->onEnter(to, static_cast<int>(frameIndex));
  }
}

void Timeline::updateCurrentKeyFrame(unsigned int frameIndex) {
  // Inside the current segment nothing is looked up again.
  if (frameIndex >= _currentKeyFrameIndex && frameIndex < _currentKeyFrameIndex + _betweenDuration) return;

  const long length = _frames.size();
  Frame* from = nullptr;
  Frame* to = nullptr;

  if (frameIndex < _frames.at(0)->getFrameIndex()) {
    from = to = _frames.at(0);
    _currentKeyFrameIndex = 0;
    _betweenDuration = _frames.at(0)->getFrameIndex();
  } else {
    const unsigned int lastFrameIndex = _frames.at(length - 1)->getFrameIndex();
    if (frameIndex >= lastFrameIndex) {
      // Already on the last keyframe: it stands.
      if (_currentKeyFrameIndex >= lastFrameIndex) return;
      frameIndex = lastFrameIndex;
    }
    // Walk forward (wrapping) to the keyframe that holds frameIndex; event frames passed on the way are
    // entered at their own index. The walk ends within one round: the first keyframe lies at or before
    // frameIndex and the last at or after it, so some keyframe starts the segment that holds it.
    while (true) {
      _fromIndex = _toIndex;
      from = _frames.at(_fromIndex);
      _currentKeyFrameIndex = from->getFrameIndex();
      _toIndex = _fromIndex + 1 < length ? _fromIndex + 1 : 0;
      to = _frames.at(_toIndex);
      if (frameIndex == from->getFrameIndex()) break;
      if (frameIndex > from->getFrameIndex() && frameIndex < to->getFrameIndex()) break;
      if (from->isEnterWhenPassed()) from->onEnter(to, static_cast<int>(from->getFrameIndex()));
    }
    _betweenDuration = _toIndex == 0 ? 0 : to->getFrameIndex() - from->getFrameIndex();
  }

  _currentKeyFrame = from;
  _currentKeyFrame->onEnter(to, static_cast<int>(frameIndex));
}

}  // namespace cocostudio::timeline
