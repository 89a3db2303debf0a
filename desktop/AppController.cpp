/*
 * Runs the program on the desktop. run calls start, which checks the option files and sets up the
 * trace, language, headless audio, capture, search paths, platform settings and GL view, then
 * drives the frame loop. Each frame applies the input script's events for that frame, runs the
 * director's main loop, drains captured sound, polls window events (which the recorder stamps with
 * the next frame) and shows queued alerts. With a fixed frame time, the gesture and millisecond
 * clocks are derived from the frame count so that runs repeat. Screenshots are read back in the
 * view's before-swap hook; finish reports missing shots and closes the capture, and run closes the
 * trace last.
 */
#include "AppController.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "AlertBridge.h"
#include "AppDelegate.h"
#include "Printable.h"
#include "audiokit/Capture.h"
#include "audiokit/CkConfig.h"
#include "base/CCDirector.h"
#include "desktopsettings/DesktopSettings.h"
#include "base/CCEventDispatcher.h"
#include "base/CCEventKeyboard.h"
#include "base/CCIMEDispatcher.h"
#include "base/ccUtils.h"
#include "module/gui/EventListenerGesture.h"
#include "platform/CCDevice.h"
#include "platform/CCFileUtils.h"
#include "platform/CCGL.h"
#include "platform/CCGLViewImpl.h"
#include "platform/CCPngCodec.h"
#include "scn/Trace.h"
#include "social/SocialClient.h"
#include "storereview/StoreReview.h"

