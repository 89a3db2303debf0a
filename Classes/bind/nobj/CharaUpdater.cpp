/*
 * Binds the character updater to scripts as "NObj.CharaUpdater". The updater keeps one list per
 * category, and three small templates keyed by the list index generate the add, remove and pause
 * methods for each category, so every script method carries its list as a compile-time argument.
 * Scripts put "NObj.SChara" handles into those lists and drive them through update, setPauseAll
 * and clearAll.
 */
#include "nobj/CharaUpdater.h"

#include "bind/Registrar.h"
#include "bind/nobj/Namespace.h"
#include "nobj/SChara.h"

namespace bind::nobj {

namespace {

using ::nobj::CharaUpdater;
using ::nobj::SChara;

// Each instance is a plain function taking the updater first, as a bound method needs; fixing the
// list index at compile time lets one template serve all five categories bound below.
template <CharaUpdater::ListIndex L>
void add(CharaUpdater* updater, SChara* chara) {
  updater->list(L).add(chara);
}
template <CharaUpdater::ListIndex L>
void remove(CharaUpdater* updater, SChara* chara) {
  updater->list(L).remove(chara);
}
// Pausing is asked of the updater with the index, not of the list object that list() returns.
template <CharaUpdater::ListIndex L>
void pause(CharaUpdater* updater, bool paused) {
  updater->setPause(L, paused);
}

}  // namespace

void registerCharaUpdater(talavm::VMCore& vm) {
  RawptrType<"NObj.CharaUpdater", CharaUpdater> t(vm);
  t.method<"void update()", &CharaUpdater::update>();
  t.method<"void setPauseAll(bool)", &CharaUpdater::setPauseAll>();
  t.method<"void clearAll()", &CharaUpdater::clearAll>();
  t.method<"void addHeroObj(const NObj.SChara)", &add<CharaUpdater::kHero>>();
  t.method<"void removeHeroObj(const NObj.SChara)", &remove<CharaUpdater::kHero>>();
  t.method<"void pauseHeroObj(bool)", &pause<CharaUpdater::kHero>>();
  t.method<"void addActorObj(const NObj.SChara)", &add<CharaUpdater::kActor>>();
  t.method<"void removeActorObj(const NObj.SChara)", &remove<CharaUpdater::kActor>>();
  t.method<"void pauseActorObj(bool)", &pause<CharaUpdater::kActor>>();
  t.method<"void addNpcObj(const NObj.SChara)", &add<CharaUpdater::kNpc>>();
  t.method<"void removeNpcObj(const NObj.SChara)", &remove<CharaUpdater::kNpc>>();
  t.method<"void pauseNpcObj(bool)", &pause<CharaUpdater::kNpc>>();
  t.method<"void addBgObj(const NObj.SChara)", &add<CharaUpdater::kBg>>();
  t.method<"void removeBgObj(const NObj.SChara)", &remove<CharaUpdater::kBg>>();
  t.method<"void pauseBgObj(bool)", &pause<CharaUpdater::kBg>>();
  t.method<"void addDemoObj(const NObj.SChara)", &add<CharaUpdater::kDemo>>();
  t.method<"void removeDemoObj(const NObj.SChara)", &remove<CharaUpdater::kDemo>>();
  t.method<"void pauseDemoObj(bool)", &pause<CharaUpdater::kDemo>>();
  // Only the demo list gets a clear method of its own; this lambda empties that one list through
  // list(kDemo).clear() and leaves the others alone.
  t.method<"void clearDemoObj()", [](CharaUpdater* updater) { updater->list(CharaUpdater::kDemo).clear(); }>();
  t.function<"void Delete(NObj.CharaUpdater)", &CharaUpdater::Delete>();
  t.function<"NObj.CharaUpdater New()", &CharaUpdater::New>();
}

}  // namespace bind::nobj
