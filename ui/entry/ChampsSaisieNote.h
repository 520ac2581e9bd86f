// ChampsSaisieNote: the in-place entries of a grade, a coefficient and a grading scale. A
// `TChampsSaisieNoteOuCoefficient` (a TLumEdit) is laid over a rectangle and the entry loop of the
// other in-place entries runs until the entry ends; `EtatSaisie` is shared with them.
//
// - Grade mode offers the special codes by their letter (A "Abs", D "Disp", N "N.Not", I "Inap",
//   R "N.Rdu"); a space empties the field; a digit typed over a code or an empty text starts
//   from zero. Coefficient mode offers no code. With a maximum of exactly 100 the grade "100,0"
//   is typed from "10,00" and undone by Backspace.
// - No value outside MinValue .. MaxValue is ever returned: leaving the field, by a validating
//   key (Tab or Enter typed as characters too) or by the focus, runs the range check, whose
//   message ends the entry in error.
// - Grade words come from the domain's grade conversions, which the program installs at
//   start-up (`DonnerConversionsNotes()`); without them the entries answer False at once.
// - `EstSaisieNoteEnCours`, installed in front of the entry-in-progress test by
//   `InitialiserSaisieNote`, tells a grade entry open too (and the hooks' own entries).
// - The rich-text entry over a rectangle runs the long-text field on the spell-checked memo.
// - The refusal messages of the grade screens read the teaching services and the period
//   selection through `CrochetsRefusSaisie()`, which the domain fills.
// Texts are UTF-8 (ASCII grades). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/objects/Crochets.h"
#include "toolkit/ui/Orthographe.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/entry/LumEdit.h"

namespace korvale {

using TNoteMot = uint16_t;

// The domain's grade conversions.
struct TConversionsNotes {
  TCrochetUnique<std::string(TNoteMot)> NoteVersChaine{"TConversionsNotes::NoteVersChaine"};
  TCrochetUnique<std::string(TNoteMot)> CoefficientVersChaine{"TConversionsNotes::CoefficientVersChaine"};
  TCrochetUnique<std::string(TNoteMot)> BaremeVersChaine{"TConversionsNotes::BaremeVersChaine"};
  TCrochetUnique<TNoteMot(const std::string&)> ChaineVersNote{"TConversionsNotes::ChaineVersNote"};
  TCrochetUnique<TNoteMot(const std::string&)>
      ChaineVersCoefficient{"TConversionsNotes::ChaineVersCoefficient"};
  TCrochetUnique<TNoteMot(const std::string&)> ChaineVersBareme{"TConversionsNotes::ChaineVersBareme"};
  TCrochetUnique<double(TNoteMot)> NoteSigneeVersReel{"TConversionsNotes::NoteSigneeVersReel"};
  TCrochetUnique<double(TNoteMot)> NoteVersReel{"TConversionsNotes::NoteVersReel"};
  bool Complet() const {
    return NoteVersChaine && CoefficientVersChaine && BaremeVersChaine && ChaineVersNote && ChaineVersCoefficient &&
           ChaineVersBareme && NoteSigneeVersReel && NoteVersReel;
  }
};
// Each member installed by the unit that gives it.
TConversionsNotes& DonnerConversionsNotes();
// Other entries that count as in progress (the homework book's rich entry, the appreciation
// assistant): filled by the screens; none answers False.
extern std::function<bool()> CrochetSaisieSpecialiseeEnCours;

class TChampsSaisieNoteOuCoefficient : public TLumEdit {
 public:
  TChampsSaisieNoteOuCoefficient(TComponent* AOwner, int32_t bordure, bool modeCoefficient, double minimum,
                                 double maximum, int32_t decimales);
  void Dispatch(TMessage& m) override;
  void SignalerValeurHorsLimites();
  bool Requis = false;
  bool ValiderSurPerteFocus = false;
  const bool ModeCoefficient;
  TFonctionToucheDeValidation FonctionValidation = nullptr;
  TypeToucheDeValidation ToucheFinale{};

 protected:
  void KeyDown(uint16_t& key, TShiftState s) override;
  void KeyPress(char32_t& key) override;
  void DoExit() override;

