/*
 * Routes one-button alerts through a replaceable presenter kept in a function-local static; the
 * default presenter appends each alert to a static history and prints it.
 */
#include "alert/Alert.h"

#include <cstdio>

namespace alert {
namespace {

std::vector<Alert>& history() {
  static std::vector<Alert> alerts;
  return alerts;
}

void recordAndPrint(const Alert& alert) {
  history().push_back(alert);
  std::printf("[alert] %s: %s [OK]\n", alert.title.c_str(), alert.message.c_str());
  std::fflush(stdout);
}

Presenter& presenter() {
  static Presenter current = recordAndPrint;
  return current;
}

}  // namespace

void show(const char* title, const char* message) {
  // A null title or message becomes an empty string.
  presenter()(Alert{title ? title : "", message ? message : ""});
}

void setPresenter(Presenter next) {
  presenter() = next ? std::move(next) : Presenter(recordAndPrint);
}

const std::vector<Alert>& recorded() {
  return history();
}

void clearRecorded() {
  history().clear();
}

}  // namespace alert
