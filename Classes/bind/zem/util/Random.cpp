/*
 * Binds zem::util::Random as "Zem.Util.Random" by raw pointer, with its Seed as the value struct
 * "Zem.Util.Random.Seed". Scripts make generators through New, which records each one in a static
 * set. Delete frees only pointers found in that set, so it ignores handles that New did not make.
 */
#include <cstddef>
#include <unordered_set>

#include "bind/Registrar.h"
#include "bind/zem/util/Namespace.h"
#include "zem/util/Random.h"

namespace bind::zem::util {

namespace {

using ::zem::util::Random;

// Generators that "New" made and "Delete" has not freed yet: "Delete" of any other handle (such as
// the system's own generator) must leave it alone.
std::unordered_set<Random*>& madeByNew() {
  // A function-local static is built on first call, so the set exists before any New, whatever
  // order static objects start in.
  static std::unordered_set<Random*> made;
  return made;
}

Random* createRandom() {
  // Every generator from New starts from Seed::Default(), so two new generators give the same
  // sequence until one is reseeded.
  auto* random = new Random(Random::Seed::Default());
  madeByNew().insert(random);
  return random;
}

void deleteRandom(Random* random) {
  // erase returns how many entries went, 0 or 1. Delete of an unknown pointer, or a second Delete
  // of one already freed, finds nothing and deletes nothing.
  if (madeByNew().erase(random) != 0) delete random;
}

}  // namespace

void registerRandom(talavm::VMCore& vm) {
  using Seed = Random::Seed;
  RawptrType<"Zem.Util.Random", Random> t(vm);
  // randSeed is overloaded: the no-argument form is const and returns the seed, and the form
  // taking a seed is non-const. Both return a Seed by value.
  t.method<"const Zem.Util.Random.Seed randSeed()", overload<Seed() const>(&Random::randSeed)>();
  t.method<"const Zem.Util.Random.Seed randSeed(const ref Zem.Util.Random.Seed)",
           overload<Seed(const Seed&)>(&Random::randSeed)>();
  t.method<"bool randBool(float)", &Random::randBool>();
  // rand has a one-int and a two-int form, picked by overload<> on int32_t.
  t.method<"int rand(int)", overload<std::int32_t(std::int32_t)>(&Random::rand)>();
  t.method<"int rand(int,int)", overload<std::int32_t(std::int32_t, std::int32_t)>(&Random::rand)>();
  t.method<"float randF(float,float)", &Random::randF>();
  t.method<"float randNF()", &Random::randNF>();
  t.method<"float randAF()", &Random::randAF>();
  t.function<"Zem.Util.Random New()", &createRandom>();
  t.function<"void Delete(Zem.Util.Random)", &deleteRandom>();

  // Seed is a plain value with four fields at their offsetof positions, and its Default function
  // is the same one createRandom uses.
  StructType<"Zem.Util.Random.Seed", Seed> seed(vm);
  seed.field("x", offsetof(Seed, x));
  seed.field("y", offsetof(Seed, y));
  seed.field("z", offsetof(Seed, z));
  seed.field("w", offsetof(Seed, w));
  seed.function<"const Zem.Util.Random.Seed Default()", &Seed::Default>();
}

}  // namespace bind::zem::util
