/*
 * Lets the user edit the identity and schooling of all the students in
 * `ListesAnnexes[5].Selection` together, showing a value where they share one and a blank, greyed
 * or "xxx" mark where they differ. Free functions compute the shared values, write a field and
 * count the refusals, and declare the two lists' columns; the form joins them to controls built
 * from a description table. A change runs from a handler through a guard to a write function, then
 * to `Ecrit`, which reports refusals and rereads everything with `Actualiser`. `Remplissage` is
 * raised while code fills the controls, so that their change events write nothing.
 * `AfficherMultiSelection` creates the form and the weekly meals table but no contents:
 * `ActualiserMultiSelection` must follow, and `MasquerMultiSelection` undoes both.
 */
#include "domain/structure/KorClasse.h"
#include "screens/people/EcnAffInfosEleveIdentiteMultiSelection.h"

#include <algorithm>
#include <memory>

#include "database/xi/Xi.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorEleveParcours.h"
#include "domain/structure/KorEleveRequetes.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "screens/people/KorAffRepasHebdomadaires.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/reference/KorRelationMatiereEleve.h"
#include "domain/structure/KorEleveScolarite.h"
#include "domain/structure/KorMatiere.h"
#include "foundation/system/DateHeure.h"
#include "platform/AffichageMessage.h"
#include "screens/general/AffichageTableEnComboBox.h"
#include "screens/general/EcnChoixDate.h"
#include "screens/general/EcnListeClasses.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/EcnSelectionValeurs.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/people/EcnAffInfosEleveSaisieIdentite.h"
#include "screens/people/EcnChoixFicheEleve.h"
#include "screens/people/EcnCivilite.h"
#include "screens/people/EcnRegimeEleve.h"
#include "screens/people/KorAffRepasHebdomadaires.h"
#include "toolkit/ui/BackendFenetres.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "users/DroitsSession.h"

