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
//
// The register of named hooks: a `TCrochetUnique` or `TCrochetsDomaine` given a name is listed
// while it lives (`ListerCrochets`); a copy of one (a saved holder) is not. The register keeps,
// by name, the first unit of the program that filled each hook: that unit is the hook's filler.
// A hook that no unit of the program fills is declared so, with the answer its absence gives
// (`TRempliParRien`); the register lists that answer, and a program unit filling it after all is a
// fault of the assembly.
//
// The register of holders: every struct of hooks and every function's static hook is declared with
// `KORVALE_DECLARER_CROCHETS` or `KORVALE_ATTEINDRE_CROCHETS`, which records at the program's start
// how to reach it; `AtteindreCrochets` makes them all, so that the register lists every named hook
// of the program, asked for yet or not.
//
// The guard: a test's unit (a unit whose name starts with "essai", any case) is refused
// (`ECrochetDejaInstalle`) on a hook the program's filler has filled and whose filler's answer is
// not in place (a stand-in for a production step): a test runs the program's unit there.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/objects/Exception.h"

namespace korvale {

// A second unit's installation of a single-answer hook (a fault of the program's assembly), or a
// test's stand-in for a step the program fills.
KORVALE_EXCEPTION(ECrochetDejaInstalle, Exception);

// Declares a hook that no unit of the program fills: `Pourquoi` says what its absence does (the
// program's own answer, or the work it leaves undone on purpose).
struct TRempliParRien {
  const char* Pourquoi;
};

// A named hook as the register lists it.
struct TEtatCrochet {
  std::string Nom;
  std::string RempliParRien;          // declared filled by nothing: what its absence does
  bool Liste = false;                 // a list of steps (else a single answer)
  bool Rempli = false;                // an answer or a step in place
  std::vector<std::string> Unites;    // the units whose answer or steps are in place
  std::string Remplisseur;            // the first unit of the program that filled it ("" if none)
};

// The base of the named hooks: lists the hook while it lives when it has a name.
class TCrochetNomme {
 public:
  const std::string& Nom() const noexcept { return nom_; }
  virtual bool EstRempli() const noexcept = 0;
  virtual std::vector<std::string> UnitesEnPlace() const = 0;
  bool EstListe() const noexcept { return liste_; }
  // What the hook's absence does when it is declared filled by nothing; nullptr otherwise.
  const char* RempliParRien() const noexcept { return rempli_par_rien_; }

 protected:
  TCrochetNomme(std::string nom, bool liste, const char* rempliParRien = nullptr);
  // A copy keeps the name and is not listed: only the holder the program reaches is.
  TCrochetNomme(const TCrochetNomme& autre)
      : nom_(autre.nom_), liste_(autre.liste_), rempli_par_rien_(autre.rempli_par_rien_) {}
  // The target keeps its own listing.
  TCrochetNomme& operator=(const TCrochetNomme&) noexcept { return *this; }
  ~TCrochetNomme();
  // Records the program's filler, and refuses a test's stand-in (see the guard above).
  // `remplisseurEnPlace`: whether the program's filler still has its answer in place.
  void NoterInstallation(const std::string& unite, bool remplisseurEnPlace) const;
  // Whether `unite` is not a test's unit and some program unit has filled this hook (any of them).
  bool EstRemplisseur(const std::string& unite) const;

 private:
  std::string nom_;
  bool liste_ = false;
  const char* rempli_par_rien_ = nullptr;
  bool liste_au_registre_ = false;
};

// Every named hook alive, in the order of their names (a name held by several living hooks is
// listed once: filled when one of them is).
std::vector<TEtatCrochet> ListerCrochets();
// The first unit of the program that filled the hook named `nom` ("" if none).
std::string RemplisseurCrochet(const std::string& nom);
// Whether `unite` is a test's unit ("essai", any case, at the start of its name).
bool EstUniteEssai(const std::string& unite);

// Records how to reach one holder of named hooks (made by the two declaring macros below).
class TDeclarationCrochets {
 public:
  explicit TDeclarationCrochets(void (*atteindre)());
};
// Makes every declared holder of hooks, so that `ListerCrochets` lists every named hook.
void AtteindreCrochets();

template <class Signature>
class TCrochetsDomaine;

template <class... A>
class TCrochetsDomaine<void(A...)> : public TCrochetNomme {
 public:
  using TCrochet = std::function<void(A...)>;

