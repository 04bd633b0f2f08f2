#include "platform/Animator.h"

#include "platform/Scene.h"

namespace redoubt {

void Animator::Advance(float deltaTime) { (void)deltaTime; }
void Animator::OnEnabled() { GetScene().RegisterAnimator(this); }
void Animator::OnDisabled() { GetScene().UnregisterAnimator(this); }

}  // namespace redoubt
