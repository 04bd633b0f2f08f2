#pragma once
// Owns the live settings: reads the settings file on its first frame, announces the settings
// (OnLoadSettings, then OnChangeSettings) and writes the file on every OnSaveSettings.

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"
#include "session/SaveSystem.h"
#include "records/SettingSaveData.h"

namespace redoubt {

class EventParam;
class IntVariable;
class SettingData;

class SettingController : public Component {
 public:
  // What the settings controller keeps and where it writes it; both assets are required.
  struct Definition {
    SettingData* settingData = nullptr;
    IntVariable* purchaseMultiplier = nullptr;  // saved with the settings
    SaveLocation saveLocation{};
  };

  explicit SettingController(const Definition& definition);
  ~SettingController() override;

  // The one settings controller of the scene, or nullptr. The game's components are handed the
  // settings they read; nothing finds them through this.
  static SettingController* instance;

  SettingData& GetSettingData() const { return *settingData; }
  void SetSettingData(SettingData& value) { settingData = &value; }

  void LoadSettings();
  void SaveSettings();
  bool HasStarted() const { return settingControllerHasStarted; }

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFirstFrame() override;

 private:
  void OnSaveSettings(const EventParam& param);

  SettingData* settingData;
  IntVariable* purchaseMultiplier;
  SaveLocation saveLocation;
  bool settingControllerHasStarted = false;
  SettingSaveData settingSaveData;
  EventSubscriptions subscriptions;
  EventListener onSaveSettingsListener;
};

}  // namespace redoubt
