/*
 * Gives tag strings compile-time names and repeats them in one array, so that code can name a
 * single row and tools can walk the whole list. The constants and the array follow the same order,
 * so a constant's position in the struct is also its index in the array, counted from 0. A tag is
 * only a key: the shown text comes from passing it to Localize or LocalizeFormat, and a tag
 * without a text comes back as itself.
 */
#pragma once
// The catalogue of tag strings that code and tools use to name rows of the localization
// table, in the catalogue's order. Each constant is named after its tag with every
// dot-separated part capitalised and the parts joined ("button.get.text" is ButtonGetText).
// The spellings are the tags' own and stay as they are ("dialgue.initialmessage.text"):
// stored tables name their rows by them. The table may hold tags that are not listed here;
// lookups never consult this list.

#include <array>
#include <string_view>

namespace breakroom::game {

// Adding a tag takes three edits: the constant, its entry in `All` and the array's size. A size
// larger than the number of entries compiles and leaves empty views at the end, while one that is
// too small fails to compile. Constants must stand before `All`, because its initializer can only
// use members already declared. Entries refer to constants by name, so a changed spelling reaches
// the array by itself.
struct LocalizationTags {
    // Each view points at a string literal, which lives as long as the program. That matters
    // because Localize may return the very view it was given: without a localization service, this
    // constant yields "splash.loading.text", and the caller can keep that view.
    static constexpr std::string_view SplashLoadingText = "splash.loading.text";
    // The ending "format" is part of the key and nothing more: neither Localize nor LocalizeFormat
    // looks at it. The caller has to choose LocalizeFormat when the text has items to fill in,
    // because Localize returns them unfilled. If the table lacks the tag, LocalizeFormat shows the
    // tag itself.
    static constexpr std::string_view GameplaypanelDaydisplayFormat =
        "gameplaypanel.daydisplay.format";
    // Capitals mark the dots of the tag, not its words: "correctdispatch" is one part, so the name
    // has Correctdispatch and not CorrectDispatch. Keeping to this lets a tag be worked out from
    // its constant's name.
    static constexpr std::string_view RibbonCorrectdispatchText = "ribbon.correctdispatch.text";
    static constexpr std::string_view RibbonIncorrectdispatchText = "ribbon.incorrectdispatch.text";
    static constexpr std::string_view LevelcompletedCompletedtxtFormat =
        "levelcompleted.completedtxt.format";
    static constexpr std::string_view NextlevelbtnContinueText = "nextlevelbtn.continue.text";
    static constexpr std::string_view PlayerloseRescuefailedText = "playerlose.rescuefailed.text";
    static constexpr std::string_view PlayerloseSkipText = "playerlose.skip.text";
    static constexpr std::string_view PlayerloseNothanksText = "playerlose.nothanks.text";
    static constexpr std::string_view SettingsRestorepurchasesText =
        "settings.restorepurchases.text";
    static constexpr std::string_view SettingsPrivacypolicyText = "settings.privacypolicy.text";
    static constexpr std::string_view SettingsPrivacysettingsText = "settings.privacysettings.text";
    static constexpr std::string_view SettingsDatasettingsText = "settings.datasettings.text";
    static constexpr std::string_view SettingsSettingstitleText = "settings.settingstitle.text";
    // Tags with the same first part are not always neighbours. The other "weeklysalary" tag comes
    // after several button tags, so search by prefix instead of reading one block.
    static constexpr std::string_view WeeklysalarySalarydisplayFormat =
        "weeklysalary.salarydisplay.format";
    static constexpr std::string_view NewrankTitleText = "newrank.title.text";
    static constexpr std::string_view NewdispatchTitleText = "newdispatch.title.text";
    static constexpr std::string_view ButtonClaimText = "button.claim.text";
    static constexpr std::string_view ButtonAccelerateFormat = "button.accelerate.format";
    static constexpr std::string_view ButtonTaptoplayText = "button.taptoplay.text";
    static constexpr std::string_view WeeklysalaryDoubleitText = "weeklysalary.doubleit.text";
    static constexpr std::string_view RemoveadsTitleText = "removeads.title.text";
    static constexpr std::string_view RemoveadsProcessingText = "removeads.processing.text";
    static constexpr std::string_view RemoveadsDescriptionText = "removeads.description.text";
    // The rank tags take indexes 24 to 34 of `All`. Their order is just the catalogue's, and
    // nothing here ties a position to a rank's number, so code should name the constant it needs.
    static constexpr std::string_view RankOfficerText = "rank.officer.text";
    static constexpr std::string_view RankPrivateText = "rank.private.text";
    static constexpr std::string_view RankTrooperText = "rank.trooper.text";
    static constexpr std::string_view RankDetectiveText = "rank.detective.text";
    static constexpr std::string_view RankDeputyText = "rank.deputy.text";
    static constexpr std::string_view RankCaptainText = "rank.captain.text";
    static constexpr std::string_view RankMajorText = "rank.major.text";
    static constexpr std::string_view RankColonelText = "rank.colonel.text";
    static constexpr std::string_view RankGeneralText = "rank.general.text";
    static constexpr std::string_view RankDirectorText = "rank.director.text";
    static constexpr std::string_view RankChiefText = "rank.chief.text";
    // The dispatch tags take indexes 35 to 50. They look sorted, but "paramedics" comes first and
    // "nodispatch" last, outside the alphabetical run, so a binary search over them would miss
    // entries.
    static constexpr std::string_view DispatchParamedicsText = "dispatch.paramedics.text";
    static constexpr std::string_view DispatchAnimalcontrolText = "dispatch.animalcontrol.text";
    static constexpr std::string_view DispatchCiaText = "dispatch.cia.text";
    static constexpr std::string_view DispatchDinojeepText = "dispatch.dinojeep.text";
    static constexpr std::string_view DispatchFbiText = "dispatch.fbi.text";
    static constexpr std::string_view DispatchFirefightersText = "dispatch.firefighters.text";
    static constexpr std::string_view DispatchGhostpatrolText = "dispatch.ghostpatrol.text";
    static constexpr std::string_view DispatchMilitaryText = "dispatch.military.text";
    static constexpr std::string_view DispatchPestcontrolText = "dispatch.pestcontrol.text";
    static constexpr std::string_view DispatchPoliceText = "dispatch.police.text";
    static constexpr std::string_view DispatchSuperheroText = "dispatch.superhero.text";
    static constexpr std::string_view DispatchSwatText = "dispatch.swat.text";
    static constexpr std::string_view DispatchTowtruckText = "dispatch.towtruck.text";
    static constexpr std::string_view DispatchUfopatrolText = "dispatch.ufopatrol.text";
    static constexpr std::string_view DispatchZombiesquadText = "dispatch.zombiesquad.text";
    static constexpr std::string_view DispatchNodispatchText = "dispatch.nodispatch.text";
    // Levels 1 to 5 take indexes 51 to 55, but levels 6 to 8 come much later, at 116 to 118.
    // Counting on from this entry therefore fails: level 6 would be index 51 + 5 = 56, which is
    // DialgueInitialmessageText.
    static constexpr std::string_view DesksLevel1Text = "desks.level1.text";
    static constexpr std::string_view DesksLevel2Text = "desks.level2.text";
    static constexpr std::string_view DesksLevel3Text = "desks.level3.text";
    static constexpr std::string_view DesksLevel4Text = "desks.level4.text";
    static constexpr std::string_view DesksLevel5Text = "desks.level5.text";
    // This prefix differs from that of the next tag, so a search for "dialogue." finds only the
    // title. Correcting the spelling here alone would make lookups miss the row stored under the
    // old key, and the raw tag would appear on screen.
    static constexpr std::string_view DialgueInitialmessageText = "dialgue.initialmessage.text";
    static constexpr std::string_view DialogueTitleText = "dialogue.title.text";
    // The minigame tags have four parts, with the game's name second. Code that splits tags at the
    // dots must not expect a fixed number of parts: the catalogue has tags of two, three and four.
    static constexpr std::string_view MinigameFireoffInstructionsText =
        "minigame.fireoff.instructions.text";
    static constexpr std::string_view MinigameCprInstructionsText =
        "minigame.cpr.instructions.text";
    static constexpr std::string_view MinigameAliensInstructionsText =
        "minigame.aliens.instructions.text";
    static constexpr std::string_view MinigameBombInstructionsText =
        "minigame.bomb.instructions.text";
    static constexpr std::string_view MinigameCockroachInstructionsText =
        "minigame.cockroach.instructions.text";
    static constexpr std::string_view MinigameGhostInstructionsText =
        "minigame.ghost.instructions.text";
    static constexpr std::string_view MinigameDollInstructionsText =
        "minigame.doll.instructions.text";
    static constexpr std::string_view MinigameDoorkickInstructionsText =
        "minigame.doorkick.instructions.text";
    // The step tags do not form regular pairs. "bloodsample" and "vaccine" each have a step1 here,
    // and the only step2 is under "bloodvaccine", so a second step's tag cannot be made by
    // changing the digit in the first.
    static constexpr std::string_view MinigameBloodsampleStep1Text =
        "minigame.bloodsample.step1.text";
    static constexpr std::string_view MinigameVaccineStep1Text = "minigame.vaccine.step1.text";
    static constexpr std::string_view MinigameBloodvaccineStep2Text =
        "minigame.bloodvaccine.step2.text";
    static constexpr std::string_view MinigameLiedetectInstructionsText =
        "minigame.liedetect.instructions.text";
    static constexpr std::string_view MinigameLiedetectLieText = "minigame.liedetect.lie.text";
    static constexpr std::string_view MinigameSuspectInstructionsText =
        "minigame.suspect.instructions.text";
    static constexpr std::string_view MinigameSniperInstructionsText =
        "minigame.sniper.instructions.text";
    static constexpr std::string_view NativepopupTitleText = "nativepopup.title.text";
    static constexpr std::string_view NativepopupMiddledescriptionText =
        "nativepopup.middledescription.text";
    // The digit belongs to the middle of a part, "button1settings", and the constant keeps it in
    // the same place. The two button tags differ in that digit alone.
    static constexpr std::string_view NativepopupButton1settingsText =
        "nativepopup.button1settings.text";
    static constexpr std::string_view NativepopupButton2settingsText =
        "nativepopup.button2settings.text";
    static constexpr std::string_view CharacterselectionMaleText = "characterselection.male.text";
    static constexpr std::string_view CharacterselectionFemaleText =
        "characterselection.female.text";
    static constexpr std::string_view StatsTitleText = "stats.title.text";
    static constexpr std::string_view StatsCurrentrankText = "stats.currentrank.text";
    static constexpr std::string_view StatsSalaryText = "stats.salary.text";
    static constexpr std::string_view StatsTotalunitsText = "stats.totalunits.text";
    static constexpr std::string_view StatsDispatchesText = "stats.dispatches.text";
    // The key says "weeksalary", while the tags near the top say "weeklysalary". They are separate
    // rows with different first parts, so neither spelling can stand in for the other.
    static constexpr std::string_view StatsWeeksalaryFormat = "stats.weeksalary.format";
    static constexpr std::string_view ButtonAddmoreText = "button.addmore.text";
    // The tag starts with "garage", so a search for the prefix "button." finds ButtonAddmoreText
    // but not this one.
    static constexpr std::string_view GarageButtonAddText = "garage.button.add.text";
    static constexpr std::string_view GarageIncomeText = "garage.income.text";
    static constexpr std::string_view GarageUnitsText = "garage.units.text";
    // Shares its first two parts with GarageIncomeText but names another row. A prefix search for
    // "garage.income." returns both.
    static constexpr std::string_view GarageIncomePerweekFormat = "garage.income.perweek.format";
    static constexpr std::string_view RankdataDefaultrankText = "rankdata.defaultrank.text";
    static constexpr std::string_view NomoneyTitleText = "nomoney.title.text";
    // One of the two-part tags, with no screen or group in front. SkinsAddskinfreeText is built
    // alike but does carry a group, so the one cannot be derived from the other by swapping a
    // word.
    static constexpr std::string_view AddunitfreeText = "addunitfree.text";
    // "button.get.format" is a separate row and the last entry of the catalogue. This one has
    // index 93 and that one 127, and a text given to one does not serve the other.
    static constexpr std::string_view ButtonGetText = "button.get.text";
    static constexpr std::string_view FreeText = "free.text";
    // The map, garage and idleoffice tutorial tags have "initial" as their third part. The two
    // tutorial tags near the end, "wakeup" and "fixpc", have no such part.
    static constexpr std::string_view TutorialMapInitialText = "tutorial.map.initial.text";
    static constexpr std::string_view TutorialGarageInitialText = "tutorial.garage.initial.text";
    static constexpr std::string_view ButtonUpgradeText = "button.upgrade.text";
    static constexpr std::string_view OfficestatsLevelText = "officestats.level.text";
    static constexpr std::string_view TutorialIdleofficeInitialText =
        "tutorial.idleoffice.initial.text";
    static constexpr std::string_view IdleofficeOfficestatsText = "idleoffice.officestats.text";
    static constexpr std::string_view IdleofficeUpgradeofficeFreeText =
        "idleoffice.upgradeoffice.free.text";
    static constexpr std::string_view FreecoinsTitleText = "freecoins.title.text";
    static constexpr std::string_view ButtonBuyText = "button.buy.text";
    static constexpr std::string_view OfflineearningsTitleText = "offlineearnings.title.text";
    static constexpr std::string_view OfflineearningsEmergenciesattendedText =
        "offlineearnings.emergenciesattended.text";
    static constexpr std::string_view RewardText = "reward.text";
    static constexpr std::string_view ButtonDoubleText = "button.double.text";
    // A notification's title and body are two rows: the title's key has an extra "title" before
    // "text". Both must be in the table, since a lookup of one does not fall back to the other.
    static constexpr std::string_view NotificationHalfdayTitleText =
        "notification.halfday.title.text";
    static constexpr std::string_view NotificationHalfdayText = "notification.halfday.text";
    static constexpr std::string_view NotificationOnedayTitleText =
        "notification.oneday.title.text";
    static constexpr std::string_view NotificationOnedayText = "notification.oneday.text";
    static constexpr std::string_view SkinsAddskinfreeText = "skins.addskinfree.text";
    static constexpr std::string_view ReachlevelText = "reachlevel.text";
    static constexpr std::string_view EquippedText = "equipped.text";
    static constexpr std::string_view EquipText = "equip.text";
    // Continues the desk levels that stopped at 5 further up. Moving these three up beside the
    // others would shift the index of every entry between the two groups.
    static constexpr std::string_view DesksLevel6Text = "desks.level6.text";
    static constexpr std::string_view DesksLevel7Text = "desks.level7.text";
    static constexpr std::string_view DesksLevel8Text = "desks.level8.text";
    static constexpr std::string_view GetfreeText = "getfree.text";
    // Has the same first part as the level tags but no level, so a search for the prefix "desks."
    // returns this row along with the eight levels.
    static constexpr std::string_view DesksText = "desks.text";
    static constexpr std::string_view OutfitsText = "outfits.text";
    static constexpr std::string_view MoneyrewardDisplayFormat = "moneyreward.display.format";
    static constexpr std::string_view TutorialWakeupText = "tutorial.wakeup.text";
    static constexpr std::string_view TutorialFixpcText = "tutorial.fixpc.text";
    static constexpr std::string_view GarageTabsUpgradesText = "garage.tabs.upgrades.text";
    static constexpr std::string_view GarageTabsSkinsText = "garage.tabs.skins.text";
    // The last entry, at index 127 of 128. A tag appended after it leaves the existing indexes
    // unchanged, while one inserted higher up moves all that follow.
    static constexpr std::string_view ButtonGetFormat = "button.get.format";

