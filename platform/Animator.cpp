/*
 * Plays a state machine of timed clips described by an AnimatorDefinition. Compile turns the
 * authored names into index tables, so those tables, the parameters and the current state belong
 * to one description and are rebuilt together. Callers set parameters or call Play. Each Advance
 * takes at most one transition, moves the clock of the current state, then handles the clip ends
 * that were passed, calling handlers and chaining into follow-up states. Enter and RestartDefault
 * raise playSerial, which is how Advance notices that a handler changed the playback under it.
 */
#include "platform/Animator.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/Log.h"
#include "platform/Scene.h"

namespace redoubt {
namespace {

// A very short clip on a very long frame would otherwise call back without bound in one step.
constexpr int kMaxClipEndsPerStep = 64;
// Far beyond any opening motion; SecondsInState stops there.
constexpr float kMaxStateAge = 1.0e6f;

// Supplies the word for log messages only; the final return covers a value outside the listed
// enumerators.
const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Bool:
      return "flag";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  return "parameter";
}

}  // namespace

// Only stores the description. The tables stay empty until OnCreated or SetDefinition compiles it,
// so a Play before that finds no state.
Animator::Animator(std::shared_ptr<const AnimatorDefinition> definition) : definition(std::move(definition)) {}

// 32-bit FNV-1a over the bytes of the name. Results above 2147483647 become negative ints, so a
// negative identifier is valid and must not be read as "not found"; only indexes use -1 for that.
int Animator::StringToHash(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (const char c : name) {
    // The cast keeps bytes above 127 from being sign-extended, so the identifier is the same
    // whether char is signed or not.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

// Compile must come first, because RestartDefault reads the new parameter defaults and default
// state. Clip-end handlers are left registered; those bound to a state match by name and so carry
// over to the new description.
void Animator::SetDefinition(std::shared_ptr<const AnimatorDefinition> value) {
  definition = std::move(value);
  Compile();
  RestartDefault();
}

std::string Animator::Describe() const {
  return "Animator on '" + Object().Name() + "'";
}

// Finds or adds a parameter and returns its index. Repeating a name with the same type returns the
// existing entry, and the defaults of the first declaration stand. A type clash or two names with
// one hash gives -1, which each caller has to handle.
int Animator::DeclareParameter(const std::string& name, AnimatorParameterType type, float defaultFloat,
                               bool defaultBool) {
  const int hash = StringToHash(name);
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const Parameter& existing = parameters[i];
    if (existing.hash != hash) continue;
    if (existing.name != name) {
      Log::Error(Describe() + ": parameters '" + existing.name + "' and '" + name +
                 "' have the same identifier; rename one of them.");
      return -1;
    }
    if (existing.type != type) {
      Log::Error(Describe() + ": parameter '" + name + "' is used both as a " + TypeName(existing.type) +
                 " and as a " + TypeName(type) + "; the " + TypeName(type) + " use is ignored.");
      return -1;
    }
    return static_cast<int>(i);
  }
  Parameter added;
  added.name = name;
  added.hash = hash;
  added.type = type;
  added.defaultFloat = defaultFloat;
  // A trigger starts unset whatever default was authored; otherwise every restart would fire it.
  added.defaultBool = type == AnimatorParameterType::Trigger ? false : defaultBool;
  added.floatValue = added.defaultFloat;
  added.boolValue = added.defaultBool;
  parameters.push_back(std::move(added));
  return static_cast<int>(parameters.size()) - 1;
}

// Rebuilds all tables from the description. States come first because next states and transitions
// are resolved to indexes into them. Values set earlier on parameters are lost, and currentState
// stays -1 until RestartDefault or Play enters a state.
void Animator::Compile() {
  states.clear();
  transitions.clear();
  parameters.clear();
  reportedMisses.clear();
  defaultState = -1;
  currentState = -1;
  if (!definition) return;
  const AnimatorDefinition& authored = *definition;

  // Compiled states stay parallel to the authored ones, so a state's index finds its name.
  for (const AnimatorState& source : authored.states) {
    State state;
    state.hash = StringToHash(source.name);
    // A duplicate is still appended, since skipping it would shift later indexes away from the
    // authored list. FindState returns the first match, so lookups by name never reach the second.
    if (FindState(state.hash) >= 0) {
      Log::Error(Describe() + ": state '" + source.name + "' is listed twice; the first one is used.");
    }
    state.clipLength = source.clipLength;
    // Written as a negated comparison so that NaN is also replaced by 0.
    if (!(state.clipLength >= 0.0f)) {
      Log::Error(Describe() + ": state '" + source.name + "' has a clip length below 0; 0 is used.");
      state.clipLength = 0.0f;
    }
    state.loop = source.loop;
    state.speed = source.speed;
    states.push_back(state);
  }
  for (const AnimatorParameter& source : authored.parameters) {
    DeclareParameter(source.name, source.type, source.defaultFloat, source.defaultBool);
  }
  // A second pass, because a state may continue with one that is listed after it.
  for (std::size_t i = 0; i < states.size(); ++i) {
    const AnimatorState& source = authored.states[i];
    if (!source.nextState.empty()) {
      states[i].next = FindState(StringToHash(source.nextState));
      if (states[i].next < 0) {
        Log::Error(Describe() + ": state '" + source.name + "' continues with unknown state '" + source.nextState +
                   "'; it holds its last frame instead.");
      }
    }
    // A rate parameter nobody has declared starts at 1, so the clip plays until it is set.
    if (!source.speedParameter.empty()) {
      states[i].speedParameter = DeclareParameter(source.speedParameter, AnimatorParameterType::Float, 1.0f, false);
    }
  }

  for (const AnimatorTransition& source : authored.transitions) {
    Transition transition;
    // With an empty source name the index is not looked up; a negative index counts as "from any
    // state" in TakeTransition. That is why an unknown name must drop the transition instead of
    // keeping its -1.
    if (!source.from.empty()) {
      transition.from = FindState(StringToHash(source.from));
      if (transition.from < 0) {
        Log::Error(Describe() + ": a transition starts at unknown state '" + source.from + "'; it is left out.");
        continue;
      }
    }
    transition.to = FindState(StringToHash(source.to));
    if (transition.to < 0) {
      Log::Error(Describe() + ": a transition leads to unknown state '" + source.to + "'; it is left out.");
      continue;
    }
    if (!source.trigger.empty()) {
      transition.trigger = DeclareParameter(source.trigger, AnimatorParameterType::Trigger, 0.0f, false);
      // Keeping the transition with index -1 would make it look triggerless, and it could then
      // fire on its conditions alone.
      if (transition.trigger < 0) continue;
    }
    for (const AnimatorCondition& sourceCondition : source.conditions) {
      Condition condition;
      condition.mode = sourceCondition.mode;
      condition.threshold = sourceCondition.threshold;
      const bool isFlag = condition.mode == AnimatorConditionMode::If || condition.mode == AnimatorConditionMode::IfNot;
      condition.parameter =
          DeclareParameter(sourceCondition.parameter,
                           isFlag ? AnimatorParameterType::Bool : AnimatorParameterType::Float, 0.0f, false);
      // A condition whose parameter was refused is kept with index -1. ConditionsHold fails on it,
      // so the transition is never taken; dropping the condition would loosen the transition
      // instead.
      transition.conditions.push_back(condition);
    }
    transitions.push_back(std::move(transition));
  }
  // Moves the from-any-state transitions to the front. The stable form keeps authored order within
  // both groups, and that order is the priority, since TakeTransition stops at the first match.
  std::stable_partition(transitions.begin(), transitions.end(), [](const Transition& t) { return t.from < 0; });

  if (states.empty()) {
    Log::Warning(Describe() + ": the description has no states; nothing plays.");
    return;
  }
  defaultState = 0;
  if (!authored.defaultState.empty()) {
    const int found = FindState(StringToHash(authored.defaultState));
    if (found >= 0) {
      defaultState = found;
    } else {
      Log::Error(Describe() + ": unknown default state '" + authored.defaultState + "'; '" + authored.states[0].name +
                 "' is used.");
    }
  }
}

// Puts every parameter back to its default, which also clears pending triggers, then enters the
// default state at time 0.
void Animator::RestartDefault() {
  for (Parameter& parameter : parameters) {
    parameter.floatValue = parameter.defaultFloat;
    parameter.boolValue = parameter.defaultBool;
  }
  if (defaultState >= 0) {
    Enter(defaultState, 0.0f);
  } else {
    currentState = -1;
    stateTime = 0.0f;
    stateAge = 0.0f;
    clipHeld = false;
    // Raised even when there is nothing to play, so an Advance in progress stops instead of going
    // on with an index into the old tables.
    ++playSerial;
  }
}

// Starts a state at a fraction of its clip, clamped to 0..1: 0.25 of a 2 second clip starts at
// 0.5. The state must be a valid index. Entering the current state again restarts it, and
// parameters are left alone.
void Animator::Enter(int state, float normalizedTime) {
  currentState = state;
  stateTime = std::clamp(normalizedTime, 0.0f, 1.0f) * states[static_cast<std::size_t>(state)].clipLength;
  stateAge = stateTime;
  clipHeld = false;
  ++playSerial;
}

int Animator::FindState(int hash) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].hash == hash) return static_cast<int>(i);
  }
  return -1;
}