namespace korvale {

// ---- combo fillers

void RemplirComboLieux(TComboBox& ComboBox) { TUtilitaireAffichageLieu::Remplir(ComboBox); }
void SelectionnerLieuDansCombo(uint32_t Lieu, TComboBox& ComboBox) {
  TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(Lieu, ComboBox);
}
void RemplirComboEtablissements(TComboBox& ComboBox) { TUtilitaireAffichageEtablissement::Remplir(ComboBox); }
void RemplirComboFormations(TComboBox& ComboBox) { TUtilitaireAffichageFormation::Remplir(ComboBox); }

namespace {
// Adds the levels 0 to 3 in order, so that an item's index is the level itself. `Actualiser` sets
// the index from the stored level and the change handlers write the index back, so inserting,
// removing or sorting items would store wrong levels. The labels come in the base's encoding,
// hence the conversion.
void RemplirNiveauxMultiSelection(TComboBox& ComboBox, std::string (*libelle)(uint8_t)) {
  ComboBox.Items().Clear();
  for (uint8_t niveau = 0; niveau <= 3; ++niveau)
    ComboBox.Items().Add(TexteBaseVersEcran(libelle(niveau)));
}
}  // namespace

void RemplirComboNiveauxB2I(TComboBox& ComboBox) { RemplirNiveauxMultiSelection(ComboBox, DonnerLibelleNiveauB2I); }
void RemplirComboNiveauxASSR(TComboBox& ComboBox) { RemplirNiveauxMultiSelection(ComboBox, DonnerLibelleNiveauASSR); }

// ---- common values

TValeursCommunesEleves DonnerValeursCommunesEleves(const TListeNumeros& selection) {
  // Works in two steps: the first student's record supplies the candidate values, then one test
  // per field over the whole selection decides whether the candidate is kept. An empty selection
  // or a closed table returns this default value.
  TValeursCommunesEleves v;
  TTableDomaine& t = TableEleve();
  if (selection.nombre == 0 || t.Xi() == nullptr) return v;
  TArticleEleve a;
  {
    // The record is copied out inside this block, so the values used below no longer depend on
    // which student the table stands on.
    TTableDomaine::TPosition position(t);
    // When the first student can't be read there is no candidate value, and the result is returned
    // before any test is made.
    if (!LireArticleXi(t.Xi(), selection.valeurs[0])) return v;
    a = EleveCourant();
  }
  // Keeps the first student's value when the test says they all agree, otherwise gives an empty
  // optional. With levels 2, 2, 2 the field holds 2; with 2, 3, 2 it is empty, which is different
  // from holding 0.
  auto si = [](bool memes, auto valeur) { return memes ? std::optional(valeur) : std::nullopt; };
  v.Nationalite = si(OntElevesMemeNationalite(selection), a.Nationalite);
  v.LieuNaissance = si(OntElevesMemeLieuNaissance(selection), a.LieuNaissance);
  v.DernierEtablissement = si(OntElevesMemeEtablissement(selection), a.DernierEtablissement);
  v.Formation = si(OntElevesMemeMEF(selection), a.MEFCourant);
  v.Regime = si(OntElevesMemeRegime(selection), a.RegimeCourant);
  v.Statut = si(OntElevesMemeStatut(selection), a.StatutCourant);
  v.Sexe = si(OntElevesMemeSexe(selection), a.Sexe);
  v.NiveauB2I = si(OntElevesMemeNiveauB2I(selection), a.NiveauB2I);
  v.NiveauASSR = si(OntElevesMemeNiveauASSR(selection), a.NiveauASSR);
  // These three fields are stored as numbers; comparing with 0 turns them into the booleans that
  // `MontrerCase` expects for its ticked, unticked and greyed states.
  v.Redoublant = si(OntElevesMemeRedoublement(selection), a.RedoublementCourant != 0);
  v.TitulaireAFPS = si(OntElevesMemeAFPS(selection), a.TitulaireAFPS != 0);
  v.AdhesionTransport = si(OntElevesMemeTransport(selection), a.AdhesionTransport != 0);
  v.DateEntree = si(OntElevesMemeDateEntree(selection), a.DateEntree);
  v.DateSortie = si(OntElevesMemeDateSortie(selection), a.DateSortie);
  return v;
}

// ---- writes

int32_t EcrireElevesSelection(const TListeNumeros& selection, const std::function<void(TListeNumeros&)>& ecrire,
                              const std::function<bool(const TArticleEleve&)>& aLaValeur) {
  // Writes through `ecrire`, then proves the result by reading: each student is loaded again and
  // tested with `aLaValeur`. The count returned is what `MessageEcrituresRefusees` words for the
  // user. An empty selection or a closed table gives 0, which reads as no refusal.
  TTableDomaine& t = TableEleve();
  if (selection.nombre == 0 || t.Xi() == nullptr) return 0;
  {
    // The writer takes a list it may change, so it is handed `copie` and not the caller's constant
    // selection, which the check below walks again.
    TListeNumerosLocale copie(selection);
    ecrire(copie.liste);
  }
  TTableDomaine::TPosition position(t);
  int32_t refuses = 0;
  // A student who can't be read counts as refused, and the short circuit keeps `aLaValeur` from
  // judging a record that was not loaded. With five students, one unreadable and one still holding
  // the old value, the result is 2.
  for (uint32_t i = 0; i < selection.nombre; ++i)
    if (!LireArticleXi(t.Xi(), selection.valeurs[i]) || !aLaValeur(EleveCourant())) ++refuses;
  return refuses;
}

// The level has its own writer, so it goes through the callback form; the check then compares the
// stored byte with the level asked for.
int32_t ModifierNiveauB2IElevesSelection(const TListeNumeros& selection, uint8_t niveau) {
  return EcrireElevesSelection(
      selection, [niveau](TListeNumeros& l) { ModifierNiveauB2IEleves(l, niveau); },
      [niveau](const TArticleEleve& a) { return a.NiveauB2I == niveau; });
}

// The check reads `RegimeCourant` after the write: a student whose regime was not changed still
// holds the old number and is counted as refused. The combo and the attached button both end here.
int32_t ModifierRegimeElevesSelection(const TListeNumeros& selection, uint32_t regime) {
  return EcrireElevesSelection(
      selection, [regime](TListeNumeros& l) { ModifierRegimeEleves(l, regime); },
      [regime](const TArticleEleve& a) { return a.RegimeCourant == regime; });
}

// Same pattern as the regime, checked on `MEFCourant`. This is the current year's formation; the
// previous year's goes through `ModifierChampEleves` on `MEFPrecedent`.
int32_t ModifierFormationElevesSelection(const TListeNumeros& selection, uint32_t mef) {
  return EcrireElevesSelection(
      selection, [mef](TListeNumeros& l) { ModifierMEFEleves(l, mef); },
      [mef](const TArticleEleve& a) { return a.MEFCourant == mef; });
}

// Single entry point for the schooling fields: the caller names the field and passes a plain
// 32-bit value, and the switch picks the writer and the record member used for the check. The
// result is the count of refusals in every case.
int32_t EcrireChampScolariteEleves(const TListeNumeros& selection, TChampScolariteEleve champ, uint32_t valeur) {
  using C = TChampScolariteEleve;
  // Byte-sized fields take the low eight bits, which is enough for levels 0 to 3 and for 0 or 1.
  // Record numbers must be passed as `valeur`: a number such as 300 would be cut to 44 here.
  const uint8_t octet = uint8_t(valeur);
  switch (champ) {
    case C::DernierEtablissement:
      return ModifierChampEleves<uint32_t>(selection, ChampEleve::DernierEtablissement,
                                           &TArticleEleve::DernierEtablissement, valeur, 0x0238);
    case C::Redoublant:
      return ModifierChampEleves<uint8_t>(selection, ChampEleve::RedoublementCourant,
                                          &TArticleEleve::RedoublementCourant, octet, 0x0228);
    case C::NiveauB2I:
      return ModifierNiveauB2IElevesSelection(selection, octet);
    case C::NiveauASSR:
      return ModifierChampEleves<uint8_t>(selection, ChampEleve::NiveauASSR, &TArticleEleve::NiveauASSR, octet, 0x021C);
    case C::TitulaireAFPS:
      return ModifierChampOrdreEleves<uint8_t>(selection, TChampOrdreEleve::TitulaireAFPS,
                                               &TArticleEleve::TitulaireAFPS, octet);
    case C::AdhesionTransport:
      return ModifierChampOrdreEleves<uint8_t>(selection, TChampOrdreEleve::AdhesionTransport,
                                               &TArticleEleve::AdhesionTransport, octet);
    case C::Formation:
      return ModifierFormationElevesSelection(selection, valeur);
    case C::Regime:
      return ModifierRegimeElevesSelection(selection, valeur);
    case C::Statut:
    // Both statuses share one order and differ by the year given to it: 1 for the current year, 0
    // for the previous one. The check must follow the same choice, or it would compare the value
    // with the other year's status.
    case C::StatutPrecedent: {
      const int32_t annee = champ == C::Statut ? 1 : 0;
      // The two lambdas capture by reference, which holds because `EcrireElevesSelection` runs
      // them before it returns and keeps neither.
      return EcrireElevesSelection(
          selection,
          [&](TListeNumeros& l) {
            // The order takes a vector, built here from the raw array and its count: the end
            // pointer is one past the last student.
            ExecuterOrdreEleves(TChampOrdreEleve::Statut, std::vector<uint32_t>(l.valeurs, l.valeurs + l.nombre),
                                valeur, 0, annee);
          },
          [&](const TArticleEleve& a) { return (annee == 1 ? a.StatutCourant : a.StatutPrecedent) == valeur; });
    }
    case C::FormationPrecedente:
      return ModifierChampEleves<uint32_t>(selection, ChampEleve::MEFPrecedent, &TArticleEleve::MEFPrecedent, valeur,
                                           0x022A);
    case C::ClassePrecedente:
      return ModifierChampEleves<uint32_t>(selection, ChampEleve::ClassePrecedente, &TArticleEleve::ClassePrecedente,
                                           valeur, 0x022C);
    case C::EtablissementPrecedent:
      return ModifierChampEleves<uint32_t>(selection, ChampEleve::EtablissementPrecedent,
                                           &TArticleEleve::EtablissementPrecedent, valeur, 0x022E);
    case C::Provenance:
      return ModifierChampOrdreEleves<uint32_t>(selection, TChampOrdreEleve::Provenance, &TArticleEleve::Provenance,
                                                valeur);
    case C::MotifSortie:
      return ModifierChampOrdreEleves<uint32_t>(selection, TChampOrdreEleve::MotifSortie, &TArticleEleve::MotifSortie,
                                                valeur);
  }
  // Reached for a field that no case handles: nothing is written and the 0 returned reads as no
  // refusal.
  return 0;
}

// Turns a 1-based rank in the order of key `cle` into a record number, for combos that hold
// positions and not numbers. It gives 0 when the rank is below 1, the table is closed or nothing
// stands at that rank.
uint32_t ArticleALaPositionCle(TTableDomaine& t, int32_t cle, int32_t item) {
  // The rank is tested while still signed: once converted to unsigned, a negative rank would
  // become a huge one.
  if (item < 1 || !t.Xi()) return 0;
  TTableDomaine::TPosition position(t);
  return PositionnerXi(t.Xi(), cle, uint32_t(item)) ? t.NumeroCourant() : 0;
}

// Returns an empty text when nothing was refused. The default sentence is in the base's encoding,
// like the other defaults given to `TraduireCleOuDefaut`; two refusals give "2 élève(s) n'ont pas
// pu être modifié(s)." when no translation replaces it.
std::string MessageEcrituresRefusees(int32_t refuses) {
  if (refuses <= 0) return {};
  return std::to_string(refuses) + " " +
         TraduireCleOuDefaut("EcnAffInfosEleveIdentiteMultiSelectionRefus",
                             "\xE9l\xE8ve(s) n'ont pas pu \xEAtre modifi\xE9(s).");
}

// Switches one meal of one weekday for the whole selection and returns the state the list must
// then show. `jour` counts from 0 for Monday to 6 for Sunday and indexes `Cantine` directly.
uint8_t BasculerRepasHebdomadaireEleves(const TListeNumeros& selection, uint32_t jour, bool soir, uint8_t etat) {
  TTableDomaine& t = TableEleve();
  // The day is bounded before it indexes `Cantine`. When there is nothing to do the state comes
  // back as it was, so the caller can store the result without a test.
  if (selection.nombre == 0 || t.Xi() == nullptr || jour > 6) return etat;
  // Taken by all becomes taken by nobody; nobody or some becomes all.
  const bool prendre = etat != REPAS_TOUS;
  // Each day is one byte holding two meals: bit 1 for noon and bit 2 for the evening. A student
  // who takes both has 3.
  const uint8_t bit = soir ? 2 : 1;
  TTableDomaine::TPosition position(t);
  // Each student keeps the other meal of the day: one write per student, on a one-student list.
  for (uint32_t i = 0; i < selection.nombre; ++i) {
    // A student who can't be read is skipped and the others are still handled.
    if (!LireArticleXi(t.Xi(), selection.valeurs[i])) continue;
    // The day's byte is copied before the write, because `EleveCourant()` shows the table's
    // current record and not a private copy.
    const uint8_t avant = EleveCourant().Cantine[jour];
    // Only the bit of the meal asked for changes. Adding the evening to a noon-only day gives 1 |
    // 2 = 3, and removing noon from that gives 3 & ~1 = 2. The cast brings the result back to a
    // byte after the promotion to `int`.
    const uint8_t apres = prendre ? uint8_t(avant | bit) : uint8_t(avant & ~bit);
    // Students already in the wanted state cost no write, which matters when only some of a large
    // selection must change.
    if (apres == avant) continue;
    // The list is created anew for each student, since `apres` may differ from one to the next and
    // the writer takes a single value for its whole list.
    TListeNumerosLocale un;
    AjouterDansListeNumeros(selection.valeurs[i], un.liste);
    ModifierRepasJourEleves(un.liste, jour, apres);
  }
  // The new state follows from the direction chosen above; the weekly list's edit handler stores
  // it in its row.
  return prendre ? 2 : 1;
}


// ---- previous-year options

std::array<int64_t, 12> CalculerOptionsCommunes(const std::vector<TOptionsEleve>& options) {
  // For each of the twelve ranks the result is 0 for no subject, the subject's number when all
  // share it, or -1 when they differ. The 64-bit type leaves room for -1 beside the whole range of
  // 32-bit subject numbers.
  std::array<int64_t, 12> communes{};
  if (options.empty()) return communes;
  // Counts the ranks in use. The student with the most subjects becomes the reference, which makes
  // the other students' differences show as -1 on the ranks that student fills.
  auto nombre = [](const TOptionsEleve& o) { return std::count_if(o.begin(), o.end(), [](uint32_t m) { return m != 0; }); };
  // On a tie the earliest student stays the reference, because the comparison below is strict.
  size_t reference = 0;
  for (size_t i = 1; i < options.size(); ++i)
    if (nombre(options[i]) > nombre(options[reference])) reference = i;
  for (size_t rang = 0; rang < 12; ++rang) {
    const uint32_t matiere = options[reference][rang];
    // A rank left empty by the reference stays 0. Take A with 5, 7, 0 and B with 5, 0, 9: both
    // have two subjects, so A is the reference and the first three results are 5, -1 and 0.
    if (matiere == 0) continue;
    // The comparison is made rank by rank: two students with the same subjects in another order do
    // not agree.
    const bool tous = std::all_of(options.begin(), options.end(),
                                  [&](const TOptionsEleve& o) { return o[rang] == matiere; });
    communes[rang] = tous ? int64_t(matiere) : -1;
  }
  return communes;
}

// Spreads the student's subject relations of one kind over twelve slots, using the order stored in
// each relation. A slot without a relation stays 0, and a closed table gives twelve zeros.
TOptionsEleve DonnerOptionsEleve(uint32_t eleve, uint8_t genre) {
  TOptionsEleve o{};
  if (!TableRelationMatiereEleve().Xi()) return o;
  TTableDomaine::TPosition position(TableRelationMatiereEleve());
  ParcourirMatieresDeEleve(eleve, genre, [&o] {
    const TArticleRelationMatiereEleve& r = RelationMatiereEleveCourante();
    // `Ordre` counts from 1 while the array counts from 0, so order 3 fills slot 2. The bounds
    // keep an order of 0 or above 12 from writing outside the array; when two relations carry the
    // same order, the later one read stays.
    if (r.Ordre >= 1 && r.Ordre <= 12) o[r.Ordre - 1] = r.Matiere;
    return false;
  });
  return o;
}

namespace {

// Draws a centred mark in a cell: a tick for all, a lighter one for some.
void DessinerMarqueRepasMulti(TCanvas& c, const TRect& r, uint8_t etat) {
  if (etat != REPAS_TOUS && etat != REPAS_CERTAINS) return;
  c.Font.Color = etat == REPAS_TOUS ? clBlack : clGray;
  DessinerTexteCellule(c, r, 0, 2, etat == REPAS_TOUS ? "\xE2\x9C\x93" : "\xC2\xB1", DT_CENTER | DT_SINGLELINE);
}

// Indexed by `Jour - 1`, so a weekly row's day 1 is Sunday and day 7 is Saturday. This is not the
// numbering used by `Cantine`, which starts on Monday.
const char* const NOMS_JOURS_MULTI[7] = {"Dimanche", "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi"};

}  // namespace

void DeclarerColonnesRegimeHebdomadaire(TLumStringList& l, std::function<bool()> modifiable,
                                        std::function<const TListeNumeros&()> selection, std::function<void()> apres) {
  // The old columns go first, so that declaring again does not double them. The cell painters
  // below take no notice of the row they are given: they draw the current record of the weekly
  // table, which the list's first and next callbacks at the end keep in step with the row being
  // drawn.
  l.SupprimerColonnes();
  // Builds a title painter that outlives this call. It keeps the two pointers and not copies of
  // the texts, so the arguments must be string literals or otherwise last as long as the list.
  auto titre = [](const char* cle, const char* defaut) {
    return [cle, defaut](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
      TCanvas& c = liste->Canvas();
      c.Font.Style = c.Font.Style | fsBold;
      c.Font.Color = liste->Enabled() ? clBlack : clGray;
      DessinerTexteCellule(c, r, 0, 2, TexteCleVersEcran(cle, defaut), DT_CENTER | DT_WORDBREAK);
    };
  };
  // The names "1", "2" and "3" are how the form's `Disposer` finds the columns to set their
  // widths, so they must stay the same on both sides. The day column has no edit handler.
  l.AjouterColonne("1", 100, titre("EcnAffInfosEleveIdentJours", "Jours"), nullptr,
                   [](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
                     // The weekly table exists only between its creation and its release, while
                     // the list may be painted outside that time; its current row is read only
                     // after this test.
                     if (!XiRepasHebdomadaires) return;
                     TCanvas& c = liste->Canvas();
                     c.Font.Style = c.Font.Style | fsBold;
                     c.Font.Color = clBlack;
                     const int32_t jour = LigneRepasHebdomadaire().Jour;
                     // The day is tested before it indexes the names; a value outside 1 to 7
                     // leaves the cell without text.
                     DessinerTexteCellule(c, r, 0, 2, jour >= 1 && jour <= 7 ? NOMS_JOURS_MULTI[jour - 1] : "",
                                          DT_CENTER | DT_SINGLELINE);
                   },
                   nullptr, "");
  // Noon is declared first and so stands left of the evening. The handlers capture `soir` by value
  // because they run long after the loop has ended.
  for (const bool soir : {false, true}) {
    l.AjouterColonne(
        soir ? "3" : "2", 80,
        soir ? titre("EcnAffInfosEleveIdentSoir", "Soir") : titre("EcnAffInfosEleveIdentMidi", "Midi"), nullptr,
        [soir](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
          if (!XiRepasHebdomadaires) return;
          TCanvas& c = liste->Canvas();
          const TLigneRepasHebdomadaire& ligne = LigneRepasHebdomadaire();
          const bool permis = soir ? ligne.SoirPermis != 0 : ligne.MidiPermis != 0;
          // A meal the row does not allow has a grey ground. The cell must be filled before the
          // mark is drawn, or the fill would cover it.
          c.Brush.Color = permis ? liste->Color() : TColor(0xE1E1E1);
          c.FillRect(r);
          DessinerMarqueRepasMulti(c, r, soir ? ligne.EtatSoir : ligne.EtatMidi);
        },
        [modifiable, selection, apres, soir](TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation&,
                                             bool& continuer) {
          // Set before the first test so that each way out of the handler leaves it false.
          continuer = false;
          // The right is asked at click time, not when the columns are declared. The search then
          // places the weekly table on the clicked row, counted from 1: with one title row, row 3
          // of the list is record 3. Everything below depends on that position.
          if (!modifiable() || !RechercherLigneRepas(row - liste->FixedRows() + 1)) return;
          // The row is changed in a copy and put back whole once the students have been written.
          TLigneRepasHebdomadaire ligne = LigneRepasHebdomadaire();
          if (!(soir ? ligne.SoirPermis : ligne.MidiPermis)) return;
          // Converts the row's day to the index used by `Cantine`: 2, Monday, gives 7 % 7 = 0, and
          // 1, Sunday, gives 6.
          const uint32_t jour = uint32_t((ligne.Jour + 5) % 7);  // 0 Monday .. 6 Sunday
          // A reference into the copy, so the assignment that follows changes the right meal of
          // `ligne` without a second test on `soir`.
          uint8_t& etat = soir ? ligne.EtatSoir : ligne.EtatMidi;
          etat = BasculerRepasHebdomadaireEleves(selection(), jour, soir, etat);
          // The changed copy must be back in the current record before `ModifierXi`, which takes
          // no row of its own.
          LigneRepasHebdomadaire() = ligne;
          ModifierXi(XiRepasHebdomadaires);
          liste->InvaliderColonne(col);
          apres();
        },
        "");
  }
  // Before painting, the list asks for its first row: the table is placed on that record, and the
  // row painters then rely on it.
  l.SurAccederAuPremier = [](TLumCustomAbstractList* liste, TListCoord c) {
    return RechercherLigneRepas(c.Y - liste->FixedRows() + 1);
  };
  // Moves the table on by one record for the next row. The null test comes first, so a released
  // table ends the walk without being read.
  l.SurAvancer = [](TLumCustomAbstractList*, TListCoord) {
    return XiRepasHebdomadaires != nullptr && LireSuivantXi(XiRepasHebdomadaires, 1);
  };
  // Drops the selection as soon as it is made, so that no cell stays highlighted.
  l.SurSelection = [](TLumCustomAbstractList* liste) { liste->ViderSelection(); };
}

void DeclarerColonnesOptions(TLumStringList& o, TParametresListeOptions p) {
  // The column handlers outlive this call, so they share one copy of the parameters, released with
  // the last of them. `Options` is still a pointer into the caller's object: that array must live
  // as long as the list.
  auto partage = std::make_shared<TParametresListeOptions>(std::move(p));
  o.SupprimerColonnes();
  // One painter serves both subject columns: `true` draws the code, `false` the label.
  auto cellule = [partage](bool code) {
    return [partage, code](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState) {
      // Rank counted from 0 below the title rows, and bounded before it indexes the twelve
      // options.
      const int32_t rang = row - liste->FixedRows();
      if (rang < 0 || rang >= 12) return;
      const int64_t m = (*partage->Options)[size_t(rang)];
      std::string texte;
      // The -1 of `CalculerOptionsCommunes` means the students differ at this rank; "xxx" tells it
      // apart from a rank left empty, which is drawn with no text.
      if (m == -1) {
        texte = "xxx";
      } else if (m > 0 && TableMatiere().Xi()) {
        TTableDomaine::TPosition position(TableMatiere());
        // The record buffer is read as a subject only after a successful read; a number that is no
        // longer in the table leaves the cell empty.
        if (LireArticleXi(TableMatiere().Xi(), uint32_t(m))) {
          const TArticleMatiere& a = *reinterpret_cast<const TArticleMatiere*>(TableMatiere().Article());
          texte = code ? a.Code.Lire() : a.Libelle.Lire();
        }
      }
      DessinerTexteCellule(liste->Canvas(), r, 2, 2, TexteBaseVersEcran(texte), DT_LEFT | DT_SINGLELINE);
    };
  };
  // Replaces the subject of one rank for all the students: pick the subject, clear the rank for
  // each student, then create the new relation. All three columns share this handler.
  auto editer = [partage](TLumStringList* liste, int32_t, int32_t row, TypeToucheDeValidation&, bool& continuer) {
    continuer = false;
    // Here the rank counts from 1, like `Ordre`. A title row gives 0, or a huge number once
    // converted from a negative one, and the bounds below refuse both.
    const uint32_t rang = uint32_t(row - liste->FixedRows() + 1);
    // The order of the tests matters: the chooser opens only when the right and the rank are both
    // good, and leaving it without a choice changes nothing.
    if (!partage->Modifiable() || rang < 1 || rang > 12 || !ChoisirMatiere(liste, true)) return;
    // The choice is read once, before the loop, so that every student gets the same subject
    // whatever the writes do.
    const uint32_t matiere = DonnerNumeroChoisi();
    const uint8_t genre = partage->Genre;
    for (const uint32_t eleve : partage->Eleves()) {
      // The old subject must be looked up for each student, since the rank may hold different
      // ones; the shared value on screen can be -1 and name none.
      const TOptionsEleve avant = DonnerOptionsEleve(eleve, genre);
      // The old relation goes before the new one is created, so that the rank doesn't hold two. If
      // rank 3 held subject 7 and 12 is chosen, 7 is removed and 12 created at order 3.
      if (avant[rang - 1] != 0) SupprimerRelationMatiereEleve(avant[rang - 1], eleve, genre);
      // Choosing number 0 or 1 creates nothing: with the removal above, this is how a rank is
      // emptied.
      if (matiere >= 2) CreerRelationMatiereEleve(matiere, eleve, rang, true, genre);
    }
    // Called once after the last student; the form uses it to reread the shared options and
    // repaint.
    partage->Apres();
  };
  // The title painter is deliberately empty, so the rank column has no title. Its cells are
  // computed from the row alone, as "Option 1" for the first row under the title when the default
  // text is used.
  o.AjouterColonne("1", 90,
                   [](TLumStringList*, int32_t, int32_t, TRect&, TListLumDrawState) {}, nullptr,
                   [partage](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState) {
                     TCanvas& c = liste->Canvas();
                     c.Font.Style = c.Font.Style | fsBold;
                     c.Font.Color = clBlack;
                     DessinerTexteCellule(c, r, 0, 2,
                                          TexteBaseVersEcran(TraduireCleOuDefaut(partage->CleRang, partage->DefautRang) +
                                                         " " + std::to_string(row - liste->FixedRows() + 1)),
                                          DT_CENTER | DT_SINGLELINE);
                   },
                   editer, "");
  // The code's and the label's titles are painted: a column without a title painter shows none.
  o.AjouterColonne("2", 48, PeintreTitreListeSelection("KorConstCode", "Code"), nullptr, cellule(true), editer,
                   TexteCleVersEcran("KorConstCode", "Code"));
  o.AjouterColonne("3", 80, PeintreTitreListeSelection("KorConstLibelle", "Libell\xE9"), nullptr, cellule(false), editer,
                   TexteCleVersEcran("KorConstLibelle", "Libell\xE9"));
}

// ---------------------------------------------------------------- the editor's form

TFicheAffichageInfosEleveIdentiteMultiSelection* FicheAffichageInfosEleveIdentiteMultiSelection = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffichageInfosEleveIdentiteMultiSelection);

