/*
 * Turns the selected rows of the service list into the state of the controls on the service sheet.
 * Data goes one way: `FaitsFicheService` reads each row's facts, once per period concerned,
 * `FusionnerFicheService` folds them into one set of merged values, and
 * `CalculerAffichageFicheService` derives visibility, enabling, texts and check states from that
 * merge plus a context. The merge and the display work only on the structures they are given. The
 * reading step depends on the global period selection, which it moves through a year's periods and
 * then puts back. The rest converts rounding codes, fills the period line and the year panels, and
 * keeps two yes/no values in the session settings.
 */
#include "screens/grades/KorAffFicheService.h"

#include <charconv>
#include <set>

#include "domain/grades/KorNote.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/reference/KorPeriodesNotees.h"
#include "domain/reference/KorRelationPeriodeService.h"
#include "domain/reference/KorService.h"
#include "foundation/system/Registre.h"
#include "screens/grades/EcnDevoir.h"
#include "screens/grades/KorAffService.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

// A value is true when its low byte is not zero, so "256" reads false and "257" true. The sign is
// skipped because negating a number never changes whether its low byte is zero.
bool ValeurSessionVraie(std::string_view texte) {
  if (texte.empty()) return false;
  std::size_t debut = (texte[0] == '-' || texte[0] == '+') ? 1 : 0;
  // A lone sign has no digits and would otherwise leave the loop with nothing checked.
  if (debut == texte.size()) return false;
  // Only the low byte counts: the last digits are enough, so a long number never overflows.
  uint64_t valeur = 0;
  for (std::size_t i = debut; i < texte.size(); ++i) {
    if (texte[i] < '0' || texte[i] > '9') return false;
    // Reducing modulo 256 at each digit gives the same low byte as reducing the whole number:
    // "257" goes 2, 25, then 257 % 256 = 1.
    valeur = (valeur * 10 + static_cast<uint64_t>(texte[i] - '0')) % 256;
  }
  return valeur != 0;
}

bool LireParametresServiceVisibles() { return ValeurSessionVraie(LireValeurSession(CLE_PARAMETRES_SERVICE_VISIBLES)); }
bool LireModeFicheDetache() { return ValeurSessionVraie(LireValeurSession(CLE_MODE_FICHE_DETACHE)); }
// Writes "1" or "0", the two forms that `ValeurSessionVraie` reads back as true and false.
void EcrireParametresServiceVisibles(bool visible) { EcrireValeurSession(CLE_PARAMETRES_SERVICE_VISIBLES, visible ? "1" : "0"); }
void EcrireModeFicheDetache(bool detache) { EcrireValeurSession(CLE_MODE_FICHE_DETACHE, detache ? "1" : "0"); }

// Codes 1 to 3 and 4 to 6 hold the same three steps, the second group for nearest. Code 5 gives (5
// - 1) % 3 + 1 = 2, then item 3 with `Proche`. Code 0 gives item 0 with `Superieure` set. The
// negative markers of the merge (-1 not read, -2 differing) leave no item and neither button.
TModeArrondiAffiche CalculerModeArrondi(int32_t code) {
  TModeArrondiAffiche m;
  if (code < 0) return m;
  int32_t element = (code - 1) % 3 + 1;  // C++ keeps the dividend's sign: code 0 gives 0
  if (element > 0) element = element % 3 + 1;  // 1 -> 2, 2 -> 3, 3 -> 1
  m.Element = element;
  m.Superieure = code < 4;
  m.Proche = code > 3;
  return m;
}

uint8_t CodeArrondi(int32_t element, bool proche) {
  // Items "Sans", "1/10", "1/2", "1 pt" against codes "1/2" 1, "1 pt" 2, "1/10" 3 (plus 3 when nearest).
  static constexpr uint8_t CODES[] = {0, 3, 1, 2};
  // Item 0 and the "no item" value -1 both give code 0, whatever the button says; the test also
  // keeps the index inside `CODES`.
  if (element <= 0 || element > 3) return 0;
  // Item 3 with nearest gives 2 + 3 = 5, which `CalculerModeArrondi` turns back into item 3.
  return static_cast<uint8_t>(CODES[element] + (proche ? 3 : 0));
}

