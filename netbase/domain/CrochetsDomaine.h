#pragma once
// Hooks through which a lower library calls the units of a higher one (the domain units, the
// server) without linking them. Each hook is registered under the name of the unit that gives
// it, from that unit's start-up function.
//
//  - `TCrochetsDomaine<void(A...)>`: a list of steps. Every registered step runs, in
//    registration order. A unit that registers again (its start-up run twice) replaces its own
//    step where it stands; the steps of other units are never removed.
//  - `TCrochetUnique<R(A...)>`: one answer (a record, a text, the reading of one block). The
//    unit that installed it may install it again; another unit's installation is refused with an
//    Exception naming both units, so two units can never silently take each other's place.
//
// Both are plain values: copying one keeps its registrations (tests keep a copy and put it back).
// Main thread only, like the bases they serve.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/objects/Exception.h"

namespace korvale {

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

  // Installs the unit's answer (an empty one withdraws it); refused when another unit's is in place.
  void Installer(const std::string& unite, TCrochet crochet) {
    if (crochet_ && unite != unite_)
      throw Exception("Crochet du domaine d\xE9j\xE0 install\xE9 par " + unite_ + ", refus\xE9 \xE0 " + unite);
    crochet_ = std::move(crochet);
    unite_ = crochet_ ? unite : std::string();
  }
  void Retirer(const std::string& unite) {
    if (unite == unite_) Installer(unite, nullptr);
  }
  // The unit whose answer is installed; empty when none.
  const std::string& Unite() const noexcept { return unite_; }
  explicit operator bool() const noexcept { return static_cast<bool>(crochet_); }
  R operator()(A... arguments) const { return crochet_(arguments...); }

 private:
  TCrochet crochet_;
  std::string unite_;
};

}  // namespace korvale