namespace {

using TFicheMulti = TFicheAffichageInfosEleveIdentiteMultiSelection;

// Tells whether the editor is shown. The form pointer can't say it: hiding queues the form for
// release without clearing the pointer, so the functions at the end test both.
bool MultiSelectionAffichee = false;


constexpr int32_t kLargeurMulti = 600, kHauteurLigneMulti = 26, kLargeurBoutonMulti = 22, kEcartColonnesMulti = 50;
// Four rows under the titles, with the list's frame.
constexpr int32_t kHauteurListeOptionsMulti = (24 + 1) * (4 + 1) + 4;

struct TLigneMulti {
  const char *Label, *Cle, *Defaut;  // UTF-8
};

// Describes the form as a list of rows: name, class, parent, placement, caption, font, colour,
// number, properties and events. Each parent is listed before the controls that name it, so keep
// that order when adding one. The default captions written here are UTF-8, unlike the Windows-1252
// defaults used in the rest of the code.
TDescriptionFiche ConstruireDescriptionMulti() {
  const TLigneFiche::TPaires sansBord = {{"BevelOuter", "bvNone"}};
  TDescriptionFiche d = {
      {"FicheAffichageInfosEleveIdentiteMultiSelection", "TForm", "", Bornes(0, 0, kLargeurMulti + 8, 720), {},
       TPoliceFiche(8, 0, "Arial"), clNone, 0, {{"ClientWidth", std::to_string(kLargeurMulti)}, {"ClientHeight", "700"}}},
      {"PanelInfosEleveIdentiteMultiSelection", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, sansBord},
      {"PanelTitreEleveIdent", "TPanel", "PanelInfosEleveIdentiteMultiSelection", Aligner(alTop, 22), {},
       TPoliceFiche(0, fsBold), clNone, 0, {{"BevelOuter", "bvNone"}, {"Alignment", "taLeftJustify"}}},
      {"ScrollBoxMultiSelection", "TScrollBox", "PanelInfosEleveIdentiteMultiSelection", Aligner(alClient)},
      // The identity, then the schooling as high as its content: a page shorter than both
      // scrolls, so the previous year's options keep their rows.
      {"PanelIdentiteMultiSelection", "TPanel", "ScrollBoxMultiSelection",
       Empiler().Taille(TPlacement::Reste, 4 * kHauteurLigneMulti + 8), {}, {}, clNone, 0, sansBord},
      {"PanelScolariteMultiSelection", "TPanel", "ScrollBoxMultiSelection", Empiler().Taille(TPlacement::Reste, 0), {}, {},
       clNone, 0, sansBord},
  };
  // These helpers only append to `d`. They capture it by reference and are used before the
  // function returns.
  auto titre = [&](const char* nom, const char* parent, const char* cle, const char* defaut) {
    d.push_back({nom, "TLabel", parent, Empiler(4, 8).Taille(300, 16), {cle, defaut}, TPoliceFiche(0, fsBold)});
  };
  // A row of a form: a panel stacked under the previous one, its caption first when it has one.
  auto rang = [&](const std::string& rang, const std::string& parent, TPlacement place, const char* label,
                  const char* cle, const char* defaut) {
    d.push_back({rang, "TPanel", parent, place, {}, {}, clNone, 0, sansBord});
    // Without `label` the row is just a container; the previous year's formation uses this because
    // its caption sits on a line of its own above.
    if (label) d.push_back({label, "TLabel", rang, EmpilerLigne(8, 3).Taille(150, 16), {cle, defaut}});
  };
  // A caption stacked directly in a column, for a combo placed under it and not beside it.
  auto etiquette = [&](const char* nom, const std::string& parent, TPlacement place, const char* cle, const char* defaut) {
    d.push_back({nom, "TLabel", parent, place.Taille(150, 16), {cle, defaut}});
  };
  // A combo and its attached button, cells of a row.
  auto combo = [&](const std::string& nom, const std::string& bouton, const std::string& rang, TPlacement place,
                   int32_t largeur, const std::string& changement, const std::string& clic) {
    // The change and click names given here are looked up in `GestionnairesMulti`. An empty
    // `bouton` gives a combo alone, as for the two levels, which have no table to choose from.
    d.push_back({nom, "TComboBox", rang, place.Taille(largeur, 21), {}, {}, clNone, 0, {{"Style", "csDropDownList"}},
                 {{"OnChange", changement}}});
    if (!bouton.empty())
      d.push_back({bouton, "TLumSpeedButton", rang, EmpilerLigne(1).Taille(kLargeurBoutonMulti, 21), {"", "..."}, {},
                   clNone, 0, {{"ShowHint", "True"}}, {{"OnClick", clic}}});
  };
  // A labelled combo of a right column: label row, then the combo with its button at the right.
  auto ligneColonne = [&](const std::string& colonne, const char* label, const char* cle, const char* defaut,
                          const std::string& nom, const std::string& bouton, const std::string& changement,
                          const std::string& clic) {
    d.push_back({label, "TLabel", colonne, Empiler().Taille(TPlacement::Reste, 18), {cle, defaut}});
    // The row's name is derived from the combo's, so "CBQualite" sits in "LigneCBQualite"; the
    // combo's name must therefore be unique in the form.
    const std::string ligne = "Ligne" + nom;
    d.push_back({ligne, "TPanel", colonne, Empiler().Taille(TPlacement::Reste, 22), {}, {}, clNone, 0, sansBord});
    // The button is aligned to the right and the combo then takes the rest, so the pair fills the
    // column whatever its width. When the buttons are hidden for lack of rights, that room goes to
    // the combo.
    d.push_back({bouton, "TLumSpeedButton", ligne, Aligner(alRight, kLargeurBoutonMulti + 1), {"", "..."}, {}, clNone,
                 0, {{"ShowHint", "True"}}, {{"OnClick", clic}}});
    d.push_back({nom, "TComboBox", ligne, Aligner(alClient), {}, {}, clNone, 0, {{"Style", "csDropDownList"}},
                 {{"OnChange", changement}}});
  };
  const std::string id = "PanelIdentiteMultiSelection";
  titre("TitreIdentite", id.c_str(), "EcnAffInfosEleveIdentTitreIdentite", "Identit\xC3\xA9");
  rang("LigneCBLieuNaissance", id, Empiler(10), "LabelLieuNaissance", "EcnAffInfosEleveIdentLieuNaiss", "Lieu de naissance");
  combo("CBLieuNaissance", "BtnLieuNaissance", "LigneCBLieuNaissance", EmpilerLigne(2), 240, "CBLieuNaissanceChange",
        "BtnLieuNaissanceClick");
  rang("LigneCBNationalite", id, Empiler(4), "LabelNationalite", "EcnAffInfosEleveIdentNationalite", "Nationalit\xC3\xA9");
  combo("CBNationalite", "BtnNationalite", "LigneCBNationalite", EmpilerLigne(2), 240, "CBNationaliteChange",
        "BtnNationaliteClick");
  rang("LigneSexe", id, Empiler(4), "LabelSexe", "EcnAffInfosEleveIdentSexe", "Sexe");
  d.push_back({"RBMasculin", "TRadioButton", "LigneSexe", EmpilerLigne(2, 2).Taille(100, 17),
               {"EcnAffInfosEleveIdentMasculin", "Masculin"}, {}, clNone, 0, {}, {{"OnClick", "RBSexeClick"}}});
  // The 1 here and the 0 of `RBMasculin` are what `RBSexeClick` reads back as `Tag`, and they
  // match the stored sex. Both buttons share that handler.
  d.push_back({"RBFeminin", "TRadioButton", "LigneSexe", EmpilerLigne(10, 2).Taille(100, 17),
               {"EcnAffInfosEleveIdentFeminin", "F\xC3\xA9minin"}, {}, clNone, 1, {}, {{"OnClick", "RBSexeClick"}}});

  const std::string sc = "PanelScolariteMultiSelection";
  titre("TitreScolarite", sc.c_str(), "EcnAffInfosEleveIdentTitreScolarite", "Scolarit\xC3\xA9");
  const std::string et = "PanelEtablissement";
  d.push_back({et, "TPanel", sc, Empiler(4), {}, {}, clNone, 0, sansBord});
  const struct {
    const char *Rang, *Label, *Cle, *Defaut, *Valeur;
  } dates[] = {{"LigneDateDEntree", "LabelDateDEntree", "EcnAffInfosEleveIdentDateDEntree", "Date d'entr\xC3\xA9" "e",
                "LumPanelDateDEntree"},
               {"LigneDateDeSortie", "LabelDateDeSortie", "EcnAffInfosEleveIdentDateDeSortie", "Date de sortie",
                "LumPanelDateDeSortie"}};
  for (const auto& date : dates) {
    rang(date.Rang, et, Empiler(4), date.Label, date.Cle, date.Defaut);
    // The double-click handler's name is made from the panel's own name, so renaming a panel means
    // renaming its entry in `GestionnairesMulti` too. A single click just ends an entry in
    // progress; the date is chosen on the double click.
    d.push_back({date.Valeur, "TLumPanel", date.Rang, EmpilerLigne(2).Taille(100, 21), {}, {}, clWindow, 0,
                 {{"BevelOuter", "bvLowered"}},
                 {{"OnClick", "AnnulerSaisie"}, {"OnDblClick", std::string(date.Valeur) + "DblClick"}}});
  }
  rang("LigneCBDernierEtablissement", et, Empiler(4), "LabelDernierEtablissement", "EcnAffInfosEleveIdentDernierEtab",
       "Dernier \xC3\xA9tablissement");
  combo("CBDernierEtablissement", "BtnDernierEtablissement", "LigneCBDernierEtablissement", EmpilerLigne(2), 300,
        "CBDernierEtablissementChange", "BtnEtablissementClick");

  // The current year: the boxes and levels in the left column, the formation, regime, weekly
  // list and status in the right column, which takes the rest of the box's width.
  const std::string ac = "GBAnneeEnCours";
  // Has no caption here: the constructor sets it, since it includes the school year read from the
  // base's parameters.
  d.push_back({ac, "TGroupBox", sc, Empiler(8, 2).Taille(TPlacement::Reste, 0)});
  const std::string gaucheAC = "PanelColonneGaucheAC";
  d.push_back({gaucheAC, "TPanel", ac, EmpilerLigne(8, 16), {}, {}, clNone, 0, sansBord});
  d.push_back({"CBEleveRedoublant", "TCheckBox", gaucheAC, Empiler(4).Taille(200, 17),
               {"EcnAffInfosEleveIdentEleveRedoublant", "Redoublant"}, {}, clNone, 0, {},
               {{"OnClick", "CBEleveRedoublantClick"}}});
  etiquette("LabelB2i", gaucheAC, Empiler(8), "EcnAffInfosEleveIdentB2i", "Niveau B2i");
  combo("CBB2I", "", gaucheAC, Empiler(), 200, "CBB2IChange", "");
  etiquette("LabelASSR", gaucheAC, Empiler(8), "EcnAffInfosEleveIdentASSR", "Niveau ASSR");
  combo("CBASSR", "", gaucheAC, Empiler(), 200, "CBASSRChange", "");
  d.push_back({"CBTitulaireAFPS", "TCheckBox", gaucheAC, Empiler(9).Taille(240, 17),
               {"EcnAffInfosEleveIdentEleveTitulaireAFPS", "Titulaire de l'AFPS"}, {}, clNone, 0,
               {}, {{"OnClick", "CBTitulaireAFPSClick"}}});
  d.push_back({"CBAdhesionTransport", "TCheckBox", gaucheAC, Empiler(7).Taille(240, 17),
               {"EcnAffInfosEleveIdentEleveAdhesionTransport", "Adh\xC3\xA9sion aux transports"}, {}, clNone, 0,
               {}, {{"OnClick", "CBAdhesionTransportClick"}}});
  // Shared by both year boxes: the right column starts 50 after the left one and takes the
  // remaining width.
  const TPlacement colonneDroite = EmpilerLigne(kEcartColonnesMulti, 16).Taille(TPlacement::Reste, 0).EcartApres(8);
  const std::string colAC = "PanelColonneAC";
  d.push_back({colAC, "TPanel", ac, colonneDroite, {}, {}, clNone, 0, sansBord});
  ligneColonne(colAC, "LabelFormationAC", "EcnAffInfosEleveIdentFormation", "Formation", "CBFormationAC",
               "BtnFormationAC", "CBFormationACChange", "BtnFormationClick");
  // The controls named "Qualite" edit the student's regime: they are filled by
  // `RemplirComboRegimes` and written by `ModifierRegimeElevesSelection`.
  ligneColonne(colAC, "LabelQualite", "EcnAffInfosEleveIdentQualite", "Qualit\xC3\xA9", "CBQualite", "BtnQualite",
               "CBQualiteChange", "BtnQualiteClick");
  // The weekly list as high as its rows; hidden without a weekly regime, the status moves up.
  d.push_back({"ListeRegimeHebdomadaire", "TLumStringList", colAC, Empiler()});
  d.push_back({"LabelStatutEleve", "TLabel", colAC, Empiler(5).Taille(TPlacement::Reste, 16),
               {"EcnAffInfosEleveIdentStatut", "Statut"}});
  d.push_back({"LigneStatutEleve", "TPanel", colAC, Empiler(5).Taille(TPlacement::Reste, 22), {}, {}, clNone, 0,
               sansBord});
  d.push_back({"BtnStatutEleve", "TLumSpeedButton", "LigneStatutEleve", Aligner(alRight, kLargeurBoutonMulti + 1),
               {"", "..."}, {}, clNone, 0, {{"ShowHint", "True"}}, {{"OnClick", "BtnStatutEleveClick"}}});
  d.push_back({"CBStatutEleve", "TComboBox", "LigneStatutEleve", Aligner(alClient), {}, {}, clNone, 0,
               {{"Style", "csDropDownList"}}, {{"OnChange", "CBStatutEleveChange"}}});

  // The previous year, as high as its content like the boxes above: the formation and the options
  // on the left, the class and the school on the right.
  const std::string ap = "GBAnneePrecedente";
  d.push_back({ap, "TGroupBox", sc, Empiler(25, 2).Taille(TPlacement::Reste, 0).EcartApres(8),
               {"EcnAffInfosEleveAnneePrecedente", "Ann\xC3\xA9" "e pr\xC3\xA9" "c\xC3\xA9" "dente"}});
  const std::string gaucheAP = "PanelColonneGaucheAP";
  d.push_back({gaucheAP, "TPanel", ap, EmpilerLigne(8, 16), {}, {}, clNone, 0, sansBord});
  etiquette("LabelFormationAP", gaucheAP, Empiler(5), "EcnAffAnneePrecedenteFormation", "Formation");
  rang("LigneCBFormationAP", gaucheAP, Empiler().Taille(0, 21), nullptr, nullptr, nullptr);
  // This button and "BtnFormationAC" have the same click handler, which tells the years apart by
  // its sender. The two school buttons work the same way.
  combo("CBFormationAP", "BtnFormationAP", "LigneCBFormationAP", EmpilerLigne(), 200, "CBFormationAPChange",
        "BtnFormationClick");
  etiquette("LabelOptionsAP", gaucheAP, Empiler(8), "EcnAffAnneePrecedenteOptions", "Options");
  // Four option rows show, the list scrolling to the others; a page too short for them scrolls.
  d.push_back({"ListeOptionsAnneePrecedente", "TLumStringList", gaucheAP, Empiler().Taille(0, kHauteurListeOptionsMulti)});
  const std::string colAP = "PanelColonneAP";
  d.push_back({colAP, "TPanel", ap, colonneDroite, {}, {}, clNone, 0, sansBord});
  ligneColonne(colAP, "LabelClasseAP", "KorConstClasse", "Classe", "CBClasseAP", "BtnClasseAP", "CBClasseAPChange",
               "BtnClasseAPClick");
  ligneColonne(colAP, "LabelEtablissementAP", "EcnAffAnneePrecedenteEtablissement", "\xC3\x89tablissement",
               "CBEtablissementAP", "BtnEtablissementAP", "CBEtablissementAPChange", "BtnEtablissementClick");
  return d;
}

// Built on the first call and kept, so that the constructor and the registration use the same
// description.
const TDescriptionFiche& DescriptionMulti() {
  static const TDescriptionFiche d = ConstruireDescriptionMulti();
  return d;
}

// Links the event names in the description to the form's methods. The link is made by text alone:
// a name must be spelled the same on both sides, and a new event needs an entry here.
const TGestionnairesFiche& GestionnairesMulti() {
  static const TGestionnairesFiche g = {
      {"RBSexeClick", &TFicheMulti::RBSexeClick},
      {"CBLieuNaissanceChange", &TFicheMulti::CBLieuNaissanceChange},
      {"BtnLieuNaissanceClick", &TFicheMulti::BtnLieuNaissanceClick},
      {"CBNationaliteChange", &TFicheMulti::CBNationaliteChange},
      {"BtnNationaliteClick", &TFicheMulti::BtnNationaliteClick},
      {"AnnulerSaisie", &TFicheMulti::AnnulerSaisie},
      {"LumPanelDateDEntreeDblClick", &TFicheMulti::LumPanelDateDEntreeDblClick},
      {"LumPanelDateDeSortieDblClick", &TFicheMulti::LumPanelDateDeSortieDblClick},
      {"CBDernierEtablissementChange", &TFicheMulti::CBDernierEtablissementChange},
      {"BtnEtablissementClick", &TFicheMulti::BtnEtablissementClick},
      {"CBEleveRedoublantClick", &TFicheMulti::CBEleveRedoublantClick},
      {"CBB2IChange", &TFicheMulti::CBB2IChange},
      {"CBASSRChange", &TFicheMulti::CBASSRChange},
      {"CBTitulaireAFPSClick", &TFicheMulti::CBTitulaireAFPSClick},
      {"CBAdhesionTransportClick", &TFicheMulti::CBAdhesionTransportClick},
      {"CBFormationACChange", &TFicheMulti::CBFormationACChange},
      {"BtnFormationClick", &TFicheMulti::BtnFormationClick},
      {"CBQualiteChange", &TFicheMulti::CBQualiteChange},
      {"BtnQualiteClick", &TFicheMulti::BtnQualiteClick},
      {"CBStatutEleveChange", &TFicheMulti::CBStatutEleveChange},
      {"BtnStatutEleveClick", &TFicheMulti::BtnStatutEleveClick},
      {"CBFormationAPChange", &TFicheMulti::CBFormationAPChange},
      {"CBClasseAPChange", &TFicheMulti::CBClasseAPChange},
      {"BtnClasseAPClick", &TFicheMulti::BtnClasseAPClick},
      {"CBEtablissementAPChange", &TFicheMulti::CBEtablissementAPChange},
  };
  return g;
}

// Raises a flag for the length of a scope and puts back the value it had, not simply false. This
// allows nesting: `RemplirCombos` called inside `Actualiser` leaves `Remplissage` raised when its
// own guard ends.
class TGardeRemplissageMulti {
 public:
  // The previous value is saved by the initialiser, before the body raises the flag.
  explicit TGardeRemplissageMulti(bool& drapeau) : drapeau_(drapeau), avant_(drapeau) { drapeau_ = true; }
  ~TGardeRemplissageMulti() { drapeau_ = avant_; }
  // Not copyable, since a second guard on the same flag would restore it at another moment than
  // the scope's end.
  TGardeRemplissageMulti(const TGardeRemplissageMulti&) = delete;
  TGardeRemplissageMulti& operator=(const TGardeRemplissageMulti&) = delete;