namespace {

// The general coefficient rule for one row and one period; `premier` tells whether a value is
// already held (false: take the row's).
void KorAffFicheFusionnerCoefficient(int16_t& tenu, bool& passe, int32_t etat, bool modifiable, bool divers,
                                     int16_t valeur, bool comparer) {
  // The two special states overwrite whatever is held and leave `passe` alone, so the order of
  // periods matters. When comparing, "no level" followed by 256 gives 256, but 256, "no level",
  // 256 ends at -1, because the held -2 then differs from 256.
  if (etat == ETAT_PERIODE_AUCUN_NIVEAU) {
    tenu = -2;
  } else if (etat == ETAT_PERIODE_CERTAINS_NIVEAUX) {
    tenu = -1;
  } else if (modifiable) {
    // A row that is not modifiable leaves the held value as it was, so -2 remains if no row
    // supplies one.
    if (divers)
      tenu = -1;
    else if (!comparer || !passe)
      tenu = valeur;
    else if (tenu != valeur)
      tenu = -1;
    if (comparer) passe = true;
  }
}

// Two values read together: the first read takes them, a later different value gives `difference`.
void KorAffFicheFusionnerPaire(int32_t& a, int32_t& b, int32_t va, int32_t vb, int32_t difference, bool& lus) {
  // One flag covers both values, so they must be passed together on each call.
  if (!lus) {
    a = va;
    b = vb;
    lus = true;
    return;
  }
  // The marker sticks: a later ordinary value differs from it too and writes the same marker
  // again.
  if (a != va) a = difference;
  if (b != vb) b = difference;
}

// A count of zero classes never qualifies, even when the other count is zero as well.
bool KorAffFicheParClasse(uint32_t classes, uint32_t regroupes) { return classes != 0 && classes == regroupes; }

}  // namespace

// "Yes" and "no" facts are gathered in separate flags, so that `CaseFiche` can later tell
// agreement from a mix. An empty list returns the defaults, including the two "all" flags that
// start true.
TFusionFicheService FusionnerFicheService(const std::vector<TFaitsLigneFiche>& lignes) {
  TFusionFicheService f;
  bool coefficientPasse = false, sousServicePasse = false, poidsLus = false, arrondisLus = false;
  for (const TFaitsLigneFiche& l : lignes) {
    bool moyenneSousServices = false;
    // This pass must finish before the next one: its row-wide flag is tested for each period
    // below. If only the second of three periods averages sub-services, all three are treated as
    // belonging to such a row.
    for (const TPeriodeFiche& p : l.Periodes) {
      moyenneSousServices = moyenneSousServices || p.MoyenneSousServices;
      f.MoyenneSousServices = f.MoyenneSousServices || p.MoyenneSousServices;
      f.MoyenneDevoirs = f.MoyenneDevoirs || p.MoyenneDevoirs;
    }
    for (const TPeriodeFiche& p : l.Periodes) {
      // Overwritten each time, so the last period of the last row that has periods decides whether
      // the coefficient panels are enabled.
      f.DernierEtat = p.Etat;
      if (l.Principale) {
        KorAffFicheFusionnerCoefficient(f.CoefficientGeneral, coefficientPasse, p.Etat, l.CoefficientGeneralModifiable,
                                        l.CoefficientGeneralDivers, l.CoefficientGeneral, true);
        (p.Bonus ? f.BonusOui : f.BonusNon) = true;
        (l.Facultatif ? f.FacultatifOui : f.FacultatifNon) = true;
        if (l.AvecGroupe) {
          (p.ReferenceMemeClasse ? f.MemeClasse : f.TousEleves) = true;
          f.PrincipaleAvecGroupe = true;
        }
        f.ToutesPrincipalesParClasse =
            f.ToutesPrincipalesParClasse && KorAffFicheParClasse(l.NombreClasses, l.NombreServicesRegroupesLies);
      }
      if (!l.Principale || !l.SousServicesOuLies) (p.SeulementAuDessusDe10 ? f.SeulementDixOui : f.SeulementDixNon) = true;
      // A sub-service selected alone shows its reference service's coefficient and optional flag.
      // `Reference` is tested as well because rows that could not be read are dropped: one
      // remaining row may come from a larger selection, for which no reference was looked up.
      if (!l.Principale && lignes.size() == 1 && l.Reference) {
        const TReferenceFiche& r = *l.Reference;
        // Assigned rather than accumulated, so exactly one of the two flags is set and the box
        // cannot turn grey.
        f.FacultatifOui = r.Facultatif;
        f.FacultatifNon = !r.Facultatif;
        bool sansObjet = false;
        KorAffFicheFusionnerCoefficient(f.CoefficientGeneral, sansObjet, p.Etat, r.CoefficientGeneralModifiable,
                                        r.CoefficientGeneralDivers, r.CoefficientGeneral, false);
        f.ReferenceParClasse = KorAffFicheParClasse(r.NombreClasses, r.NombreServicesRegroupesLies);
      }
      // Weights come from the rows whose own marks are averaged: a principal row is left out when
      // it has sub-services or linked services and averages by sub-services, and a secondary row
      // counts only in that mode.
      if ((l.Principale && (!l.SousServicesOuLies || !moyenneSousServices)) || (!l.Principale && moyenneSousServices))
        KorAffFicheFusionnerPaire(f.CoefficientNoteHaute, f.CoefficientNoteBasse, p.CoefficientNoteHaute,
                                  p.CoefficientNoteBasse, -1, poidsLus);
      // Unlike the general coefficient, the special states also count as a first read here. "No
      // level" followed by 256 therefore gives -1, since the held -2 is compared with 256.
      if (!l.Principale && l.CoefficientSousServiceApplicable && moyenneSousServices) {
        if (p.Etat == ETAT_PERIODE_AUCUN_NIVEAU) {
          f.CoefficientSousService = -2;
          f.CoefficientSousServiceActif = false;
        } else if (p.Etat == ETAT_PERIODE_CERTAINS_NIVEAUX) {
          f.CoefficientSousService = -1;
          f.CoefficientSousServiceActif = true;
        } else {
          f.CoefficientSousServiceActif = true;
          if (l.CoefficientSousServiceDivers)
            f.CoefficientSousService = -1;
          else if (!sousServicePasse)
            f.CoefficientSousService = l.CoefficientSousService;
          else if (f.CoefficientSousService != l.CoefficientSousService)
            f.CoefficientSousService = -1;
        }
        sousServicePasse = true;
      }
      // The mask drops the high bit, so 0x83 and 0x03 both merge as code 3. Differing codes give
      // -2 because -1 already means not read.
      if (l.Principale || moyenneSousServices)
        KorAffFicheFusionnerPaire(f.ArrondiEleve, f.ArrondiClasse, p.ArrondiEleve & 0x7F, p.ArrondiClasse & 0x7F, -2,
                                  arrondisLus);
      f.PeriodeCloturee = f.PeriodeCloturee || p.Cloturee;
    }
    // True only if it holds for every row, whereas `PeriodeCloturee` above needs a single closed
    // period. This part also runs for a row without periods.
    f.TousDevoirSurPeriodeCloturee = f.TousDevoirSurPeriodeCloturee && l.DevoirSurPeriodeCloturee;
    if (l.Principale)
      (l.SousServicesOuLies ? f.PrincipalesAvecSousServices : f.PrincipalesSimples) = true;
    else
      f.Secondaires = true;
  }
  return f;
}