// Both hash and type must match. A miss is logged once per identifier until the next Compile, so
// code that polls a missing parameter every frame doesn't flood the log.
int Animator::FindParameter(int hash, AnimatorParameterType type, std::string_view label) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].hash == hash && parameters[i].type == type) return static_cast<int>(i);
  }
  if (std::find(reportedMisses.begin(), reportedMisses.end(), hash) == reportedMisses.end()) {
    reportedMisses.push_back(hash);
    // Built with append: g++ 12 at -O2 misreads "literal" + string temporaries as overlapping copies.
    std::string name;
    if (label.empty()) {
      name.append("with identifier ").append(std::to_string(hash));
    } else {
      name.append("'").append(label).append("'");
    }
    Log::Warning(Describe() + " has no " + TypeName(type) + " parameter " + name + ".");
  }
  return -1;
}

// Switches at once, without checking transitions or conditions. An unknown name leaves the current
// playback as it was.
void Animator::Play(std::string_view stateName, float normalizedTime) {
  const int state = FindState(StringToHash(stateName));
  if (state < 0) {
    Log::Warning(Describe() + " has no state '" + std::string(stateName) + "' to play.");
    return;
  }
  Enter(state, normalizedTime);
}

void Animator::Play(int stateHash, float normalizedTime) {
  const int state = FindState(stateHash);
  if (state < 0) {
    Log::Warning(Describe() + " has no state with identifier " + std::to_string(stateHash) + " to play.");
    return;
  }
  Enter(state, normalizedTime);
}

