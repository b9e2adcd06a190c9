// The simulator panel: PLAY runs the payout simulator on the table's engine and the panel shows
// the very text of the simulator library that bingo-sim prints.
#include "GameCtrlFixture.h"
#include "sim/SimulatorRun.h"

namespace {

using namespace table_test;

TEST(SimulatorPanel, PlayRunsTheSimulatorAndThePanelShowsItsText) {
  Table t(7, {.simulator = true});
  const Text& panel = *t.parts.simulator->Child(1)->GetComponent<Text>();
  t.Press(Key::Space);
  EXPECT_FALSE(t.game->ballDropping) << "no hand is dealt";
  EXPECT_TRUE(panel.text.starts_with("WAIT 1000000 HANDS. C 6 B 1\n0000000 E 0 S 0 r 0.00"));
  // The lines come as the run goes, a few thousand hands a frame.
  ASSERT_TRUE(t.StepUntil([&] { return t.slot().data.hands >= 100000; }, 100));
  const std::uint32_t hands = t.slot().data.hands;
  EXPECT_LT(hands, 110000u);

  // The same run on a fresh engine of the same seed, to the same wait.
  BareEngine bare(7, {});
  SimulatorRun run(bare.slot);
  run.Begin();
  while (bare.slot.data.hands < hands) ASSERT_EQ(run.Continue(), SimulatorRun::Pause::Wait);
  EXPECT_EQ(panel.text, run.Text());
  EXPECT_EQ(t.game->simulatorLine(), SimulatorRun::Line(bare.slot));
  EXPECT_TRUE(t.slot().isSimulator) << "nothing is saved from now on";
  EXPECT_EQ(t.slot().data.cardOpen, 6);
}

}  // namespace
