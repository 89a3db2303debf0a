// The pedestal sensor's debounced flag: on after 3 updates of true input, off after 20 of false.
#include <gtest/gtest.h>

#include <string>

#include "module/pedestal/DelayedFlag.h"

namespace {

using module::pedestal::DelayedFlag;

// Inputs and states per update as strings of '0' and '1'.
std::string run(DelayedFlag& flag, const std::string& inputs) {
  // One state character per input, taken after that input's update, so the two strings line up
  // place by place.
  std::string states;
  for (char c : inputs) {
    flag.update(c == '1');
    states += flag.state() ? '1' : '0';
  }
  return states;
}

TEST(DelayedFlagTest, StatesPerUpdate) {
  struct Row {
    const char* name;
    bool start;
    std::string inputs;
    std::string states;
  };
  // Nineteen ones: a state that is on holds through 19 false updates and drops on the 20th.
  const std::string off19(19, '1');
  // In the fourth and fifth rows a change is undone in the very next update when the input
  // returns, without waiting out the count.
  const Row rows[] = {
      {"on in the 3rd update", false, "11111", "00111"},
      {"off in the 20th update", true, std::string(21, '0'), off19 + "00"},
      {"an input back at the state restarts the count", false, "1101110", "0000010"},
      {"an input flipping back right after a change follows at once", false, "1110", "0010"},
      {"and again the other way", true, std::string(20, '0') + "1", off19 + "01"},
      {"after a flip back the timer counts afresh", false, "1110" "111", "0010" "001"},
      {"steady input changes nothing", false, "0000", "0000"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DelayedFlag flag;
    // force sets the input together with the state, so each row starts with no change pending.
    flag.force(row.start);
    EXPECT_EQ(run(flag, row.inputs), row.states);
  }
}

TEST(DelayedFlagTest, ForceSnapAndInput) {
  DelayedFlag flag;
  EXPECT_FALSE(flag.state());
  flag.update(true);
  flag.update(true);
  flag.setInput(false);
  flag.snap();
  EXPECT_FALSE(flag.state()) << "snap takes the input, not the pending change";
  EXPECT_EQ(run(flag, "111"), "001") << "the timer was cleared";
  // setInput alone leaves the state as it is; only snap, or enough updates, makes the state
  // follow.
  flag.setInput(false);
  EXPECT_TRUE(flag.state());
  flag.snap();
  EXPECT_FALSE(flag.state());
  flag.force(true);
  EXPECT_TRUE(flag.state());
  EXPECT_TRUE(flag.input());
}

}  // namespace