// Only raises the flag. It stays raised across frames until a transition uses it, ResetTrigger
// clears it or the animator restarts.
void Animator::SetTrigger(std::string_view name) {
  const int index = FindParameter(StringToHash(name), AnimatorParameterType::Trigger, name);
  if (index >= 0) parameters[static_cast<std::size_t>(index)].boolValue = true;
}

void Animator::SetTrigger(int hash) {
  const int index = FindParameter(hash, AnimatorParameterType::Trigger, {});
  if (index >= 0) parameters[static_cast<std::size_t>(index)].boolValue = true;
}

void Animator::ResetTrigger(std::string_view name) {
  const int index = FindParameter(StringToHash(name), AnimatorParameterType::Trigger, name);
  if (index >= 0) parameters[static_cast<std::size_t>(index)].boolValue = false;
}

void Animator::ResetTrigger(int hash) {
  const int index = FindParameter(hash, AnimatorParameterType::Trigger, {});
  if (index >= 0) parameters[static_cast<std::size_t>(index)].boolValue = false;
}

// Reading a trigger does not consume it.
bool Animator::IsTriggerSet(std::string_view name) const {
  const int index = FindParameter(StringToHash(name), AnimatorParameterType::Trigger, name);
  return index >= 0 && parameters[static_cast<std::size_t>(index)].boolValue;
}

void Animator::SetFloat(std::string_view name, float value) {
  const int index = FindParameter(StringToHash(name), AnimatorParameterType::Float, name);
  if (index >= 0) parameters[static_cast<std::size_t>(index)].floatValue = value;
}