 private:
  bool& drapeau_;
  bool avant_;
};



}  // namespace

TFicheAffichageInfosEleveIdentiteMultiSelection::TFicheAffichageInfosEleveIdentiteMultiSelection(TComponent* AOwner)
    : TForm(AOwner) {
  // Raised before the first control exists, so that a change event fired during the build is
  // ignored by the handlers that test it.
  Remplissage = true;
  // Creates the controls; each lookup by name below depends on it having run.
  ConstruireFiche(*this, DescriptionMulti(), GestionnairesMulti());
  PanelInfosEleveIdentiteMultiSelection = &ControleFiche<TPanel>(*this, "PanelInfosEleveIdentiteMultiSelection");
  PanelTitreEleveIdent = &ControleFiche<TPanel>(*this, "PanelTitreEleveIdent");
  // Pairs each combo member with its control's name in the description, and fills the member
  // through its address.
  for (auto [c, nom] : {std::pair{&CBLieuNaissance, "CBLieuNaissance"}, {&CBNationalite, "CBNationalite"},
                        {&CBDernierEtablissement, "CBDernierEtablissement"}, {&CBB2I, "CBB2I"}, {&CBASSR, "CBASSR"},
                        {&CBFormationAC, "CBFormationAC"}, {&CBQualite, "CBQualite"}, {&CBStatutEleve, "CBStatutEleve"},
                        {&CBFormationAP, "CBFormationAP"}, {&CBClasseAP, "CBClasseAP"},
                        {&CBEtablissementAP, "CBEtablissementAP"}})
    *c = &ControleFiche<TComboBox>(*this, nom);
  RBMasculin = &ControleFiche<TRadioButton>(*this, "RBMasculin");
  RBFeminin = &ControleFiche<TRadioButton>(*this, "RBFeminin");
  CBEleveRedoublant = &ControleFiche<TCheckBox>(*this, "CBEleveRedoublant");
  CBTitulaireAFPS = &ControleFiche<TCheckBox>(*this, "CBTitulaireAFPS");
  CBAdhesionTransport = &ControleFiche<TCheckBox>(*this, "CBAdhesionTransport");
  LumPanelDateDEntree = &ControleFiche<TLumPanel>(*this, "LumPanelDateDEntree");
  LumPanelDateDeSortie = &ControleFiche<TLumPanel>(*this, "LumPanelDateDeSortie");
  ListeRegimeHebdomadaire = &ControleFiche<TLumStringList>(*this, "ListeRegimeHebdomadaire");
  ListeOptionsAnneePrecedente = &ControleFiche<TLumStringList>(*this, "ListeOptionsAnneePrecedente");
  const TParametresBase& p = ParametresBase();
  ControleFiche<TGroupBox>(*this, "GBAnneeEnCours")
      .SetCaption(TexteBaseVersEcran(TraduireCleOuDefaut("EcnAffInfosEleveIdentiteAnneeEnCours", "Ann\xE9" "e en cours") +
                                 " " + p.LibelleAnneeScolaire.Lire()));
  const struct {
    const char *Nom, *Cle, *Defaut;
  } bulles[] = {{"BtnLieuNaissance", "EcnAffInfosEleveIdentEdLieuNaissance", "Modifier les lieux"},
                {"BtnNationalite", "EcnAffInfosEleveIdentEdNationalite", "Modifier les pays"},
                {"BtnDernierEtablissement", "EcnAffInfosEleveIdentEdDernierEtab", "Modifier les \xE9tablissements"},
                {"BtnFormationAC", "EcnAffInfosEleveIdentEdFormationAC", "Modifier les formations"},
                {"BtnQualite", "EcnAffInfosEleveIdentEdQualite", "Modifier les r\xE9gimes"},
                {"BtnStatutEleve", "EcnAffInfosEleveIdentEdStatut", "Modifier les statuts"}};
  // The hints go on the current year's buttons and the identity's; the three previous-year buttons
  // are given none here.
  for (const auto& b : bulles) ControleFiche<TControl>(*this, b.Nom).Hint = TexteCleVersEcran(b.Cle, b.Defaut);
  // The column handlers read `Modifiable` when they are used, so they can be declared before
  // `AppliquerDroits` sets it.
  DeclarerColonnes();
  AppliquerDroits();
  // From here on a change event means an action of the user and may write.
  Remplissage = false;
}

