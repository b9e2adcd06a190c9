// The table controller: the payout simulator panel. The same run as bingo-sim, so the panel and
// the command print the same text for the same engine.
#include "platform/core/Node.h"
#include "platform/core/Text.h"
#include "sim/SimulatorRun.h"
#include "table/GameCtrl.h"

Sequence GameCtrl::simulatorRun() {
  // The panel's second child carries the text the lines go to.
  Text* txt = simulator->Child(1)->GetComponent<Text>();
  SimulatorRun run(slot);
  run.Begin();
  txt->text = run.Text();
  while (run.Continue() == SimulatorRun::Pause::Wait) {
    txt->text = run.Text();
    co_await Wait(0.001);
  }
  txt->text = run.Text();
}

std::string GameCtrl::simulatorLine() const {
  return SimulatorRun::Line(slot);
}