// When neither fact was met the box is unchecked, not grey.
TCaseFiche CaseFiche(bool oui, bool non) {
  TCaseFiche c;
  c.GrisAutorise = oui && non;
  c.Etat = c.GrisAutorise ? TEtatCoche::Grisee : (oui ? TEtatCoche::Cochee : TEtatCoche::NonCochee);
  return c;
}

std::string TexteCoefficientFiche(int32_t valeur) {
  if (valeur == -1) return "x,xx";
  // Negative markers are stopped here, so only real coefficients reach the cast and the formatter.
  if (valeur < 0) return {};
  return CoefficientVersChaine(static_cast<TNote>(valeur), false);
}

namespace {

// A weight: "x,xx" when they differ, empty for 1.00; the panel enabled unless 1.00, the box
// enabled unless they differ and checked unless 1.00.
void KorAffFicheAfficherPoids(int32_t poids, std::string& texte, uint16_t& tag, TControleFiche& panel, TCaseFiche& boite) {
  texte = poids == 256 ? std::string() : TexteCoefficientFiche(poids);
  // The cast keeps the markers as large values: -1 becomes 65535 and -2 becomes 65534.
  tag = static_cast<uint16_t>(poids);
  panel = {true, poids != 256};
  // The second argument is false, so a weight box never turns grey. A differing weight (-1) shows
  // as checked but disabled, and 256 as unchecked and enabled.
  boite = CaseFiche(poids != 256 && poids != -2, false);
  boite.Actif = poids != -1;
}

}  // namespace

