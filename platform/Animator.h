#pragma once
// Plays the named states of an AnimatorDefinition with their authored clip lengths, takes
// transitions on triggers and parameters, and calls back when a clip ends (a die animation that
// removes its attacker, a hide animation that closes its window).
//
// Each animation step (frame step 6) first takes at most one transition (any-state transitions
// first, then those of the current state, in authored order), then advances the clip by the frame
// time times `speed` (0 pauses; negative counts as 0) times the state's own rate. A non-looping
// clip that reaches its end calls back once and then enters its next state, or holds at its end;
// a looping clip calls back each time it wraps. Triggers stay set until a transition uses them or
// ResetTrigger clears them.
//
// Clip-end handlers may play another state, change parameters, deactivate or destroy the object:
// the step stops at once when the animator is no longer active, and a state played by a handler
// starts from its beginning on the next step.
//
// Deactivation: by default, enabling the animator again restarts the default state with every
// parameter at its default and no trigger set, as a pooled object expects. With
// SetKeepStateOnDisable(true) state, time and parameters survive deactivation.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimatorDefinition.h"
#include "platform/Component.h"
#include "platform/HandlerList.h"

namespace redoubt {

class Animator : public Component {
 public:
  using ClipEndHandler = std::function<void(const std::string& stateName)>;

  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorDefinition> definition);

  // The identifier of a state or parameter name, for callers that look names up once.
  static int StringToHash(std::string_view name);

  // Replaces the description and restarts in its default state. Faults in the description
  // (unknown state names, duplicates, clashing parameter types) are logged and left out.
  void SetDefinition(std::shared_ptr<const AnimatorDefinition> value);
  const AnimatorDefinition* Definition() const { return definition.get(); }

  // Starts the state from normalizedTime (0 = its beginning), even when it is already playing.
  // An unknown state is logged and nothing changes.
  void Play(std::string_view stateName, float normalizedTime = 0.0f);
  void Play(int stateHash, float normalizedTime = 0.0f);

  void SetTrigger(std::string_view name);
  void SetTrigger(int hash);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int hash);
  bool IsTriggerSet(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  void SetFloat(int hash, float value);
  float GetFloat(std::string_view name) const;
  float GetFloat(int hash) const;
  void SetBool(std::string_view name, bool value);
  void SetBool(int hash, bool value);
  bool GetBool(std::string_view name) const;
  bool GetBool(int hash) const;

  float Speed() const { return speed; }
  void SetSpeed(float value) { speed = value; }
  bool KeepStateOnDisable() const { return keepStateOnDisable; }
  void SetKeepStateOnDisable(bool value) { keepStateOnDisable = value; }

  // Empty when there is no description.
  const std::string& CurrentStateName() const;
  bool IsInState(std::string_view stateName) const;
  // Seconds into the current clip and that as a fraction of the clip (1 once a held clip ended).
  float StateTime() const { return stateTime; }
  float NormalizedTime() const;
  // Seconds since the current state was entered, counting every pass of a looping clip (so the
  // opening moments of a state can be told from its later loops).
  float SecondsInState() const { return stateAge; }

  // Calls back when a clip of the named state ends; returns an id for RemoveClipEndHandler.
  int AddClipEndHandler(std::string_view stateName, ClipEndHandler handler);
  // Calls back when any clip ends, with the state's name.
  int AddClipEndHandler(ClipEndHandler handler);
  void RemoveClipEndHandler(int id);

  // Takes transitions and advances the clip; the scene calls it once a frame while enabled.
  void Advance(float deltaTime);

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class Scene;
  // This animator's place in the scene's list of animators it advances; -1 while not on it.
  int sceneSlot = -1;

  struct Parameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float floatValue = 0.0f;
    bool boolValue = false;  // flags and triggers
    float defaultFloat = 0.0f;
    bool defaultBool = false;
  };
  struct State {
    int hash = 0;
    float clipLength = 0.0f;
    bool loop = false;
    int next = -1;
    float speed = 1.0f;
    int speedParameter = -1;
  };
  struct Condition {
    int parameter = -1;  // -1: a faulty condition that never holds
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
  };
  struct Transition {
    int from = -1;  // -1: any state
    int to = -1;
    int trigger = -1;
    std::vector<Condition> conditions;
  };

  void Compile();
  int DeclareParameter(const std::string& name, AnimatorParameterType type, float defaultFloat, bool defaultBool);
  void RestartDefault();
  void Enter(int state, float normalizedTime);
  int FindState(int hash) const;
  // The index of the parameter, or -1 (logged once per name) when it is missing or of another type.
  int FindParameter(int hash, AnimatorParameterType type, std::string_view label) const;
  bool ConditionsHold(const Transition& transition) const;
  void TakeTransition();
  float StateRate(const State& state) const;
  void FireClipEnd(int state);
  std::string Describe() const;

  std::shared_ptr<const AnimatorDefinition> definition;
  std::vector<State> states;
  std::vector<Transition> transitions;
  std::vector<Parameter> parameters;
  mutable std::vector<int> reportedMisses;  // lookups already logged, so a per-frame fault logs once
  int defaultState = -1;
  int currentState = -1;
  float stateTime = 0.0f;
  float stateAge = 0.0f;         // stateTime without the wrapping of loops, capped
  bool clipHeld = false;         // a non-looping clip without next state that has ended
  unsigned playSerial = 0;       // changes whenever a state is entered or the description changes
  float speed = 1.0f;
  bool keepStateOnDisable = false;
  HandlerList<const std::string&> clipEndHandlers;
};

}  // namespace redoubt
