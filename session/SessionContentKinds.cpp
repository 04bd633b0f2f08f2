/*
 * Teaches the content registry to fill a SettingData from an authored asset. Each key is read with
 * the field's present value as the fallback, so a key the asset leaves out keeps the default set
 * in SettingData.
 */
#include "session/SessionContentKinds.h"

#include "core/content/ContentReader.h"
#include "core/content/ContentRegistry.h"
#include "session/SettingData.h"

namespace redoubt {

void RegisterSessionContentKinds(ContentRegistry& registry) {
  registry.Register<SettingData>("SettingData", [](SettingData& s, ContentReader& r) {
    s.Sound(r.GetBool("sound", s.Sound()));
    s.Music(r.GetBool("music", s.Music()));
    s.DebugMode(r.GetBool("debugMode", s.DebugMode()));
    s.PowerSavingMode(r.GetBool("powerSavingMode", s.PowerSavingMode()));
    s.AutoSave(r.GetBool("autoSave", s.AutoSave()));
    s.ScreenAlwaysOn(r.GetBool("screenAlwaysOn", s.ScreenAlwaysOn()));
    s.RedoubtRangeDisplayMode(r.GetInt("redoubtRangeDisplayMode", s.RedoubtRangeDisplayMode()));
    s.ScientificNotation(r.GetBool("scientificNotation", s.ScientificNotation()));
    s.CameraZoom(r.GetFloat("cameraZoom", s.CameraZoom()));
    s.DamageText(r.GetBool("damageText", s.DamageText()));
    s.PickupText(r.GetBool("pickupText", s.PickupText()));
    s.ExperienceText(r.GetBool("experienceText", s.ExperienceText()));
    // TextSize stores whatever it is given, so the authored number is first snapped to an offered
    // size: 130 is 5 away from 125 and 20 away from 150, and becomes 125.
    s.TextSize(SettingData::NearestTextSize(r.GetInt("textSize", s.TextSize())));
    s.ColourBlindPalette(r.GetBool("colourBlindPalette", s.ColourBlindPalette()));
  });
}

}  // namespace redoubt
