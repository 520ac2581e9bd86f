// EcnAffInfosEleveIdentiteMultiSelection: what the identity page shows and writes when several
// students are selected, and the combo fillers the student entry forms share.
// - The common values: for each field, the value every selected student holds, or none when
//   they differ (`TValeurCommune`); read through the student table's same-value family.
// - The writes give one value to every selected student through the table's list operations,
//   on a copy of the selection: the selection itself never changes (a list operation keeps only
//   the students it rewrote). The students left with another value were refused; their count is
//   answered so that the screen says so in one message.
// - A meal of a weekday clicked for the selection: taken by nobody when all took it, else by
//   all; the other meal of the day is kept student by student.
// Texts are Windows-1252 in the base, UTF-8 in the controls. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveRequetes.h"
#include "foundation/system/ListeNumeros.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumPanel.h"
#include "ui/lists/LumStringList.h"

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
// The fields the student orders change: one order for every selected student.
template <class T>
int32_t ModifierChampOrdreEleves(const TListeNumeros& selection, TChampOrdreEleve champ, T TArticleEleve::*membre,
                                 T valeur) {
  return EcrireElevesSelection(
      selection,
      [&](TListeNumeros& l) {
        ExecuterOrdreEleves(champ, std::vector<uint32_t>(l.valeurs, l.valeurs + l.nombre), uint32_t(valeur));
      },
      [&](const TArticleEleve& a) { return a.*membre == valeur; });
}
int32_t ModifierNiveauB2IElevesSelection(const TListeNumeros& selection, uint8_t niveau);
int32_t ModifierRegimeElevesSelection(const TListeNumeros& selection, uint32_t regime);
int32_t ModifierFormationElevesSelection(const TListeNumeros& selection, uint32_t mef);
// The exit date `date` chosen for a selection whose first student had `stockee`: a first date is
// carried over to the class and groups at once; changing one asks to carry it over, clearing one
// ("Aucune date") asks to put the students back in their groups and class. True to carry over.
bool DemanderReportDateSortie(double stockee, double date);
// The schooling fields the student entry forms write for the whole selection.
enum class TChampScolariteEleve : uint8_t {
  DernierEtablissement, Redoublant, NiveauB2I, NiveauASSR, TitulaireAFPS, AdhesionTransport, Formation, Regime,
  Statut, StatutPrecedent, FormationPrecedente, ClassePrecedente, EtablissementPrecedent, Provenance, MotifSortie
};
// Writes `valeur` (a record, a level or 0/1) to the field of every selected student, on a copy of
// the selection; the number refused.
int32_t EcrireChampScolariteEleves(const TListeNumeros& selection, TChampScolariteEleve champ, uint32_t valeur);
// Item N of a list combo: the record at position N of key `cle` of the table; 0 for none.
uint32_t ArticleALaPositionCle(TTableDomaine& t, int32_t cle, int32_t item);
// The message that tells how many students kept their value (Windows-1252; empty for none).
std::string MessageEcrituresRefusees(int32_t refuses);

// The meal `soir` (false: lunch) of weekday `jour` (0 Monday .. 6 Sunday) clicked for the
// selection whose common state is `etat` (1 nobody, 2 all, 3 some): taken by all unless all
// took it, then by nobody; the new state (2 or 1).
uint8_t BasculerRepasHebdomadaireEleves(const TListeNumeros& selection, uint32_t jour, bool soir, uint8_t etat);

// ---- the editor

// The previous-year options every selected student shares, by rank 1 to 12: the subject, -1
// when the students differ at that rank, 0 when the reference student (the one with the most
// options, the first among equals) has none there. `options[i][r]` is student i's subject at
// rank r + 1 (0: none).
using TOptionsEleve = std::array<uint32_t, 12>;
std::array<int64_t, 12> CalculerOptionsCommunes(const std::vector<TOptionsEleve>& options);
// The options of a student (record number) by rank: `genre` 0 the previous year, 1 the current one.
TOptionsEleve DonnerOptionsEleve(uint32_t eleve, uint8_t genre);
inline TOptionsEleve DonnerOptionsAnneePrecedente(uint32_t eleve) { return DonnerOptionsEleve(eleve, 0); }

// ---- the lists the student entry forms share
// Column widths by window size class (1 to 10): each column of the weekly meal list, and the
// previous-year options' rank, code and label columns.
inline constexpr int32_t LargeursColonneRepasHebdomadaire[10] = {40, 50, 60, 70, 80, 90, 110, 110, 110, 110};
inline constexpr int32_t LargeursColonnesOptionsAnneePrecedente[3][10] = {
    {62, 72, 72, 80, 100, 120, 130, 130, 130, 130},
    {46, 54, 54, 60, 70, 80, 90, 90, 90, 90},
    {60, 80, 90, 100, 115, 130, 140, 140, 140, 140}};
// The weekly meal list: the day, then the midday and evening marks of the weekly meal table. A
// meal the regime does not allow is grey and never toggles; an edit toggles the meal for the
// students of `selection` when `modifiable` answers true, then calls `apres`.
void DeclarerColonnesRegimeHebdomadaire(TLumStringList& liste, std::function<bool()> modifiable,
                                        std::function<const TListeNumeros&()> selection, std::function<void()> apres);
