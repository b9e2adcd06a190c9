/*
 * Builds small node trees with a component that holds pointers, clones them and checks where the
 * clone's pointers lead. Cloning takes two steps for a component: Copy duplicates it with its
 * pointers unchanged, then Remap passes each pointer through a CloneMap, which swaps those into
 * the copied subtree for their counterparts and leaves others alone. The first test clones beside
 * the original and also follows a button's bound call; the second clones under another node and
 * covers a pointer to the cloned root itself.
 */
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Button.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Image.h"
#include "platform/core/Node.h"
#include "platform/core/Shadow.h"
#include "platform/core/Text.h"

namespace {

// A ball-like scene object: references to parts of its own subtree and to one node outside.
class Ball final : public Behaviour {
 public:
  Image* image = nullptr;
  Text* text = nullptr;
  Shadow* textShadow = nullptr;
  Node* spinObject = nullptr;
  Node* holder = nullptr;  // outside the ball
  int clicks = 0;

  // Adds to this object's own count, so the counts tell which ball a button reached.
  void OnClick(int step) { clicks += step; }

  // A memberwise copy: until Remap runs, the new ball still points at the original's image, text
  // and nodes.
  std::unique_ptr<Component> Copy() const override { return std::make_unique<Ball>(*this); }
  // Each pointer member needs its line here; one left out would keep pointing into the original
  // subtree. The outside holder goes through as well, since the map decides what changes.
  void Remap(const CloneMap& map) override {
    map.Remap(image);
    map.Remap(text);
    map.Remap(textShadow);
    map.Remap(spinObject);
    map.Remap(holder);
  }
};

}  // namespace

TEST(CloneTest, CopiesTheSubtreeAndPointsInnerReferencesAtTheCopies) {
  Node root("root");
  Node* holder = root.CreateChild("holder");
  Node* ball = holder->CreateChild("ball");
  ball->position = {10, 20, 0};
  ball->rotation = 15;
  ball->scale = {2, 1, 1};
  ball->size = {64, 64};
  Node* spin = ball->CreateChild("spin");
  Node* number = spin->CreateChild("number");
  Node* hidden = ball->CreateChild("hidden");
  hidden->SetActive(false);

  auto* b = ball->AddComponent<Ball>();
  auto* button = ball->AddComponent<Button>();
  // The target is given as a component pointer, which cloning must redirect just like the ball's
  // own references.
  button->Bind(b, &Ball::OnClick, 1);
  b->image = spin->AddComponent<Image>();
  b->image->sprite = {3, "ball04", {64, 64}};
  b->text = number->AddComponent<Text>();
  b->text->text = "42";
  b->textShadow = number->AddComponent<Shadow>();
  b->spinObject = spin;
  b->holder = holder;

  Node* copy = ball->Clone();  // into the ball's own parent, as its last child
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(holder->ChildCount(), 2u);
  EXPECT_EQ(holder->Child(1), copy);
  EXPECT_EQ(copy->Parent(), holder);

  // Same shape and values, new objects.
  EXPECT_EQ(copy->name, "ball");
  EXPECT_FLOAT_EQ(copy->position.y, 20);
  EXPECT_FLOAT_EQ(copy->rotation, 15);
  EXPECT_FLOAT_EQ(copy->scale.x, 2);
  EXPECT_FLOAT_EQ(copy->size.x, 64);
  ASSERT_EQ(copy->ChildCount(), 2u);
  Node* copySpin = copy->Child(0);
  Node* copyNumber = copySpin->Child(0);
  EXPECT_FALSE(copy->Child(1)->ActiveSelf());

  auto* cb = copy->GetComponent<Ball>();
  ASSERT_NE(cb, nullptr);
  EXPECT_NE(cb, b);
  EXPECT_EQ(cb->spinObject, copySpin);
  EXPECT_EQ(cb->image, copySpin->GetComponent<Image>());
  EXPECT_EQ(cb->text, copyNumber->GetComponent<Text>());
  EXPECT_EQ(cb->textShadow, copyNumber->GetComponent<Shadow>());
  EXPECT_EQ(cb->holder, holder);  // outside the copied subtree: unchanged
  EXPECT_EQ(cb->image->sprite.name, "ball04");
  EXPECT_EQ(cb->text->Owner(), copyNumber);

  // Deep: editing the copy leaves the original alone.
  cb->text->text = "7";
  EXPECT_EQ(b->text->text, "42");

  // The copied button calls the copied ball.
  copy->GetComponent<Button>()->Click();
  EXPECT_EQ(cb->clicks, 1);
  EXPECT_EQ(b->clicks, 0);
  // The original's binding must survive the cloning: its ball goes from 0 to 1.
  button->Click();
  EXPECT_EQ(b->clicks, 1);
}

TEST(CloneTest, ReferencesToNodesOutsideTheCopyStayIncludingTheRootsParent) {
  Node root("root");
  Node* ball = root.CreateChild("ball");
  auto* b = ball->AddComponent<Ball>();
  b->spinObject = ball;  // the copied root itself
  b->holder = &root;     // the copy's new parent
  Node* other = root.CreateChild("other");
  Node* copy = ball->Clone(other);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Parent(), other);
  EXPECT_EQ(copy->GetComponent<Ball>()->spinObject, copy);
  EXPECT_EQ(copy->GetComponent<Ball>()->holder, &root);
  // Still ball and other: the copy went under other, not beside the original.
  EXPECT_EQ(root.ChildCount(), 2u);
}
