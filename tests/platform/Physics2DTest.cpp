/*
 * Tests a scene's trigger physics end to end: which pairs of areas begin to touch at a step, in
 * what order their handlers run, what overlap and ray queries return, how layers filter both, and
 * how transforms shape circles and boxes. Fixture tests place objects that carry a ContactLog,
 * move them, run a frame and compare the logged lines with an exact list, so order and repetition
 * matter as much as content. Contacts come out of the step inside a frame, while IsTouching and
 * the queries answer for the present transforms without one. Delivered drains the shared log, so
 * each comparison sees what was written since the previous call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/BoxArea.h"
#include "platform/CircleArea.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace redoubt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Writes "Receiver<Other" for every trigger contact, then runs the reaction if there is one.
struct ContactLog : Component {
  using Reaction = std::function<void(SceneObject& self, SceneObject& other)>;
  // The vector is held by reference: it belongs to the test and has to exist for as long as
  // contacts can be delivered to this component.
  explicit ContactLog(std::vector<std::string>& lines) : lines(lines) {}
  std::vector<std::string>& lines;
  // Empty by default, so most objects just log. Tests set it to change the scene from inside a
  // delivery.
  Reaction reaction;
  void OnTriggerContact(SceneObject& other) override {
    // The line is written before the reaction runs, so a contact stays on record even when the
    // reaction deactivates or destroys one of the two objects.
    lines.push_back(Object().Name() + "<" + other.Name());
    if (reaction) reaction(Object(), other);
  }
};

class PhysicsWorld : public testing::Test {
 protected:
  // Sets position and layer before any area exists, so an area added by Circle or Box starts out
  // at the right place on the right layer. Called directly, it gives an object that logs contacts
  // but has no area.
  SceneObject& Place(std::string name, Vector2 at, int layer) {
    SceneObject& object = scene.CreateObject(std::move(name));
    object.SetPosition({at.x, at.y, 0.0f});
    object.SetLayer(layer);
    object.AddComponent<ContactLog>(contacts);
    return object;
  }
  SceneObject& Circle(std::string name, Vector2 at, float radius = 0.5f, int layer = PhysicsLayers::Default) {
    SceneObject& object = Place(std::move(name), at, layer);
    object.AddComponent<CircleArea>(radius);
    return object;
  }
  SceneObject& Box(std::string name, Vector2 at, Vector2 size = {1.0f, 1.0f}, int layer = PhysicsLayers::Default) {
    SceneObject& object = Place(std::move(name), at, layer);
    object.AddComponent<BoxArea>(size);
    return object;
  }
  // Changes the transform and runs no step, so a contact caused by the move shows up after the
  // next Frame, while queries see it straight away.
  static void MoveTo(SceneObject& object, Vector2 at) { object.SetPosition({at.x, at.y, 0.0f}); }
  void Frame() { scene.RunFrame(kFrame); }
  // Contacts delivered since the last call.
  std::vector<std::string> Delivered() {
    std::vector<std::string> result;
    // Swapping with an empty local returns the lines and clears the log in one go. The vector that
    // the ContactLogs refer to remains the same object.
    result.swap(contacts);
    return result;
  }
  // Keeps the order and the repeats of the result: an object found through two areas appears
  // twice, which the query tests rely on.
  std::vector<std::string> Names(const std::vector<TriggerArea*>& areas) const {
    std::vector<std::string> names;
    for (const TriggerArea* area : areas) names.push_back(area->Object().Name());
    return names;
  }
  Physics2D& Physics() { return scene.Physics(); }

  Scene scene;
  // One log for all objects of the fixture, so the order of its lines is the order of delivery
  // across objects and not just within one.
  std::vector<std::string> contacts;
};

using Strings = std::vector<std::string>;
using PhysicsContacts = PhysicsWorld;
using PhysicsLayersTest = PhysicsWorld;
using PhysicsQueries = PhysicsWorld;
using PhysicsRayCast = PhysicsWorld;
using PhysicsShapes = PhysicsWorld;

TEST_F(PhysicsContacts, BeginOnceWhenMovingAreasMeetAndAgainOnlyAfterTheyParted) {
  // The shot's radius of 0.25 and the box's half width of 0.5 make a reach of 0.75 around x = 0.
  // At step 22 the shot stands at -0.8, still short, and at step 23 at -0.7, inside.
  SceneObject& shot = Circle("Shot", {-3.0f, 0.0f}, 0.25f);
  Box("Target", {0.0f, 0.0f});
  std::vector<int> contactFrames;
  // The shot's leading edge reaches the box at step 22.5 and its trailing edge leaves at 37.5.
  for (int i = 0; i <= 60; ++i) {
    MoveTo(shot, {-3.0f + 0.1f * static_cast<float>(i), 0.0f});
    Frame();
    const Strings delivered = Delivered();
    if (!delivered.empty()) {
      EXPECT_EQ(delivered, (Strings{"Shot<Target", "Target<Shot"}));
      contactFrames.push_back(i);
    }
  }
  EXPECT_EQ(contactFrames, (std::vector<int>{23}));

  // On the way back the shot enters from the other side: at step 38 it is at 0.8, outside the
  // reach of 0.75, and at step 37 at 0.7. The list is not reset, so 37 follows the earlier 23.
  for (int i = 60; i >= 0; --i) {
    MoveTo(shot, {-3.0f + 0.1f * static_cast<float>(i), 0.0f});
    Frame();
    if (!Delivered().empty()) contactFrames.push_back(i);
  }
  EXPECT_EQ(contactFrames, (std::vector<int>{23, 37}));
}

TEST_F(PhysicsContacts, AreDeliveredByObjectIdsLowerIdFirstWhateverOrderTheyMeetIn) {
  // Created far apart, then brought together in reverse order of creation.
  SceneObject& a = Circle("A", {-30.0f, 0.0f});
  SceneObject& b = Circle("B", {-20.0f, 0.0f});
  SceneObject& c = Box("C", {20.0f, 0.0f});
  SceneObject& d = Circle("D", {30.0f, 0.0f});
  d.AddComponent<BoxArea>(Vector2{0.2f, 0.2f});  // a second area on D: one contact per pair of areas
  Frame();
  ASSERT_TRUE(Delivered().empty());
  // All four land on one spot before the frame, so every pair begins in the same step and nothing
  // but the sorting decides the order of the lines.
  for (SceneObject* object : {&d, &c, &b, &a}) MoveTo(*object, {0.0f, 0.0f});
  Frame();
  // Six pairs of objects, of which the three with D count twice because D has two areas: nine
  // contacts with two lines each. D's own two areas add none.
  EXPECT_EQ(Delivered(), (Strings{"A<B", "B<A", "A<C", "C<A", "A<D", "D<A", "A<D", "D<A", "B<C", "C<B", "B<D",
                                  "D<B", "B<D", "D<B", "C<D", "D<C", "C<D", "D<C"}));
  // Nothing moved, so the pairs go on touching and a second step has no beginnings to report.
  Frame();
  EXPECT_TRUE(Delivered().empty());
}

TEST_F(PhysicsContacts, BeginAgainWhenAnAreaIsDisabledAndEnabledWhileStillOverlapping) {
  SceneObject& a = Circle("A", {0.0f, 0.0f});
  SceneObject& b = Circle("B", {0.5f, 0.0f});
  Frame();
  ASSERT_EQ(Delivered().size(), 2u);

  auto* area = a.GetComponent<CircleArea>();
  // A disabled area leaves the count of live areas at once and its pair ends silently: there is no
  // line for parting, just the absence of one.
  area->SetEnabled(false);
  Frame();
  EXPECT_TRUE(Delivered().empty());
  EXPECT_EQ(Physics().AreaCount(), 1u);
  area->SetEnabled(true);
  Frame();
  EXPECT_EQ(Delivered(), (Strings{"A<B", "B<A"}));

  // Off and on again between two steps counts as well, as does the object's own activation.
  b.SetActive(false);
  // Both steps see the same overlap, so comparing positions alone would report nothing. The switch
  // itself has to be remembered until the next step.
  b.SetActive(true);
  Frame();
  EXPECT_EQ(Delivered(), (Strings{"A<B", "B<A"}));
  Frame();
  EXPECT_TRUE(Delivered().empty());
}

// The outcome rests on creation order: Shot has the lowest id and hears of Attacker first, so its
// reaction runs before Attacker's own handler and before the pair of Attacker and Other is
// delivered.
TEST_F(PhysicsContacts, AnObjectGoneFromAnEarlierHandlerGetsNoLaterContactInTheSameDelivery) {
  enum class Action { Deactivate, Destroy, ReuseAtOnce };
  struct Case {
    Action action;
    Strings thisFrame;
    Strings nextFrame;
  };
  const Case cases[] = {
      {Action::Deactivate, {"Shot<Attacker", "Shot<Other", "Other<Shot"}, {}},
      {Action::Destroy, {"Shot<Attacker", "Shot<Other", "Other<Shot"}, {}},
      // A pooled object taken again at once is a new arrival: it meets what it overlaps next step.
      {Action::ReuseAtOnce,
       {"Shot<Attacker", "Shot<Other", "Other<Shot"},
       {"Shot<Attacker", "Attacker<Shot", "Attacker<Other", "Other<Attacker"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(static_cast<int>(test.action));
    // Each case gets its own scene, so ids, live areas and remembered contacts start fresh and one
    // action cannot colour the next.
    Scene local;
    std::vector<std::string> lines;
    auto make = [&](const char* name) -> SceneObject& {
      SceneObject& object = local.CreateObject(name);
      object.AddComponent<CircleArea>(1.0f);
      object.AddComponent<ContactLog>(lines);
      return object;
    };
    SceneObject& shot = make("Shot");
    SceneObject& attacker = make("Attacker");
    // Other is a bystander: its contact with Shot has to arrive in full in each case, which shows
    // that the rest of the delivery goes on after Attacker drops out.
    make("Other");
    shot.GetComponent<ContactLog>()->reaction = [&](SceneObject&, SceneObject& other) {
      // Acts on Attacker alone, and just while it is active, so the contact with Other passes
      // through without a change to the scene.
      if (&other != &attacker || !other.ActiveSelf()) return;
      if (test.action == Action::Destroy) {
        local.Destroy(other);
      } else {
        other.SetActive(false);
        // Active again before the handler returns, Attacker looks unchanged to a plain check of
        // its active flag, yet it must still lose the remaining contacts of this delivery.
        if (test.action == Action::ReuseAtOnce) other.SetActive(true);
      }
    };
    local.RunFrame(kFrame);
    EXPECT_EQ(lines, test.thisFrame);
    lines.clear();
    // Without this the second frame would switch Attacker off and on again in the reuse case and
    // cut that delivery short as well.
    shot.GetComponent<ContactLog>()->reaction = nullptr;
    local.RunFrame(kFrame);
    // In the reuse case Attacker meets both others anew, while Shot and Other touched throughout
    // and give no line. In the other two cases Attacker is out and nothing begins.
    EXPECT_EQ(lines, test.nextFrame);
  }
}

TEST_F(PhysicsContacts, ASecondStepFromInsideAHandlerIsRefusedAndLogged) {
  SceneObject& a = Circle("A", {0.0f, 0.0f});
  Circle("B", {0.0f, 0.0f});
  // The handler asks for a whole new step while the current one is still handing out contacts.
  // Taking it would change the list of pairs during its own delivery.
  a.GetComponent<ContactLog>()->reaction = [](SceneObject& self, SceneObject&) { self.GetScene().Physics().Step(kFrame); };
  LogCapture log;
  Frame();
  EXPECT_EQ(Delivered(), (Strings{"A<B", "B<A"}));
  // Only A has a reaction and it hears one contact, so there is one refusal. B's line after it
  // shows that the running delivery was completed.
  EXPECT_EQ(log.Count("trigger contact handler"), 1);
}

TEST_F(PhysicsContacts, AreasOnOneObjectNeverMeetEachOther) {
  SceneObject& a = Circle("A", {0.0f, 0.0f});
  // The box sits on the same centre as the circle, so what keeps the two apart is that they share
  // an object, and not their geometry. IsTouching applies the same rule as the step.
  a.AddComponent<BoxArea>();
  Frame();
  EXPECT_TRUE(Delivered().empty());
  EXPECT_FALSE(Physics().IsTouching(*a.GetComponent<CircleArea>(), *a.GetComponent<BoxArea>()));
}

TEST_F(PhysicsContacts, ObjectsTouchThroughAnyOfTheirLiveAreasWhenTheyWereAdded) {
  // The Redoubt's way: several components, the areas among them, one added after it is live.
  SceneObject& keep = Place("Keep", {0.0f, 0.0f}, PhysicsLayers::Default);
  keep.AddComponent<CircleArea>(0.25f);
  SceneObject& crawler = Circle("Crawler", {1.0f, 0.0f}, 0.5f);
  // Has no area, so it cannot touch anything although it stands at the same place as Keep.
  SceneObject& bare = Place("Bare", {0.0f, 0.0f}, PhysicsLayers::Default);
  Frame();
  EXPECT_FALSE(Physics().IsTouching(crawler, keep));  // 0.25 + 0.5 does not reach 1
  EXPECT_FALSE(Physics().IsTouching(crawler, bare));  // no area at all
  EXPECT_EQ(keep.TriggerAreas().size(), 1u);
  EXPECT_TRUE(bare.TriggerAreas().empty());

  // Added to a live object and effective without a frame in between: 0.75 + 0.5 = 1.25 reaches
  // over the distance of 1, where the inner circle fell short.
  auto& outer = keep.AddComponent<CircleArea>(0.75f);
  EXPECT_TRUE(Physics().IsTouching(crawler, keep));
  EXPECT_TRUE(Physics().IsTouching(keep, crawler));

  // With the outer circle off, the inner one is still live, but its reach of 0.75 is too short, so
  // the objects no longer touch.
  outer.SetEnabled(false);
  EXPECT_FALSE(Physics().IsTouching(crawler, keep));
  keep.SetActive(false);
  // Enabling an area on an inactive object does not make it live. It counts again once the object
  // is active too, with no second call on the area.
  outer.SetEnabled(true);
  EXPECT_FALSE(Physics().IsTouching(crawler, keep));  // the object is in the pool
  keep.SetActive(true);
  EXPECT_TRUE(Physics().IsTouching(crawler, keep));

  // Destroy removes the object at the end of the frame, but IsTouching stops counting it from this
  // call on.
  scene.Destroy(keep);
  EXPECT_FALSE(Physics().IsTouching(crawler, keep));  // going at the end of the frame
}

// Checks the contact pass against a plain model: IsTouching is asked for every pair after each
// step, and the expected lines are worked out from this answer and the previous one.
TEST_F(PhysicsContacts, ACrowdGetsExactlyTheContactsOfThePairsThatBeganToTouch) {
  // Many areas of both shapes on three layers, most moving a little each step, some jumping
  // across the field, turning, growing, switched off and on, and one long wall; after every step
  // the contacts must be the pairs touching now that did not touch at the last step (or whose
  // area came back since), as IsTouching tells them one by one.
  Physics().SetLayerCollision(PhysicsLayers::Enemy, PhysicsLayers::Enemy, false);
  // The fixed seed repeats the same crowd and moves in each run, so a failure can be traced again
  // from the step that SCOPED_TRACE names.
  Random random(7);
  constexpr int kCount = 120;
  const int layerOf[] = {PhysicsLayers::Default, PhysicsLayers::Friendly, PhysicsLayers::Enemy};
  std::vector<SceneObject*> objects;
  std::vector<TriggerArea*> areas;
  for (int i = 0; i < kCount; ++i) {
    const Vector2 at{random.Range(-6.0f, 6.0f), random.Range(-6.0f, 6.0f)};
    const int layer = layerOf[random.Range(0, 3)];
    SceneObject& object = i % 3 == 0 ? Box("Box" + std::to_string(i), at,
                                           {random.Range(0.2f, 1.2f), random.Range(0.2f, 1.2f)}, layer)
                                     : Circle("Circle" + std::to_string(i), at, random.Range(0.1f, 0.6f), layer);
    object.SetRotation(random.Range(0.0f, 360.0f));
    objects.push_back(&object);
    // Asking for the base type finds the area whether the object is a box or a circle, so both
    // shapes share one list whose index matches that of objects.
    areas.push_back(object.GetComponent<TriggerArea>());
  }
  // Wider than the contact pass lists cell by cell.
  SceneObject& wall = Box("Wall", {0.0f, 0.0f}, {90.0f, 0.4f});
  objects.push_back(&wall);
  areas.push_back(wall.GetComponent<TriggerArea>());
  const auto count = objects.size();

  auto touchingNow = [&] {
    std::vector<std::vector<bool>> now(count, std::vector<bool>(count, false));
    for (std::size_t a = 0; a < count; ++a) {
      // Only the half with a < b is filled. The rest stays false, and the loops that read the
      // table keep to the same half.
      for (std::size_t b = a + 1; b < count; ++b) now[a][b] = Physics().IsTouching(*areas[a], *areas[b]);
    }
    return now;
  };
  std::vector<std::vector<bool>> before(count, std::vector<bool>(count, false));
  std::vector<bool> cameBack(count, true);
  int began = 0;
  for (int step = 0; step < 150; ++step) {
    SCOPED_TRACE(step);
    for (std::size_t i = 0; i < count; ++i) {
      SceneObject& object = *objects[i];
      // One roll picks at most one change per object and step: half of them drift, 3 percent jump,
      // 5 percent turn, 3 percent rescale, 2 percent are switched, and the remaining 37 percent
      // stand still. Standing objects matter, since their pairs must be kept up when just the
      // partner moves.
      const float roll = random.Range(0.0f, 1.0f);
      const Vector3 at = object.Position();
      if (&object == &wall) {
        // The wall moves up and down and is left out of the other changes, so it stays long, level
        // and live for the whole run.
        if (roll < 0.1f) MoveTo(object, {0.0f, random.Range(-6.0f, 6.0f)});
      } else if (roll < 0.5f) {
        MoveTo(object, {at.x + random.Range(-0.3f, 0.3f), at.y + random.Range(-0.3f, 0.3f)});
      } else if (roll < 0.53f) {
        MoveTo(object, {random.Range(-6.0f, 6.0f), random.Range(-6.0f, 6.0f)});
      } else if (roll < 0.58f) {
        object.SetRotation(object.Rotation() + random.Range(-40.0f, 40.0f));
      } else if (roll < 0.61f) {
        const float scale = random.Range(0.5f, 2.0f);
        object.SetLocalScale({scale, scale, 1.0f});
      } else if (roll < 0.63f) {
        areas[i]->SetEnabled(!areas[i]->Enabled());
        if (areas[i]->Enabled()) cameBack[i] = true;
      }
    }
    Frame();
    // Nothing moves between the frame and this call, so IsTouching judges the same places that the
    // step saw.
    const auto now = touchingNow();
    Strings expected;
    for (std::size_t a = 0; a < count; ++a) {
      for (std::size_t b = a + 1; b < count; ++b) {
        // Skips pairs that are apart now and pairs that merely went on touching. A pair that
        // touched before still counts as new if either area was switched back on.
        if (!now[a][b] || (before[a][b] && !cameBack[a] && !cameBack[b])) continue;
        const std::string& nameA = objects[a]->Name();
        const std::string& nameB = objects[b]->Name();
        // Index order is creation order and each object has one area, so these nested loops yield
        // the lines in the very order of delivery: lower id first, then by partner.
        expected.push_back(nameA + "<" + nameB);
        expected.push_back(nameB + "<" + nameA);
        ++began;
      }
    }
    // An assert and not an expectation: after a first wrong step the run stops, and the report
    // shows where it went wrong.
    ASSERT_EQ(Delivered(), expected);
    before = now;
    std::fill(cameBack.begin(), cameBack.end(), false);
  }
  EXPECT_GT(began, 300);  // the crowd really met: the comparison above was not between two empty lists
}

TEST_F(PhysicsContacts, APairMeetsAgainAfterPartingWhicheverSideMovesOrGrows) {
  enum class Change { MoveLower, MoveHigher, ScaleLower, ScaleHigher };
  const Change changes[] = {Change::MoveLower, Change::MoveHigher, Change::ScaleLower, Change::ScaleHigher};
  for (const Change change : changes) {
    SCOPED_TRACE(static_cast<int>(change));
    Scene local;
    std::vector<std::string> lines;
    auto make = [&](const char* name, Vector2 at) -> SceneObject& {
      SceneObject& object = local.CreateObject(name);
      object.SetPosition({at.x, at.y, 0.0f});
      object.AddComponent<CircleArea>(0.5f);
      object.AddComponent<ContactLog>(lines);
      return object;
    };
    SceneObject& lower = make("Lower", {0.0f, 0.0f});
    SceneObject& higher = make("Higher", {2.0f, 0.0f});
    // The name says whether the changing side has the lower or the higher id. Both are tried
    // because a pair has to be noticed again whichever of its two members changed.
    SceneObject& changing = change == Change::MoveLower || change == Change::ScaleLower ? lower : higher;
    const bool moves = change == Change::MoveLower || change == Change::MoveHigher;
    const Vector3 home = changing.Position();
    // Only one side changes; the other stands still through every step.
    auto meet = [&] {
      if (moves) {
        // Leaves the centres 0.8 apart in both cases, within the joint reach of 1: Lower goes from
        // 0 to 1.2 beside the other at 2, or Higher goes from 2 to 0.8 beside the other at 0.
        changing.SetPosition({home.x == 0.0f ? 1.2f : 0.8f, 0.0f, 0.0f});
      } else {
        changing.SetLocalScale({4.0f, 4.0f, 1.0f});  // radius 2: reaches across the gap
      }
    };
    auto part = [&] {
      if (moves) {
        changing.SetPosition(home);
      } else {
        changing.SetLocalScale({1.0f, 1.0f, 1.0f});
      }
    };
    // The second round is the real test. Its first frame sees the pair apart after part(), which
    // has to end the old contact so that the next meeting is reported again.
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      local.RunFrame(kFrame);
      EXPECT_TRUE(lines.empty());
      meet();
      local.RunFrame(kFrame);
      EXPECT_EQ(lines, (Strings{"Lower<Higher", "Higher<Lower"}));
      lines.clear();
      local.RunFrame(kFrame);
      EXPECT_TRUE(lines.empty());
      part();
    }
  }
}

TEST_F(PhysicsShapes, ACircleTouchesATurnedBoxUpToItsEdgesAndCorners) {
  // A 2 x 1 box turned a quarter, centred at (4, 0): in the world it spans x 3.5 to 4.5, y -1 to 1.
  SceneObject& box = Box("Box", {4.0f, 0.0f}, {2.0f, 1.0f});
  box.SetRotation(90.0f);
  SceneObject& round = Circle("Round", {0.0f, 0.0f}, 0.5f);
  struct Case {
    Vector2 center;
    bool touching;
  };
  // Touching means at most 0.5 from the box. From x = 3.01 the left edge at 3.5 is 0.49 away, from
  // 2.99 it is 0.51. Near the corner at (3.5, 1) the offsets 0.3 and 0.4 on both axes give 0.42
  // and 0.57.
  const Case cases[] = {
      {{3.01f, 0.0f}, true},   {{2.99f, 0.0f}, false},  // to the left edge
      {{4.0f, 1.49f}, true},   {{4.0f, 1.6f}, false},  // to the top edge (the box's long side)
      {{3.2f, 1.3f}, true},    {{3.1f, 1.4f}, false},  // past a corner: 0.42 / 0.57 from it
      {{4.0f, 0.0f}, true},                             // inside
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << test.center.x << "," << test.center.y);
    MoveTo(round, test.center);
    EXPECT_EQ(Physics().IsTouching(round, box), test.touching);
    Frame();
    EXPECT_EQ(Delivered().empty(), !test.touching);
    // Parts the pair over a step of its own, so each case starts from no contact. Otherwise a
    // touching case right after another touching one would deliver nothing.
    MoveTo(round, {-5.0f, 0.0f});
    Frame();
  }
}

TEST_F(PhysicsLayersTest, TheMatrixDecidesWhichPairsMeetAndChangesTakeEffectAtTheNextStep) {
  SceneObject& a = Circle("A", {0.0f, 0.0f}, 0.5f, PhysicsLayers::Enemy);
  SceneObject& b = Circle("B", {0.2f, 0.0f}, 0.5f, PhysicsLayers::Enemy);
  Circle("C", {-0.2f, 0.0f}, 0.5f, PhysicsLayers::Friendly);
  // Switches off one cell of the matrix. Enemies still meet friends, so C gets contacts from both
  // A and B although those two ignore each other.
  Physics().SetLayerCollision(PhysicsLayers::Enemy, PhysicsLayers::Enemy, false);
  EXPECT_FALSE(Physics().GetLayerCollision(PhysicsLayers::Enemy, PhysicsLayers::Enemy));
  EXPECT_TRUE(Physics().GetLayerCollision(PhysicsLayers::Enemy, PhysicsLayers::Friendly));
  Frame();
  EXPECT_EQ(Delivered(), (Strings{"A<C", "C<A", "B<C", "C<B"}));
  EXPECT_FALSE(Physics().IsTouching(a, b));
  EXPECT_TRUE(Physics().IsTouching(a, *scene.FindByName("C")));

  Physics().SetLayerCollision(PhysicsLayers::Enemy, PhysicsLayers::Enemy, true);
  Frame();
  // A and B have overlapped all along and begin now because the matrix lets them. Their pairs with
  // C continue and give no line.
  EXPECT_EQ(Delivered(), (Strings{"A<B", "B<A"}));

  // Parting by the matrix and meeting again is a new contact.
  Physics().SetLayerCollision(PhysicsLayers::Friendly, PhysicsLayers::Enemy, false);
  Frame();
  EXPECT_TRUE(Delivered().empty());
  // Names the two layers in the opposite order from the call that cut them off, so this also shows
  // that a setting holds both ways round.
  Physics().SetLayerCollision(PhysicsLayers::Enemy, PhysicsLayers::Friendly, true);
  Frame();
  EXPECT_EQ(Delivered(), (Strings{"A<C", "C<A", "B<C", "C<B"}));

  // Moving an object to a layer that still meets its partners begins nothing; to one that
  // does not, ends the pair until it comes back.
  b.SetLayer(PhysicsLayers::Friendly);
  Frame();
  EXPECT_TRUE(Delivered().empty());
  // B and C are both friendly now, so this parts them over the next step. A is an enemy and keeps
  // its contacts with both.
  Physics().SetLayerCollision(PhysicsLayers::Friendly, PhysicsLayers::Friendly, false);
  Frame();
  b.SetLayer(PhysicsLayers::Enemy);
  Frame();
  // B is an enemy again and may meet C, so this pair begins anew. A and B were allowed to touch on
  // either of B's layers and never parted.
  EXPECT_EQ(Delivered(), (Strings{"B<C", "C<B"}));
}

TEST_F(PhysicsLayersTest, AnAreaThatChangesLayerWhereItStandsIsMetByItsNewLayer) {
  Physics().SetLayerCollision(PhysicsLayers::Enemy, PhysicsLayers::Enemy, false);
  Physics().SetLayerCollision(PhysicsLayers::Friendly, PhysicsLayers::Enemy, true);
  SceneObject& still = Circle("Still", {0.5f, 0.5f}, 0.3f, PhysicsLayers::Enemy);
  SceneObject& comer = Circle("Comer", {3.5f, 0.5f}, 0.3f, PhysicsLayers::Enemy);
  Frame();
  EXPECT_TRUE(Delivered().empty());

  // It turns friendly without moving; the enemy that walks into it afterwards meets it.
  still.SetLayer(PhysicsLayers::Friendly);
  Frame();
  EXPECT_TRUE(Delivered().empty());
  // Brings the centres to 0.4 apart, within the joint reach of 0.6, so the layers alone decide
  // whether there is a contact.
  MoveTo(comer, {0.9f, 0.5f});
  Frame();
  EXPECT_EQ(Delivered(), (Strings{"Still<Comer", "Comer<Still"}));

  // Back among the enemies, the same walk meets nothing.
  MoveTo(comer, {3.5f, 0.5f});
  still.SetLayer(PhysicsLayers::Enemy);
  Frame();
  MoveTo(comer, {0.9f, 0.5f});
  Frame();
  EXPECT_TRUE(Delivered().empty());
}

TEST_F(PhysicsLayersTest, NamesMasksAndInvalidLayers) {
  EXPECT_EQ(Physics().NameToLayer("Default"), 0);
  EXPECT_EQ(Physics().NameToLayer("Enemy"), PhysicsLayers::Enemy);
  EXPECT_EQ(Physics().LayerToName(PhysicsLayers::Friendly), "Friendly");
  EXPECT_EQ(Physics().NameToLayer("Nowhere"), -1);
  EXPECT_EQ(Physics().NameToLayer(""), -1);
  EXPECT_EQ(Physics().LayerToName(40), "");
  EXPECT_EQ(Physics().LayerToName(-1), "");
  EXPECT_TRUE(Physics().SetLayerName(7, "Loot"));
  EXPECT_EQ(Physics().NameToLayer("Loot"), 7);

  LogCapture log;
  // A name belongs to one layer, so taking that of another is refused. The next call fails for its
  // number: 32 is past the last layer.
  EXPECT_FALSE(Physics().SetLayerName(8, "Enemy"));
  EXPECT_FALSE(Physics().SetLayerName(32, "Beyond"));
  // An unknown name adds no bit and leaves a message, while the known ones still go into the mask.
  EXPECT_EQ(Physics().GetMask({"Enemy", "Loot", "Nowhere"}), (1u << PhysicsLayers::Enemy) | (1u << 7));
  EXPECT_TRUE(log.Contains("Nowhere"));

  Circle("Enemy", {0.0f, 0.0f}, 1.0f, PhysicsLayers::Enemy);
  Circle("Friend", {0.0f, 0.0f}, 1.0f, PhysicsLayers::Friendly);
  // An invalid layer is logged when it is set, and the object then takes no part: it overlaps the
  // other two but appears neither in the contacts nor in the query.
  Circle("Lost", {0.0f, 0.0f}, 1.0f, 40);
  EXPECT_TRUE(log.Contains("layer 40"));
  Frame();
  EXPECT_EQ(Delivered(), (Strings{"Enemy<Friend", "Friend<Enemy"}));
  EXPECT_EQ(Names(Physics().OverlapPoint({0.0f, 0.0f})), (Strings{"Enemy", "Friend"}));
  EXPECT_EQ(Names(Physics().OverlapPoint({0.0f, 0.0f}, Physics().GetMask({"Enemy"}))), (Strings{"Enemy"}));
  // A mask without bits selects no layer, so even a circle that covers everything finds nothing.
  EXPECT_TRUE(Physics().OverlapCircle({0.0f, 0.0f}, 5.0f, 0u).empty());
}

TEST_F(PhysicsQueries, SeeObjectsWhereTheyAreNowNotWhereTheLastStepLeftThem) {
  SceneObject& mover = Circle("Mover", {0.0f, 0.0f});
  Box("Wall", {5.0f, 0.0f});
  Frame();
  MoveTo(mover, {5.0f, 0.0f});
  EXPECT_TRUE(Physics().OverlapPoint({0.0f, 0.0f}).empty());
  EXPECT_EQ(Names(Physics().OverlapPoint({5.0f, 0.0f})), (Strings{"Mover", "Wall"}));
  // From (5, 2) both shapes are 1.5 away, since the circle's top and the wall's top are both at y
  // = 0.5. A radius of 1.6 therefore finds the two of them.
  EXPECT_EQ(Names(Physics().OverlapCircle({5.0f, 2.0f}, 1.6f)), (Strings{"Mover", "Wall"}));
  EXPECT_TRUE(Physics().IsTouching(mover, *scene.FindByName("Wall")));
  // A move the queries already caught up with still makes its contact at the next step.
  Frame();
  EXPECT_EQ(Delivered(), (Strings{"Mover<Wall", "Wall<Mover"}));
  MoveTo(mover, {5.0f, 1.2f});
  EXPECT_FALSE(Physics().IsTouching(mover, *scene.FindByName("Wall")));
  // The mover's centre at 1.2 puts it 0.3 from the query's centre, inside the radius of 1, while
  // the wall is still 1.5 away.
  EXPECT_EQ(Names(Physics().OverlapCircle({5.0f, 2.0f}, 1.0f)), (Strings{"Mover"}));
}

// A query on some layers sees their areas where they are now, one that came over to them too;
// a query between steps changes no contact: only where the areas stand at each step counts.
TEST_F(PhysicsQueries, OnSomeLayersSeeThemWhereTheyAreNowAndChangeNoContact) {
  constexpr int kWalls = 3;
  const LayerMask defaults = PhysicsLayers::MaskOf(PhysicsLayers::Default);
  const LayerMask walls = PhysicsLayers::MaskOf(kWalls);
  SceneObject& wall = Box("Wall", {0.0f, 0.0f}, {1.0f, 1.0f}, kWalls);
  Circle("Rover", {0.0f, 0.0f});
  SceneObject& turncoat = Circle("Turncoat", {5.0f, 0.0f}, 0.5f, kWalls);
  Frame();
  EXPECT_EQ(Delivered(), (Strings{"Wall<Rover", "Rover<Wall"}));

  // Come over to the default layer and moved since the step: found there, and only there.
  turncoat.SetLayer(PhysicsLayers::Default);
  MoveTo(turncoat, {9.0f, 0.0f});
  // Turncoat has changed both layer and place since the step. The query has to take in both
  // changes, though it was filed under another layer before.
  EXPECT_EQ(Names(Physics().OverlapCircle({9.0f, 0.0f}, 0.1f, defaults)), (Strings{"Turncoat"}));
  EXPECT_TRUE(Physics().OverlapCircle({5.0f, 0.0f}, 0.1f, walls).empty());

  // The wall steps away and back between two steps while queries look at the default layer:
  // the pair never parted at a step, so it does not begin again.
  MoveTo(wall, {20.0f, 0.0f});
  // The wall is away at this moment but not on the layer asked for. The query must not note the
  // pair as parted, because no step has seen them apart.
  EXPECT_EQ(Names(Physics().OverlapPoint({0.0f, 0.0f}, defaults)), (Strings{"Rover"}));
  MoveTo(wall, {0.0f, 0.0f});
  Frame();
  EXPECT_TRUE(Delivered().empty());
  // Away over a step, it has parted; back, it meets the rover again.
  MoveTo(wall, {20.0f, 0.0f});
  EXPECT_EQ(Names(Physics().OverlapPoint({0.0f, 0.0f}, defaults)), (Strings{"Rover"}));
  // This step is what ends the pair, since it finds the wall at x = 20. After it, coming back
  // counts as a new meeting.
  Frame();
  EXPECT_EQ(Names(Physics().OverlapPoint({20.0f, 0.0f}, walls)), (Strings{"Wall"}));
  MoveTo(wall, {0.0f, 0.0f});
  Frame();
  EXPECT_EQ(Delivered(), (Strings{"Wall<Rover", "Rover<Wall"}));
}

TEST_F(PhysicsQueries, ReportEveryLiveAreaOnceInObjectOrderAndSkipWhatIsGone) {
  SceneObject& late = Circle("Late", {10.0f, 0.0f});
  SceneObject& twin = Circle("Twin", {10.0f, 0.0f});
  twin.AddComponent<BoxArea>(Vector2{2.0f, 2.0f});
  SceneObject& hidden = Circle("Hidden", {10.0f, 0.0f});
  SceneObject& doomed = Circle("Doomed", {10.0f, 0.0f});
  SceneObject& off = Circle("Off", {10.0f, 0.0f});
  Frame();
  // Moved in an order unlike that of creation, so a result sorted by latest move or by place in
  // memory would not match the expected list.
  for (SceneObject* object : {&doomed, &off, &twin, &hidden, &late}) MoveTo(*object, {0.0f, 0.0f});
  hidden.SetActive(false);
  // Doomed exists until the end of the frame, yet queries leave it out from here on, just like the
  // hidden object and the disabled area.
  scene.Destroy(doomed);
  off.GetComponent<CircleArea>()->SetEnabled(false);
  std::vector<TriggerArea*> results;
  EXPECT_EQ(Physics().OverlapCircle({0.0f, 0.0f}, 0.1f, results), 3u);
  EXPECT_EQ(Names(results), (Strings{"Late", "Twin", "Twin"}));
  // Within one object the areas come in the order they were added: first the circle from the
  // helper, then the box.
  EXPECT_EQ(results[1], twin.GetComponent<CircleArea>());
  EXPECT_EQ(results[2], twin.GetComponent<BoxArea>());
  EXPECT_EQ(Physics().OverlapPoint({0.0f, 0.0f}, results), 3u);
  EXPECT_TRUE(Physics().OverlapPoint({0.0f, 9.0f}).empty());
}

TEST_F(PhysicsQueries, ACircleThatJustReachesAnAreaFindsItAndOneJustShortDoesNot) {
  Circle("Round", {2.0f, 0.0f}, 0.5f);
  Box("Square", {-2.0f, 0.0f}, {1.0f, 1.0f});
  struct Case {
    Vector2 center;
    float radius;
    Strings found;
  };
  // Both shapes are 1.5 from the origin, and reaching exactly that far counts. The corner of the
  // square at (-1.5, 0.5) is 0.5 away on both axes from (-1, 1), about 0.707, which lies between
  // 0.70 and 0.71. Radius 0 acts as a point test.
  const Case cases[] = {
      {{0.0f, 0.0f}, 1.5f, {"Round", "Square"}},
      {{0.0f, 0.0f}, 1.49f, {}},
      {{0.0f, 0.0f}, 0.0f, {}},
      {{2.0f, 0.0f}, 0.0f, {"Round"}},
      {{-1.5f, 0.5f}, 0.0f, {"Square"}},  // a corner is inside
      {{-1.0f, 1.0f}, 0.71f, {"Square"}},  // off the corner, diagonally
      {{-1.0f, 1.0f}, 0.70f, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << test.center.x << "," << test.center.y << " r " << test.radius);
    EXPECT_EQ(Names(Physics().OverlapCircle(test.center, test.radius)), test.found);
  }
  // Capture starts after the valid cases, so the count covers the two bad calls below: a negative
  // radius and a centre that is not a number. Both return nothing and leave one message.
  LogCapture log;
  EXPECT_TRUE(Physics().OverlapCircle({0.0f, 0.0f}, -1.0f).empty());
  EXPECT_TRUE(Physics().OverlapCircle({std::nanf(""), 0.0f}, 1.0f).empty());
  EXPECT_EQ(log.Count("OverlapCircle"), 2);
}

TEST_F(PhysicsRayCast, ReturnsEveryHitNearestFirstWithEntryPointsAndDistances) {
  // Created out of distance order; one off the ray, one behind it, one beyond the first ray's reach.
  Box("Far", {9.0f, 0.0f}, {1.0f, 1.0f}, PhysicsLayers::Enemy);
  Box("Near", {3.0f, 0.0f}, {1.0f, 1.0f}, PhysicsLayers::Enemy);
  Circle("Middle", {6.0f, 0.4f}, 0.5f, PhysicsLayers::Friendly);
  Circle("Aside", {4.5f, 2.0f}, 0.5f);
  Box("Behind", {-3.0f, 0.0f});

  std::vector<RayHit> hits;
  // The direction has length 2 on purpose: distances are in world units, so the hit on Near must
  // be at 2.5 and not at half of that.
  EXPECT_EQ(Physics().RayCastAll({0.0f, 0.0f}, {2.0f, 0.0f}, 20.0f, hits), 3u);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].object->Name(), "Near");
  EXPECT_NEAR(hits[0].distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hits[0].point.x, 2.5f, 1e-4f);
  // The normal points out of the face that was entered, back towards the origin of the ray.
  EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-4f);
  EXPECT_EQ(hits[1].object->Name(), "Middle");
  // The ray passes 0.4 below the circle's centre, so half the chord is sqrt(0.25 - 0.16) = 0.3 and
  // it enters at 5.7.
  EXPECT_NEAR(hits[1].distance, 6.0f - std::sqrt(0.25f - 0.16f), 1e-4f);
  EXPECT_EQ(hits[2].object->Name(), "Far");
  EXPECT_NEAR(hits[2].distance, 8.5f, 1e-4f);
  EXPECT_EQ(hits[2].area, scene.FindByName("Far")->GetComponent<BoxArea>());

  // A reach of 8 ends before Far's near face at 8.5, so two hits remain.
  EXPECT_EQ(Physics().RayCastAll({0.0f, 0.0f}, {1.0f, 0.0f}, 8.0f, hits), 2u);
  EXPECT_EQ(Physics().RayCastAll({0.0f, 0.0f}, {1.0f, 0.0f}, 20.0f, hits, Physics().GetMask({"Enemy"})), 2u);
  // The same vector is passed again, and its second entry is Far and not Middle, so a call
  // replaces the earlier hits and does not append to them.
  EXPECT_EQ(hits[1].object->Name(), "Far");

  // Diagonal, and without a length limit: points stay precise.
  EXPECT_EQ(Physics().RayCastAll({0.0f, 0.0f}, {1.0f, 0.5f}, std::numeric_limits<float>::infinity(), hits), 1u);
  EXPECT_EQ(hits[0].object->Name(), "Aside");
  EXPECT_NEAR(hits[0].point.y, hits[0].point.x * 0.5f, 1e-4f);
  EXPECT_NEAR(Distance(hits[0].point, {4.5f, 2.0f}), 0.5f, 1e-4f);
}

TEST_F(PhysicsRayCast, AnAreaHoldingTheOriginIsHitAtDistanceZero) {
  Box("Turret", {0.0f, 0.0f}, {2.0f, 2.0f});
  Circle("Shell", {0.0f, 0.0f}, 3.0f);
  Circle("Target", {5.0f, 0.0f}, 0.5f);
  std::vector<RayHit> hits;
  // Turret and Shell both hold the origin and tie at distance zero, and the tie is expected in
  // order of creation. Target follows at 4.5.
  ASSERT_EQ(Physics().RayCastAll({0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f, hits), 3u);
  EXPECT_EQ(hits[0].object->Name(), "Turret");
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[0].point, (Vector2{0.0f, 0.0f}));
  EXPECT_EQ(hits[1].object->Name(), "Shell");
  EXPECT_EQ(hits[1].distance, 0.0f);
  EXPECT_EQ(hits[2].object->Name(), "Target");
  // A ray of length zero is a point test.
  EXPECT_EQ(Physics().RayCastAll({5.0f, 0.0f}, {0.0f, 1.0f}, 0.0f, hits), 1u);
  EXPECT_EQ(hits[0].object->Name(), "Target");

  LogCapture log;
  // A direction of length zero gives no way to go and a negative length no ray. Both are refused
  // with a message, unlike the zero length above.
  EXPECT_EQ(Physics().RayCastAll({0.0f, 0.0f}, {0.0f, 0.0f}, 10.0f, hits), 0u);
  EXPECT_EQ(Physics().RayCastAll({0.0f, 0.0f}, {1.0f, 0.0f}, -1.0f, hits), 0u);
  EXPECT_EQ(log.Count("RayCastAll"), 2);
}

TEST_F(PhysicsShapes, BoxesFollowTheirObjectsRotationScaleAndOffsetOwnOrInherited) {
  // A 4 x 1 box whose centre sits 1 along the object's x axis, stretched twice along x and turned
  // a quarter: in the world it spans x from -0.5 to 0.5 and y from -2 to 6.
  struct Setup {
    const char* label;
    bool throughParent;
  };
  const Setup setups[] = {{"own transform", false}, {"parent's transform", true}};
  struct Probe {
    Vector2 point;
    bool inside;
  };
  // Points just inside and outside each end, plus (3, 0), which would be inside if the scale and
  // offset were applied but the quarter turn were not.
  const Probe probes[] = {{{0.0f, 5.9f}, true},  {{0.0f, 6.1f}, false}, {{0.0f, -1.9f}, true},
                          {{0.0f, -2.1f}, false}, {{0.45f, 3.0f}, true}, {{0.55f, 3.0f}, false},
                          {{3.0f, 0.0f}, false}};
  for (const Setup& setup : setups) {
    SCOPED_TRACE(setup.label);
    Scene local;
    SceneObject& holder = local.CreateObject("Holder");
    // With a parent, the box's object keeps its own plain transform and gets scale and turn
    // through the hierarchy. Both setups must give the same shape in the world.
    SceneObject& boxed = setup.throughParent ? local.CreateObject("Boxed", &holder) : holder;
    holder.SetLocalScale({2.0f, 1.0f, 1.0f});
    holder.SetRotation(90.0f);
    boxed.AddComponent<BoxArea>(Vector2{4.0f, 1.0f}, Vector2{1.0f, 0.0f});
    for (const Probe& probe : probes) {
      SCOPED_TRACE(testing::Message() << probe.point.x << "," << probe.point.y);
      EXPECT_EQ(local.Physics().OverlapPoint(probe.point).size(), probe.inside ? 1u : 0u);
    }
  }
}

TEST_F(PhysicsShapes, CirclesGrowWithTheLargerScaleAndShapeChangesApplyAtOnce) {
  SceneObject& round = Circle("Round", {0.0f, 0.0f}, 0.5f);
  // The larger factor wins for the whole circle: 0.5 * 3 = 1.5 also along x, where the scale is 1.
  // Hence 1.4 is inside and 1.6 outside.
  round.SetLocalScale({1.0f, 3.0f, 1.0f});
  EXPECT_EQ(Physics().OverlapPoint({1.4f, 0.0f}).size(), 1u);
  EXPECT_EQ(Physics().OverlapPoint({1.6f, 0.0f}).size(), 0u);

  // A mirrored object carries its area's offset to the other side.
  round.SetLocalScale({-1.0f, 1.0f, 1.0f});
  round.GetComponent<CircleArea>()->SetOffset({2.0f, 0.0f});
  // The offset of 2 times the scale of -1 puts the centre at x = -2. The radius uses the size of
  // the scale and not its sign, so it is still 0.5.
  EXPECT_EQ(Physics().OverlapPoint({-2.0f, 0.0f}).size(), 1u);
  EXPECT_EQ(Physics().OverlapPoint({2.0f, 0.0f}).size(), 0u);

  SceneObject& wall = Box("Wall", {-6.0f, 0.0f}, {1.0f, 1.0f});
  Frame();
  EXPECT_TRUE(Delivered().empty());
  round.GetComponent<CircleArea>()->SetRadius(3.8f);  // reaches from x = -5.8 to x = 1.8
  Frame();
  EXPECT_EQ(Delivered(), (Strings{"Round<Wall", "Wall<Round"}));
  // The smaller wall ends at x = -5.9, while the circle reaches to -5.8 on that side, so they are
  // 0.1 apart. IsTouching sees it without a frame.
  wall.GetComponent<BoxArea>()->SetSize({0.2f, 0.2f});
  EXPECT_FALSE(Physics().IsTouching(round, wall));
}

TEST_F(PhysicsShapes, AnAreaWhoseObjectIsNotAtAFinitePlaceStaysWhereItWasAndSaysSo) {
  SceneObject& lost = Circle("Lost", {1.0f, 1.0f});
  LogCapture log;
  MoveTo(lost, {std::numeric_limits<float>::quiet_NaN(), 0.0f});
  Frame();
  // The second frame meets the same bad position, and the message must not be repeated.
  Frame();
  EXPECT_EQ(log.Count("not a finite number"), 1);
  EXPECT_EQ(Names(Physics().OverlapPoint({1.0f, 1.0f})), (Strings{"Lost"}));
  // A finite position is taken up again at once, so the area is not lost for good after a bad one.
  MoveTo(lost, {4.0f, 4.0f});
  EXPECT_EQ(Names(Physics().OverlapPoint({4.0f, 4.0f})), (Strings{"Lost"}));
}

TEST_F(PhysicsQueries, TemplatesNeverTakePartAndTheirInstancesDo) {
  SceneObject& recipe = scene.CreateTemplate("Loot", [](SceneObject& object) { object.AddComponent<CircleArea>(0.3f); });
  // The template holds a circle, but that area is not registered with the physics. Only the
  // instance made below adds one.
  EXPECT_EQ(Physics().AreaCount(), 0u);
  SceneObject& loot = scene.Instantiate(recipe, {2.0f, 2.0f, 0.0f}, 0.0f);
  EXPECT_EQ(Physics().AreaCount(), 1u);
  // Uses at() so that an empty result throws and fails the test and does not read past the end.
  EXPECT_EQ(Physics().OverlapPoint({2.0f, 2.0f}).at(0)->Object().Name(), "Loot");
  scene.Destroy(loot);
  // The area leaves the count by the end of the frame that carries out the destruction.
  Frame();
  EXPECT_EQ(Physics().AreaCount(), 0u);
}

}  // namespace
}  // namespace redoubt
