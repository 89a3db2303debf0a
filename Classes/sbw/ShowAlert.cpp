/*
 * Forwards the title and message unchanged to alert::show.
 */
#include "sbw/ShowAlert.h"

#include "alert/Alert.h"

namespace sbw {

void showAlert(const char* title, const char* message) {
  alert::show(title, message);
}

}  // namespace sbw
