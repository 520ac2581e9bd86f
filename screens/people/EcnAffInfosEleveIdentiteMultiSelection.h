// EcnAffInfosEleveIdentiteMultiSelection: what the identity page shows and writes when several
// students are selected, and the combo fillers the student entry forms share.
// - The common values: for each field, the value every selected student holds, or none when
//   they differ (`TValeurCommune`); read through the student table's same-value family.
// - The writes give one value to every selected student through the table's list operations,
//   on a copy of the selection: the selection itself never changes (a list operation keeps only
//   the students it rewrote). The students left with another value were refused; their count is
//   answered so that the screen says so in one message.
// - A meal of a weekday clicked for the selection: taken by all when nobody took it, else by
//   nobody; the other meal of the day is kept student by student.
// Texts are Windows-1252 in the base, UTF-8 in the controls. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "domain/structure/KorEleve.h"
#include "foundation/system/ListeNumeros.h"
#include "toolkit/ui/Combos.h"

namespace korvale {

// ---- combo fillers: an empty first item (none), then the table's records in its key order
void RemplirComboLieux(TComboBox& ComboBox);
void SelectionnerLieuDansCombo(uint32_t Lieu, TComboBox& ComboBox);
void RemplirComboEtablissements(TComboBox& ComboBox);
void RemplirComboFormations(TComboBox& ComboBox);
// Four items, levels 0 to 3 (the item index is the level).
void RemplirComboNiveauxB2I(TComboBox& ComboBox);
void RemplirComboNiveauxASSR(TComboBox& ComboBox);

// ---- common values
template <class T>
using TValeurCommune = std::optional<T>;  // empty: the students differ (or none is selected)

struct TValeursCommunesEleves {
  TValeurCommune<uint32_t> Nationalite, LieuNaissance, DernierEtablissement, Formation, Regime, Statut;
  TValeurCommune<uint8_t> Sexe, NiveauB2I, NiveauASSR;
  TValeurCommune<bool> Redoublant, TitulaireAFPS, AdhesionTransport;
  TValeurCommune<double> DateEntree, DateSortie;
};
TValeursCommunesEleves DonnerValeursCommunesEleves(const TListeNumeros& selection);

// ---- writes to every selected student (the selection unchanged); the number refused
// `ecrire` runs the list operation on a copy of the selection; the students whose field does
// not hold `valeur` afterwards were refused.
int32_t EcrireElevesSelection(const TListeNumeros& selection, const std::function<void(TListeNumeros&)>& ecrire,
                              const std::function<bool(const TArticleEleve&)>& aLaValeur);
template <class T>
int32_t ModifierChampEleves(const TListeNumeros& selection, int16_t champ, T TArticleEleve::*membre, T valeur,
                            uint16_t operation) {
  return EcrireElevesSelection(
      selection, [&](TListeNumeros& l) { TableEleve().ModifierChampListe(l, champ, &valeur, operation); },
      [&](const TArticleEleve& a) { return a.*membre == valeur; });
}
int32_t ModifierNiveauB2IElevesSelection(const TListeNumeros& selection, uint8_t niveau);
int32_t ModifierRegimeElevesSelection(const TListeNumeros& selection, uint32_t regime);
int32_t ModifierFormationElevesSelection(const TListeNumeros& selection, uint32_t mef);
// The message that tells how many students kept their value (Windows-1252; empty for none).
std::string MessageEcrituresRefusees(int32_t refuses);

// The meal `soir` (false: lunch) of weekday `jour` (0 Monday .. 6 Sunday) clicked for the
// selection whose common state is `etat` (1 nobody, 2 all, 3 some): the new state.
uint8_t BasculerRepasHebdomadaireEleves(const TListeNumeros& selection, uint32_t jour, bool soir, uint8_t etat);

}  // namespace korvale
