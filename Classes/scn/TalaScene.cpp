/*
 * Runs one script scene on a VM of its own. init attaches the system, boots the VM from the
 * archive, calls Create() and onStart(), and registers the input listeners; each update calls the
 * script's update(float) and then asks isEnd(). When the scene ends, its result() picks the next
 * scene, which is reached through a Restart scene so that this host and its VM are destroyed
 * before the next one boots. The settings, the host heap and the error context are file statics
 * shared by every host.
 */
#include "scn/TalaScene.h"

#include <cstdio>
#include <cstdlib>

#include "2d/CCScene.h"
#include "base/CCDirector.h"
#include "base/CCEventDispatcher.h"
#include "base/CCEventListenerKeyboard.h"
#include "base/CCEventListenerTouch.h"
#include "bind/Hub.h"
#include "editor-support/cocostudio/CocoStudio.h"
#include "platform/CCFileUtils.h"
#include "scn/CreateLayer.h"
#include "scn/Restart.h"
#include "scn/System.h"
#include "scn/TalaSceneResult.h"
#include "scn/Trace.h"
#include "talavm/ReportError.h"
#include "talavm/TalaSetting.h"
#include "talavm/VMCore.h"
#include "talavm/VMExternTable.h"
#include "talavm/VMHostHeap.h"
#include "talavm/VMRunner.h"

