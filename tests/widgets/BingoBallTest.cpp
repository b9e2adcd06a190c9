// Balls rolling on tracks, frame by frame on the headless backend.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/SlotConf.h"
#include "platform/core/App.h"
#include "platform/core/Image.h"
#include "platform/core/Node.h"
#include "platform/core/Shadow.h"
#include "platform/core/Text.h"
#include "platform/headless/HeadlessBackend.h"
#include "widgets/BingoBall.h"
#include "widgets/BingoBallBuilder.h"
#include "widgets/BingoTrack.h"
#include "widgets/ResourcesCtrl.h"

namespace {

// The ball holder with its template ball, and the table's four columns.
class BallScene : public ::testing::Test {
 protected:
  BallScene() {
    parts = BuildBallHolder(app.Root(), backend.resources);
    ball = parts.templateBall;
    ball->SetOnBallStop([this] { ++stops; });
    for (int j = 0; j < BallHolderLayout::trackCount; ++j)
      BuildTableTrack(tracks[static_cast<std::size_t>(j)], j);
  }

  void Frames(float dt, int count = 1) { backend.Step(app, dt, count); }
  Vec3 Where() const { return ball->Owner()->position; }
  float Spin() const { return ball->spinObject->rotation; }

  HeadlessBackend backend;
  App app{backend.Services()};
  BallHolderParts parts;
  BingoBall* ball = nullptr;
  std::array<BingoTrack, 4> tracks;
  int stops = 0;
};

}  // namespace

// Speed 100 at frames of 0.25 s: 25 units a frame after the 0.1 that Init places it.
//   Init     position 0.1
//   frame 1  25.1     frame 2  50.1
//   frame 3  71       (75.1 would overshoot: stops exactly at the distance, no callback yet)
//   frame 4  the callback, once; the ball stays put and keeps its spin
TEST_F(BallScene, StopsExactlyAtItsDistanceAndCallsBackOnTheNextFrame) {
  ball->Init(&tracks[0], 71, 100, 0, 0);
  EXPECT_FLOAT_EQ(ball->position, 0.1f);
  EXPECT_NEAR(Where().y, 349.9f, 1e-3);
  EXPECT_FLOAT_EQ(Spin(), 10) << "no turn on the table's columns: rests 10 degrees over";

  Frames(0.25f, 2);
  EXPECT_FLOAT_EQ(ball->position, 50.1f);
  Frames(0.25f);
  EXPECT_EQ(ball->position, 71.0f);
  EXPECT_FLOAT_EQ(Where().x, -149);
  EXPECT_NEAR(Where().y, 279, 1e-3);
  EXPECT_EQ(stops, 0);
  Frames(0.25f);
  EXPECT_EQ(stops, 1);
  Frames(0.25f, 8);
  EXPECT_EQ(stops, 1);
  EXPECT_NEAR(Where().y, 279, 1e-3);
  EXPECT_FLOAT_EQ(Spin(), 10);
  EXPECT_TRUE(ball->moving) << "with no spin to settle the ball keeps its settling step";
}

TEST_F(BallScene, RestsInItsColumnAtTheTablesPlaces) {
  struct Case {
    std::int32_t k;  // ball position in the hand
    float x, y;
  };
  const Case cases[] = {{0, -149, -481}, {1, -71, -481}, {2, 7, -481}, {30, -149, 279},
                        {32, 7, 279},    {33, 85, -481}, {43, 85, 279}};
  for (const Case& c : cases) {
    const auto track = static_cast<std::size_t>(BallHolderLayout::TrackOf(c.k));
    ball->Init(&tracks[track], BallHolderLayout::StopDistance(c.k), 2000, 0, 0);
    Frames(0.1f, 10);
    EXPECT_FLOAT_EQ(Where().x, c.x) << "ball " << c.k;
    EXPECT_NEAR(Where().y, c.y, 1e-3) << "ball " << c.k;
  }
}

TEST_F(BallScene, AStopDistanceAtOrBelowZeroCallsBackInsideInitWithoutPlacingTheBall) {
  for (float distance : {0.0f, -5.0f}) {
    stops = 0;
    ball->SetOnBallStop([this] { ++stops; });
    ball->Owner()->position = BallHolderLayout::restPos;
    ball->Init(&tracks[1], distance, 100, 0, 0);
    EXPECT_EQ(stops, 1) << distance;
    EXPECT_FLOAT_EQ(Where().x, BallHolderLayout::restPos.x) << distance;
    Frames(0.1f, 3);
    EXPECT_EQ(stops, 1) << distance;
  }
}

TEST_F(BallScene, PastTheEndOfItsTrackStaysWhereLastPlacedAndStillCallsBack) {
  BingoTrack shortTrack;
  shortTrack.init(2);  // the second entry stays empty
  shortTrack.addSegment({0, 0}, {0, -100}, 0);
  ball->Init(&shortTrack, 150, 160, 0, 0);
  Frames(0.25f, 2);  // 80.1: on the segment
  EXPECT_NEAR(Where().y, -80.1f, 1e-4);
  Frames(0.25f, 2);  // 120.1, then 150: past the last segment
  EXPECT_EQ(ball->position, 150.0f);
  EXPECT_NEAR(Where().y, -80.1f, 1e-4);
  Frames(0.25f);
  EXPECT_EQ(stops, 1);
}

