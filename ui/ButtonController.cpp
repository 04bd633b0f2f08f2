/*
 * Uses the button on its own object when none was given, and does nothing if there is none either.
 */
#include "ui/ButtonController.h"

#include "battle/combat/SoundData.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"

namespace redoubt {

void ButtonController::OnFirstFrame() {
  if (!button) button = Object().GetComponent<Button>();
  if (!button) return;
  button->onClick.AddListener([this] {
    if (selectSoundData) selectSoundData->Play();
  });
}

}  // namespace redoubt