TFicheAffichageInfosEleveIdentiteMultiSelection::~TFicheAffichageInfosEleveIdentiteMultiSelection() = default;

const TListeNumeros& TFicheAffichageInfosEleveIdentiteMultiSelection::Selection() const {
  // A live reference to the shared selection, not a snapshot: each write and each refresh uses the
  // students selected at that moment.
  return ListesAnnexes[5].Selection;
}

int32_t TFicheAffichageInfosEleveIdentiteMultiSelection::LargeurColonne() const {
  // Half of what remains after the margins and the gap between columns: a panel 600 wide gives
  // (600 - 75) / 2 = 262.
  return (PanelInfosEleveIdentiteMultiSelection->Width() - 20 - 55) / 2;
}

namespace {
constexpr int32_t kFlecheDefilementMulti = 16;  // the height of a vertical scroll bar's arrow
}  // namespace

void TFicheAffichageInfosEleveIdentiteMultiSelection::Disposer() {
  // The window's class is brought into 1 to 10 and then made an index from 0 to 9, so that a class
  // outside that range can't read past the width tables.
  const size_t classe = size_t(std::clamp(ClasseLargeurFenetre, 1, 10) - 1);
  // What the columns may share once the scroll bar's room is taken: 262 - 16 - 5 = 241 for a panel
  // 600 wide.
  const int32_t reste = LargeurColonne() - kFlecheDefilementMulti - 5;
  TLumStringList& r = *ListeRegimeHebdomadaire;
  r.DefinirLargeurColonneParNom("2", LargeursColonneRepasHebdomadaire[classe]);
  r.DefinirLargeurColonneParNom("3", LargeursColonneRepasHebdomadaire[classe]);
  // The day column takes what the two meal columns leave, but never less than 40. With 241 to
  // share, meal columns of 80 leave it 81; columns of 110 would leave 21, so it gets 40.
  r.DefinirLargeurColonneParNom("1", std::max(40, reste - 2 * LargeursColonneRepasHebdomadaire[classe]));
  TLumStringList& o = *ListeOptionsAnneePrecedente;
  o.DefinirLargeurColonneParNom("1", LargeursColonnesOptionsAnneePrecedente[0][classe]);
  o.DefinirLargeurColonneParNom("2", LargeursColonnesOptionsAnneePrecedente[1][classe]);
  o.DefinirLargeurColonneParNom("3",
                                std::max(40, reste - LargeursColonnesOptionsAnneePrecedente[0][classe] - LargeursColonnesOptionsAnneePrecedente[1][classe]));
  // The visibility must be set before the controls are placed again, because a hidden list gives
  // up its room and the status moves up.
  r.SetVisible(AvecListeHebdomadaire);
  ReplacerControles(*this);
}