// Two segments turning at 2 and 4 degrees a unit, stop at 250 (100 on the first, 150 on the
// second): the whole turn is 100 x 2 + 150 x 4 = 800, so Init starts the spin at -10 - 80 = -90
// and the ball arrives at 710 (-10 modulo 360), short of its stop angle by 10 degrees.
TEST_F(BallScene, TurnsAtEachSegmentsSpeedAcrossTheJointAndSettlesAtTheStopAngle) {
  BingoTrack bent;
  bent.init(2);
  bent.addSegment({0, 0}, {0, -100}, 2);
  bent.addSegment({0, -100}, {150, -100}, 4);
  bent.addSegment({0, 0}, {1, 1}, 9);  // full: ignored
  ASSERT_EQ(bent.track.size(), 2u);

  ball->Init(&bent, 250, 200, -90, 0);
  EXPECT_FLOAT_EQ(ball->stopAngle, 270);
  EXPECT_FLOAT_EQ(Spin(), -90 + 0.1f * 2);

  Frames(0.25f);  // 50.1, on the first segment
  const float before = Spin();
  Frames(0.25f);  // 100.1: 49.9 before the joint, 0.1 after it
  EXPECT_NEAR(Spin() - before, 49.9f * 2 + 0.1f * 4, 1e-3);
  EXPECT_NEAR(Where().x, 0.1f, 1e-4);
  EXPECT_FLOAT_EQ(Where().y, -100);

  Frames(0.25f, 3);  // 150.1, 200.1, 250
  EXPECT_EQ(ball->position, 250.0f);
  EXPECT_NEAR(Spin(), 710, 1e-2);
  EXPECT_EQ(stops, 0);

  // Settling at 4 degrees a unit, 50 units a frame: from -10 past 190 to 270, and no further.
  Frames(0.25f);
  EXPECT_EQ(stops, 1);
  EXPECT_NEAR(Spin(), 190, 1.0);  // from the whole degree below the arrival angle
  EXPECT_TRUE(ball->moving);
  Frames(0.25f);
  EXPECT_FLOAT_EQ(Spin(), 270);
  EXPECT_FALSE(ball->moving);
  Frames(0.25f, 3);
  EXPECT_FLOAT_EQ(Spin(), 270);
  EXPECT_EQ(stops, 1);
}

TEST_F(BallScene, ACallbackThatRestartsItsBallIsNotUndone) {
  ball->SetOnBallStop([this] {
    ++stops;
    ball->SetOnBallStop([this] { stops += 10; });
    ball->Init(&tracks[2], 200, 200, 0, 0);
  });
  ball->Init(&tracks[0], 50, 200, 0, 0);
  Frames(0.25f, 2);
  EXPECT_EQ(stops, 1);
  EXPECT_FLOAT_EQ(ball->position, 0.1f) << "the new roll has just begun";
  Frames(0.25f, 5);
  EXPECT_EQ(stops, 11);
  EXPECT_FLOAT_EQ(Where().x, 7);
}

// The table makes its 44 other balls by copying the template: each copy must paint its own body
// and number.
TEST_F(BallScene, ACopyPaintsItsOwnBodyAndNumberByBand) {
  for (int k = 1; k <= 9; ++k) backend.resources.Add(ResourcesCtrl::ResourceName("ball", k, true));
  ResourcesCtrl resources(backend.resources, backend.log);
  resources.LoadAll();
  ball->Paint(resources, 7);
  auto* copy = parts.ballHolder->Child(0)->Clone()->GetComponent<BingoBall>();
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(parts.ballHolder->ChildCount(), 2u);

  struct Case {
    std::int32_t n;
    const char* body;
    bool white;
  };
  const Case cases[] = {{1, "ball01", false}, {10, "ball01", false}, {11, "ball02", false},
                        {31, "ball04", true}, {40, "ball04", true},  {41, "ball05", false},
                        {51, "ball06", true}, {71, "ball08", true},  {90, "ball09", false},
                        {0, "ball01", false}};
  for (const Case& c : cases) {
    copy->Paint(resources, c.n);
    EXPECT_EQ(copy->number, c.n);
    EXPECT_EQ(copy->image->sprite.name, c.body) << c.n;
    EXPECT_EQ(copy->text->text, std::to_string(c.n));
    const float ink = c.white ? 1.0f : 0.0f;
    EXPECT_EQ(copy->text->color.r, ink) << c.n;
    EXPECT_EQ(copy->textShadow->effectColor.r, ink) << c.n;
  }
  EXPECT_EQ(ball->text->text, "7") << "the template keeps its own number";
  EXPECT_EQ(copy->text->Owner()->Parent(), copy->Owner());
}

TEST(BallBuilder, PutsTheTurningBodyThenTheUprightNumberUnderTheBall) {
  Node root;
  BingoBall* ball = BuildBingoBall(root);
  Node* node = ball->Owner();
  ASSERT_EQ(node->ChildCount(), 2u);
  EXPECT_EQ(ball->image, node->Child(0)->GetComponent<Image>());
  EXPECT_EQ(ball->text, node->Child(1)->GetComponent<Text>());
  EXPECT_EQ(ball->textShadow, node->Child(1)->GetComponent<Shadow>());
  EXPECT_EQ(ball->spinObject, node->Child(0));
}
