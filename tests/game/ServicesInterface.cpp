// The "Browse", "Msg", "Review", "Save", "Sbw", "Snd" and "Social" script interfaces as compiled archives name them.
#include "ScriptInterface.h"

namespace gametest {

// Each function here keeps its list in a function-local static built on the first call, so every
// caller gets a reference to the same vector for the rest of the run. Each entry gives a name, a
// kind, a size, fields and member declarations. Every type in this file has kind 5, size 8 and no
// fields.
const std::vector<TypeInterface>& browseInterface() {
  // Archives import members by these exact strings, and the interface test compares entries by
  // position. An entry's spelling and place must therefore follow what the binding registers.
  static const std::vector<TypeInterface> types = {
      {"Browse.Handle",
       5,
       8,
       {},
       {"void requestOfficialHp()", "void requestUrl(string)", "Browse.Handle New()", "void Delete(Browse.Handle)"}},
  };
  return types;
}

// New and Delete are listed as ordinary members beside the two request members. They are how
// scripts make and free a handle.
const std::vector<TypeInterface>& reviewInterface() {
  static const std::vector<TypeInterface> types = {
      {"Review.Handle",
       5,
       8,
       {},
       {"void requestAlert()", "void requestGoToStore()", "Review.Handle New()", "void Delete(Review.Handle)"}},
  };
  return types;
}

// Overloads are separate entries: getString()const and getString(string) are two declarations, and
// each has to be registered on its own.
const std::vector<TypeInterface>& msgInterface() {
  static const std::vector<TypeInterface> types = {
      {"Msg.Message",
       5,
       8,
       {},
       {"void update()", "void startIntermitMessage(string)", "void startIntermitMessageCore(string)",
        "void setDispAll()", "bool isUpdatedString()const", "bool isFinished()const", "string getString()const",
        "string getString(string)", "Msg.Message New()", "void Delete(Msg.Message)"}},
  };
  return types;
}

// Save.Manager lists no New or Delete; scripts reach it through Scn.System's save(), which comes
// in a const and a non-const form. Overloads such as setChallengeMedalGet(int,int) and
// setChallengeMedalGet(int), or isChallengeMedalGet(int,int)const and
// isChallengeMedalGet(int)const, are separate entries that must both be present.
const std::vector<TypeInterface>& saveInterface() {
  static const std::vector<TypeInterface> types = {
      {"Save.Manager",
       5,
       8,
       {},
       {"void save()",
        "void restore()",
        "void restoreForStep()",
        "bool isInitialized()const",
        "bool isBoot()const",
        "void clearBoot()",
        "bool isDoneFirstDemo()const",
        "void doneFirstDemo()",
        "Save.LangKind lang()const",
        "void setLang(Save.LangKind)",
        "void setChallengeNo(int,int,bool)",
        "void clearChallengeNo()",
        "bool isValidChallengeNo()const",
        "int currentChallengeNo()const",
        "int currentPageNo()const",
        "int stageUnlockLevel()const",
        "int stageUnlockPageMax()const",
        "int stageUnlockNeedCount()const",
        "bool isUnlockDemo()const",
        "void clearUnlockDemo()",
        "bool isHintCleared(int)const",
        "void setHintCleared(int)",
        "void setPauseHintDisped()",
        "bool isPauseHintDisped()const",
        "bool isMenuCleared(int)const",
        "void setMenuCleared(int)",
        "void setMoney(int)",
        "int money()const",
        "int medalCount()const",
        "bool isGetAllMedal()const",
        "void addStackCount(int)",
        "void setCtrlDefault(bool)",
        "bool isCtrlDefault()const",
        "void setBgmOn(bool)",
        "void setSeOn(bool)",
        "bool isBgmOn()const",
        "bool isSeOn()const",
        "void setCurrentCostume(int)",
        "int currentCostume()const",
        "void setGetCostume(int)",
        "bool isGetCostume(int)const",
        "bool isGetAnyCostume()const",
        "bool isGetAllSoldCostume()const",
        "void clearFirstShop()",
        "bool isFirstShop()const",
        "bool isFirst()const",
        "bool isFirstClear()const",
        "void clearFirstClear()",
        "bool isGameClear()const",
        "void setGameClear()",
        "bool isDemoScene()const",
        "bool isTutorial()const",
        "void setChallengePlayed(int)",
        "void setChallengeMiss(int)",
        "void setChallengeCleared(int,int)",
        "void setChallengeMedalGet(int,int)",
        "void setChallengeMedalGet(int)",
        "int challengeMedalCount(int)const",
        "int challengeScore(int)const",
        "bool isChallengeEnable(int)const",
        "bool isChallengeNew(int)const",
        "bool isChallengeCleared(int)const",
        "bool isChallengeMedalGet(int,int)const",
        "bool isChallengeMedalGet(int)const",
        "bool isChallengeMedalGetAll(int)const",
        "void setClearAchievement(int)"}},
  };
  return types;
}

// Signing in and out, the achievement screen and unlocking by name, plus New and Delete for the
// handle.
const std::vector<TypeInterface>& sbwInterface() {
  static const std::vector<TypeInterface> types = {
      {"Sbw.SBPlayHandle",
       5,
       8,
       {},
       {"bool isSignedIn()const", "void promptSignIn()", "void signIn()", "void signOut()", "void showAchievements()",
        "void unlockAchievement(string)", "Sbw.SBPlayHandle New()", "void Delete(Sbw.SBPlayHandle)"}},
  };
  return types;
}

// Five types, compared with what registerSnd registers by position. Snd.Manager has only two
// members and no New or Delete, since scripts reach it through Scn.System's snd(). The 3D members
// take and return Cocos2d.Vec2 with "const ref" and "const" spelled into the declaration.
const std::vector<TypeInterface>& sndInterface() {
  static const std::vector<TypeInterface> types = {
      {"Snd.BgmHandle",
       5,
       8,
       {},
       {"void play(string,bool)", "void stop()", "bool isPlaying()const", "void pause()", "void resume()",
        "void fade(bool)", "void setVolume(float)", "float getVolume()const", "void setSpeed(float)",
        "float getSpeed()const", "Snd.BgmHandle New()", "void Delete(Snd.BgmHandle)"}},
      {"Snd.Manager", 5, 8, {}, {"void setBgmEnable(bool)", "void setSeEnable(bool)"}},
      {"Snd.Se3DHandle",
       5,
       8,
       {},
       {"void play(string,bool)", "void stop()", "bool isPlaying()const", "void pause()", "void resume()",
        "bool isPaused()const", "void setPosition(const ref Cocos2d.Vec2)", "const Cocos2d.Vec2 position()const",
        "Snd.Se3DHandle New()", "void Delete(Snd.Se3DHandle)"}},
      {"Snd.Se3DListener",
       5,
       8,
       {},
       {"void setPosition(const ref Cocos2d.Vec2)", "Snd.Se3DListener New()", "void Delete(Snd.Se3DListener)"}},
      {"Snd.SeHandle",
       5,
       8,
       {},
       {"void play(string,bool)", "void stop()", "bool isPlaying()const", "void pause()", "void resume()",
        "bool isPaused()const", "void setVolume(float)", "Snd.SeHandle New()", "void Delete(Snd.SeHandle)"}},
  };
  return types;
}

// The three takeScreenShot overloads take no node, one node or two nodes, and each is its own
// declaration.
const std::vector<TypeInterface>& socialInterface() {
  static const std::vector<TypeInterface> types = {
      {"Social.Handle",
       5,
       8,
       {},
       {"void takeScreenShot()", "void takeScreenShot(Cocos2d.INode)", "void takeScreenShot(Cocos2d.INode,Cocos2d.INode)",
        "Cocos2d.Node node()", "bool isAvailableTwitter()const", "void postTwitterMessage()",
        "bool isAvailableShare()const", "void requestShare()", "Social.Handle New()", "void Delete(Social.Handle)"}},
  };
  return types;
}

}  // namespace gametest
