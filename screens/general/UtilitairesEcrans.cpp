/*
 * Gathers services that screens share, several of them working on global state such as the family
 * filters and the student extraction criteria. The functions that read the student, class or group
 * tables first ask EstServie, so a base without a table gives an empty or false result. The
 * criteria follow a cycle: InitialiserCriteresExtraction registers callbacks, these call
 * ReinitialiserCriteresExtraction to refill the lists, EleveRespecteCriteres tests the current
 * student against them, and LibererCriteresExtraction ends it. The SMS command checks its
 * conditions, then picks one sender among the screens' hooks.
 */
#include "screens/general/UtilitairesEcrans.h"

#include <algorithm>

#include "domain/reference/KorFamille.h"
#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationFamille.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorSousFamille.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "netbase/NetBase.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "platform/AffichageMessage.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/wait/PatienceInterruption.h"
#include "users/DroitsSession.h"

namespace korvale {

namespace {
// A table the current base holds, looked up without registering it (a utility never makes a
// table that no unit registered).
bool EstServie(std::string_view extension) {
  const TTableDomaine* t = DonnerTableDomaine(extension);
  return t != nullptr && t->Xi() != nullptr;
}
}  // namespace

void ViderMenu(TMenuItem* Menu) {
  if (Menu == nullptr) return;
  // Item 0 is taken each time because removal shifts the others down. Removing before deleting
  // keeps the menu from holding a freed item, and is what brings Count down to 0.
  while (Menu->Count() > 0) {
    TMenuItem* item = Menu->Items(0);
    Menu->Remove(item);
    delete item;
  }
}

// ---------------------------------------------------------------- family filters

std::array<int32_t, 6> FiltresFamille{};

uint8_t GenreFamilleAffichage(uint8_t GenreListe) {
  switch (GenreListe) {
    case 2: return GENRE_FAMILLE_PROFESSEURS;
    case 3: return GENRE_FAMILLE_CLASSES;
    case 5: return GENRE_FAMILLE_ELEVES;
    default: return 0;
  }
}

// Ranks start at 1. With filter 3, deleting the family of rank 3 gives 0, renaming it so that it
// now ranks 5 gives 5, deleting rank 1 gives 2, and deleting rank 4 leaves 3. A filter of 0 stays
// 0 for an old rank above 0, since neither of the later tests can match.
int32_t FiltreFamilleAjuste(int32_t Filtre, int32_t AncienRang, bool AvecFamille, int32_t RangFamille) {
  if (AncienRang == 0) return AvecFamille ? RangFamille : Filtre;       // a new family is shown
  if (AncienRang == Filtre) return AvecFamille ? RangFamille : 0;        // the shown one moved or left
  if (AncienRang < Filtre) return Filtre - 1;                            // one before it left its place
  return Filtre;
}

void AjusterFiltreFamille(uint8_t Genre, int32_t AncienRang, uint32_t Famille) {
  if (Genre >= FiltresFamille.size()) return;
  // The rank is read from the base as it stands now, so the call belongs after the change, with
  // AncienRang taken before it. A deleted family has no record left to rank, hence the 0.
  const int32_t rang = Famille != 0 ? static_cast<int32_t>(DonnerRangFamille(Famille)) : 0;
  FiltresFamille[Genre] = FiltreFamilleAjuste(FiltresFamille[Genre], AncienRang, Famille != 0, rang);
}

namespace {
// The current record of the table a side-list kind shows (0 for the other kinds).
uint32_t ElementCourantAffichage(uint8_t GenreListe) {
  switch (GenreListe) {
    case 2: return EstServie(".PRO") ? TableProfesseur().NumeroCourant() : 0;
    case 3: return EstServie(".CLA") ? TableClasse().NumeroCourant() : 0;
    case 5: return EstServie(".ELE") ? TableEleve().NumeroCourant() : 0;
    default: return 0;
  }
}
}  // namespace

void DonnerSousFamilleFiltree(std::string& Texte) {
  // Cleared first so that each early return below leaves an empty text.
  Texte.clear();
  const uint8_t genre = GenreFamilleAffichage(GenreListeAnnexe);
  if (genre == 0 || FiltresFamille[genre] == 0) return;
  if (!EstServie(".FAM") || !EstServie(".RFM")) return;
  // Both positions are taken before the two lookups, which move the current family and the current
  // relation. The order of the lookups matters too: the relation is searched with the family that
  // the first one made current.
  TTableDomaine::TPosition positionFamille(TableFamille());
  TTableDomaine::TPosition positionRelation(TableRelationFamille());
  if (!PositionnerFamilleDeRang(static_cast<uint32_t>(FiltresFamille[genre]), genre)) return;
  const uint32_t element = ElementCourantAffichage(GenreListeAnnexe);
  if (element != 0 && PositionnerRelationFamilleDeElement(TableFamille().NumeroCourant(), element))
    Texte = DonnerNomSousFamilleRelationCourante();
}

// ---------------------------------------------------------------- merge fields

const std::array<const char*, 21> ChampsFusionProfesseur = {
    "NumeroCourrier", "Date", "Ann\xE9" "e Scolaire", "Etablissement", "Ville", "AdresseSiteInternet",
    "--- Professeur ---", "CivProf", "NomProf", "Pr\xE9nomProf", "AdrLigne1Prof", "AdrLigne2Prof",
    "AdrLigne3Prof", "AdrLigne4Prof", "CodePostalProfesseur", "VilleProfesseur", "IdentifiantProfesseur",
    "MotDePasseProfesseur", "IdentifiantENTProfesseur", "---------------", "AdresseEnveloppe"};

// The index is the field number, so inserting an entry renumbers those after it; headings and
// dashed lines count as well, the last dashed line being number 25. The literal of the school year
// is split after \xE9 because the following e is a hexadecimal digit and would be taken into the
// escape.
const std::array<const char*, 27> ChampsFusionResponsable = {
    "Numero du courrier", "Date", "Ann\xE9" "e Scolaire", "Etablissement", "Ville", "AdresseSiteInternet",
    "--- Responsable ---", "CivResp.", "NomResp.", "NomFamResp.", "Pr\xE9nomResp.", "AdrLigne1Resp.",
    "AdrLigne2Resp.", "AdrLigne3Resp.", "AdrLigne4Resp.", "CodePostalResp.", "VilleResp.", "PaysResp.",
    "TelPortableResp", "EMailResp", "IdentifiantConnexionResp", "MotPasseResp", "IdentifiantENTResp",
    "Id_Mdp_EspaceEleve", "ElevesDuResp", "---------------", "AdresseEnveloppe"};

namespace {
// The cut counts bytes, which are characters in Windows-1252. IdentifiantConnexionResp has exactly
// 24 and passes whole; a longer name added to a table would lose its end.
template <size_t N>
void DonnerChampFusion(const std::array<const char*, N>& champs, uint8_t No, std::string& Texte) {
  Texte.clear();
  if (No >= N) return;
  Texte = "\xAB" + std::string(champs[No]).substr(0, 24) + "\xBB";
}
}  // namespace

void DonnerChampFusionProfesseur(uint8_t No, std::string& Texte) { DonnerChampFusion(ChampsFusionProfesseur, No, Texte); }
void DonnerChampFusionResponsable(uint8_t No, std::string& Texte) { DonnerChampFusion(ChampsFusionResponsable, No, Texte); }

// ---------------------------------------------------------------- extraction criteria

TCriteresExtractionEleves CriteresExtractionEleves;

namespace {
// The whole time span of memberships: from day 1 to the largest date.
constexpr double DebutDesTemps = 1, FinDesTemps = 2958465;

// The position reported by the search is dropped: only whether the value was found matters here.
bool DansListe(const TListeNumeros& liste, uint32_t valeur) {
  uint32_t position = 0;
  return RechercherDansListeNumeros(valeur, liste, position);
}
bool UnDansListe(const std::vector<uint32_t>& valeurs, const TListeNumeros& liste) {
  return std::any_of(valeurs.begin(), valeurs.end(), [&](uint32_t v) { return DansListe(liste, v); });
}
}  // namespace

bool EstEleveMajeur(double DateNaissance, double Aujourdhui) {
  if (DateNaissance <= 0) return false;
  const TDateDecodee n = DecoderDate(DateNaissance), a = DecoderDate(Aujourdhui);
  // The difference of the years is one too many until the birthday is reached. A student born on
  // 15 March 2006 gives 2024 - 2006 - 1 = 17 on 14 March 2024, and 18 the next day.
  const bool avantAnniversaire = a.Mois < n.Mois || (a.Mois == n.Mois && a.Jour < n.Jour);
  return a.Annee - n.Annee - (avantAnniversaire ? 1 : 0) >= 18;
}

bool RespecteCriteres(const TCriteresExtractionEleves& Criteres, const TFaitsEleveCriteres& Eleve, double Maintenant) {
  bool retenu = false;
  switch (Criteres.GenreCritere) {
    case 0: retenu = UnDansListe(Eleve.Classes, Criteres.Classes); break;
    case 1: retenu = UnDansListe(Eleve.Groupes, Criteres.Groupes); break;
    case 2: retenu = UnDansListe(Eleve.Niveaux, Criteres.Niveaux); break;
    default: return false;
  }
  // The regime must be listed whatever the kind of criterion, and 0 is looked up like another
  // number. An empty list, of regimes or of the chosen kind, therefore retains nobody.
  if (!retenu || !DansListe(Criteres.Regimes, Eleve.Regime)) return false;
  // Only the value 1 turns this filter on. A student whose birth date is unknown is not of age for
  // EstEleveMajeur, and so is kept as a minor.
  return Criteres.MineursSeulement != 1 || !EstEleveMajeur(Eleve.DateNaissance, Maintenant);
}

namespace {
// The key under which both callbacks are registered; LibererCriteresExtraction has to pass the
// same one to remove them.
const char* const UniteCriteresExtraction = "UtilitairesEcrans";

// The criteria are the main base's (index 0): an auxiliary base opened or changed beside it (an
// import's source, a teacher's file) leaves them alone.
// A new class, group or level is among the criteria at once: they go back to "everything".
void UtilitairesEcransApresCreation(const TTableDomaine& table, uint32_t) {
  const char* const e = table.Description().Extension;
  // Building a string_view from a null pointer is undefined behaviour, so a table without an
  // extension gets an empty text instead.
  const std::string_view extension = e != nullptr ? e : "";
  if (IndiceBaseCourante() == 0 && (extension == ".CLA" || extension == ".GRO" || extension == ".NIV"))
    ReinitialiserCriteresExtraction();
}
}  // namespace

void InitialiserCriteresExtraction() {
  TCriteresExtractionEleves& c = CriteresExtractionEleves;
  // Released first: a second start (the installers run again) must not lose the lists it held.
  for (TListeNumeros* l : {&c.Classes, &c.Groupes, &c.Niveaux, &c.Regimes}) ReinitialiserListeNumeros(*l);
  ServicesTablesDomaine().ArticleCree.Enregistrer(UniteCriteresExtraction, UtilitairesEcransApresCreation);
  // A base read or created: its classes, groups and levels are the criteria.
  DonnerServicesDomaineBase().ApresOuverture.Enregistrer(UniteCriteresExtraction, [](int32_t indice) {
    if (indice == 0) ReinitialiserCriteresExtraction();
  });
}

void LibererCriteresExtraction() {
  // The callbacks are withdrawn before the lists are released, since either of them could fill the
  // lists again.
  ServicesTablesDomaine().ArticleCree.Retirer(UniteCriteresExtraction);
  DonnerServicesDomaineBase().ApresOuverture.Retirer(UniteCriteresExtraction);
  TCriteresExtractionEleves& c = CriteresExtractionEleves;
  for (TListeNumeros* l : {&c.Classes, &c.Groupes, &c.Niveaux, &c.Regimes}) LibererListeNumeros(*l);
}

// "Everything" means the named classes that are not historical, the named groups and levels, and
// the regimes. While the base is being read or default records are being made, it returns with the
// criteria unchanged, so the creation callback does not walk tables still being filled again for
// each new record.
void ReinitialiserCriteresExtraction() {
  const TNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  if ((base != nullptr && base->EstOperationEnCours(OP_Lecture)) || EstCreationParDefautEnCours()) return;
  TCriteresExtractionEleves& c = CriteresExtractionEleves;
  c.GenreCritere = 0;
  c.OptionExtraction1 = c.MineursSeulement = c.OptionExtraction2 = 0;
  c.ValeurExtraction = 0;
  // Emptied before the walks, so that numbers of deleted records or of a previously opened base do
  // not stay among the criteria.
  for (TListeNumeros* l : {&c.Classes, &c.Groupes, &c.Niveaux, &c.Regimes}) ReinitialiserListeNumeros(*l);
  if (EstServie(".CLA"))
    ParcourirClasses([&] {
      if (!ClasseCourante().Nom.EstVide() && !EstClasseHistorique())
        AjouterDansListeNumeros(TableClasse().NumeroCourant(), c.Classes);
      return false;
    });
  if (EstServie(".GRO"))
    scolarite::ParcourirGroupes([&] {
      if (!GroupeCourant().Nom.EstVide()) AjouterDansListeNumeros(TableGroupe().NumeroCourant(), c.Groupes);
      return false;
    });
  if (EstServie(".NIV"))
    ParcourirNiveaux([&] {
      if (!NiveauCourant().Nom.EstVide()) AjouterDansListeNumeros(TableNiveau().NumeroCourant(), c.Niveaux);
      return false;
    });
  // Added by hand because the walk below yields only existing regime records. Without it, students
  // who have no regime would fail the regime test of RespecteCriteres, even with criteria set to
  // everything.
  AjouterDansListeNumeros(0, c.Regimes);
  // The comma operator discards the result of the addition, so the callback returns false for each
  // regime, as in the walks above.
  if (EstServie(".RGM"))
    ParcourirRegimesEleve([&] { return AjouterDansListeNumeros(TableRegimeEleve().NumeroCourant(), c.Regimes), false; });
}

bool EleveRespecteCriteres() {
  if (!EstServie(".ELE")) return false;
  const uint32_t eleve = TableEleve().NumeroCourant();
  TFaitsEleveCriteres faits;
  faits.DateNaissance = EleveCourant().DateNaissance;
  faits.Regime = ScolariteEleve(EleveCourant(), 1).Regime;  // this year's
  // The walk covers the whole time span, so past classes count as well as present ones. Without
  // this table the facts hold neither class nor level, and criteria of kind 0 or 2 reject the
  // student.
  if (EstServie(".CLA"))
    ParcourirClassesDeEleve(eleve, false, DebutDesTemps, FinDesTemps, [&] {
      faits.Classes.push_back(TableClasse().NumeroCourant());
      // One level is added per class, so the same level can appear several times; UnDansListe asks
      // only whether some value matches, and repeats change nothing.
      faits.Niveaux.push_back(ClasseCourante().Niveau);
      return false;
    });
  if (EstServie(".GRO"))
    ParcourirGroupesDeEleve(eleve, false, DebutDesTemps, FinDesTemps,
                            [&] { return faits.Groupes.push_back(TableGroupe().NumeroCourant()), false; });
  return RespecteCriteres(CriteresExtractionEleves, faits, MaintenantCalendrier());
}

// ---------------------------------------------------------------- commands

void LancerEnvoiDeSMS() {
  // Nothing is sent before the user's right and the establishment's identifier are known.
  if (!AvecDroitEnvoyerSMS()) {
    AfficherMessage(true, TraduireCleOuDefaut("KorSMSPasDAutorisationUtilisateur", "Vous n'\xEAtes pas autoris\xE9 \xE0 envoyer des SMS."),
                    "", kmInformation, bmOk);
    return;
  }
  // Checked after the user's right, so a user who may not send sees only the message about the
  // right.
  if (ParametresBase().NumeroEtablissement.EstVide()) {
    AfficherMessage(true, TraduireCleOuDefaut("EcnAffGrilleAbsRetEleveNoEtablissementManquant",
                                              "Le num\xE9ro de l'\xE9tablissement n'est pas renseign\xE9."),
                    "", kmInformation, bmOk);
    return;
  }
  TCrochetsEcrans& c = CrochetsEcrans();
  // Each condition asks a hook whether its screen is the source of the sending. The first to
  // answer true decides, so the order of the tests is a priority and a single branch runs; the
  // last branch is the fallback when none answers true.
  if (AppelerCrochetEcran(c.ListesPunitionsSanctionsAffichees)) {
    AppelerCrochetEcran(c.LancerSMSListesPunitionsSanctions);
  } else if (AppelerCrochetEcran(c.SaisiePunitionEnModeSMS)) {
    AppelerCrochetEcran(c.EnvoyerSMSPunitionCourante);
  } else if (AppelerCrochetEcran(c.SaisieSanctionEnModeSMS)) {
    AppelerCrochetEcran(c.EnvoyerSMSSanctionCourante);
  } else if (AppelerCrochetEcran(c.GrilleAvecSelectionSMS)) {
    TListeNumerosLocale eleves;
    // The first hook fills the local list and the second works from it, so they cannot be swapped.
    // The list lasts only for this branch.
    AppelerCrochetEcran(c.RassemblerElevesSelectionnesGrille, eleves.liste);
    AppelerCrochetEcran(c.PublipostageElevesRassembles, eleves.liste, 0);
  } else {
    ExecuterAvecPatienceInterruptible(
        TexteCleVersEcran("EcnAffGrilleAbsRetEleveEnvoiSMSEnCours", "Envoi des SMS en cours..."),
        [&c] { AppelerCrochetEcran(c.EnvoyerSMSFicheSMS); }, false, true);
  }
}

std::array<TElementsMenuReouverture, 3> MenusBasesRecentes;

void ActualiserMenusBasesRecentes() {
  for (TElementsMenuReouverture& elements : MenusBasesRecentes) MettreAJourMenuReouverture(elements);
}

void EnvoyerFichiersSousFamilleClick(TComponent* Sender) {
  if (Sender == nullptr) return;
  AppelerCrochetEcran(CrochetsEcrans().EnvoyerFichiersProfesseursSousFamille, static_cast<uint32_t>(Sender->Tag));
}

void DisposerBarreOutils(TCustomForm*) {
  IHoteEcrans* hote = HoteEcrans();
  if (hote == nullptr) return;
  const TBarreOutilsHote barre = hote->BarreOutils();
  if (barre.PremierPanneau && barre.PremierPanneau->Owner())
    DefinirTailleEmpilee(*barre.PremierPanneau->Owner(), *barre.PremierPanneau, 285, TPlacement::Reste);
  if (barre.ControleMasque) barre.ControleMasque->SetVisible(false);
  // Display tab 13 shows the shifted button in its cell before the reference button.
  if (barre.BoutonDecale && barre.BoutonDecaleAvantRepere) {
    // The two buttons are opposites: on tab 13 only the one before the reference button shows, on
    // other tabs only the shifted one. Nothing changes unless the host gives both.
    const bool avant = OngletCourant == 13;
    barre.BoutonDecale->SetVisible(!avant);
    barre.BoutonDecaleAvantRepere->SetVisible(avant);
  }
  // The groups are stacked left to right by the host's description: a group or a cell hidden or
  // shown gives or takes its room once its owner lays them out again.
  std::vector<TControl*> places = barre.Groupes;
  // The first panel goes in front and may be null; the loop skips null entries and controls
  // without an owner. Only the first owner found is laid out, once, and this comes last so that it
  // takes the visibility changes above into account.
  places.insert(places.begin(), barre.PremierPanneau);
  for (TControl* g : places)
    if (g && g->Owner()) {
      ReplacerControles(*g->Owner());
      break;
    }
}

bool SaisirParametreTexteSurPanel(TControl* panel, uint32_t code, int32_t longueur, std::string (*stocke)()) {
  // Two in-place entries must not overlap, so an entry already open is ended here and this click
  // starts no new one.
  if (TerminerSaisieEnCours(false)) return false;
  std::string texte = TexteBaseVersEcran(stocke());
  // The rectangle is in the coordinates of the panel's parent, which is also the control passed as
  // the parent of the entry, so the field lands exactly over the panel.
  const TRect r = Bounds(panel->Left(), panel->Top(), panel->Width(), panel->Height());
  TypeToucheDeValidation touche = tvAucune;
  if (!SaisirTexteDansRect(panel->Parent(), TypeDonneeTexte, r, longueur, true, false, false, ValiderParRetourOuTabulation,
                           touche, texte))
    return false;
  // A finished entry is not enough: the text is stored only when the validated flag is set and the
  // cancelled one is not. Both flags belong to the entry just ended, so they are read before
  // anything could start another.
  if ((EtatSaisie & esAnnule) != 0 || (EtatSaisie & esValide) == 0) return false;
  ModifierParametreTexte(code, TexteEcranVersBase(texte));
  // Read again through stocke rather than taken from texte, because the setter may keep something
  // other than what was typed, and the panel has to show the stored value.
  panel->SetCaption(TexteBaseVersEcran(stocke()));
  return true;
}

}  // namespace korvale
