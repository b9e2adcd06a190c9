#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/App.h"
#include "platform/core/Behaviour.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

using Log = std::vector<std::string>;

// Logs its Start and Update under its node's name; a hook can act inside either.
class Probe final : public Behaviour {
 public:
  explicit Probe(Log& l) : log(&l) {}
  std::unique_ptr<Component> Copy() const override { return std::make_unique<Probe>(*this); }
  void Start() override {
    log->push_back("start " + Owner()->name);
    if (onStart) onStart();
  }
  void Update(float) override {
    log->push_back("update " + Owner()->name);
    if (onUpdate) onUpdate();
  }
  std::function<void()> onStart;
  std::function<void()> onUpdate;

 private:
  Log* log;
};

}  // namespace

// Scene:  root ─ a ─ (b, inactive ─ c) ─ d ─ (late, inactive)    t ─ template
// Frame by frame: what runs, with the change made before the frame.
//   1: a, d and t start (t's Start copies its template child, whose copy starts the same
//      frame), then all update in scene order
//   2: b activated before the frame: b and c start, then everyone live updates
//   3: b hidden: b and c neither start again nor update; a's Update shows "late", which is
//      not updated in the frame in which it became live
//   4: late starts, then updates with the rest
//   5: b shown again: no second Start
//   6: a copied (as the last child of root): the copy of a started behaviour starts afresh
TEST(LifecycleTest, StartOnceWhenFirstLiveThenUpdateWhileLiveInSceneOrder) {
  HeadlessBackend backend;
  App app(backend.Services());
  Log log;
  Node& root = app.Root();
  Node* a = root.CreateChild("a");
  Node* b = root.CreateChild("b");
  Node* c = b->CreateChild("c");
  Node* d = root.CreateChild("d");
  Node* late = d->CreateChild("late");
  Node* t = root.CreateChild("t");
  Node* tpl = t->CreateChild("tpl");
  b->SetActive(false);
  late->SetActive(false);
  Probe* pa = a->AddComponent<Probe>(log);
  b->AddComponent<Probe>(log);
  c->AddComponent<Probe>(log);
  d->AddComponent<Probe>(log);
  late->AddComponent<Probe>(log);
  t->AddComponent<Probe>(log)->onStart = [t, tpl] { tpl->Clone(t)->name = "copy"; };
  tpl->AddComponent<Probe>(log);

  int frame = 0;
  pa->onUpdate = [&frame, late] {
    if (frame == 3) late->SetActive(true);
  };

  struct Row {
    std::function<void()> before;
    Log expected;
  };
  // clang-format off
  const std::vector<Row> rows = {
      {[] {},                     {"start a", "start d", "start t", "start tpl", "start copy",
                                   "update a", "update d", "update t", "update tpl", "update copy"}},
      {[b] { b->SetActive(true); }, {"start b", "start c",
                                   "update a", "update b", "update c", "update d", "update t",
                                   "update tpl", "update copy"}},
      {[b] { b->SetActive(false); }, {"update a", "update d", "update t", "update tpl",
                                   "update copy"}},
      {[] {},                     {"start late",
                                   "update a", "update d", "update late", "update t", "update tpl",
                                   "update copy"}},
      {[b] { b->SetActive(true); }, {"update a", "update b", "update c", "update d", "update late",
                                   "update t", "update tpl", "update copy"}},
      {[a] { a->Clone(); },       {"start a",
                                   "update a", "update b", "update c", "update d", "update late",
                                   "update t", "update tpl", "update copy", "update a"}},
  };
  // clang-format on
  for (const Row& row : rows) {
    ++frame;
    row.before();
    log.clear();
    backend.Step(app, 0.02f);
    EXPECT_EQ(log, row.expected) << "frame " << frame;
  }
  EXPECT_TRUE(c->IsLive());
  b->SetActive(false);
  EXPECT_FALSE(c->IsLive());
  EXPECT_TRUE(c->ActiveSelf());
}