// An option list of 12 ranks over `options` (the subject, -1 "xxx" when the students differ, 0
// none). Editing a row opens the subject choice and gives that rank the chosen subject (the none
// entry removes it) for each student `eleves` answers, in year kind `genre`; then calls `apres`.
struct TParametresListeOptions {
  const std::array<int64_t, 12>* Options = nullptr;
  uint8_t Genre = 0;
  const char *CleRang = "", *DefautRang = "";  // the rank cell: this text and the rank
  std::function<bool()> Modifiable;
  std::function<std::vector<uint32_t>()> Eleves;
  std::function<void()> Apres;
};
void DeclarerColonnesOptions(TLumStringList& liste, TParametresListeOptions parametres);

class TFicheAffichageInfosEleveIdentiteMultiSelection : public TForm {
 public:
  explicit TFicheAffichageInfosEleveIdentiteMultiSelection(TComponent* AOwner);
  ~TFicheAffichageInfosEleveIdentiteMultiSelection() override;

  void RBSexeClick(TComponent* Sender);
  void CBLieuNaissanceChange(TComponent* Sender);
  void BtnLieuNaissanceClick(TComponent* Sender);
  void CBNationaliteChange(TComponent* Sender);
  void BtnNationaliteClick(TComponent* Sender);
  void AnnulerSaisie(TComponent* Sender);
  void LumPanelDateDEntreeDblClick(TComponent* Sender);
  void LumPanelDateDeSortieDblClick(TComponent* Sender);
  void CBDernierEtablissementChange(TComponent* Sender);
  void BtnEtablissementClick(TComponent* Sender);
  void CBEleveRedoublantClick(TComponent* Sender);
  void CBB2IChange(TComponent* Sender);
  void CBASSRChange(TComponent* Sender);
  void CBTitulaireAFPSClick(TComponent* Sender);
  void CBAdhesionTransportClick(TComponent* Sender);
  void CBFormationACChange(TComponent* Sender);
  void BtnFormationClick(TComponent* Sender);
  void CBQualiteChange(TComponent* Sender);
  void BtnQualiteClick(TComponent* Sender);
  void CBStatutEleveChange(TComponent* Sender);
  void BtnStatutEleveClick(TComponent* Sender);
  void CBFormationAPChange(TComponent* Sender);
  void CBClasseAPChange(TComponent* Sender);
  void BtnClasseAPClick(TComponent* Sender);
  void CBEtablissementAPChange(TComponent* Sender);

  // Computed places (the width of the main panel, the weekly list's rows).
  TRect PlacerAnneeEnCours();
  TRect PlacerColonneAC();
  TRect PlacerListeRegime();
  TRect PlacerLabelStatut();
  TRect PlacerLigneStatut();
  TRect PlacerAnneePrecedente();
  TRect PlacerColonneAP();
  TRect PlacerListeOptions();

  void Actualiser();
  void Disposer();

  bool Remplissage = false;
  bool AvecListeHebdomadaire = false;
  bool Modifiable = false;
  std::array<int64_t, 12> OptionsCommunes{};
  TPanel *PanelInfosEleveIdentiteMultiSelection, *PanelTitreEleveIdent;
  TComboBox *CBLieuNaissance, *CBNationalite, *CBDernierEtablissement, *CBB2I, *CBASSR, *CBFormationAC, *CBQualite,
      *CBStatutEleve, *CBFormationAP, *CBClasseAP, *CBEtablissementAP;
  TRadioButton *RBMasculin, *RBFeminin;
  TCheckBox *CBEleveRedoublant, *CBTitulaireAFPS, *CBAdhesionTransport;
  TLumPanel *LumPanelDateDEntree, *LumPanelDateDeSortie;
  TLumStringList *ListeRegimeHebdomadaire, *ListeOptionsAnneePrecedente;

 private:
  // The records shown when the combos were last filled (empty: the students differ).
  struct TMemoire {
    TValeurCommune<uint32_t> Lieu, Nationalite, Etablissement, Formation, Regime, Statut, FormationAP, ClasseAP,
        EtablissementAP;
  } memoire_;
  std::vector<TCheckBox*> grisees_;
  const TListeNumeros& Selection() const;
  bool Ignorer() const;
  void Ecrit(int32_t refuses);
  void RemplirCombos();
  void SelectionnerCombos();
  void MontrerCase(TCheckBox* c, const TValeurCommune<bool>& v);
  bool CaseCochee(TCheckBox* c);
  void AppliquerDroits();
  void DeclarerColonnes();
  void ChoisirDateEleves(bool sortie);
  int32_t LargeurColonne() const;
};

extern TFicheAffichageInfosEleveIdentiteMultiSelection* FicheAffichageInfosEleveIdentiteMultiSelection;
void AfficherMultiSelection(TWinControl* Hote);
void MasquerMultiSelection();
void ActualiserMultiSelection();
void DisposerMultiSelection();
void EnregistrerFicheMultiSelectionEleves();

}  // namespace korvale