TAffichageFicheService CalculerAffichageFicheService(const TFusionFicheService& f, const TContexteFicheService& c) {
  TAffichageFicheService a;
  const bool periode = c.GenrePeriode == 2 || c.GenrePeriode == 4;
  // With no row, or a kind other than 1, 2 or 4, the panels keep their default hidden state.
  if (!(periode || c.GenrePeriode == 1) || c.NombreLignes == 0) return a;
  a.PanelFicheParametres.Visible = true;
  a.PanelLigne3.Visible = true;
  // For the year only the two panels set above become visible; the merged values are not used.
  if (!periode) return a;

  const bool editable = !c.ListeEleves;
  // Two levels of locking: one closed period freezes the ordinary settings, while the coefficient
  // and the optional box freeze only when every row has the closed-period flag. A student list
  // freezes both.
  const bool reglagesModifiables = editable && !f.PeriodeCloturee;
  const bool coefficientModifiable = editable && !f.TousDevoirSurPeriodeCloturee;
  const bool conditionMode = c.ModeSelectionPeriode != 1 || c.ModeIdentiqueAnnee;
  const bool principale = f.UnePrincipale();

  // `ToutesPrincipalesParClasse` is also true when there is no principal row, hence the test on
  // `Secondaires` beside it. A sub-service selected alone can show this panel, but never enabled,
  // since that needs a principal row.
  a.PanelService = {!c.ProfesseurSansFiche && !(f.ToutesPrincipalesParClasse && !f.Secondaires) && !f.ReferenceParClasse &&
                        (principale || c.NombreLignes == 1),
                    coefficientModifiable && principale};
  a.PanelLigne1.Visible = true;
  a.PanelModeCalcul = {f.PrincipalesAvecSousServices || f.Secondaires, reglagesModifiables};
  a.PanelReferenceBulletin = {!c.ProfesseurSansFiche && f.PrincipaleAvecGroupe &&
                                  (!f.ToutesPrincipalesParClasse || f.Secondaires) && principale,
                              reglagesModifiables};
  a.PanelNotes = {true, reglagesModifiables};

  const bool coefficientVisible = principale || f.MoyenneSousServices;
  a.LabelCoefficient.Visible = coefficientVisible;
  // A selection whose last state is "no level" keeps the panel visible but disabled.
  a.PanelCoefficient = {coefficientVisible, coefficientVisible && f.DernierEtat != ETAT_PERIODE_AUCUN_NIVEAU};
  a.TexteCoefficient = TexteCoefficientFiche(f.CoefficientGeneral);
  a.CheckBoxFacultatif = CaseFiche(f.FacultatifOui, f.FacultatifNon);
  a.CheckBoxFacultatif.Visible = a.PanelService.Visible;
  a.CheckBoxFacultatif.Actif = coefficientModifiable && principale;

  const bool sousServiceVisible = f.Secondaires && f.MoyenneSousServices && conditionMode;
  a.PanelCoefSousService = {sousServiceVisible,
                            sousServiceVisible && reglagesModifiables && f.DernierEtat != ETAT_PERIODE_AUCUN_NIVEAU};
  a.PanelCoefficientSousService = {true, f.CoefficientSousServiceActif};
  a.TexteCoefficientSousService = TexteCoefficientFiche(f.CoefficientSousService);
  a.TagCoefficientSousService = static_cast<uint16_t>(f.CoefficientSousService);

  a.LabelCalculMoyenne.Visible = !f.ToutesPrincipalesParClasse || f.Secondaires;
  // The two boxes take the same pair of facts in opposite order: they turn grey together when the
  // selection mixes both modes, otherwise one is the reverse of the other.
  a.CheckBoxMoyenneSousService = CaseFiche(f.MoyenneSousServices, f.MoyenneDevoirs);
  a.CheckBoxMoyenneDevoir = CaseFiche(f.MoyenneDevoirs, f.MoyenneSousServices);
  a.CheckBoxMoyenneSousService.Visible = f.PrincipalesAvecSousServices || f.Secondaires;
  // Secondary rows alone make the sub-service box visible, but changing the mode needs a principal
  // row with sub-services or linked services.
  a.CheckBoxMoyenneSousService.Actif = a.CheckBoxMoyenneDevoir.Actif = reglagesModifiables && f.PrincipalesAvecSousServices;

  a.CheckBoxTousLesEleves = CaseFiche(f.TousEleves, f.MemeClasse);
  a.CheckBoxElevesMemeClasse = CaseFiche(f.MemeClasse, f.TousEleves);
  a.CheckBoxOptionnel = CaseFiche(f.SeulementDixOui, f.SeulementDixNon);
  a.CheckBoxOptionnel.Visible = f.PrincipalesSimples || f.Secondaires;
  a.CheckBoxOptionnel.Actif = reglagesModifiables && a.CheckBoxOptionnel.Visible;
  a.CheckBoxBonus = CaseFiche(f.BonusOui, f.BonusNon);
  a.CheckBoxBonus.Visible = principale && !f.ToutesPrincipalesParClasse;

  // Mirrors the cases in which the merge reads weights; `conditionMode` restricts only the
  // principal rows with sub-services.
  a.PanelPonderer.Visible = f.PrincipalesSimples || (f.PrincipalesAvecSousServices && f.MoyenneDevoirs && conditionMode) ||
                            (f.Secondaires && f.MoyenneSousServices);
  KorAffFicheAfficherPoids(f.CoefficientNoteHaute, a.TexteCoeffHaute, a.TagCoeffHaute, a.PanelCoeffHaute, a.CBNoteHaute);
  KorAffFicheAfficherPoids(f.CoefficientNoteBasse, a.TexteCoeffBasse, a.TagCoeffBasse, a.PanelCoeffBasse, a.CBNoteBasse);

  a.PanelArrondir = {principale || (f.MoyenneSousServices && conditionMode), reglagesModifiables};
  // Codes not read or differing are negative, so they select no item and the limit panel below is
  // disabled.
  a.ArrondiEleve = CalculerModeArrondi(f.ArrondiEleve);
  a.ArrondiClasse = CalculerModeArrondi(f.ArrondiClasse);
  a.PanelLimiteEleve = {true, a.ArrondiEleve.LimiteActive()};
  a.PanelLimiteClasse = {true, a.ArrondiClasse.LimiteActive()};
  return a;
}