namespace scn {

namespace {

constexpr const char* kArchive = "tala/Default.bin";
constexpr std::uint32_t kRunnerRegisters = 256;
constexpr std::uint32_t kFrameStep = 2;
constexpr std::uint32_t kMethodsPerClass = 140;

// Built before main, in this order, and gone after it in the reverse order.
talavm::TalaSetting s_setting;
talavm::VMHostHeap s_heap;

// Counts the live VMCore instances: raised in startScript and lowered in the destructor.
int s_liveVMs = 0;
// What the VM is doing, for the report of an error that ends the program.
const char* s_scene = "";
// Names the protocol method being entered, or "boot" while the VM loads and links; set by
// startScript and enter().
const char* s_call = "boot";

// Errors end the program: the report is on stderr already.
[[noreturn]] void t_halt() {
  // _Exit skips destructors and atexit handlers, so buffered output has to be flushed by hand
  // first.
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(1);
}

void t_error() { t_halt(); }

void t_log(const talavm::VMMessage* message) {
  talavm::defaultReportCallback(message);
  // Notices go only to the default report. Errors and fatals also get a line naming the scene and
  // the call: for example, a fatal "x" while booting "Logo" prints: fatal: x (scene "Logo", boot).
  if (message->level == talavm::kMessageNotice) return;
  std::fprintf(stderr, "%s: %s (scene \"%s\", %s)\n", message->level == talavm::kMessageFatal ? "fatal" : "error",
               message->text, s_scene, s_call);
}

void* systemAllocate(std::uint64_t bytes) { return std::malloc(bytes); }
void systemFree(void* p) { std::free(p); }
void* runnerAllocate(std::uint64_t bytes) { return std::malloc(bytes); }
void runnerFree(void* p) { std::free(p); }

void fillSettings() {
  // This runs on every boot and refills the one shared setting object: hooks and allocators are
  // set before prepare(), the methods-per-class limit after it, and prepareAllocators() comes
  // last.
  s_setting.setFatalHook(&t_halt);
  s_setting.setReportCallback(&t_log);
  s_setting.setErrorHook(&t_error);
  s_setting.setAllocator(&systemAllocate, &systemFree);
  s_setting.setRunnerAllocator(&runnerAllocate, &runnerFree);
  // The heap allocator over the 2 MiB block, its range and the pool table.
  s_heap.install(s_setting);
  s_setting.setFrameStep(kFrameStep);
  s_setting.prepare();
  s_setting.setMethodsPerClass(kMethodsPerClass);
  s_setting.prepareAllocators();
}

}  // namespace

int Tala::liveVMs() { return s_liveVMs; }

cocos2d::Scene* Tala::createScene(const std::string& name) {
  cocos2d::Scene* scene = cocos2d::Scene::create();
  if (Tala* layer = createLayer<Tala>(name)) scene->addChild(layer);
  return scene;
}

Tala::Tala(std::string name) : name_(std::move(name)) {}

Tala::~Tala() {
  // Removes every listener on the dispatcher, not only this layer's, so no input reaches the
  // script while it is being taken down.
  cocos2d::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
  // onEnd() runs only when the runner exists and the class defines the method.
  if (runner_ && enter("onEnd()")) {
    runner_->pushArg(object_);
    run();
  }
  // Undoes the disableObject() from boot before the reference is dropped.
  if (vm_) vm_->enableObject(object_.get());
  object_.reset();
  talavm::VMRunner::destroy(runner_);
  runner_ = nullptr;
  if (vm_) {
    delete vm_;
    vm_ = nullptr;
    --s_liveVMs;
    trace("vm destroyed %s live %d", name_.c_str(), s_liveVMs);
  }
}

// For the name "Logo" and the method "update(float)", this gives "Scn.Logo.Scene.update(float)".
std::string Tala::methodName(const char* method) const { return "Scn." + name_ + ".Scene." + method; }

bool Tala::init() {
  if (!Layer::init()) return false;
  cocos2d::Director* director = cocos2d::Director::getInstance();
  director->setDisplayStats(false);
  // Attached before the script boots, so onStart() already finds the system's nodes on this layer.
  if (System* system = System::getInstance()) system->attachScene(this);
  startScript();

  cocos2d::EventDispatcher* dispatcher = director->getEventDispatcher();
  auto* keyboard = cocos2d::EventListenerKeyboard::create();
  keyboard->onKeyReleased = [this](cocos2d::EventKeyboard::KeyCode code, cocos2d::Event* event) {
    onKeyReleased(code, event);
  };
  // These listeners are tied to this layer by scene-graph priority, and their lambdas capture
  // this; the destructor removes them all.
  dispatcher->addEventListenerWithSceneGraphPriority(keyboard, this);

  auto* gesture = module::gui::EventListenerGesture::create();
  gesture->onSwipe = [this](module::gui::EventListenerGesture::SwipeDirection direction) { onSwipe(direction); };
  dispatcher->addEventListenerWithSceneGraphPriority(gesture, this);

  auto* touches = cocos2d::EventListenerTouchAllAtOnce::create();
  touches->setEnabled(true);
  touches->onTouchesBegan = [this](const std::vector<cocos2d::Touch*>& t, cocos2d::Event* e) { onTouchesBegan(t, e); };
  touches->onTouchesMoved = [this](const std::vector<cocos2d::Touch*>& t, cocos2d::Event* e) { onTouchesMoved(t, e); };
  touches->onTouchesEnded = [this](const std::vector<cocos2d::Touch*>& t, cocos2d::Event* e) { onTouchesEnded(t, e); };
  touches->onTouchesCancelled = [this](const std::vector<cocos2d::Touch*>& t, cocos2d::Event* e) {
    onTouchesCancelled(t, e);
  };
  dispatcher->addEventListenerWithSceneGraphPriority(touches, this);

  scheduleUpdate();
  return true;
}

void Tala::startScript() {
  fillSettings();
  s_scene = name_.c_str();
  s_call = "boot";
  cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
  archive_ = files->getDataFromFile(files->fullPathForFilename(kArchive));

  vm_ = new talavm::VMCore(&s_setting);
  ++s_liveVMs;
  trace("vm created %s live %d", name_.c_str(), s_liveVMs);
  {
    talavm::VMExternTable externs(vm_->allocator(), 0);
    bind::fillExternTable(externs);
    bind::registerAll(*vm_);
    vm_->load(archive_.getBytes(), static_cast<std::uint64_t>(archive_.getSize()));
    // A failed link has been reported, and the report has ended the program.
    vm_->link(&externs);
    runner_ = talavm::VMRunner::create(vm_, kRunnerRegisters, vm_->runnerAllocator());

    // Without Create(), the error is reported and boot stops, with no scene object and no
    // onStart() call.
    if (!enter("Create()")) {
      const std::string text = "no scene class Scn." + name_ + ".Scene";
      talavm::reportError(talavm::kMessageError, text.c_str(), {runner_, vm_});
      return;
    }
    run();
    object_ = talavm::getReturnedObject(runner_);
    vm_->disableObject(object_.get());
    if (enter("onStart(Scn.System)")) {
      runner_->pushArg(object_);
      // onStart receives the scene object and the System as a raw pointer.
      runner_->pushPointer(System::getInstance());
      run();
    }
  }
  trace("boot %s", name_.c_str());
}

bool Tala::enter(const char* method) {
  // The context is set before the lookup, so any report during the call names this scene and
  // method.
  s_scene = name_.c_str();
  s_call = method;
  if (!runner_->setEntryPointOptional(methodName(method).c_str())) return false;
  // update(float) is traced only until the first update has finished, and isEnd() is never traced.
  if (std::string_view(method) != "update(float)" || !updated_) {
    if (std::string_view(method) != "isEnd()") trace("call %s %s", name_.c_str(), method);
  }
  return true;
}

void Tala::run() { runner_->run(); }

void Tala::update(float dt) {
  if (ended_) return;
  System* system = System::getInstance();
  // preUpdate and update run before the script's frame and postUpdate after it; postUpdate clears
  // the background flag, so only the first update after a return sees it.
  if (system) {
    system->preUpdate();
    system->update();
  }
  if (enter("update(float)")) {
    runner_->pushArg(object_);
    talavm::pushFloatArgument(runner_, dt);
    run();
  }
  updated_ = true;
  if (system) system->postUpdate();
  checkEnd();
}

void Tala::checkEnd() {
  if (!enter("isEnd()")) return;
  runner_->pushArg(object_);
  run();
  // A false answer keeps the scene running; a true one ends it for good through ended_.
  if (!runner_->resultBool()) return;
  ended_ = true;
  if (System* system = System::getInstance()) system->detachScene();

  TalaSceneResult result;
  if (enter("result()")) {
    talavm::setResultStorage(runner_, &result);
    runner_->pushArg(object_);
    run();
    // The script may answer a record of its own in place of the storage it was given.
    const auto* answered = reinterpret_cast<const TalaSceneResult*>(static_cast<std::uintptr_t>(runner_->result()));
    if (answered && answered != &result) result = *answered;
  }
  if (result.applicationEnd) {
    trace("application end");
    cocos2d::Director::getInstance()->end();
    return;
  }
  std::string next = result.nextScene.c_str();
  // An empty name restarts the same scene: for example, "Logo" with no next name boots "Logo"
  // again.
  if (next.empty()) next = name_;
  changeScene(next);
}

void Tala::changeScene(const std::string& next) {
  trace("switch %s -> %s", name_.c_str(), next.c_str());
  cocos2d::Director* director = cocos2d::Director::getInstance();
  director->purgeCachedData();
  // Cached data and CocoStudio's state are dropped before the Restart scene takes over; that
  // scene's first update builds the next host.
  cocostudio::destroyCocosStudio();
  director->replaceScene(Restart::createScene(next));
}

void Tala::passTouches(const char* method, const std::vector<cocos2d::Touch*>& touches, bool began) {
  if (ended_) return;
  touch_ = c2dw::Touch(touches);
  System* system = System::getInstance();
  // System::onTouchesBegan always answers false, so began touches still reach the script after the
  // ripple.
  const bool consumed = began && system && system->onTouchesBegan(touch_);
  if (!consumed && enter(method)) {
    runner_->pushArg(object_);
    runner_->pushPointer(&touch_);
    run();
  }
  touch_ = c2dw::Touch({});
}

void Tala::onTouchesBegan(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event*) {
  passTouches("onTouchBegan(C2dw.Touch)", touches, true);
}
void Tala::onTouchesMoved(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event*) {
  passTouches("onTouchMoved(C2dw.Touch)", touches);
}
void Tala::onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event*) {
  passTouches("onTouchEnded(C2dw.Touch)", touches);
}
void Tala::onTouchesCancelled(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event*) {
  passTouches("onTouchCancelled(C2dw.Touch)", touches);
}

void Tala::onSwipe(module::gui::EventListenerGesture::SwipeDirection direction) {
  if (ended_) return;
  // System::onSwipe always answers false, so every swipe reaches the script, passed as an int.
  if (System* system = System::getInstance(); system && system->onSwipe(static_cast<int>(direction))) return;
  if (enter("onSwipe(int)")) {
    runner_->pushArg(object_);
    talavm::pushIntArgument(runner_, static_cast<std::int32_t>(direction));
    run();
  }
}

void Tala::onKeyReleased(cocos2d::EventKeyboard::KeyCode keyCode, cocos2d::Event*) {
  // Only the back key is handled, and only by the system; the script never receives key events.
  if (ended_ || keyCode != cocos2d::EventKeyboard::KeyCode::KEY_BACK) return;
  if (System* system = System::getInstance()) system->onKeyBack();
}

}  // namespace scn
