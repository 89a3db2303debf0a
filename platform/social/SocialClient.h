#pragma once

#include <functional>
#include <string>

#include "base/CCData.h"

// The social-network client on the desktop: nothing leaves the machine. A sent post is written to
// the outbox folder in the writable folder as "post-NNNN.txt" (its text) and "post-NNNN.png" (its
// image, when it has one); the share sheet writes "share-NNNN" entries the same way. Numbers grow
// and no entry is ever overwritten. Log-in and composer results arrive on the main thread on a later
// engine tick.
namespace socialclient {

struct Options {
  bool loggedIn = false;         // a user is logged in at start
  bool logInSucceeds = true;     // what a log-in answers when the credentials are set
  bool composerCancels = false;  // the user cancels every post
};

// Starts the client with the application's credentials; without both, every log-in fails.
void start(std::string consumerKey, std::string consumerSecret, Options options);

bool hasLoggedInUser();

// Called once: true with the user's name, or false with the error's description.
using LogInCompletion = std::function<void(bool ok, const std::string& userOrError)>;
void logIn(LogInCompletion completion);

// Shows the post composer with the text and the image bytes (null for none); `completion` learns
// whether the post was sent.
void compose(const std::string& text, const cocos2d::Data& image, std::function<void(bool done)> completion);

// Hands the text and image to the share sheet; its outcome is not observed.
void share(const std::string& text, const cocos2d::Data& image);

// "<writable folder>/outbox/".
std::string outboxPath();

}  // namespace socialclient