TLignePeriodeFiche CalculerLignePeriodeFiche(uint8_t genrePeriode, const std::string& libellePeriode) {
  TLignePeriodeFiche l;
  const bool annee = genrePeriode == 1;
  // For the other kinds the title text is still filled in, but `TitreVisible` stays false.
  if (annee || genrePeriode == 2 || genrePeriode == 4) {
    l.TitreVisible = true;
    l.FondBlanc = true;
    if (!annee) l.TextePeriode = libellePeriode;
  }
  l.Titre = annee ? TexteCleVersEcran("EcnFicheServiceMoyenneAnnuelle", "Moyenne annuelle du service :")
                  : TexteCleVersEcran("EcnFicheServiceMoyenne", "Moyenne du service :");
  return l;
}

TPanneauxAnneeFiche CalculerPanneauxAnneeFiche(uint8_t genrePeriode, bool listeClasses, std::size_t classesSelectionnees,
                                             int32_t decoupage, bool avecArrondiAnnuel, bool listeEleves,
                                             uint8_t arrondiAnnuel) {
  TPanneauxAnneeFiche p;
  if (genrePeriode != 1) return p;
  // Needs exactly one selected class, because the slots depend on that class's own division.
  p.PanelPeriodeClasse = listeClasses && classesSelectionnees == 1 && (decoupage == 1 || decoupage == 2);
  if (p.PanelPeriodeClasse) {
    // Division 1 uses three pairs from slot 1 (1 to 3), and division 2 two pairs from slot 4 (4
    // and 5).
    p.PairesCoefficients = decoupage == 1 ? 3 : 2;
    p.PremierePlace = decoupage == 1 ? 1 : 4;
  }
  p.PanelArrondiMoyenneAnnuelle = avecArrondiAnnuel;
  p.CasesArrondiActives = avecArrondiAnnuel && !listeEleves;
  // Without annual rounding the code is forced to 0, so no box is checked whatever the caller
  // passed.
  p.ArrondiAnnuel = avecArrondiAnnuel ? arrondiAnnuel : 0;
  return p;
}

// ---- From the base ----

namespace {

// Reads the settings for the period selected at the time of the call, so the caller must select
// the right one first.
TPeriodeFiche KorAffFicheLirePeriode(const TLigneService& l) {
  TPeriodeFiche p;
  p.Etat = EtatPeriodeLigne(l);
  p.MoyenneSousServices = DonnerMoyenneDesSousServicesCourant(l.Service);
  // Derived as the opposite, so exactly one of the two modes is true for a period; both can be
  // true only after merging.
  p.MoyenneDevoirs = !p.MoyenneSousServices;
  p.Bonus = DonnerPrendreEnCompteBonusCourant(l.Service) != 0;
  p.SeulementAuDessusDe10 = DonnerParametrePeriodeServiceCourant(l.Service) != 0;
  p.ReferenceMemeClasse = DonnerReferenceElevesMemeClasseCourant(l.Service) != 0;
  p.CoefficientNoteHaute = DonnerCoefficientMeilleureNoteCourant(l.Service);
  p.CoefficientNoteBasse = DonnerCoefficientMoinsBonneNoteCourant(l.Service);
  p.ArrondiEleve = DonnerArrondiElevePeriodeServiceCourant(l.Service);
  p.ArrondiClasse = DonnerArrondiClassePeriodeServiceCourant(l.Service);
  const uint32_t periode = PeriodeSelectionnee();
  // With no period selected (0), nothing counts as closed and the service is not queried.
  p.Cloturee = periode != 0 && EstPeriodeClotureePourService(periode, l.Service);
  return p;
}

}  // namespace

