#pragma once
// The authored description of an animation player: its states with their clip lengths, its
// parameters and the transitions between states. One description is shared, read-only, by every
// Animator that plays it (every attacker of a kind, every window of a look).

#include <string>
#include <vector>

namespace redoubt {

enum class AnimatorParameterType { Float, Bool, Trigger };

struct AnimatorParameter {
  std::string name{};
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;
  bool defaultBool = false;
};

struct AnimatorState {
  std::string name{};
  float clipLength = 0.0f;  // seconds at playback speed 1
  bool loop = false;
  // Entered when a non-looping clip ends; empty: the state holds its last frame.
  std::string nextState{};
  float speed = 1.0f;
  // Optional float parameter multiplied into this state's playback rate (e.g. walking faster).
  std::string speedParameter{};
};

enum class AnimatorConditionMode {
  If,       // the flag is set
  IfNot,    // the flag is clear
  Greater,  // the float is above the threshold
  Less,     // the float is below the threshold
};

struct AnimatorCondition {
  std::string parameter{};
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  std::string from{};     // empty: from any state
  std::string to{};
  std::string trigger{};  // empty: taken as soon as the conditions hold
  std::vector<AnimatorCondition> conditions{};
};

struct AnimatorDefinition {
  std::string defaultState{};  // empty: the first state
  std::vector<AnimatorState> states{};
  // Parameters that no transition names (transitions declare their own triggers and
  // condition parameters).
  std::vector<AnimatorParameter> parameters{};
  std::vector<AnimatorTransition> transitions{};
};

}  // namespace redoubt
