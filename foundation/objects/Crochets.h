#pragma once
// Hooks through which a lower library calls the units of a higher one (the domain units, the
// server, the window toolkit) without linking them: the one hook form of the system. Each hook
// is installed under the name of the unit that gives it, from that unit's start-up function.
//
//  - `TCrochetsDomaine<void(A...)>`: a list of steps. Every registered step runs, in
//    registration order. A unit that registers again (its start-up run twice) replaces its own
//    step where it stands; the steps of other units are never removed.
//  - `TCrochetUnique<R(A...)>`: one answer (a record, a text, the reading of one block). The
//    unit that installed it may install it again; another unit's installation is refused with
//    `ECrochetDejaInstalle`, naming the hook (when it was given a name) and both units, so two
//    units can never silently take each other's place. Start-up fails there, not later.
//  - `TCrochetsParCle<R(A...)>`: single-answer hooks under a key (the cleaning steps, the
//    teacher's perimeter rules), each refusing a second unit like `TCrochetUnique`.
//
// A hook is a member of its library's services struct, named "Struct::Member" for the refusal, or
// a function answering it; nothing replaces a hook or a struct of hooks whole. Withdrawing is the
// holder's (`Retirer`, `RetirerCrochets`); `Vider` is for a library's own reset and for tests.
// Test an absent hook before calling it, and pass a hook as its own type: a `std::function` made
// from an empty hook looks set.
//
// All are plain values: copying one keeps its registrations. A test that puts its own hooks in
// place holds a `TRestaurationCrochets` over the holder, which empties it and puts the
// registrations back when it goes. Main thread only, like the bases they serve.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/objects/Exception.h"

namespace korvale {

// A second unit's installation of a single-answer hook (a fault of the program's assembly).
KORVALE_EXCEPTION(ECrochetDejaInstalle, Exception);

template <class Signature>
class TCrochetsDomaine;

template <class... A>
class TCrochetsDomaine<void(A...)> {
 public:
  using TCrochet = std::function<void(A...)>;

  // Adds the unit's step at the end, or replaces the unit's own step in place; an empty step
  // withdraws it.
  void Enregistrer(const std::string& unite, TCrochet crochet) {
    for (auto it = crochets_.begin(); it != crochets_.end(); ++it)
      if (it->first == unite) {
        if (crochet)
          it->second = std::move(crochet);
        else
          crochets_.erase(it);
        return;
      }
    if (crochet) crochets_.emplace_back(unite, std::move(crochet));
  }
  void Retirer(const std::string& unite) { Enregistrer(unite, nullptr); }
  bool EstVide() const noexcept { return crochets_.empty(); }
  size_t Nombre() const noexcept { return crochets_.size(); }
  // Runs every step in registration order (a step registered meanwhile runs too).
  void Executer(A... arguments) const {
    for (size_t i = 0; i < crochets_.size(); ++i) crochets_[i].second(arguments...);
  }

 private:
  std::vector<std::pair<std::string, TCrochet>> crochets_;
};

template <class Signature>
class TCrochetUnique;

template <class R, class... A>
class TCrochetUnique<R(A...)> {
 public:
  using TCrochet = std::function<R(A...)>;

  TCrochetUnique() = default;
  // `nom`: the hook's name in the refusal's message.
  explicit TCrochetUnique(std::string nom) : nom_(std::move(nom)) {}

  // Installs the unit's answer (an empty one withdraws it); refused when another unit's is in place.
  void Installer(const std::string& unite, TCrochet crochet) {
    if (crochet_ && unite != unite_)
      throw ECrochetDejaInstalle("Crochet " + (nom_.empty() ? std::string("du domaine") : nom_) +
                                 " d\xE9j\xE0 install\xE9 par " + unite_ + ", refus\xE9 \xE0 " + unite);
    crochet_ = std::move(crochet);
    unite_ = crochet_ ? unite : std::string();
  }
  void Retirer(const std::string& unite) {
    if (unite == unite_) Installer(unite, nullptr);
  }
  // Withdraws whatever unit's answer is in place (a library's reset, a test's clean-up).
  void Vider() noexcept {
    crochet_ = nullptr;
    unite_.clear();
  }
  // The unit whose answer is installed; empty when none.
  const std::string& Unite() const noexcept { return unite_; }
  const std::string& Nom() const noexcept { return nom_; }
  explicit operator bool() const noexcept { return static_cast<bool>(crochet_); }
  R operator()(A... arguments) const { return crochet_(arguments...); }

 private:
  TCrochet crochet_;
  std::string unite_;
  std::string nom_;
};

// Single-answer hooks under a key, in the order their keys were first installed; the hook of a
// key is named "<nom> <key>".
template <class Signature>
class TCrochetsParCle {
 public:
  using TCrochet = typename TCrochetUnique<Signature>::TCrochet;

  explicit TCrochetsParCle(std::string nom) : nom_(std::move(nom)) {}

  // The unit's answer under `cle` (an empty one withdraws it); refused (ECrochetDejaInstalle) when
  // another unit holds the key.
  void Installer(const std::string& cle, const std::string& unite, TCrochet crochet) {
    auto it = crochets_.begin();
    while (it != crochets_.end() && it->first != cle) ++it;
    if (it == crochets_.end()) {
      if (!crochet) return;
      it = crochets_.insert(it, {cle, TCrochetUnique<Signature>(nom_ + " " + cle)});
    }
    it->second.Installer(unite, std::move(crochet));
    if (!it->second) crochets_.erase(it);
  }
  // The hook of `cle`, or nullptr when none is installed.
  const TCrochetUnique<Signature>* Trouver(const std::string& cle) const {
    for (const auto& [c, crochet] : crochets_)
      if (c == cle) return &crochet;
    return nullptr;
  }
  // Every installed hook with its key, in installation order.
  const std::vector<std::pair<std::string, TCrochetUnique<Signature>>>& Tous() const noexcept { return crochets_; }
  void Vider() { crochets_.clear(); }

 private:
  std::string nom_;
  std::vector<std::pair<std::string, TCrochetUnique<Signature>>> crochets_;
};

// Withdraws the unit's registrations from each hook given (a unit that goes before the process).
template <class... C>
void RetirerCrochets(const std::string& unite, C&... crochets) {
  (crochets.Retirer(unite), ...);
}

// Empties a holder of hooks for a test's own and puts the registrations back when it goes.
template <class T>
class TRestaurationCrochets {
 public:
  explicit TRestaurationCrochets(T& cible, bool vider = true) : cible_(cible), avant_(cible) {
    if (vider) cible_ = T{};
  }
  ~TRestaurationCrochets() { cible_ = avant_; }
  TRestaurationCrochets(const TRestaurationCrochets&) = delete;
  TRestaurationCrochets& operator=(const TRestaurationCrochets&) = delete;

 private:
  T& cible_;
  T avant_;
};

}  // namespace korvale