// ---- lists

void TFicheAffichageInfosEleveIdentiteMultiSelection::DeclarerColonnes() {
  // The handlers keep `this`, which holds because the lists belong to the form. The last callback
  // does nothing: switching a meal repaints its own column and needs no full refresh.
  DeclarerColonnesRegimeHebdomadaire(
      *ListeRegimeHebdomadaire, [this] { return Modifiable; },
      [this]() -> const TListeNumeros& { return Selection(); }, [] {});
  TParametresListeOptions p;
  // Points at the member itself, which `Actualiser` assigns in place, so the painters find the
  // latest values without the columns being declared again.
  p.Options = &OptionsCommunes;
  p.Genre = 0;
  p.CleRang = "EcnAffAnneePrecedenteIdentOption";
  p.DefautRang = "Option";
  p.Modifiable = [this] { return Modifiable; };
  // Gives the numbers as a vector of its own, so that the edit handler's loop doesn't walk the
  // shared selection while it writes.
  p.Eleves = [this] {
    const TListeNumeros& s = Selection();
    return std::vector<uint32_t>(s.valeurs, s.valeurs + s.nombre);
  };
  // After a subject is changed everything is read again, since the new shared options must be
  // computed over all the students.
  p.Apres = [this] { Actualiser(); };
  DeclarerColonnesOptions(*ListeOptionsAnneePrecedente, std::move(p));
}

void TFicheAffichageInfosEleveIdentiteMultiSelection::AppliquerDroits() {
  // Editing needs both conditions: no teacher connected, that is number 0, and the right to modify
  // the student file. The result is kept in `Modifiable`, which the handlers test as well as the
  // controls being disabled.
  Modifiable = DonnerProfesseurConnecte() == 0 && AvecDroitModifFicheEleve();
  for (TComboBox* c : {CBLieuNaissance, CBNationalite, CBDernierEtablissement, CBB2I, CBASSR, CBFormationAC, CBQualite,
                       CBStatutEleve, CBFormationAP, CBClasseAP, CBEtablissementAP})
    c->SetEnabled(Modifiable);
  for (TCheckBox* c : std::initializer_list<TCheckBox*>{RBMasculin, RBFeminin, CBEleveRedoublant, CBTitulaireAFPS,
                                                         CBAdhesionTransport})
    c->SetEnabled(Modifiable);
  for (TControl* c : std::initializer_list<TControl*>{LumPanelDateDEntree, LumPanelDateDeSortie,
                                                       ListeRegimeHebdomadaire, ListeOptionsAnneePrecedente})
    c->SetEnabled(Modifiable);
  // The attached buttons are hidden and not greyed, while the fields beside them stay visible to
  // be read.
  for (const char* b : {"BtnLieuNaissance", "BtnNationalite", "BtnDernierEtablissement", "BtnFormationAC", "BtnQualite",
                        "BtnStatutEleve", "BtnFormationAP", "BtnClasseAP", "BtnEtablissementAP"})
    ControleFiche<TControl>(*this, b).SetVisible(Modifiable);
  for (TLumStringList* l : {ListeRegimeHebdomadaire, ListeOptionsAnneePrecedente})
    l->SetLumOptions(Modifiable ? AvecModification : SansSelection);
}

// ---- showing

void TFicheAffichageInfosEleveIdentiteMultiSelection::MontrerCase(TCheckBox* c, const TValeurCommune<bool>& v) {
  // An empty value, meaning the students differ, shows greyed; otherwise the box follows the
  // shared value.
  c->SetState(!v ? cbGrayed : *v ? cbChecked : cbUnchecked);
  // Removed first in both cases, so that a box is in `grisees_` at most once and leaves it as soon
  // as the students agree.
  std::erase(grisees_, c);
  if (!v) grisees_.push_back(c);
}

bool TFicheAffichageInfosEleveIdentiteMultiSelection::CaseCochee(TCheckBox* c) {
  // A box shown greyed (the students differ) is ticked by a click.
  if (std::find(grisees_.begin(), grisees_.end(), c) != grisees_.end()) {
    std::erase(grisees_, c);
    // Setting the state from code can raise the click event again; the guard keeps that second
    // event from writing.
    TGardeRemplissageMulti garde(Remplissage);
    c->SetState(cbChecked);
  }
  // On a box that was not greyed the click has already changed the state, which is read as it
  // stands. A greyed box thus gives true on its first click, and a click after the refresh gives
  // false.
  return c->State() == cbChecked;
}

// Reloads the lists from their tables without choosing any item. Callers follow it with
// `SelectionnerCombos`, which puts the shown values back.
void TFicheAffichageInfosEleveIdentiteMultiSelection::RemplirCombos() {
  TGardeRemplissageMulti garde(Remplissage);
  RemplirComboLieux(*CBLieuNaissance);
  TUtilitaireAffichageNationalite::Remplir(*CBNationalite);
  RemplirComboEtablissements(*CBDernierEtablissement);
  RemplirComboNiveauxB2I(*CBB2I);
  RemplirComboNiveauxASSR(*CBASSR);
  RemplirComboFormations(*CBFormationAC);
  RemplirComboRegimes(*CBQualite);
  TUtilitaireAffichageStatutEleve::Remplir(*CBStatutEleve);
  RemplirComboEtablissements(*CBEtablissementAP);
  RemplirComboClasses(*CBClasseAP);
  RemplirComboFormations(*CBFormationAP);
}

// Chooses the items from `memoire_`, the values of the last refresh, and not from the base. That
// is what lets a cancelled chooser bring the combos back to what they showed.
void TFicheAffichageInfosEleveIdentiteMultiSelection::SelectionnerCombos() {
  TGardeRemplissageMulti garde(Remplissage);
  auto choisir = [](TComboBox& c, const TValeurCommune<uint32_t>& article) {
    // No shared value clears the combo, whereas a shared value of 0 is passed on as a record
    // number like any other.
    if (!article) c.SetItemIndex(-1);
    else TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(*article, c);
  };
  choisir(*CBLieuNaissance, memoire_.Lieu);
  choisir(*CBNationalite, memoire_.Nationalite);
  choisir(*CBDernierEtablissement, memoire_.Etablissement);
  choisir(*CBFormationAC, memoire_.Formation);
  choisir(*CBQualite, memoire_.Regime);
  choisir(*CBStatutEleve, memoire_.Statut);
  choisir(*CBFormationAP, memoire_.FormationAP);
  choisir(*CBEtablissementAP, memoire_.EtablissementAP);
  // The class list has no empty item: none shows no class.
  SelectionnerClasseDansCombo(memoire_.ClasseAP.value_or(0), *CBClasseAP);
}