void Animator::SetFloat(int hash, float value) {
  const int index = FindParameter(hash, AnimatorParameterType::Float, {});
  if (index >= 0) parameters[static_cast<std::size_t>(index)].floatValue = value;
}

// A missing parameter reads as 0, which callers can't tell from a stored 0.
float Animator::GetFloat(std::string_view name) const {
  const int index = FindParameter(StringToHash(name), AnimatorParameterType::Float, name);
  return index >= 0 ? parameters[static_cast<std::size_t>(index)].floatValue : 0.0f;
}

float Animator::GetFloat(int hash) const {
  const int index = FindParameter(hash, AnimatorParameterType::Float, {});
  return index >= 0 ? parameters[static_cast<std::size_t>(index)].floatValue : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
  const int index = FindParameter(StringToHash(name), AnimatorParameterType::Bool, name);
  if (index >= 0) parameters[static_cast<std::size_t>(index)].boolValue = value;
}

void Animator::SetBool(int hash, bool value) {
  const int index = FindParameter(hash, AnimatorParameterType::Bool, {});
  if (index >= 0) parameters[static_cast<std::size_t>(index)].boolValue = value;
}

bool Animator::GetBool(std::string_view name) const {
  const int index = FindParameter(StringToHash(name), AnimatorParameterType::Bool, name);
  return index >= 0 && parameters[static_cast<std::size_t>(index)].boolValue;
}

bool Animator::GetBool(int hash) const {
  const int index = FindParameter(hash, AnimatorParameterType::Bool, {});
  return index >= 0 && parameters[static_cast<std::size_t>(index)].boolValue;
}

// Indexes the authored list directly, relying on the compiled states being parallel to it. The
// reference points into the description, so copy the name if it must outlive a SetDefinition.
const std::string& Animator::CurrentStateName() const {
  static const std::string none;
  if (currentState < 0 || !definition) return none;
  return definition->states[static_cast<std::size_t>(currentState)].name;
}

bool Animator::IsInState(std::string_view stateName) const {
  return currentState >= 0 && states[static_cast<std::size_t>(currentState)].hash == StringToHash(stateName);
}

float Animator::NormalizedTime() const {
  if (currentState < 0) return 0.0f;
  const float length = states[static_cast<std::size_t>(currentState)].clipLength;
  // Tested before the length, so a held clip of length 0 reports 1, finished, and not 0.
  if (clipHeld) return 1.0f;
  if (length <= 0.0f) return 0.0f;
  // The cap matters when Advance stops at its limit of clip ends and leaves stateTime beyond the
  // clip length.
  return std::min(stateTime / length, 1.0f);
}

// An empty handler is refused with 0. An unknown state only causes a warning; the handler is
// registered anyway, and names are compared when a clip ends.
int Animator::AddClipEndHandler(std::string_view stateName, ClipEndHandler handler) {
  if (!handler) return 0;
  if (definition && FindState(StringToHash(stateName)) < 0) {
    Log::Warning(Describe() + " has no state '" + std::string(stateName) + "'; its clip-end handler never runs.");
  }
  return clipEndHandlers.AddListener(
      [name = std::string(stateName), handler = std::move(handler)](const std::string& ended) {
        if (ended == name) handler(ended);
      });
}

int Animator::AddClipEndHandler(ClipEndHandler handler) { return clipEndHandlers.AddListener(std::move(handler)); }

void Animator::RemoveClipEndHandler(int id) { clipEndHandlers.RemoveListener(id); }

// All conditions must hold, and an empty list holds. The negated comparisons make a NaN value fail
// both Greater and Less.
bool Animator::ConditionsHold(const Transition& transition) const {
  for (const Condition& condition : transition.conditions) {
    if (condition.parameter < 0) return false;
    const Parameter& parameter = parameters[static_cast<std::size_t>(condition.parameter)];
    switch (condition.mode) {
      case AnimatorConditionMode::If:
        if (!parameter.boolValue) return false;
        break;
      case AnimatorConditionMode::IfNot:
        if (parameter.boolValue) return false;
        break;
      case AnimatorConditionMode::Greater:
        if (!(parameter.floatValue > condition.threshold)) return false;
        break;
      case AnimatorConditionMode::Less:
        if (!(parameter.floatValue < condition.threshold)) return false;
        break;
    }
  }
  return true;
}