 private:
  bool EstCode() const;
  std::string TexteZero() const;
  void Valider();
  void DecisionSortie();
};

bool SaisirNoteDansRect(TWinControl* parent, const TRect& r, bool autoSelect, int32_t bordure, TNoteMot minimum,
                        TNoteMot maximum, TFonctionToucheDeValidation fonction, TypeToucheDeValidation& touche,
                        TNoteMot& note);
bool SaisirCoefficientDansRect(TWinControl* parent, const TRect& r, bool autoSelect, int32_t bordure,
                               TNoteMot minimum, TNoteMot maximum, bool validerSurPerteFocus,
                               TFonctionToucheDeValidation fonction, TypeToucheDeValidation& touche,
                               TNoteMot& coefficient);
bool SaisirBaremeDansRect(TWinControl* parent, const TRect& r, bool autoSelect, int32_t bordure, TNoteMot minimum,
                          TNoteMot maximum, bool validerSurPerteFocus, TFonctionToucheDeValidation fonction,
                          TypeToucheDeValidation& touche, TNoteMot& bareme);

// The rich-text field: the long-text field on the spell-checked memo.
class TChampsSaisieTexteRichEdit : public TChampsTexteLong<TMemoOrthographe> {
 public:
  using TChampsTexteLong<TMemoOrthographe>::TChampsTexteLong;
};
// The user may use the spelling checker; the user's automatic-spelling preference; the homework
// book's rich-entry marker. Filled by the screens; unfilled, the first two answer False.
extern std::function<bool()> CrochetDroitCorrecteurOrthographique, CrochetCorrectionAutomatique;
extern std::function<void(bool)> CrochetMarqueurSaisieRiche;

// A rich text over a rectangle of `parent` (ends any open entry first, then answers False). The
// checker is attached only with the right and the preference. With `entreeValide` off, Enter is a
// line break.
bool SaisirTexteRicheDansRect(TWinControl* parent, const TRect& r, int32_t longueurMax, bool requis,
                              bool validerSurPerteFocus, TFonctionToucheDeValidation fonction,
                              TypeToucheDeValidation& touche, std::string& texte,
                              TCorrecteurOrthographique* correcteur, bool entreeValide);
// Over a list cell (the column shown at position col + 1 gives the width) and over a rectangle of a
// list (scrolling no further than `ligneArret`); the field takes the list's font in black.
bool SaisirTexteRicheDansCellule(TLumStringList* liste, int32_t col, int32_t row, int32_t longueurMax, bool requis,
                                 bool validerSurPerteFocus, bool hauteurCellule, TFonctionToucheDeValidation fonction,
                                 TypeToucheDeValidation& touche, std::string& texte,
                                 TCorrecteurOrthographique* correcteur, int32_t correctionLargeur);
bool SaisirTexteRicheDansRectListe(TLumStringList* liste, const TRect& r, int32_t ligneArret, int32_t longueurMax,
                                   bool requis, bool validerSurPerteFocus, bool hauteurCellule,
                                   TFonctionToucheDeValidation fonction, TypeToucheDeValidation& touche,
                                   std::string& texte, TCorrecteurOrthographique* correcteur);
TChampsSaisieTexteRichEdit* ChampSaisieTexteRicheCourant();

// What the refusal messages read of the base, filled by the domain at start-up: whether the
// teaching service of record `service` is a sub-service (the owner keeps the services table's
// position as it found it), and the kind of the current period selection (1: at least one of the
// selected periods is closed). Unfilled: a service, kind 0.
struct TCrochetsRefusSaisie {
  TCrochetUnique<bool(int32_t service)> EstSousService{"TCrochetsRefusSaisie::EstSousService"};
  TCrochetUnique<int32_t()> GenreSelectionPeriodes{"TCrochetsRefusSaisie::GenreSelectionPeriodes"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsRefusSaisie, CrochetsRefusSaisie)
// Why a grade or coefficient cannot be changed, each as an information with an OK button.
void SignalerDevoirNoteFacultatifNonModifiable(int32_t service);
void SignalerDevoirNoteCoefficientNonModifiable(int32_t service);
void SignalerCoefficientSousServiceNonEditable();
void SignalerCoefficientNonSaisissable(int32_t service);

bool TerminerSaisieCourante(bool abandonner);
bool EstSaisieNoteEnCours();
// Installs EstSaisieNoteEnCours in front of the entry-in-progress test (once); the end of the
// unit puts the previous test back.
void InitialiserSaisieNote();
void FinaliserSaisieNote();
TChampsSaisieNoteOuCoefficient* ChampSaisieNoteCourant();

}  // namespace korvale