    // Every tag above, in order.
    static constexpr std::array<std::string_view, 128> All = {
        SplashLoadingText,
        GameplaypanelDaydisplayFormat,
        RibbonCorrectdispatchText,
        RibbonIncorrectdispatchText,
        LevelcompletedCompletedtxtFormat,
        NextlevelbtnContinueText,
        PlayerloseRescuefailedText,
        PlayerloseSkipText,
        PlayerloseNothanksText,
        SettingsRestorepurchasesText,
        SettingsPrivacypolicyText,
        SettingsPrivacysettingsText,
        SettingsDatasettingsText,
        SettingsSettingstitleText,
        WeeklysalarySalarydisplayFormat,
        NewrankTitleText,
        NewdispatchTitleText,
        ButtonClaimText,
        ButtonAccelerateFormat,
        ButtonTaptoplayText,
        WeeklysalaryDoubleitText,
        RemoveadsTitleText,
        RemoveadsProcessingText,
        RemoveadsDescriptionText,
        RankOfficerText,
        RankPrivateText,
        RankTrooperText,
        RankDetectiveText,
        RankDeputyText,
        RankCaptainText,
        RankMajorText,
        RankColonelText,
        RankGeneralText,
        RankDirectorText,
        RankChiefText,
        DispatchParamedicsText,
        DispatchAnimalcontrolText,
        DispatchCiaText,
        DispatchDinojeepText,
        DispatchFbiText,
        DispatchFirefightersText,
        DispatchGhostpatrolText,
        DispatchMilitaryText,
        DispatchPestcontrolText,
        DispatchPoliceText,
        DispatchSuperheroText,
        DispatchSwatText,
        DispatchTowtruckText,
        DispatchUfopatrolText,
        DispatchZombiesquadText,
        DispatchNodispatchText,
        DesksLevel1Text,
        DesksLevel2Text,
        DesksLevel3Text,
        DesksLevel4Text,
        DesksLevel5Text,
        DialgueInitialmessageText,
        DialogueTitleText,
        MinigameFireoffInstructionsText,
        MinigameCprInstructionsText,
        MinigameAliensInstructionsText,
        MinigameBombInstructionsText,
        MinigameCockroachInstructionsText,
        MinigameGhostInstructionsText,
        MinigameDollInstructionsText,
        MinigameDoorkickInstructionsText,
        MinigameBloodsampleStep1Text,
        MinigameVaccineStep1Text,
        MinigameBloodvaccineStep2Text,
        MinigameLiedetectInstructionsText,
        MinigameLiedetectLieText,
        MinigameSuspectInstructionsText,
        MinigameSniperInstructionsText,
        NativepopupTitleText,
        NativepopupMiddledescriptionText,
        NativepopupButton1settingsText,
        NativepopupButton2settingsText,
        CharacterselectionMaleText,
        CharacterselectionFemaleText,
        StatsTitleText,
        StatsCurrentrankText,
        StatsSalaryText,
        StatsTotalunitsText,
        StatsDispatchesText,
        StatsWeeksalaryFormat,
        ButtonAddmoreText,
        GarageButtonAddText,
        GarageIncomeText,
        GarageUnitsText,
        GarageIncomePerweekFormat,
        RankdataDefaultrankText,
        NomoneyTitleText,
        AddunitfreeText,
        ButtonGetText,
        FreeText,
        TutorialMapInitialText,
        TutorialGarageInitialText,
        ButtonUpgradeText,
        OfficestatsLevelText,
        TutorialIdleofficeInitialText,
        IdleofficeOfficestatsText,
        IdleofficeUpgradeofficeFreeText,
        FreecoinsTitleText,
        ButtonBuyText,
        OfflineearningsTitleText,
        OfflineearningsEmergenciesattendedText,
        RewardText,
        ButtonDoubleText,
        NotificationHalfdayTitleText,
        NotificationHalfdayText,
        NotificationOnedayTitleText,
        NotificationOnedayText,
        SkinsAddskinfreeText,
        ReachlevelText,
        EquippedText,
        EquipText,
        DesksLevel6Text,
        DesksLevel7Text,
        DesksLevel8Text,
        GetfreeText,
        DesksText,
        OutfitsText,
        MoneyrewardDisplayFormat,
        TutorialWakeupText,
        TutorialFixpcText,
        GarageTabsUpgradesText,
        GarageTabsSkinsText,
        ButtonGetFormat,
    };
};

}  // namespace breakroom::game