namespace desktop {

namespace {

// Open only when --trace was given; run clears the sink before closing it.
std::FILE* s_trace = nullptr;
// Seconds per fixed frame; it stays 0 in real-time runs, where frameClock is never installed.
float s_frameTime = 0.0f;

// Flushes after each line, so the file holds every event written so far even if the process stops
// early.
void writeTrace(const char* line) {
  std::fputs(line, s_trace);
  std::fputc('\n', s_trace);
  std::fflush(s_trace);
}

// The hold test of the swipe listener counts frames in a fixed-step run. The frame time is at most a
// second (see Options), so the microseconds of 2^32 frames stay well inside 64 bits.
std::int64_t frameClock() {
  // Computed in double so the product does not overflow before the cast; at 1/30 s, frame 90 gives
  // 90 * 0.0333 * 1e6 ≈ 3,000,000 microseconds.
  return static_cast<std::int64_t>(static_cast<double>(cocos2d::Director::getInstance()->getTotalFrames()) *
                                   static_cast<double>(s_frameTime) * 1000000.0);
}

}  // namespace

int AppController::run() {
  // The trace is closed here after start returns, on every path including early failures.
  const int status = start();
  if (s_trace) {
    // The sink is removed before fclose so that no scene event writes to a closed file.
    scn::setTraceSink(nullptr);
    std::fclose(s_trace);
    s_trace = nullptr;
  }
  return status;
}

int AppController::start() {
  namespace fs = std::filesystem;
  // The input script is parsed before anything is created; a bad file gives status 2.
  if (!options_.input.empty()) {
    std::string error;
    input_ = InputScript::load(options_.input, error);
    if (!input_) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
  }
  std::error_code ec;
  // The error_code overload makes a permission error read as a missing folder instead of throwing.
  if (!fs::is_directory(options_.resources, ec)) {
    std::fprintf(stderr, "no resource folder %s\n", printable(options_.resources).c_str());
    return 1;
  }
  if (!options_.trace.empty()) {
    s_trace = std::fopen(options_.trace.c_str(), "w");
    if (!s_trace) {
      std::fprintf(stderr, "cannot write the trace file %s\n", printable(options_.trace).c_str());
      return 1;
    }
    scn::setTraceSink(&writeTrace);
  }
  // Set before the application is created, with overwrite, so the given code replaces the
  // inherited LANG.
  if (!options_.lang.empty()) setenv("LANG", options_.lang.c_str(), 1);
  if (options_.headless) {
    // Set before the view is created below, so SDL comes up with the offscreen driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Headless runs mix into nothing, a fixed number of samples per frame, so they repeat.
    audiokit::setDefaultOutput(options_.capture.empty() ? audiokit::OutputKind::Null : audiokit::OutputKind::Capture);
  }
  // Only reachable headless, since the options refuse --capture without --headless; opening writes
  // a placeholder header that finish fills in.
  if (!options_.capture.empty()) {
    std::string error;
    capture_ = CaptureFile::open(options_.capture, error);
    if (!capture_) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
  }

  cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
  // The resource folder, made absolute, is the only search path.
  files->setSearchPaths({fs::absolute(options_.resources).string() + "/"});
  if (!options_.data.empty()) {
    // A creation failure is not reported here; ec only keeps it from throwing.
    fs::create_directories(options_.data, ec);
    files->setWritablePath(fs::absolute(options_.data).string() + "/");
  }

  // The platform stand-ins take the user's settings, as the platform would have them.
  const desktopsettings::Settings settings = desktopsettings::loadSettings();
  storereview::setReviewPageUrl(settings.storeReviewUrl);
  socialclient::start(settings.socialConsumerKey, settings.socialConsumerSecret,
                      {settings.socialLoggedIn, settings.socialLogInSucceeds, settings.socialComposerCancels});

  cocos2d::Device::setDPI(options_.dpi);
  AppDelegate app;
  app.initGLContextAttrs();
  // Headless frames keep the exact frame size, so captured pixels match WxH; a window at 720x1280
  // with zoom 0.5 is 360x640.
  const float zoom = options_.headless ? 1.0f : options_.zoom;
  view_ = cocos2d::GLViewImpl::createWithRect(
      "Tala", cocos2d::Rect(0, 0, static_cast<float>(options_.width) * zoom, static_cast<float>(options_.height) * zoom));
  if (!view_) {
    std::fprintf(stderr, "no GL context\n");
    return 1;
  }
  view_->setSafeAreaInsets({options_.safeTop, options_.safeLeft, options_.safeBottom, options_.safeRight});
  // Held by this controller from here on; every later return releases it.
  view_->retain();
  // The video subsystem and the GL library stay loaded until the process ends, so what the GL drivers
  // keep at exit is still theirs (and suppressed) for the leak check.
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  SDL_GL_LoadLibrary(nullptr);
  // One flag per --screenshot-at entry, set by captureFrame once that frame has been written.
  shotsWritten_.assign(options_.screenshotsAt.size(), false);
  // The hook runs before the buffer swap, while the frame just drawn can still be read with
  // glReadPixels.
  if (!options_.screenshot.empty() || !options_.screenshotsAt.empty()) view_->setBeforeSwap([this] { captureFrame(); });

  cocos2d::Director* director = cocos2d::Director::getInstance();
  director->setOpenGLView(view_);
  // Fixed step: the director advances by frameTime each loop whatever the wall time, and the loop
  // below does not sleep.
  if (options_.frameTime > 0.0f) {
    s_frameTime = options_.frameTime;
    director->setFixedDeltaTime(options_.frameTime);
    // Gesture holds are timed by frame count: at 1/30 s, 15 frames read as 500,000 µs.
    module::gui::EventListenerGesture::setClock(&frameClock);
    // Scroll views time finger moves in milliseconds: frames too, so that inertia repeats.
    cocos2d::utils::setTimeInMillisecondsSource([] { return frameClock() / 1000; });
  }
  // The view is released here because the loop, which releases it at its end, never runs.
  if (!app.applicationDidFinishLaunching()) {
    view_->release();
    std::fprintf(stderr, "the application did not start\n");
    return 1;
  }
  view_->updateSafeArea();
  // Opened after launch; events it watches are stamped with frame 1 until the loop sets the next
  // frame.
  if (!options_.record.empty()) {
    std::string error;
    recorder_ = InputRecorder::open(options_.record, error);
    if (!recorder_) {
      view_->release();
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
  }
  // Headless runs keep the default: alerts are recorded and printed.
  std::optional<AlertBridge> alerts;
  // Window runs queue alerts and show them between frames; the bridge, and with it the presenter,
  // is dropped when start returns.
  if (!options_.headless) alerts.emplace();

  // Frames count from 1, as the input file counts them.
  for (unsigned frame = 1; !view_->windowShouldClose(); ++frame) {
    const auto frameStart = std::chrono::steady_clock::now();
    // Set before the input and the main loop, so captureFrame, called from the swap inside
    // mainLoop, knows which frame it draws.
    frame_ = frame;
    if (input_)
      for (const InputEvent& event : input_->at(frame)) apply(event);
    // A scripted quit stops before this frame is drawn; the director is still ended below.
    if (quit_) break;
    cocos2d::Director::getInstance()->mainLoop();
    // Pads with one silent block when nothing was mixed, keeping frame N's sound at block N - 1.
    drainCapture(true);
    // A close during the main loop ends the run without polling again.
    if (view_->windowShouldClose()) break;
    // Events polled next belong to the next frame, which a replay applies before that frame's main
    // loop.
    if (recorder_) recorder_->setFrame(frame + 1);
    view_->pollEvents();
    // Shown after polling, between frames, so a blocking box never stops a frame half-way.
    if (alerts) alerts->showPending();
    // With --frames N the loop ends after frame N's events are polled: the headless default 900
    // runs frames 1 to 900.
    if (options_.frames > 0 && frame >= static_cast<unsigned>(options_.frames)) break;
    // Real-time runs sleep out the animation interval, measured from the frame's start.
    if (options_.frameTime <= 0.0f)
      std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(director->getAnimationInterval()));
  }
  // Without a window close, the director is ended and one more main loop lets the end take effect;
  // its sound is drained unpadded because that loop is not a counted frame.
  if (!view_->windowShouldClose()) {
    cocos2d::Director::getInstance()->end();
    cocos2d::Director::getInstance()->mainLoop();
    drainCapture(false);
  }
  view_->release();
  // The frame clocks are unhooked before returning.
  module::gui::EventListenerGesture::setClock(nullptr);
  cocos2d::utils::setTimeInMillisecondsSource(nullptr);
  // Status 1 when any screenshot or the capture failed.
  return finish() ? 0 : 1;
}

bool AppController::finish() {
  // Starts from the failures already reported for shots at given frames.
  bool ok = !shotFailed_;
  if (!options_.screenshot.empty()) {
    // shot_ is filled only by captureFrame, so empty means no frame reached the swap hook.
    if (shot_.empty()) {
      std::fprintf(stderr, "no frame was drawn for the screenshot %s\n",
                   printable(options_.screenshot).c_str());
      ok = false;
    } else {
      // writeScreenshot comes first so it still runs when ok is already false; it writes the last
      // frame captured.
      ok = writeScreenshot(options_.screenshot) && ok;
    }
  }
  for (std::size_t i = 0; i < options_.screenshotsAt.size(); ++i) {
    // Entries whose frame was drawn were handled in captureFrame, whether they succeeded or not.
    if (shotsWritten_[i]) continue;
    std::fprintf(stderr, "frame %d was not drawn for the screenshot %s\n", options_.screenshotsAt[i].frame,
                 printable(options_.screenshotsAt[i].path).c_str());
    ok = false;
  }
  if (capture_) {
    // close writes the header sizes; success is announced on stdout.
    if (capture_->close()) {
      std::printf("capture %s\n", capture_->path().c_str());
    } else {
      std::fprintf(stderr, "capture %s not written\n", printable(capture_->path()).c_str());
      ok = false;
    }
    // Dropped once closed, since close has already closed the file.
    capture_.reset();
  }
  return ok;
}

// Moves what the kit mixed in this frame into the capture file. A frame in which the kit mixed nothing
// (not started yet, suspended, shut down) gets one block of silence when `padFrame`, so that frame N's
// sound starts at block N - 1 of the file.
void AppController::drainCapture(bool padFrame) {
  if (!capture_) return;
  // The kit's samples since the last drain; cleared after appending so the next frame starts
  // empty.
  const std::vector<float>& mixed = audiokit::captured();
  if (!mixed.empty()) {
    capture_->append(mixed);
    audiokit::clearCapture();
  } else if (padFrame) {
    // One update block of stereo frames; appendSilence doubles it for the two channels.
    capture_->appendSilence(static_cast<std::size_t>(CkConfig().framesPerUpdate));
  }
}

// Feeds one scripted event to the view or the engine, as the window would.
void AppController::apply(const InputEvent& event) {
  // The view's touch calls take arrays, so one touch goes in as arrays of length one.
  std::intptr_t id = static_cast<std::intptr_t>(event.id);
  float x = event.x;
  float y = event.y;
  switch (event.kind) {
    case InputEvent::kDown:
      view_->handleTouchesBegin(1, &id, &x, &y);
      break;
    case InputEvent::kMove:
      view_->handleTouchesMove(1, &id, &x, &y);
      break;
    case InputEvent::kUp:
      view_->handleTouchesEnd(1, &id, &x, &y);
      break;
    case InputEvent::kBack: {
      // As the window's Escape: while a text field holds the keyboard it only lets go of it.
      if (cocos2d::IMEDispatcher* ime = cocos2d::IMEDispatcher::sharedDispatcher(); ime->isAnyDelegateAttachedWithIME()) {
        ime->dispatchControlKey(cocos2d::EventKeyboard::KeyCode::KEY_ESCAPE);
        break;
      }
      // Back goes out as a press then a release, as one key tap.
      cocos2d::EventDispatcher* dispatcher = cocos2d::Director::getInstance()->getEventDispatcher();
      cocos2d::EventKeyboard pressed(cocos2d::EventKeyboard::KeyCode::KEY_BACK, true);
      dispatcher->dispatchEvent(&pressed);
      cocos2d::EventKeyboard released(cocos2d::EventKeyboard::KeyCode::KEY_BACK, false);
      dispatcher->dispatchEvent(&released);
      break;
    }
    case InputEvent::kBackground:
      cocos2d::Application::getInstance()->applicationDidEnterBackground();
      break;
    case InputEvent::kForeground:
      cocos2d::Application::getInstance()->applicationWillEnterForeground();
      break;
    case InputEvent::kQuit:
      // Only flags the quit; the loop checks it after all of this frame's events are applied.
      quit_ = true;
      break;
    case InputEvent::kText:
      cocos2d::IMEDispatcher::sharedDispatcher()->dispatchInsertText(event.text.data(), event.text.size());
      break;
    case InputEvent::kBackspace:
      cocos2d::IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
      break;
    case InputEvent::kReturn:
      // Return is inserted as a newline character.
      cocos2d::IMEDispatcher::sharedDispatcher()->dispatchInsertText("\n", 1);
      break;
  }
}

// Runs before each swap but reads pixels only on wanted frames; with --screenshot every frame is
// read, so shot_ ends up holding the last one drawn.
void AppController::captureFrame() {
  bool wanted = !options_.screenshot.empty();
  for (const Options::FrameShot& shot : options_.screenshotsAt) wanted = wanted || shot.frame == static_cast<int>(frame_);
  if (!wanted) return;
  shotWidth_ = static_cast<int>(view_->getFrameSize().width);
  shotHeight_ = static_cast<int>(view_->getFrameSize().height);
  // Four bytes per pixel: 720x1280 takes 3,686,400 bytes.
  shot_.resize(static_cast<std::size_t>(shotWidth_) * static_cast<std::size_t>(shotHeight_) * 4);
  // Alignment 1 packs rows with no padding, matching the width * 4 row size that writeScreenshot
  // uses.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, shotWidth_, shotHeight_, GL_RGBA, GL_UNSIGNED_BYTE, shot_.data());
  for (std::size_t i = 0; i < options_.screenshotsAt.size(); ++i) {
    // Each entry is written at most once; two entries for the same frame each get their own file.
    if (options_.screenshotsAt[i].frame != static_cast<int>(frame_) || shotsWritten_[i]) continue;
    shotsWritten_[i] = true;
    // Failures accumulate, and a later success does not clear an earlier failure.
    shotFailed_ = !writeScreenshot(options_.screenshotsAt[i].path) || shotFailed_;
  }
}

bool AppController::writeScreenshot(const std::string& path) {
  // GL rows run bottom-up; PNG rows top-down.
  const std::size_t row = static_cast<std::size_t>(shotWidth_) * 4;
  // A row is width * 4 bytes, so a width of 720 gives 2880.
  std::vector<unsigned char> flipped(shot_.size());
  // PNG row y takes GL row height - 1 - y: for a height of 1280, PNG row 0 is GL row 1279.
  for (int y = 0; y < shotHeight_; ++y)
    std::copy_n(shot_.begin() + static_cast<long>(row * static_cast<std::size_t>(shotHeight_ - 1 - y)), row,
                flipped.begin() + static_cast<long>(row * static_cast<std::size_t>(y)));
  std::string error;
  if (!cocos2d::png::encodeToFile(path, flipped.data(), shotWidth_, shotHeight_, 4, error)) {
    // The codec's reason may name the path as given: shown as a whole the same way.
    std::fprintf(stderr, "screenshot %s not written: %s\n", printable(path).c_str(),
                 printable(error).c_str());
    return false;
  }
  // Success goes to stdout with the path as given; failures go to stderr through printable.
  std::printf("screenshot %s\n", path.c_str());
  return true;
}

}  // namespace desktop
