#pragma once
// The root record of a save file: the whole game. The session keeps one SaveData and every
// manager writes its own section into it on OnSaveGame and copies it out on OnLoadGame.
// Absent texts, records and lists are written as null; date-times are save-file date-time
// texts (SaveSystem::FormatDateTime).

#include <optional>
#include <string>
#include <vector>

#include "records/CurrencySaveData.h"
#include "records/FeatureSaveData.h"
#include "records/MissionSaveData.h"
#include "records/PendingRewardSaveData.h"
#include "records/PurchaseSaveData.h"
#include "records/RedoubtSaveData.h"
#include "records/ResearchSaveData.h"
#include "records/SkillSaveData.h"
#include "records/StatsSaveData.h"
#include "records/UpgradeSaveData.h"

namespace redoubt {

struct SaveData {
  std::optional<std::string> version;
  // How many saves this game has made, counting from 1: which copy is newest, whatever the file
  // times say (a copied folder loses them). 0 in a new record and in files from older builds.
  int saveCounter = 0;
  bool newGame = true;
  std::optional<std::string> startedPlaying;
  std::optional<std::string> lastPlayed;
  std::optional<std::string> lastPrestige;
  bool allDailyMissionRewardCollected = false;
  int wave = 1;
  int maxWave = 1;
  int maxWaveAtThePrestigeStart = 1;
  int waveAttackerProgress = 0;
  int startingWave = 1;
  int startingWaveAtThePrestigeStart = 1;
  int stoppingWave = 0;
  bool waveAutoAdvance = true;
  RedoubtSaveData redoubt;
  std::optional<StatsSaveData> statistics;
  std::optional<std::vector<CurrencySaveData>> currencies;
  std::optional<std::vector<FeatureSaveData>> featureUnlocks;
  std::optional<std::vector<FeatureSaveData>> itemUnlocks;
  std::optional<std::vector<UpgradeSaveData>> upgrades;
  std::optional<std::vector<PurchaseSaveData>> purchases;
  std::optional<std::vector<ResearchSaveData>> research;
  std::optional<std::vector<SkillSaveData>> skills;
  std::optional<std::vector<MissionSaveData>> missions;
  bool doubleResources = false;
  bool doubleExperience = false;
  bool dragToPickUpLoot = false;
  bool disableAds = false;
  // Last, so that older files simply lack it; null while nothing is pending.
  std::optional<PendingRewardSaveData> pendingRewards;

  // The file members in file order; the save reader and writer both walk this list.
  template <class Self, class Visit>
  static void Members(Self& self, Visit&& visit) {
    visit("version", self.version);
    visit("saveCounter", self.saveCounter);
    visit("newGame", self.newGame);
    visit("startedPlaying", self.startedPlaying);
    visit("lastPlayed", self.lastPlayed);
    visit("lastPrestige", self.lastPrestige);
    visit("allDailyMissionRewardCollected", self.allDailyMissionRewardCollected);
    visit("wave", self.wave);
    visit("maxWave", self.maxWave);
    visit("maxWaveAtThePrestigeStart", self.maxWaveAtThePrestigeStart);
    visit("waveAttackerProgress", self.waveAttackerProgress);
    visit("startingWave", self.startingWave);
    visit("startingWaveAtThePrestigeStart", self.startingWaveAtThePrestigeStart);
    visit("stoppingWave", self.stoppingWave);
    visit("waveAutoAdvance", self.waveAutoAdvance);
    visit("redoubt", self.redoubt);
    visit("statistics", self.statistics);
    visit("currencies", self.currencies);
    visit("featureUnlocks", self.featureUnlocks);
    visit("itemUnlocks", self.itemUnlocks);
    visit("upgrades", self.upgrades);
    visit("purchases", self.purchases);
    visit("research", self.research);
    visit("skills", self.skills);
    visit("missions", self.missions);
    visit("doubleResources", self.doubleResources);
    visit("doubleExperience", self.doubleExperience);
    visit("dragToPickUpLoot", self.dragToPickUpLoot);
    visit("disableAds", self.disableAds);
    visit("pendingRewards", self.pendingRewards);
  }
};

}  // namespace redoubt
