/*
 * Binds the save manager to scripts as "Save.Manager": saving and restoring, boot and first-time
 * flags, language, the current challenge, unlock levels, hints, menus, money, medals, controls,
 * sound switches, costumes, clear flags and per-challenge records. Every method maps straight to a
 * native member with no adapter. No New or Delete is bound, so scripts get the manager from
 * "Scn.System" through its save accessor.
 */
#include "save/Manager.h"

#include "bind/Registrar.h"
#include "bind/save/Namespace.h"

namespace bind::save {

void registerManager(talavm::VMCore& vm) {
  using ::save::Manager;
  using I = std::int32_t;
  RawptrType<"Save.Manager", Manager> t(vm);
  t.method<"void save()", &Manager::save>();
  t.method<"void restore()", &Manager::restore>();
  t.method<"void restoreForStep()", &Manager::restoreForStep>();
  t.method<"bool isInitialized()const", &Manager::isInitialized>();
  t.method<"bool isBoot()const", &Manager::isBoot>();
  t.method<"void clearBoot()", &Manager::clearBoot>();
  t.method<"bool isDoneFirstDemo()const", &Manager::isDoneFirstDemo>();
  t.method<"void doneFirstDemo()", &Manager::doneFirstDemo>();
  t.method<"Save.LangKind lang()const", &Manager::lang>();
  t.method<"void setLang(Save.LangKind)", &Manager::setLang>();
  // setChallengeNo takes two ints and a bool; clearChallengeNo, isValidChallengeNo,
  // currentChallengeNo and currentPageNo read or reset the same current-challenge state.
  t.method<"void setChallengeNo(int,int,bool)", &Manager::setChallengeNo>();
  t.method<"void clearChallengeNo()", &Manager::clearChallengeNo>();
  t.method<"bool isValidChallengeNo()const", &Manager::isValidChallengeNo>();
  t.method<"int currentChallengeNo()const", &Manager::currentChallengeNo>();
  t.method<"int currentPageNo()const", &Manager::currentPageNo>();
  t.method<"int stageUnlockLevel()const", &Manager::stageUnlockLevel>();
  t.method<"int stageUnlockPageMax()const", &Manager::stageUnlockPageMax>();
  t.method<"int stageUnlockNeedCount()const", &Manager::stageUnlockNeedCount>();
  t.method<"bool isUnlockDemo()const", &Manager::isUnlockDemo>();
  t.method<"void clearUnlockDemo()", &Manager::clearUnlockDemo>();
  // Hint and menu progress are keyed by int: the is queries test one entry, the set methods mark
  // one, and no method for clearing a single hint or menu is bound.
  t.method<"bool isHintCleared(int)const", &Manager::isHintCleared>();
  t.method<"void setHintCleared(int)", &Manager::setHintCleared>();
  t.method<"void setPauseHintDisped()", &Manager::setPauseHintDisped>();
  t.method<"bool isPauseHintDisped()const", &Manager::isPauseHintDisped>();
  t.method<"bool isMenuCleared(int)const", &Manager::isMenuCleared>();
  t.method<"void setMenuCleared(int)", &Manager::setMenuCleared>();
  // Money is set as an absolute total, so a script that spends reads money() first and writes the
  // result: with 100 held, spending 30 means setMoney(70).
  t.method<"void setMoney(int)", &Manager::setMoney>();
  t.method<"int money()const", &Manager::money>();
  t.method<"int medalCount()const", &Manager::medalCount>();
  t.method<"bool isGetAllMedal()const", &Manager::isGetAllMedal>();
  t.method<"void addStackCount(int)", &Manager::addStackCount>();
  t.method<"void setCtrlDefault(bool)", &Manager::setCtrlDefault>();
  t.method<"bool isCtrlDefault()const", &Manager::isCtrlDefault>();
  // BGM and SE each have their own bool setter and their own query.
  t.method<"void setBgmOn(bool)", &Manager::setBgmOn>();
  t.method<"void setSeOn(bool)", &Manager::setSeOn>();
  t.method<"bool isBgmOn()const", &Manager::isBgmOn>();
  t.method<"bool isSeOn()const", &Manager::isSeOn>();
  t.method<"void setCurrentCostume(int)", &Manager::setCurrentCostume>();
  t.method<"int currentCostume()const", &Manager::currentCostume>();
  // setGetCostume and isGetCostume work on one costume index, while isGetAnyCostume and
  // isGetAllSoldCostume test the whole set.
  t.method<"void setGetCostume(int)", &Manager::setGetCostume>();
  t.method<"bool isGetCostume(int)const", &Manager::isGetCostume>();
  t.method<"bool isGetAnyCostume()const", &Manager::isGetAnyCostume>();
  t.method<"bool isGetAllSoldCostume()const", &Manager::isGetAllSoldCostume>();
  t.method<"void clearFirstShop()", &Manager::clearFirstShop>();
  t.method<"bool isFirstShop()const", &Manager::isFirstShop>();
  t.method<"bool isFirst()const", &Manager::isFirst>();
  t.method<"bool isFirstClear()const", &Manager::isFirstClear>();
  t.method<"void clearFirstClear()", &Manager::clearFirstClear>();
  t.method<"bool isGameClear()const", &Manager::isGameClear>();
  t.method<"void setGameClear()", &Manager::setGameClear>();
  t.method<"bool isDemoScene()const", &Manager::isDemoScene>();
  t.method<"bool isTutorial()const", &Manager::isTutorial>();
  // Per-challenge records are keyed by challenge number: played, miss and cleared setters here,
  // then medal, score and status queries below.
  t.method<"void setChallengePlayed(int)", &Manager::setChallengePlayed>();
  t.method<"void setChallengeMiss(int)", &Manager::setChallengeMiss>();
  t.method<"void setChallengeCleared(int,int)", &Manager::setChallengeCleared>();
  t.method<"void setChallengeMedalGet(int,int)", overload<void(I, I)>(&Manager::setChallengeMedalGet)>();
  t.method<"void setChallengeMedalGet(int)", overload<void(I)>(&Manager::setChallengeMedalGet)>();
  t.method<"int challengeMedalCount(int)const", &Manager::challengeMedalCount>();
  t.method<"int challengeScore(int)const", &Manager::challengeScore>();
  t.method<"bool isChallengeEnable(int)const", &Manager::isChallengeEnable>();
  t.method<"bool isChallengeNew(int)const", &Manager::isChallengeNew>();
  t.method<"bool isChallengeCleared(int)const", &Manager::isChallengeCleared>();
  // isChallengeMedalGet is overloaded the same way but const, so the const qualifier is part of
  // both overload<> signatures.
  t.method<"bool isChallengeMedalGet(int,int)const",
           overload<bool(I, I) const>(&Manager::isChallengeMedalGet)>();
  t.method<"bool isChallengeMedalGet(int)const", overload<bool(I) const>(&Manager::isChallengeMedalGet)>();
  t.method<"bool isChallengeMedalGetAll(int)const", &Manager::isChallengeMedalGetAll>();
  t.method<"void setClearAchievement(int)", &Manager::setClearAchievement>();
}

}  // namespace bind::save
