// Orthographe: the spelling checker of the text fields (hunspell with the French
// dictionary) and the multi-line entry field it checks.
//
// - TCorrecteurOrthographique: a component (usually one per application, held by a
//   hidden form) that checks words against a hunspell dictionary. The dictionary
//   (".aff" + ".dic", "fr_FR" by default) is looked for in DossiersDictionnaires()
//   and loaded on first use. Without a dictionary (package missing, unknown
//   language) the checker is not Disponible() and accepts every word: a missing
//   dictionary never blocks typing.
//   Words are runs of letters, with inner apostrophes (' and ’) and hyphens; a run
//   holding a digit is never checked; a hyphenated word is right when the whole or
//   every part is. Positions are in characters (code points), as TEdit's.
//   Words ignored for good (IgnorerToujours) and added ones (AjouterAuDictionnaire)
//   last as long as the checker, in memory.
// - Check sequences bracket several interactive checks (a walk over a report card):
//   OuvrirSequence resets the counters and the cancelled flag; DerniereVerification
//   marks the next interactive check as the last one; the end message
//   ("Dialogs_OrthographeTerminee") is shown after an interactive check outside a
//   sequence, or after the last one of a sequence. A cancelled check sets Annule()
//   until the next sequence or check outside a sequence. Without a dictionary an
//   interactive check changes nothing and says so ("Dialogs_OrthographeSansDictionnaire")
//   where the end message would stand.
// - VerifierInteractif walks the misspelt words of a field from its start: each one
//   is selected in the field and a modal dialog named "Orthographe" asks what to do
//   (buttons "Remplacer", "Ignorer", "IgnorerTout", "Ajouter", "Cancel"; the edit
//   "Remplacement"; the list "Suggestions"), answerable by the headless session's
//   scripts. It returns false when the user cancelled.
// - TMemoOrthographe: a TMemo that, with a checker attached and LiveSpelling on,
//   underlines its misspelt words with a red wavy line as the text changes.
// Texts are UTF-8. Main thread only (hunspell objects are not shared across threads).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/ui/StdCtrls.h"

namespace korvale {

class TMemoOrthographe;

struct TMotFautif {
  int32_t Debut = 0;      // characters from the start of the text
  int32_t Longueur = 0;   // characters
  std::string Mot;        // UTF-8
  bool operator==(const TMotFautif&) const = default;
};

// The folders searched for dictionaries: $KORVALE_DICTIONNAIRES when set, then the
// system's hunspell and myspell folders.
std::vector<std::string> DossiersDictionnaires();

class TCorrecteurOrthographique : public TComponent {
 public:
  explicit TCorrecteurOrthographique(TComponent* AOwner);
  ~TCorrecteurOrthographique() override;

  // Loads the dictionary of a language ("fr_FR") from the first folder holding both of
  // its files; false (and not available) when none does.
  bool ChargerDictionnaire(const std::string& langue = "fr_FR",
                           const std::vector<std::string>& dossiers = DossiersDictionnaires());
  bool Disponible();               // loads the default dictionary on first call
  const std::string& Langue() const { return langue_; }

  bool MotCorrect(const std::string& mot);
  std::vector<std::string> Suggestions(const std::string& mot, size_t maximum = 10);
  std::vector<TMotFautif> MotsFautifs(const std::string& texte);
  // The silent check: the number of misspelt words of a text.
  int32_t CompterErreurs(const std::string& texte) {
    return static_cast<int32_t>(MotsFautifs(texte).size());
  }
  void IgnorerToujours(const std::string& mot);
  void AjouterAuDictionnaire(const std::string& mot);

  // Check sequences.
  void OuvrirSequence();
  void FermerSequence();
  bool EnSequence() const { return sequence_; }
  void DerniereVerification() { derniere_ = true; }
  bool Annule() const { return annule_; }
  int32_t MotsCorriges() const { return corriges_; }   // replacements of the sequence

  // The interactive check of a field; false when the user cancelled.
  bool VerifierInteractif(TMemoOrthographe& champ);

 private:
  struct Dictionnaire;
  bool Verifier(const std::string& mot);
  std::unique_ptr<Dictionnaire> dico_;
  std::string langue_;
  bool essaye_ = false, sequence_ = false, derniere_ = false, annule_ = false;
  int32_t corriges_ = 0;
  std::vector<std::string> ignores_;
};

class TMemoOrthographe : public TMemo {
 public:
  explicit TMemoOrthographe(TComponent* AOwner);
  TCorrecteurOrthographique* Correcteur() const { return correcteur_; }
  void SetCorrecteur(TCorrecteurOrthographique* c);
  bool LiveSpelling() const { return live_; }
  void SetLiveSpelling(bool v);
  // The misspelt words of the text now (none without a checker).
  const std::vector<TMotFautif>& MotsFautifs();
  // Silent and interactive checks through the attached checker (0 / true without one).
  int32_t CompterErreurs();
  bool VerifierOrthographe();
  // Forgets the cached check (after the checker's word lists changed).
  void Reverifier();

 protected:
  void PaintWindow(TCanvas& canvas) override;
  void Notification(TComponent* c, TOperation op) override;

 private:
  TCorrecteurOrthographique* correcteur_ = nullptr;
  bool live_ = true;
  std::string verifie_;   // the text the cache holds the words of
  bool cacheValide_ = false;
  std::vector<TMotFautif> fautifs_;
};

}  // namespace korvale