// Reads the whole selection again and shows it: shared values, previous year, combos, weekly
// meals, options, and lastly the layout. Each successful write ends here through `Ecrit`, so the
// screen shows what is stored and not what was asked for.
void TFicheAffichageInfosEleveIdentiteMultiSelection::Actualiser() {
  const TListeNumeros& s = Selection();
  PanelTitreEleveIdent->SetCaption(
      " " + std::to_string(s.nombre) + " " +
      TexteCleVersEcran("EcnAffInfosEleveIdentiteMultiSelectionElevesSaisieDeLIdentite", "\xE9l\xE8ves : saisie de l'identit\xE9"));
  const TValeursCommunesEleves v = DonnerValeursCommunesEleves(s);
  {
    // Everything set in this block would otherwise look like entries by the user and be written to
    // all the students.
    TGardeRemplissageMulti garde(Remplissage);
    // Starts from nothing, so that no value of an earlier selection survives when no student can
    // be read.
    memoire_ = {};
    memoire_.Lieu = v.LieuNaissance;
    memoire_.Nationalite = v.Nationalite;
    memoire_.Etablissement = v.DernierEtablissement;
    memoire_.Formation = v.Formation;
    memoire_.Regime = v.Regime;
    memoire_.Statut = v.Statut;
    // The previous year: the first student's value, none as soon as one differs.
    bool premier = true;
    TTableDomaine::TPosition position(TableEleve());
    for (uint32_t i = 0; i < s.nombre && TableEleve().Xi(); ++i) {
      // A student who can't be read is left out of the comparison, and `premier` stays true until
      // one has been read.
      if (!LireArticleXi(TableEleve().Xi(), s.valeurs[i])) continue;
      const TArticleEleve& a = EleveCourant();
      if (premier) {
        memoire_.FormationAP = a.MEFPrecedent;
        memoire_.ClasseAP = a.ClassePrecedente;
        memoire_.EtablissementAP = a.EtablissementPrecedent;
        premier = false;
      } else {
        // A difference shows the combo on none.
        if (a.MEFPrecedent != memoire_.FormationAP) memoire_.FormationAP = 0;
        // Once at 0 a field stays there: with classes 5, 7, 5 the second student sets 0, and the
        // third, which differs from 0, sets it again.
        if (a.ClassePrecedente != memoire_.ClasseAP) memoire_.ClasseAP = 0;
        if (a.EtablissementPrecedent != memoire_.EtablissementAP) memoire_.EtablissementAP = 0;
      }
    }
    // The lists must be filled before an item can be chosen, and `memoire_` must be complete
    // before both.
    RemplirCombos();
    SelectionnerCombos();
    // When the sexes differ neither button is checked, so a click on either one is a real choice.
    RBMasculin->SetChecked(v.Sexe && *v.Sexe == 0);
    RBFeminin->SetChecked(v.Sexe && *v.Sexe == 1);
    // An empty panel stands for two cases: the students' dates differ, or they share the date 0,
    // meaning none.
    auto date = [](const TValeurCommune<double>& d) { return d && *d > 0 ? DateCourteVersTexte(*d) : std::string(); };
    LumPanelDateDEntree->SetCaption(date(v.DateEntree));
    LumPanelDateDeSortie->SetCaption(date(v.DateSortie));
    MontrerCase(CBEleveRedoublant, v.Redoublant);
    MontrerCase(CBTitulaireAFPS, v.TitulaireAFPS);
    MontrerCase(CBAdhesionTransport, v.AdhesionTransport);
    // The index is the level, thanks to the order used when filling; -1 shows no level when they
    // differ.
    CBB2I->SetItemIndex(v.NiveauB2I ? int32_t(*v.NiveauB2I) : -1);
    CBASSR->SetItemIndex(v.NiveauASSR ? int32_t(*v.NiveauASSR) : -1);
  }
  // The weekly list is shown only when all share one regime, and that regime includes half board
  // or lodging. `Disposer` reads this flag, so it must be set before the call at the end.
  AvecListeHebdomadaire = v.Regime && *v.Regime != 0 &&
                          (EstRegimeAvecDemiPension(*v.Regime) || EstRegimeAvecHebergement(*v.Regime));
  // Must come before the row count below, which is taken from this table.
  RemplirTableRepasHebdomadaires(std::span<const uint32_t>(s.valeurs, s.nombre));
  ListeRegimeHebdomadaire->DefinirNombreLignes(
      XiRepasHebdomadaires != nullptr ? int32_t(DonnerNombreArticlesXi(XiRepasHebdomadaires)) : 0, 1, 0);
  std::vector<TOptionsEleve> options;
  // One entry per student, in the selection's order, which decides the reference when two students
  // have as many options.
  for (uint32_t i = 0; i < s.nombre; ++i) options.push_back(DonnerOptionsAnneePrecedente(s.valeurs[i]));
  OptionsCommunes = CalculerOptionsCommunes(options);
  // Always twelve ranks when there is a student, including the empty ones, so that a subject can
  // be added by a click on a free row.
  ListeOptionsAnneePrecedente->DefinirNombreLignes(s.nombre > 0 ? 12 : 0, 1, 0);
  ListeRegimeHebdomadaire->InvaliderListe();
  ListeOptionsAnneePrecedente->InvaliderListe();
  Disposer();
}

// ---- writes

bool TFicheAffichageInfosEleveIdentiteMultiSelection::Ignorer() const { return Remplissage || !Modifiable; }

void TFicheAffichageInfosEleveIdentiteMultiSelection::Ecrit(int32_t refuses) {
  // The message comes before the refresh. The refresh then runs in every case, so that a refused
  // value disappears from its control and the stored one returns.
  if (refuses > 0) AfficherMessage(true, MessageEcrituresRefusees(refuses), "", kmInformation, bmOk);
  ActualiserListeSelectionCourante();
  Actualiser();
}

void TFicheAffichageInfosEleveIdentiteMultiSelection::RBSexeClick(TComponent* Sender) {
  // Gives null for a sender that isn't a radio button, and the handler then stops without writing.
  const auto* b = dynamic_cast<TRadioButton*>(Sender);
  // An entry still open elsewhere is ended first; when that call returns true the click is
  // dropped.
  if (TerminerSaisieEnCours(false) || Ignorer() || b == nullptr) return;
  Ecrit(ModifierChampOrdreEleves<uint8_t>(Selection(), TChampOrdreEleve::Sexe, &TArticleEleve::Sexe, b->Tag == 1 ? 1 : 0));
}

void TFicheAffichageInfosEleveIdentiteMultiSelection::CBLieuNaissanceChange(TComponent*) {
  if (Ignorer()) return;
  Ecrit(ModifierChampEleves<uint32_t>(Selection(), ChampEleve::LieuNaissance, &TArticleEleve::LieuNaissance,
                                      TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(*CBLieuNaissance), 0x023A));
}

void TFicheAffichageInfosEleveIdentiteMultiSelection::CBNationaliteChange(TComponent*) {
  if (Ignorer()) return;
  Ecrit(ModifierChampEleves<uint32_t>(Selection(), ChampEleve::Nationalite, &TArticleEleve::Nationalite,
                                      TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(*CBNationalite),
                                      0x0239));
}

void TFicheAffichageInfosEleveIdentiteMultiSelection::CBDernierEtablissementChange(TComponent*) {
  if (Ignorer()) return;
  Ecrit(EcrireChampScolariteEleves(Selection(), TChampScolariteEleve::DernierEtablissement,
                                   TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(*CBDernierEtablissement)));
}

void TFicheAffichageInfosEleveIdentiteMultiSelection::CBEleveRedoublantClick(TComponent*) {
  // The tests come before `CaseCochee`, which changes the box and the list of greyed boxes and
  // must run only when the write will follow.
  if (TerminerSaisieEnCours(false) || Ignorer()) return;
  Ecrit(EcrireChampScolariteEleves(Selection(), TChampScolariteEleve::Redoublant, CaseCochee(CBEleveRedoublant)));
}

void TFicheAffichageInfosEleveIdentiteMultiSelection::CBB2IChange(TComponent*) {
  // No chosen item gives -1, which would become a huge level once made unsigned, so it stops here.
  if (Ignorer() || CBB2I->ItemIndex() < 0) return;
  Ecrit(EcrireChampScolariteEleves(Selection(), TChampScolariteEleve::NiveauB2I, uint32_t(CBB2I->ItemIndex())));
}

void TFicheAffichageInfosEleveIdentiteMultiSelection::CBASSRChange(TComponent*) {
  if (Ignorer() || CBASSR->ItemIndex() < 0) return;
  Ecrit(EcrireChampScolariteEleves(Selection(), TChampScolariteEleve::NiveauASSR, uint32_t(CBASSR->ItemIndex())));
}

void TFicheAffichageInfosEleveIdentiteMultiSelection::CBTitulaireAFPSClick(TComponent*) {
  if (TerminerSaisieEnCours(false) || Ignorer()) return;
  Ecrit(EcrireChampScolariteEleves(Selection(), TChampScolariteEleve::TitulaireAFPS, CaseCochee(CBTitulaireAFPS)));
}

void TFicheAffichageInfosEleveIdentiteMultiSelection::CBAdhesionTransportClick(TComponent*) {
  if (TerminerSaisieEnCours(false) || Ignorer()) return;
  Ecrit(EcrireChampScolariteEleves(Selection(), TChampScolariteEleve::AdhesionTransport,
                                   CaseCochee(CBAdhesionTransport)));
}

void TFicheAffichageInfosEleveIdentiteMultiSelection::CBFormationACChange(TComponent*) {
  if (Ignorer()) return;
  Ecrit(ModifierFormationElevesSelection(Selection(), TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(*CBFormationAC)));
}

void TFicheAffichageInfosEleveIdentiteMultiSelection::CBQualiteChange(TComponent*) {
  if (Ignorer()) return;
  Ecrit(ModifierRegimeElevesSelection(Selection(),
                                      TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(*CBQualite)));
}

void TFicheAffichageInfosEleveIdentiteMultiSelection::CBStatutEleveChange(TComponent*) {
  if (Ignorer()) return;
  Ecrit(EcrireChampScolariteEleves(Selection(), TChampScolariteEleve::Statut,
                                   TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(*CBStatutEleve)));
}

void TFicheAffichageInfosEleveIdentiteMultiSelection::CBFormationAPChange(TComponent*) {
  if (Ignorer()) return;
  Ecrit(EcrireChampScolariteEleves(Selection(), TChampScolariteEleve::FormationPrecedente,
                                   TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(*CBFormationAP)));
}

void TFicheAffichageInfosEleveIdentiteMultiSelection::CBClasseAPChange(TComponent*) {
  if (Ignorer() || CBClasseAP->ItemIndex() < 0) return;
  // The first item of the combo stands for rank 2 of key 2, hence the + 2: item 3 asks for rank 5.
  // The rank is then turned into the class's record number, which is what the field stores.
  Ecrit(EcrireChampScolariteEleves(Selection(), TChampScolariteEleve::ClassePrecedente,
                                   ArticleALaPositionCle(TableClasse(), 2, CBClasseAP->ItemIndex() + 2)));
}

void TFicheAffichageInfosEleveIdentiteMultiSelection::CBEtablissementAPChange(TComponent*) {
  if (Ignorer()) return;
  Ecrit(EcrireChampScolariteEleves(Selection(), TChampScolariteEleve::EtablissementPrecedent,
                                   TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(*CBEtablissementAP)));
}

// ---- attached buttons: a chosen record is written, a cancelled chooser refills the combos

void TFicheAffichageInfosEleveIdentiteMultiSelection::BtnLieuNaissanceClick(TComponent*) {
  // `TerminerSaisieEnCours` comes first so that an entry in progress is settled before another
  // window opens.
  if (TerminerSaisieEnCours(false) || !Modifiable) return;
  if (ChoisirLieu())
    return Ecrit(ModifierChampEleves<uint32_t>(Selection(), ChampEleve::LieuNaissance, &TArticleEleve::LieuNaissance,
                                               ArticleChoixFiche(), 0x023A));
  // Reached when nothing was chosen: the chooser may still have changed the table's records, so
  // the list is loaded again and the shown value put back. After a choice `Ecrit` does this
  // through `Actualiser`.
  RemplirCombos();
  SelectionnerCombos();
}