// Takes the first transition that matches and then stops. A trigger may lead back into the current
// state and restart it.
void Animator::TakeTransition() {
  for (const Transition& transition : transitions) {
    if (transition.from >= 0 && transition.from != currentState) continue;
    if (transition.trigger >= 0) {
      if (!parameters[static_cast<std::size_t>(transition.trigger)].boolValue) continue;
    } else if (transition.to == currentState) {
      continue;  // a standing condition would otherwise restart its own target every frame
    }
    if (!ConditionsHold(transition)) continue;
    // Cleared only once the conditions hold as well, so a trigger raised too early waits for them.
    if (transition.trigger >= 0) parameters[static_cast<std::size_t>(transition.trigger)].boolValue = false;
    Enter(transition.to, 0.0f);
    return;
  }
}

// The product may be zero or negative; Advance then leaves the clock standing.
float Animator::StateRate(const State& state) const {
  float rate = state.speed;
  if (state.speedParameter >= 0) rate *= parameters[static_cast<std::size_t>(state.speedParameter)].floatValue;
  return rate;
}

void Animator::FireClipEnd(int state) {
  if (clipEndHandlers.Empty()) return;
  // Held so the name stays valid even when a handler replaces the description.
  const std::shared_ptr<const AnimatorDefinition> keep = definition;
  clipEndHandlers.Invoke(keep->states[static_cast<std::size_t>(state)].name);
}

// Transitions are looked at first, so parameters set since the last frame take effect now and the
// step uses the rate of the state just entered. A held state can also still be left this way,
// because clipHeld is tested only afterwards.
void Animator::Advance(float deltaTime) {
  if (!IsActiveAndEnabled() || currentState < 0) return;
  TakeTransition();
  const float step = deltaTime * std::max(speed, 0.0f) * StateRate(states[static_cast<std::size_t>(currentState)]);
  if (!(step > 0.0f) || clipHeld) return;
  stateTime += step;
  // Capped so an hour-long idle state keeps counting in whole frames.
  stateAge = std::min(stateAge + step, kMaxStateAge);
  // Time left when the limit is reached stays in stateTime for the next call. A looping clip of
  // 1/128 second given a 1 second step ends 64 times now and keeps 0.5 seconds.
  for (int ends = 0; ends < kMaxClipEndsPerStep; ++ends) {
    const State& state = states[static_cast<std::size_t>(currentState)];
    if (stateTime < state.clipLength) return;
    // Copied out before the handlers run, because a handler may call SetDefinition, which rebuilds
    // the table that state refers to.
    const int ended = currentState;
    const float length = state.clipLength;
    const float excess = stateTime - length;
    const bool loop = state.loop;
    const int next = state.next;
    if (loop) {
      // Keeps the overshoot so loops don't drift: a 1 second clip at 0.9 stepped by 0.25 goes on
      // from 0.15.
      stateTime = excess;
    } else {
      // Set before the handlers are called, so they see the clip at its end and not beyond it.
      // Without a next state it then holds there.
      stateTime = length;
      clipHeld = next < 0;
    }
    const unsigned serial = playSerial;
    FireClipEnd(ended);
    // A handler that deactivated the object or played another state ends this step.
    if (!IsActiveAndEnabled() || serial != playSerial) return;
    if (!loop) {
      if (next < 0) return;
      Enter(next, 0.0f);
      // Enter has reset both clocks to 0; the overshoot is put back so a chain of clips keeps its
      // timing. The loop then checks whether it already passes the end of the new clip too.
      stateTime = excess;
      stateAge = excess;
    } else if (length <= 0.0f) {
      return;
    }
  }
}

// Gives the animator its starting state even when keepStateOnDisable makes OnEnabled skip the
// restart.
void Animator::OnCreated() {
  Compile();
  RestartDefault();
}

// Unless keepStateOnDisable is set, enabling starts over from the default state and discards
// parameter values set while disabled.
void Animator::OnEnabled() {
  GetScene().RegisterAnimator(this);
  if (!keepStateOnDisable) RestartDefault();
}

void Animator::OnDisabled() { GetScene().UnregisterAnimator(this); }

}  // namespace redoubt