// Rows whose place is out of range or whose service cannot be read are skipped, so the result may
// be shorter than the selection.
std::vector<TFaitsLigneFiche> FaitsFicheService(bool annee) {
  std::vector<TFaitsLigneFiche> faits;
  const TContexteListeServices& c = ListeServicesParDefaut;
  TSelectionPeriodeSauvee sauvee;
  // The kind and the period are noted before the loop, because the year case changes the selection
  // for each period read.
  const uint8_t genre = GenreSelectionPeriode();
  const uint32_t selectionnee = PeriodeSelectionnee();
  for (std::size_t place : LignesSelectionnees) {
    // Places are counted from 1, so 0 is refused before the subtraction below could wrap around.
    if (place == 0 || place > c.Lignes.size()) continue;
    const TLigneService& l = c.Lignes[place - 1];
    TArticleService service{};
    if (!LireService(l.Service, service)) continue;
    TFaitsLigneFiche r;
    r.Principale = l.Principale;
    r.SousServicesOuLies = l.NombreSousServices != 0 || l.NombreServicesLies != 0;
    r.AvecGroupe = service.Groupe != 0;
    r.Facultatif = service.Facultatif != 0;
    r.CoefficientGeneralModifiable = l.CoefficientGeneralModifiable;
    r.CoefficientGeneralDivers = l.CoefficientGeneralDivers;
    r.CoefficientGeneral = l.CoefficientGeneral;
    r.CoefficientSousServiceApplicable = l.CoefficientSousServiceApplicable;
    r.CoefficientSousServiceDivers = l.CoefficientSousServiceDivers;
    r.CoefficientSousService = l.CoefficientSousService;
    r.NombreClasses = l.NombreClasses;
    r.NombreServicesRegroupesLies = l.NombreServicesRegroupesLies;
    r.DevoirSurPeriodeCloturee = !ServiceSansPeriodeCloturee(l.Service);
    std::vector<uint32_t> periodes;
    if (annee) {
      periodes = PeriodesAnneeService(l.Service);
    } else {
      periodes.push_back(selectionnee);
    }
    for (uint32_t periode : periodes) {
      if (annee) SelectionnerPeriode(2, periode);
      r.Periodes.push_back(KorAffFicheLirePeriode(l));
    }
    // Put back after each row, so the next one starts from the caller's selection instead of the
    // last period visited.
    if (annee) SelectionnerPeriode(genre, selectionnee);
    if (!l.Principale && LignesSelectionnees.size() == 1) {
      // The explicit reference comes first; the parent is used only when there is none. If that
      // service has no row in the list, `Reference` stays empty and the merge leaves the general
      // coefficient at -2.
      const uint32_t reference = l.ServiceReference != 0 ? l.ServiceReference : service.Pere;
      for (const TLigneService& autre : c.Lignes) {
        if (autre.Service != reference) continue;
        TArticleService ref{};
        LireService(reference, ref);
        r.Reference = TReferenceFiche{ref.Facultatif != 0, autre.CoefficientGeneralModifiable, autre.CoefficientGeneralDivers,
                                      autre.CoefficientGeneral, autre.NombreClasses, autre.NombreServicesRegroupesLies};
      }
    }
    faits.push_back(std::move(r));
  }
  return faits;
}

std::vector<uint32_t> PeriodesAnneeService(uint32_t service) {
  // The set removes duplicate divisions and yields them in ascending order, which fixes the order
  // of the periods and so the state the merge reads last. A service without divisions gives an
  // empty list.
  std::set<int32_t> decoupages;
  DonnerDecoupagesService(service, decoupages);
  std::vector<uint32_t> periodes;
  for (int32_t d : decoupages)
    for (uint32_t p : PeriodesDuDecoupageDevoir(uint8_t(d))) periodes.push_back(p);
  return periodes;
}

}  // namespace korvale