  TCrochetsDomaine() : TCrochetNomme(std::string(), true) {}
  // `nom`: the list's name ("Struct::Member"), under which the register lists it.
  explicit TCrochetsDomaine(std::string nom) : TCrochetNomme(std::move(nom), true) {}
  TCrochetsDomaine(std::string nom, TRempliParRien rien) : TCrochetNomme(std::move(nom), true, rien.Pourquoi) {}

  // Adds the unit's step at the end, or replaces the unit's own step in place; an empty step
  // withdraws it.
  void Enregistrer(const std::string& unite, TCrochet crochet) {
    if (crochet && !Nom().empty()) {
      bool enPlace = false;
      for (const auto& [u, c] : crochets_) enPlace = enPlace || EstRemplisseur(u);
      NoterInstallation(unite, enPlace);
    }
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
  bool EstRempli() const noexcept override { return !crochets_.empty(); }
  std::vector<std::string> UnitesEnPlace() const override {
    std::vector<std::string> unites;
    for (const auto& [u, c] : crochets_) unites.push_back(u);
    return unites;
  }

 private:
  std::vector<std::pair<std::string, TCrochet>> crochets_;
};

template <class Signature>
class TCrochetUnique;

template <class R, class... A>
class TCrochetUnique<R(A...)> : public TCrochetNomme {
 public:
  using TCrochet = std::function<R(A...)>;

  TCrochetUnique() : TCrochetNomme(std::string(), false) {}
  // `nom`: the hook's name ("Struct::Member") in the refusal's message and the register.
  explicit TCrochetUnique(std::string nom) : TCrochetNomme(std::move(nom), false) {}
  TCrochetUnique(std::string nom, TRempliParRien rien) : TCrochetNomme(std::move(nom), false, rien.Pourquoi) {}

  // Installs the unit's answer (an empty one withdraws it); refused when another unit's is in place.
  void Installer(const std::string& unite, TCrochet crochet) {
    if (crochet_ && unite != unite_)
      throw ECrochetDejaInstalle("Crochet " + (Nom().empty() ? std::string("du domaine") : Nom()) +
                                 " d\xE9j\xE0 install\xE9 par " + unite_ + ", refus\xE9 \xE0 " + unite);
    if (crochet && !Nom().empty()) NoterInstallation(unite, crochet_ && EstRemplisseur(unite_));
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
  explicit operator bool() const noexcept { return static_cast<bool>(crochet_); }
  R operator()(A... arguments) const { return crochet_(arguments...); }
  bool EstRempli() const noexcept override { return static_cast<bool>(crochet_); }
  std::vector<std::string> UnitesEnPlace() const override {
    return crochet_ ? std::vector<std::string>{unite_} : std::vector<std::string>{};
  }

 private:
  TCrochet crochet_;
  std::string unite_;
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

// A library's struct of hooks reached through one function, `nom()`: the struct is made at its
// first use and is the one object of the program (an inline function's static), so the units
// that fill its hooks and those that call them all reach the same hooks. The register of holders
// knows it from the program's start.
#define KORVALE_DECLARER_CROCHETS(Type, nom)                                         \
  inline Type& nom() {                                                               \
    static Type crochets;                                                            \
    return crochets;                                                                 \
  }                                                                                  \
  inline const ::korvale::TDeclarationCrochets nom##DeclarationCrochets_{[] { nom(); }};

// Any other holder of named hooks (a function's static hook, a struct of hooks kept by its unit),
// declared at namespace scope beside the function that reaches it: `expression` reaches it.
#define KORVALE_ATTEINDRE_CROCHETS(nom, expression) \
  [[maybe_unused]] static const ::korvale::TDeclarationCrochets nom##DeclarationCrochets_{[] { (void)(expression); }};