void TFicheAffichageInfosEleveIdentiteMultiSelection::BtnNationaliteClick(TComponent*) {
  if (TerminerSaisieEnCours(false) || !Modifiable) return;
  // A chooser that is accepted without a country counts as cancelled, so that the nationality is
  // not overwritten with 0 for everyone.
  if (ChoisirPays(false) && PaysCourant != 0)
    return Ecrit(ModifierChampEleves<uint32_t>(Selection(), ChampEleve::Nationalite, &TArticleEleve::Nationalite,
                                               PaysCourant, 0x0239));
  RemplirCombos();
  SelectionnerCombos();
}

void TFicheAffichageInfosEleveIdentiteMultiSelection::BtnEtablissementClick(TComponent* Sender) {
  if (TerminerSaisieEnCours(false) || !Modifiable) return;
  // Two buttons share this handler, and the sender alone decides between the previous year's
  // school and the last school attended. Any other sender is taken as the latter.
  const bool precedent = Sender == &ControleFiche<TControl>(*this, "BtnEtablissementAP");
  if (ChoisirEtablissement()) {
    const uint32_t e = ArticleChoixFiche();
    return Ecrit(precedent ? ModifierChampEleves<uint32_t>(Selection(), ChampEleve::EtablissementPrecedent,
                                                           &TArticleEleve::EtablissementPrecedent, e, 0x022E)
                           : ModifierChampEleves<uint32_t>(Selection(), ChampEleve::DernierEtablissement,
                                                           &TArticleEleve::DernierEtablissement, e, 0x0238));
  }
  RemplirCombos();
  SelectionnerCombos();
}

void TFicheAffichageInfosEleveIdentiteMultiSelection::BtnFormationClick(TComponent* Sender) {
  if (TerminerSaisieEnCours(false) || !Modifiable) return;
  // As for the schools, the sender picks the year: the previous one is a plain field, while the
  // current one needs its own writer.
  const bool precedent = Sender == &ControleFiche<TControl>(*this, "BtnFormationAP");
  if (ChoisirFormation()) {
    const uint32_t mef = ArticleChoixFiche();
    return Ecrit(precedent ? ModifierChampEleves<uint32_t>(Selection(), ChampEleve::MEFPrecedent,
                                                           &TArticleEleve::MEFPrecedent, mef, 0x022A)
                           : ModifierFormationElevesSelection(Selection(), mef));
  }
  RemplirCombos();
  SelectionnerCombos();
}

void TFicheAffichageInfosEleveIdentiteMultiSelection::BtnClasseAPClick(TComponent*) {
  if (TerminerSaisieEnCours(false) || !Modifiable) return;
  if (ChoisirClasse())
    return Ecrit(ModifierChampEleves<uint32_t>(Selection(), ChampEleve::ClassePrecedente,
                                               &TArticleEleve::ClassePrecedente, ArticleChoixFiche(), 0x022C));
  RemplirCombos();
  SelectionnerCombos();
}

void TFicheAffichageInfosEleveIdentiteMultiSelection::BtnStatutEleveClick(TComponent*) {
  if (TerminerSaisieEnCours(false) || !Modifiable) return;
  if (ChoisirStatutEleve())
    return Ecrit(ModifierChampEleves<uint32_t>(Selection(), ChampEleve::StatutCourant, &TArticleEleve::StatutCourant,
                                               ArticleChoixFiche(), 0x0216));
  RemplirCombos();
  SelectionnerCombos();
}

void TFicheAffichageInfosEleveIdentiteMultiSelection::BtnQualiteClick(TComponent*) {
  if (TerminerSaisieEnCours(false) || !Modifiable) return;
  // The regime's number is read with `DonnerNumeroChoisi`, where the place, school, formation,
  // class and status choosers use `ArticleChoixFiche`.
  if (ChoisirRegime()) return Ecrit(ModifierRegimeElevesSelection(Selection(), DonnerNumeroChoisi()));
  RemplirCombos();
  SelectionnerCombos();
}

// ---- dates

void TFicheAffichageInfosEleveIdentiteMultiSelection::AnnulerSaisie(TComponent*) { TerminerSaisieEnCours(false); }

// Decides whether a new exit date also applies to the groups and the class. With no exit date
// stored the answer is yes without asking. Otherwise the question depends on the new date: above 0
// it offers to pass the date on, and at 0, a date being removed, it offers to put the student
// back.
bool DemanderReportDateSortie(double stockee, double date) {
  if (stockee <= 0) return true;
  const std::string question =
      date > 0 ? TraduireCleOuDefaut(
                     "EcnAffInfosEleveIdentVoulezVousRepercuterLaDateDeSortieDeLEtablissementAuxGroupesEtClasse",
                     "Voulez-vous r\xE9percuter la date de sortie de l'\xE9tablissement aux groupes et \xE0 la classe ?")
               : TraduireCleOuDefaut("EcnAffInfosEleveIdentVoulezVousReintegrezlEleveDansCesGroupesEtDansSaClasse",
                                     "Voulez-vous r\xE9int\xE9grer l'\xE9l\xE8ve dans ses groupes et dans sa classe ?");
  return AfficherMessage(true, question, "", kmConfirmation, 1 | 2) == reponseOui;
}

void TFicheAffichageInfosEleveIdentiteMultiSelection::ChoisirDateEleves(bool sortie) {
  const TListeNumeros& s = Selection();
  if (!Modifiable || s.nombre == 0 || !TableEleve().Xi()) return;
  // The first student stands for the selection in the dialog. The record is copied because the
  // windows opened below may move the table before its dates are used.
  TArticleEleve premier;
  {
    TTableDomaine::TPosition position(TableEleve());
    if (!LireArticleXi(TableEleve().Xi(), s.valeurs[0])) return;
    premier = EleveCourant();
  }
  const double stockee = sortie ? premier.DateSortie : premier.DateEntree;
  // Opens on the stored date when there is one, otherwise on today without the time of day.
  TDateTime date = stockee > 0 ? stockee : double(JourEntier(MaintenantCalendrier()));
  TLumPanel* panel = sortie ? LumPanelDateDeSortie : LumPanelDateDEntree;
  // The panel's top right corner in screen coordinates, so that the calendar opens beside the
  // date.
  const TPoint point = panel->ClientToScreen({panel->Width(), 0});
  const std::string titre = sortie ? TraduireCleOuDefaut("EcnClasseDateDeSortie", "Date de sortie")
                                   : TraduireCleOuDefaut("EcnClasseDateDEntree", "Date d'entr\xE9" "e");
  // `date` goes in as the starting date and comes out as the chosen one. For an exit date the
  // first student's entry date is passed too, when there is one; otherwise that argument is 0.
  if (!ChoisirDate(TexteBaseVersEcran(titre), point, date, sortie && premier.DateEntree > 0 ? premier.DateEntree : 0, 0, 0))
    return;
  if (!sortie)
    return Ecrit(ModifierChampEleves<double>(Selection(), ChampEleve::DateEntree, &TArticleEleve::DateEntree, date,
                                             0x023D));
  // Asked once for the whole selection, on the strength of the first student's stored exit date,
  // and the answer applies to all.
  const bool reporter = DemanderReportDateSortie(premier.DateSortie, date);
  const double valeur = date;
  // The check accepts any record it can read, so here the count of refusals covers only the
  // students who can't be read.
  Ecrit(EcrireElevesSelection(
      Selection(), [reporter, valeur](TListeNumeros& l) { ModifierDateSortieEleves(l, reporter, valeur); },
      [](const TArticleEleve&) { return true; }));
}

void TFicheAffichageInfosEleveIdentiteMultiSelection::LumPanelDateDEntreeDblClick(TComponent*) { ChoisirDateEleves(false); }
void TFicheAffichageInfosEleveIdentiteMultiSelection::LumPanelDateDeSortieDblClick(TComponent*) { ChoisirDateEleves(true); }

// ---- showing and hiding

void AfficherMultiSelection(TWinControl* Hote) {
  // Already shown: the existing form is kept, even if another host is given.
  if (MultiSelectionAffichee) return;
  // A reference to the global pointer, so that the assignment below is what the other functions
  // see.
  TFicheAffichageInfosEleveIdentiteMultiSelection*& f = FicheAffichageInfosEleveIdentiteMultiSelection;
  // A form hidden earlier may still be waiting for its release; it is taken out of the queue and
  // deleted before the pointer is given the new one.
  if (RetirerFicheALiberer(f)) delete f;
  MultiSelectionAffichee = true;
  f = new TFicheAffichageInfosEleveIdentiteMultiSelection(&Application());
  TPanel& p = *f->PanelInfosEleveIdentiteMultiSelection;
  // The panel leaves its form for the host while hidden, and is shown again only once the weekly
  // table exists.
  p.SetVisible(false);
  p.SetParent(Hote);
  CreerTableRepasHebdomadaires();
  p.SetVisible(true);
}

void MasquerMultiSelection() {
  if (!MultiSelectionAffichee || FicheAffichageInfosEleveIdentiteMultiSelection == nullptr) return;
  TFicheAffichageInfosEleveIdentiteMultiSelection* f = FicheAffichageInfosEleveIdentiteMultiSelection;
  TPanel& p = *f->PanelInfosEleveIdentiteMultiSelection;
  // Hidden before the weekly table is released, because the list's painters read that table.
  p.SetVisible(false);
  LibererTableRepasHebdomadaires();
  // The panel goes back to its form, so that it is no longer a child of the host and leaves with
  // the form.
  p.SetParent(f);
  p.SetVisible(true);
  // The form is queued and not deleted on the spot, and the pointer is not cleared here. The next
  // `AfficherMultiSelection` deals with a form still in the queue.
  AjouterFicheALiberer(f, FicheAffichageInfosEleveIdentiteMultiSelection);
  MultiSelectionAffichee = false;
}

void ActualiserMultiSelection() {
  // Does nothing while the editor is hidden, so callers may refresh without knowing which page is
  // shown. The flag matters as much as the pointer, which can still name a form waiting for its
  // release.
  if (MultiSelectionAffichee && FicheAffichageInfosEleveIdentiteMultiSelection != nullptr)
    FicheAffichageInfosEleveIdentiteMultiSelection->Actualiser();
}

void DisposerMultiSelection() {
  // Places the controls again without reading the base, for a change of size; `Actualiser` already
  // ends with the same layout.
  if (MultiSelectionAffichee && FicheAffichageInfosEleveIdentiteMultiSelection != nullptr)
    FicheAffichageInfosEleveIdentiteMultiSelection->Disposer();
}

void EnregistrerFicheMultiSelectionEleves() {
  // Registers the same description and handlers as the constructor uses, so the registered form
  // can't differ from the one shown.
  EnregistrerDescriptionFiche("FicheAffichageInfosEleveIdentiteMultiSelection", DescriptionMulti(),
                              GestionnairesMulti());
}

}  // namespace korvale
