/*
 * Shows which languages, orientations, specialities and options a host establishment offers, and
 * lets the user change these offers by clicking marks. An offer is a link record between two
 * tables; the free functions find, create and delete these links, and the form calls them for the
 * selected establishment. Selections run downwards: the establishment decides the marks, the
 * orientation filters the specialities, and the speciality filters the options. Each list draws
 * from a vector of record numbers, which must be refilled before the list's row count is set from
 * it.
 */
#include "screens/orientation/EcnEtablissementAccueil.h"

#include <algorithm>
#include <set>
#include <utility>

#include "domain/orientation/KorEtablissementAccueil.h"
#include "domain/orientation/KorLV1.h"
#include "domain/orientation/KorOption.h"
#include "domain/orientation/KorOrientation.h"
#include "domain/orientation/KorRelationEtablissementAccueilLV1.h"
#include "domain/orientation/KorRelationOptionEtablissementAccueil.h"
#include "domain/orientation/KorRelationOrientationEtablissementAccueil.h"
#include "domain/orientation/KorRelationSpecialiteEtablissementAccueil.h"
#include "domain/orientation/KorRelationSpecialiteOption.h"
#include "domain/orientation/KorSpecialite.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/system/GardeValeur.h"
#include "foundation/text/Traduction.h"
#include "netbase/domain/OperationsBase.h"
#include "platform/AffichageMessage.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/EcnSecondeSelection.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/EcnLstEdition.h"
#include "screens/general/EcnSelectionValeurs.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/BackendFenetres.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "users/DroitsSession.h"

namespace korvale {

TFicheEtablissementAccueil* FicheEtablissementAccueil = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheEtablissementAccueil);

namespace {

// Every link of two tables has this record: position, ident, then the two records linked.
struct TLienDeuxTables {
  // Link records are read by casting the table's current record to this layout, so the order and
  // width of these fields must match those of the link tables.
  int32_t Position;
  uint32_t Ident;
  // The side of the establishment depends on the table: it is Premier in the language links and
  // Second in the orientation, speciality and option links.
  uint32_t Premier, Second;
};

// The record number of the link (premier, second) of table `t`, 0 when none.
uint32_t ChercherLien(TTableDomaine& t, uint32_t premier, uint32_t second) {
  // A 0 on either side means no record, so the search ends before the table is read.
  if (t.Xi() == nullptr || premier == 0 || second == 0) return 0;
  const std::vector<uint32_t> n = t.Numeros(0, [&t, premier, second] {
    const auto* a = reinterpret_cast<const TLienDeuxTables*>(t.Article());
    return a->Premier == premier && a->Second == second;
  });
  // Should several links match, the first one found is used.
  return n.empty() ? 0 : n.front();
}

// The first records of the links whose second record is `second`.
std::set<uint32_t> PremiersDe(TTableDomaine& t, uint32_t second) {
  // One pass gathers the set, so the callers that sort a list test each item against it instead of
  // searching the links again for every item.
  std::set<uint32_t> premiers;
  if (t.Xi() == nullptr || second == 0) return premiers;
  t.Parcourir([&] {
    const auto* a = reinterpret_cast<const TLienDeuxTables*>(t.Article());
    if (a->Second == second) premiers.insert(a->Premier);
    return false;
  });
  return premiers;
}

// Deletes the link of record number `lien` (its own cascade runs with it).
void SupprimerLien(TTableDomaine& t, uint32_t lien) {
  // A link number of 0 is ignored, so the result of ChercherLien can be passed as it is.
  // SurReference places the table on the link for the deletion.
  if (lien != 0) t.SurReference(lien, [&t] { return t.Supprimer(); });
}

uint32_t OrientationDeSpecialite(uint32_t specialite) {
  TTableDomaine& t = TableSpecialite();
  // A speciality that does not exist gives 0, which BasculerOffreSpecialite takes as no
  // orientation to add.
  return t.Existe(specialite) ? CopieArticle<TArticleSpecialite>(t, specialite).Orientation : 0;
}

TArticleRelationSpecialiteOption PaireSpecialiteOption(uint32_t relation) {
  TTableDomaine& t = TableRelationSpecialiteOption();
  // A missing pair comes back as an empty record, and BasculerOffreOption recognises it by its
  // Ident of 0.
  return t.Existe(relation) ? CopieArticle<TArticleRelationSpecialiteOption>(t, relation) : TArticleRelationSpecialiteOption{};
}

void EaSignaler(const std::string& message) { AfficherMessage(true, message, "", kmInformation, bmOk); }

std::string EaTexte(const char* cle, const char* defaut) { return TraduireCleOuDefaut(cle, defaut); }

// The establishment's cell: departement, "-", the name (both cut to 33), then the town.
std::string TexteEtablissement(const TArticleEtablissementDAccueil& a) {
  // The cut applies to the joined text: a departement of 2 characters and the dash leave 30 for
  // the name. The town is added after the cut and so stays whole; without a town there are no
  // brackets.
  std::string texte = (a.Departement.Lire() + "-" + a.Nom.Lire()).substr(0, 33);
  if (!a.Ville.Lire().empty()) texte += " (" + a.Ville.Lire() + ")";
  return texte;
}

// A title row's text: bold, centred.
TPeintreColonne PeintreTitreGras(const char* cle, const char* defaut) {
  // The closure keeps the two pointers, not copies of the texts, so they must outlive the column;
  // the callers pass literals. The translation is looked up at each painting.
  return [cle, defaut](TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState) {
    TCanvas& c = l->Canvas();
    c.Font.Style = fsBold;
    DessinerTexteCentre(c, r, TexteCleVersEcran(cle, defaut), true);
  };
}
void PeindreMarque(TLumStringList* l, TRect& r) { DessinerImageCentree(l->Canvas(), r, ImagesCochesEcrans(), 0); }
void PeindreTexte(TLumStringList* l, TRect& r, const std::string& texte) {
  DessinerTexteCellule(l->Canvas(), r, 2, 2, TexteBaseVersEcran(texte), DT_LEFT | DT_SINGLELINE);
}

// The item of a data row of a list read from a sort table; 0 past its end.
uint32_t ElementDeLigne(const TLumStringList* l, const std::vector<uint32_t>& tri, int32_t row) {
  // `row` counts from 0 and includes the fixed rows: with one fixed row, row 3 is tri[2]. A title
  // or creation row gives a negative index, hence 0.
  const int32_t i = row - l->FixedRows();
  return i >= 0 && size_t(i) < tri.size() ? tri[size_t(i)] : 0;
}
// The data row selected alone, 0 otherwise.
int32_t LigneSeule(TLumCustomAbstractList* l) {
  // With no row or several rows selected the answer is 0, so whatever follows the selection acts
  // as if nothing were chosen.
  return l->DonnerNombreLignesSelectionnees() == 1 ? l->DonnerLigneSelectionnee(1) : 0;
}
uint32_t ElementSelectionne(TLumStringList* l, const std::vector<uint32_t>& tri) {
  const int32_t ligne = LigneSeule(l);
  // Selected rows count from 1 without the fixed rows, while ElementDeLigne expects a display row.
  // With one fixed row, selected row 2 becomes display row 2 and then index 1.
  return ligne > 0 ? ElementDeLigne(l, tri, ligne - 1 + l->FixedRows()) : 0;
}

// Must stay above DescriptionEtablissementAccueil, which copies it during start-up: objects of one
// source file are initialised in the order of their definitions.
const TLigneFiche::TPaires ProprietesListe = {
    {"FixedCols", "0"}, {"RowCount", "1"}, {"FixedRows", "0"}, {"DefaultRowHeight", "19"}, {"ScrollBars", "ssVertical"}};

// The selection handler's name is made from the list's name, "ListeLV1" giving
// "ListeLV1SurSelection", so the result must appear in the handlers' table.
TLigneFiche::TPaires EvenementsListe(const std::string& liste, bool marques) {
  TLigneFiche::TPaires e = {{"SurAccederAuPremier", "ListesSurAccederAuPremier"},
                            {"SurAvancer", "ListesSurAvancer"},
                            {"SurSauverPointeurs", "ListesSurSauverPointeurs"},
                            {"SurRestaurerPointeurs", "ListesSurRestaurerPointeurs"}};
  // The options are the last level: no other list is filtered by them, so they have no selection
  // handler.
  if (liste != "ListeOptions") e.push_back({"SurSelection", liste + "SurSelection"});
  if (marques) e.push_back({"OnMouseUp", "ListeMarqueMouseUp"});
  return e;
}

TLigneFiche TitreEa(const char* nom, const char* parent, const char* cle, const char* defaut) {
  return {nom, "TPanel", parent, Aligner(alTop, 20), {cle, defaut}, TPoliceFiche(8, 1, "Arial"), clYellow, 0,
          {{"BevelOuter", "bvNone"}}};
}

// Parents stand above their children, and in each block the list that fills the space comes after
// the title and the buttons. The widths 230 and 200 are starting values that AjusterLargeurs
// replaces. PanelOption is the title bar inside PanelOpt, not the block itself.
const TDescriptionFiche DescriptionEtablissementAccueil = {
    {"FicheEtablissementAccueil", "TForm", "", Bornes(0, 0, 980, 560),
     {"", "Etablissement d'accueil"}, TPoliceFiche(8, 0, "Arial")},
    {"PanelEtablissementAccueil", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}, {{"OnResize", "PanelEtablissementAccueilResize"}}},
    // Establishments and languages on the left, orientations in the middle, specialities and
    // options on the right.
    {"PanelGauche", "TPanel", "PanelEtablissementAccueil", EmpilerLigne(4, 4).Taille(230, TPlacement::Reste), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"PanelEtab", "TPanel", "PanelGauche", Empiler().Taille(TPlacement::Reste, 300), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    TitreEa("TitreEtab", "PanelEtab", "EcnEtablissementAccueilEtablissements", "Etablissements"),
    {"PanelBtnEtab", "TPanel", "PanelEtab", Aligner(alBottom, 30), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"BtnSupprimerEtablissement", "TButton", "PanelBtnEtab", Empiler(3, 0).Taille(180, 24).Centrer(),
     {"EcnEtablissementAccueilBtnSupprimerEtablissement", "Supprimer l'\xC3\xA9tablissement"}, {}, clNone, 0, {},
     {{"OnClick", "BtnSupprimerEtablissementClick"}}},
    {"ListeEtablissementAccueil", "TLumStringList", "PanelEtab", Aligner(alClient), {}, TPoliceFiche(8, 0, "Arial"), clWhite,
     0, ProprietesListe,
     [] {
       // Establishments are not typed in the cell: the edit and creation requests go to handlers
       // that open a separate editor.
       TLigneFiche::TPaires e = EvenementsListe("ListeEtablissementAccueil", false);
       e.push_back({"SurSuppression", "ListeEtablissementAccueilSurSuppression"});
       e.push_back({"SurRequeteModification", "ListeEtablissementAccueilSurRequeteModification"});
       e.push_back({"SurRequeteCreation", "ListeEtablissementAccueilSurRequeteCreation"});
       return e;
     }()},
    {"PanelLV1", "TPanel", "PanelGauche", Empiler(6).Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    TitreEa("TitreLV1", "PanelLV1", "EcnEtablissementAccueilLV1", "Langue vivante 1"),
    {"PanelBtnLV1", "TPanel", "PanelLV1", Aligner(alBottom, 30), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"BtnSupprimerLangue", "TButton", "PanelBtnLV1", Empiler(3, 0).Taille(180, 24).Centrer(),
     {"EcnEtablissementAccueilBtnSupprimerLangue", "Supprimer la langue"}, {}, clNone, 0, {},
     {{"OnClick", "BtnSupprimerLangueClick"}}},
    {"ListeLV1", "TLumStringList", "PanelLV1", Aligner(alClient), {}, TPoliceFiche(8, 0, "Arial"), clWhite, 0, ProprietesListe,
     [] {
       // Languages are typed in the cell by their column's entry function, so deletion is the one
       // event to add.
       TLigneFiche::TPaires e = EvenementsListe("ListeLV1", true);
       e.push_back({"SurSuppression", "ListeLV1SurSuppression"});
       return e;
     }()},
    {"PanelOri", "TPanel", "PanelEtablissementAccueil", EmpilerLigne(6, 4).Taille(200, TPlacement::Reste), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    TitreEa("TitreOrientation", "PanelOri", "EcnEtablissementAccueilOrientations", "Orientations"),
    {"ListeOrientation", "TLumStringList", "PanelOri", Aligner(alClient), {}, TPoliceFiche(8, 0, "Arial"), clWhite, 0,
     ProprietesListe, EvenementsListe("ListeOrientation", true)},
    {"PanelDroite", "TPanel", "PanelEtablissementAccueil", EmpilerLigne(6, 4).Taille(TPlacement::Reste, TPlacement::Reste), {},
     {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"PanelSpe", "TPanel", "PanelDroite", Empiler().Taille(TPlacement::Reste, 250), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    TitreEa("TitreSpecialite", "PanelSpe", "EcnEtablissementAccueilSpecialites", "Sp\xC3\xA9" "cialit\xC3\xA9s"),
    {"ListeSpecialite", "TLumStringList", "PanelSpe", Aligner(alClient), {}, TPoliceFiche(8, 0, "Arial"), clWhite, 0,
     ProprietesListe, EvenementsListe("ListeSpecialite", true)},
    {"PanelOpt", "TPanel", "PanelDroite", Empiler(6).Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    TitreEa("PanelOption", "PanelOpt", "EcnEtablissementAccueilOptions", "Options"),
    {"ListeOptions", "TLumStringList", "PanelOpt", Aligner(alClient), {}, TPoliceFiche(8, 0, "Arial"), clWhite, 0,
     ProprietesListe, EvenementsListe("ListeOptions", true)},
};

using FEA = TFicheEtablissementAccueil;
// A handler named in the description needs its entry here under exactly the same name.
const TGestionnairesFiche& GestionnairesEtablissementAccueil() {
  static const TGestionnairesFiche gestionnaires = {
      {"ListeEtablissementAccueilSurSelection", &FEA::ListeEtablissementAccueilSurSelection},
      {"ListeEtablissementAccueilSurSuppression", &FEA::ListeEtablissementAccueilSurSuppression},
      {"ListeEtablissementAccueilSurRequeteModification", &FEA::ListeEtablissementAccueilSurRequeteModification},
      {"ListeEtablissementAccueilSurRequeteCreation", &FEA::ListeEtablissementAccueilSurRequeteCreation},
      {"ListeLV1SurSelection", &FEA::ListeLV1SurSelection},
      {"ListeLV1SurSuppression", &FEA::ListeLV1SurSuppression},
      {"ListeOrientationSurSelection", &FEA::ListeOrientationSurSelection},
      {"ListeSpecialiteSurSelection", &FEA::ListeSpecialiteSurSelection},
      {"ListesSurAccederAuPremier", &FEA::ListesSurAccederAuPremier},
      {"ListesSurAvancer", &FEA::ListesSurAvancer},
      {"ListeMarqueMouseUp", &FEA::ListeMarqueMouseUp},
      {"PanelEtablissementAccueilResize", &FEA::PanelEtablissementAccueilResize},
      {"ListesSurSauverPointeurs", &FEA::ListesSurSauverPointeurs},
      {"ListesSurRestaurerPointeurs", &FEA::ListesSurRestaurerPointeurs},
      {"BtnSupprimerEtablissementClick", &FEA::BtnSupprimerEtablissementClick},
      {"BtnSupprimerLangueClick", &FEA::BtnSupprimerLangueClick},
  };
  return gestionnaires;
}

}  // namespace

// ---------------------------------------------------------------- rules

std::vector<uint32_t> OrdonnerOffresDAbord(const std::vector<uint32_t>& numeros, const std::function<bool(uint32_t)>& offert) {
  // The partition is stable, so both groups keep their incoming order: 4, 7, 2, 9 with 2 and 9
  // offered gives 2, 9, 4, 7. Without a test function the order is unchanged.
  std::vector<uint32_t> ordre = numeros;
  if (offert) std::stable_partition(ordre.begin(), ordre.end(), offert);
  return ordre;
}

bool EstLV1OffertParEtablissement(uint32_t etablissement, uint32_t lv1) {
  return ChercherLien(TableRelationEtablissementAccueilLV1(), etablissement, lv1) != 0;
}
// The arguments are swapped compared with the language links, because the establishment is the
// second record here and in the next two tables.
bool EstOrientationOfferteParEtablissement(uint32_t etablissement, uint32_t orientation) {
  return ChercherLien(TableRelationOrientationEtablissementAccueil(), orientation, etablissement) != 0;
}
bool EstSpecialiteOfferteParEtablissement(uint32_t etablissement, uint32_t specialite) {
  return ChercherLien(TableRelationSpecialiteEtablissementAccueil(), specialite, etablissement) != 0;
}
bool EstOptionOfferteParEtablissement(uint32_t etablissement, uint32_t relation) {
  return ChercherLien(TableRelationOptionEtablissementAccueil(), relation, etablissement) != 0;
}

// Returns true after removing an offer, otherwise the result of creating it. A 0 on either side is
// refused, which also covers a click on a row that holds no item.
bool BasculerOffreLV1(uint32_t etablissement, uint32_t lv1) {
  if (etablissement == 0 || lv1 == 0) return false;
  TTableDomaine& t = TableRelationEtablissementAccueilLV1();
  // The comma operator runs the deletion and then returns true.
  if (const uint32_t lien = ChercherLien(t, etablissement, lv1)) return SupprimerLien(t, lien), true;
  return CreerRelationEtablissementAccueilLV1(etablissement, lv1);
}

bool BasculerOffreOrientation(uint32_t etablissement, uint32_t orientation) {
  if (etablissement == 0 || orientation == 0) return false;
  TTableDomaine& t = TableRelationOrientationEtablissementAccueil();
  // The link's deletion takes the establishment's specialities of the orientation and their options.
  if (const uint32_t lien = ChercherLien(t, orientation, etablissement)) return SupprimerLien(t, lien), true;
  return CreerRelationOrientationEtablissementAccueil(orientation, etablissement);
}

bool BasculerOffreSpecialite(uint32_t etablissement, uint32_t specialite) {
  if (etablissement == 0 || specialite == 0) return false;
  if (EstSpecialiteOfferteParEtablissement(etablissement, specialite)) {
    SupprimerRelationSpecialiteEtablissementAccueil(specialite, etablissement);
    return true;
  }
  // An offered speciality needs its orientation offered too, so a missing orientation link is
  // created first. If neither is offered, one click on the speciality creates two links.
  const uint32_t orientation = OrientationDeSpecialite(specialite);
  if (orientation != 0 && !EstOrientationOfferteParEtablissement(etablissement, orientation))
    CreerRelationOrientationEtablissementAccueil(orientation, etablissement);
  return CreerRelationSpecialiteEtablissementAccueil(specialite, etablissement);
}

// `relation` is a speciality and option pair, not an option, so the same option can be offered
// under one speciality and not under another.
bool BasculerOffreOption(uint32_t etablissement, uint32_t relation) {
  const TArticleRelationSpecialiteOption paire = PaireSpecialiteOption(relation);
  if (etablissement == 0 || paire.Ident == 0) return false;
  if (EstOptionOfferteParEtablissement(etablissement, relation)) {
    SupprimerRelationOptionEtablissementAccueil(relation, etablissement);
    return true;
  }
  // The test must come first because the call is a toggle: on a speciality already offered it
  // would remove the offer. When the speciality is missing, the call also adds the orientation if
  // needed, so one click can create three links.
  if (!EstSpecialiteOfferteParEtablissement(etablissement, paire.Specialite)) BasculerOffreSpecialite(etablissement, paire.Specialite);
  return CreerRelationOptionEtablissementAccueil(relation, etablissement);
}

bool SupprimerEtablissementAccueilSiLibre(uint32_t etablissement) {
  // Both calls inside act on the current record, so the table is placed on the establishment
  // first. An establishment in use gives false, which the form turns into a message.
  return TableEtablissementDAccueil().SurReference(etablissement, [] {
    if (EstEtablissementDAccueilUtilise()) return false;
    return SupprimerEtablissementDAccueilCourant(), true;
  });
}

// ---------------------------------------------------------------- the form

void EnregistrerFicheEtablissementAccueil() {
  EnregistrerDescriptionFiche("FicheEtablissementAccueil", DescriptionEtablissementAccueil, GestionnairesEtablissementAccueil());
}

TFicheEtablissementAccueil::TFicheEtablissementAccueil(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionEtablissementAccueil, GestionnairesEtablissementAccueil());
  PanelEtablissementAccueil = &ControleFiche<TPanel>(*this, "PanelEtablissementAccueil");
  PanelOption = &ControleFiche<TPanel>(*this, "PanelOption");
  ListeEtablissementAccueil = &ControleFiche<TLumStringList>(*this, "ListeEtablissementAccueil");
  ListeLV1 = &ControleFiche<TLumStringList>(*this, "ListeLV1");
  ListeOrientation = &ControleFiche<TLumStringList>(*this, "ListeOrientation");
  ListeSpecialite = &ControleFiche<TLumStringList>(*this, "ListeSpecialite");
  ListeOptions = &ControleFiche<TLumStringList>(*this, "ListeOptions");
  BtnSupprimerEtablissement = &ControleFiche<TButton>(*this, "BtnSupprimerEtablissement");
  BtnSupprimerLangue = &ControleFiche<TButton>(*this, "BtnSupprimerLangue");
  // Without the right to change the parameters the delete buttons are hidden; InitialiserListes
  // reads the same right for the lists' own options.
  const bool droit = AvecDroitParametrerOrientation();
  BtnSupprimerEtablissement->SetVisible(droit);
  BtnSupprimerLangue->SetVisible(droit);
  // The columns must exist before the lists are filled. Nothing is selected yet, so the first
  // display has no marks and the specialities and options are empty.
  InitialiserListes();
  ActualiserListes();
  AfficherTitreOptions(false);
}

void TFicheEtablissementAccueil::InitialiserListes() {
  const bool droit = AvecDroitParametrerOrientation();
  // In these two lists the fixed row is the creation row. In teacher mode both that row and the
  // creation option are removed.
  const bool titres = !EstModeProfesseur();
  const TLumOptions edition = droit ? TLumOptions(AvecCreation | AvecSuppression | AvecModification) : TLumOptions(0);
  for (TLumStringList* l : {ListeEtablissementAccueil, ListeLV1}) {
    l->SetLumOptions(titres ? edition : TLumOptions(edition & ~AvecCreation));
    // The list is given at least one row before one is made fixed.
    l->SetRowCount(std::max(l->RowCount(), 1));
    l->SetFixedRows(titres ? 1 : 0);
  }
  for (TLumStringList* l : {ListeOrientation, ListeSpecialite, ListeOptions}) l->SetLumOptions(droit ? AvecModification : 0);
  // The orientations have a title row in every mode. The specialities and options keep the 0 fixed
  // rows of their description, so their first row is already data.
  ListeOrientation->SetFixedRows(1);

  // Old columns are removed first, so running this method again does not double them. The column
  // names run from "0" to "9" across the five lists, and ListeMarqueMouseUp finds the mark columns
  // by these names: changing one here means changing it there.
  ListeEtablissementAccueil->SupprimerColonnes();
  ListeEtablissementAccueil->AjouterColonne(
      "0", 200, nullptr, PeintreCreationListeSelection([] { return EaTexte("EcnEtablissementAccueilAjouter", "Ajouter"); }),
      [this](TLumStringList* l, int32_t, int32_t row, TRect& r, TListLumDrawState) {
        const uint32_t e = ElementDeLigne(l, Etablissements, row);
        if (e != 0) PeindreTexte(l, r, TexteEtablissement(CopieArticle<TArticleEtablissementDAccueil>(TableEtablissementDAccueil(), e)));
      },
      nullptr, "");
  // Makes the painter of a mark column. It keeps the address of the sort vector, so a refilled
  // vector is seen without declaring the columns again. The offer itself is looked up at each
  // painting, so a changed link shows as soon as the list is redrawn.
  const auto marque = [this](const std::vector<uint32_t>* tri, bool (*offert)(uint32_t, uint32_t)) {
    return [this, tri, offert](TLumStringList* l, int32_t, int32_t row, TRect& r, TListLumDrawState) {
      const uint32_t e = ElementDeLigne(l, *tri, row);
      if (Etablissement != 0 && e != 0 && offert(Etablissement, e)) PeindreMarque(l, r);
    };
  };
  ListeLV1->SupprimerColonnes();
  ListeLV1->AjouterColonne("1", 20, nullptr, nullptr, marque(&TriLV1, EstLV1OffertParEtablissement), nullptr, "");
  // The one column of this form with an entry function: a label is typed in place and handled by
  // SaisirLibelleLV1.
  ListeLV1->AjouterColonne(
      "2", 160, nullptr, PeintreCreationListeSelection([] { return EaTexte("EcnEtablissementAccueilNouveau", "Nouvelle"); }),
      [this](TLumStringList* l, int32_t, int32_t row, TRect& r, TListLumDrawState) {
        PeindreTexte(l, r, DonnerLibelleLV1(ElementDeLigne(l, TriLV1, row)));
      },
      [this](TLumStringList* l, int32_t col, int32_t row, TypeToucheDeValidation& t, bool& c) { SaisirLibelleLV1(l, col, row, t, c); },
      "");
  ListeOrientation->SupprimerColonnes();
  // The title cell of this column shows the mark picture itself, whatever is selected.
  ListeOrientation->AjouterColonne(
      "3", 20, [](TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState) { PeindreMarque(l, r); }, nullptr,
      marque(&TriOrientations, EstOrientationOfferteParEtablissement), nullptr, "");
  ListeOrientation->AjouterColonne(
      "4", 90, PeintreTitreGras("EcnLstSelectionLibelleOr", "Libell\xE9"), nullptr,
      [this](TLumStringList* l, int32_t, int32_t row, TRect& r, TListLumDrawState) {
        const uint32_t o = ElementDeLigne(l, TriOrientations, row);
        if (o != 0) PeindreTexte(l, r, CopieArticle<TArticleOrientation>(TableOrientation(), o).Libelle.Lire());
      },
      nullptr, "");
  ListeOrientation->AjouterColonne(
      "5", 67, PeintreTitreGras("EcnLstSelectionCycleOr", "Cycle"), nullptr,
      [this](TLumStringList* l, int32_t, int32_t row, TRect& r, TListLumDrawState) {
        const uint32_t o = ElementDeLigne(l, TriOrientations, row);
        if (o != 0) PeindreTexte(l, r, DonnerLibelleCycle(CopieArticle<TArticleOrientation>(TableOrientation(), o).Type));
      },
      nullptr, "");
  ListeSpecialite->SupprimerColonnes();
  ListeSpecialite->AjouterColonne("6", 20, nullptr, nullptr, marque(&TriSpecialites, EstSpecialiteOfferteParEtablissement), nullptr,
                                  "");
  ListeSpecialite->AjouterColonne(
      "7", 300, nullptr, nullptr,
      [this](TLumStringList* l, int32_t, int32_t row, TRect& r, TListLumDrawState) {
        const uint32_t s = ElementDeLigne(l, TriSpecialites, row);
        if (s != 0) PeindreTexte(l, r, CopieArticle<TArticleSpecialite>(TableSpecialite(), s).Libelle.Lire());
      },
      nullptr, "");
  ListeOptions->SupprimerColonnes();
  ListeOptions->AjouterColonne("8", 20, nullptr, nullptr, marque(&TriOptions, EstOptionOfferteParEtablissement), nullptr, "");
  ListeOptions->AjouterColonne(
      "9", 300, nullptr, nullptr,
      [this](TLumStringList* l, int32_t, int32_t row, TRect& r, TListLumDrawState) {
        // TriOptions holds pair numbers, so the label is reached through the pair's Option.
        const uint32_t paire = ElementDeLigne(l, TriOptions, row);
        if (paire != 0) PeindreTexte(l, r, DonnerLibelleOptionOrientation(PaireSpecialiteOption(paire).Option));
      },
      nullptr, "");
}

// Each language is searched on its own here: PremiersDe collects first records, and in these links
// the establishment is the first record.
void TFicheEtablissementAccueil::RemplirTriLV1() {
  TriLV1 = OrdonnerOffresDAbord(TableLV1().Numeros(2),
                                [this](uint32_t n) { return Etablissement != 0 && EstLV1OffertParEtablissement(Etablissement, n); });
}
void TFicheEtablissementAccueil::RemplirTriOrientations() {
  const std::set<uint32_t> offertes = PremiersDe(TableRelationOrientationEtablissementAccueil(), Etablissement);
  TriOrientations = OrdonnerOffresDAbord(TableOrientation().Numeros(2), [&](uint32_t n) { return offertes.count(n) > 0; });
}
void TFicheEtablissementAccueil::RemplirTriSpecialites() {
  const std::set<uint32_t> offertes = PremiersDe(TableRelationSpecialiteEtablissementAccueil(), Etablissement);
  std::vector<uint32_t> specialites;
  // With no orientation selected the list stays empty instead of showing all the specialities.
  if (Orientation != 0)
    specialites = TableSpecialite().Numeros(2, [this] { return SpecialiteCourante().Orientation == Orientation; });
  TriSpecialites = OrdonnerOffresDAbord(specialites, [&](uint32_t n) { return offertes.count(n) > 0; });
}
void TFicheEtablissementAccueil::RemplirTriOptions() {
  const std::set<uint32_t> offertes = PremiersDe(TableRelationOptionEtablissementAccueil(), Etablissement);
  // The speciality's pairs in the order of their options' labels.
  std::vector<std::pair<uint32_t, uint32_t>> paires;  // (option's position in label order, pair)
  // Without a speciality there are no pairs, and the options list comes out empty.
  if (Specialite != 0) {
    const std::vector<uint32_t> options = TableOptionOrientation().Numeros(2);
    TableRelationSpecialiteOption().Parcourir([&] {
      const TArticleRelationSpecialiteOption& p = RelationSpecialiteOptionCourante();
      if (p.Specialite == Specialite) {
        // The position of the option in `options` is the sort key. If the options are ordered 8,
        // 3, 5, pair 21 for option 5 gets key 2 and pair 22 for option 8 gets key 0, so 22 comes
        // before 21. An option not found gets the size of the list as key and sorts last.
        const auto it = std::find(options.begin(), options.end(), p.Option);
        paires.emplace_back(uint32_t(it - options.begin()), TableRelationSpecialiteOption().NumeroCourant());
      }
      return false;
    });
  }
  std::sort(paires.begin(), paires.end());
  std::vector<uint32_t> numeros;
  for (const auto& p : paires) numeros.push_back(p.second);
  // Offered pairs then move to the front, and both groups keep the label order.
  TriOptions = OrdonnerOffresDAbord(numeros, [&](uint32_t n) { return offertes.count(n) > 0; });
}

// The four sort vectors are filled before the row counts are taken from them. The establishments
// have no step of their own here, since their refresh method reads them again itself.
void TFicheEtablissementAccueil::ActualiserListes() {
  RemplirTriOrientations();
  RemplirTriLV1();
  RemplirTriSpecialites();
  RemplirTriOptions();
  ActualiserListeEtablissementAccueil();
  ActualiserListeLV1();
  ActualiserListeOrientation();
  ActualiserListeSpecialite();
  ActualiserListeOption();
}

// Unlike the refresh methods of the other four lists, this one also reads its records again, so it
// is enough after a change to the establishments.
void TFicheEtablissementAccueil::ActualiserListeEtablissementAccueil() {
  Etablissements = TableEtablissementDAccueil().Numeros(3);
  ListeEtablissementAccueil->DefinirNombreLignes(int32_t(Etablissements.size()), 1, 0);
  AjusterLargeurs();
  ListeEtablissementAccueil->InvaliderListe();
}
void TFicheEtablissementAccueil::ActualiserListeLV1() {
  ListeLV1->DefinirNombreLignes(int32_t(TriLV1.size()), 1, 0);
  AjusterLargeurs();
  ListeLV1->InvaliderListe();
}
void TFicheEtablissementAccueil::ActualiserListeOrientation() {
  ListeOrientation->DefinirNombreLignes(int32_t(TriOrientations.size()), 1, 0);
  AjusterLargeurs();
  ListeOrientation->InvaliderListe();
}

int32_t LargeurListeOffres(const std::vector<int32_t>& colonnes, int32_t supplement, int32_t lignes, int32_t hauteurLigne,
                           int32_t hauteurListe, int32_t largeurBarre) {
  // Each column counts one more than its width: columns of 20 and 160 with a supplement of 4 give
  // 4 + 21 + 161 = 186. One row is added to the data rows for the height test: 10 rows of 19 need
  // 11 x 19 = 209, so a list 200 high also gets the width of the bar.
  int32_t largeur = supplement;
  for (const int32_t c : colonnes) largeur += c + 1;
  return largeur + ((lignes + 1) * hauteurLigne > hauteurListe ? largeurBarre : 0);
}

void TFicheEtablissementAccueil::AjusterLargeurs() {
  // Changing the sizes can raise the resize event, which calls this method again; the flag stops
  // that second call.
  if (ajustement_) return;
  const auto largeur = [](const TLumStringList& l, int32_t supplement) {
    std::vector<int32_t> colonnes;
    for (int32_t c = 1; c <= l.DonnerNombreColonnes(); ++c) colonnes.push_back(l.DonnerLargeurColonne(c));
    // Before the page is laid out the list has no height yet: no scroll bar counted.
    return LargeurListeOffres(colonnes, supplement, l.RowCount() - l.FixedRows(), l.DefaultRowHeight(),
                              l.Height() > 0 ? l.Height() : 1 << 20);
  };
  // With the declared columns and no scroll bar these are 204, 186 and 183.
  const int32_t etablissements = largeur(*ListeEtablissementAccueil, 3), langues = largeur(*ListeLV1, 4),
                orientations = largeur(*ListeOrientation, 3);
  TControl& etab = ControleFiche<TPanel>(*this, "PanelEtab");
  TControl& lv1 = ControleFiche<TPanel>(*this, "PanelLV1");
  TControl& ori = ControleFiche<TPanel>(*this, "PanelOri");
  // Nothing is laid out again when the three widths already fit, so the refresh methods can call
  // this freely.
  if (etab.Width() == etablissements && lv1.Width() == langues && ori.Width() == orientations) return;
  // The flag is raised after the early returns and held until the method ends, so it covers all
  // the size changes and the final placing.
  TGardeDrapeau garde(ajustement_);
  DefinirTailleEmpilee(*this, etab, etablissements, 300);
  DefinirTailleEmpilee(*this, lv1, langues, TPlacement::Reste);
  // The left column takes the wider of its two blocks, 204 in the case without scroll bars.
  DefinirTailleEmpilee(*this, ControleFiche<TPanel>(*this, "PanelGauche"), std::max(etablissements, langues), TPlacement::Reste);
  DefinirTailleEmpilee(*this, ori, orientations, TPlacement::Reste);
  ReplacerControles(*this);
}

// A new height can make a scroll bar appear or go, which changes the widths needed.
void TFicheEtablissementAccueil::PanelEtablissementAccueilResize(TComponent*) { AjusterLargeurs(); }
// No width is adjusted for this list or the options: their panel takes whatever the other two
// columns leave.
void TFicheEtablissementAccueil::ActualiserListeSpecialite() {
  ListeSpecialite->DefinirNombreLignes(int32_t(TriSpecialites.size()), 1, 0);
  ListeSpecialite->InvaliderListe();
}
void TFicheEtablissementAccueil::ActualiserListeOption() {
  ListeOptions->DefinirNombreLignes(int32_t(TriOptions.size()), 1, 0);
  ListeOptions->InvaliderListe();
}

void TFicheEtablissementAccueil::AfficherTitreOptions(bool avecSpecialite) {
  std::string titre;
  if (avecSpecialite && Specialite != 0) {
    const std::string libelle = CopieArticle<TArticleSpecialite>(TableSpecialite(), Specialite).Libelle.Lire();
    // "Options de " takes 11 characters, so 40 are left for the label. The cut is made before the
    // conversion to the screen's encoding.
    titre = TexteBaseVersEcran(("Options de " + libelle).substr(0, 51));
  } else {
    titre = TexteCleVersEcran("EcnEtablissementAccueilOptionsDe", "Options de ");
  }
  PanelOption->SetCaption(titre);
}

// A list not named here falls back on the establishments, so a further list needs its own line.
const std::vector<uint32_t>& TFicheEtablissementAccueil::TableDeListe(const TLumCustomAbstractList* l) const {
  if (l == ListeLV1) return TriLV1;
  if (l == ListeOrientation) return TriOrientations;
  if (l == ListeSpecialite) return TriSpecialites;
  if (l == ListeOptions) return TriOptions;
  return Etablissements;
}
bool TFicheEtablissementAccueil::ListesSurAccederAuPremier(TLumCustomAbstractList* l, TListCoord c) {
  // One rank serves the five lists, so a walk through one list must end before another begins. It
  // starts at the row asked for, without the fixed rows: display row 1 under one fixed row is rank
  // 0.
  rang_ = c.Y - l->FixedRows();
  return rang_ >= 0 && size_t(rang_) < TableDeListe(l).size();
}
bool TFicheEtablissementAccueil::ListesSurAvancer(TLumCustomAbstractList* l, TListCoord) {
  // The rank moves before the test, so the answer says whether the new position holds an item.
  return size_t(++rang_) < TableDeListe(l).size();
}

// Saving pushes the positions and restoring pops them, so the two events must come in pairs.
void TFicheEtablissementAccueil::ListesSurSauverPointeurs(TLumCustomAbstractList*) { EmpilerPositionsBase(); }
void TFicheEtablissementAccueil::ListesSurRestaurerPointeurs(TLumCustomAbstractList*) { DepilerPositionsBase(); }

void TFicheEtablissementAccueil::ListeEtablissementAccueilSurSelection(TLumCustomAbstractList*) {
  // Set before everything else, because the sort vectors and the marks are worked out from it. It
  // becomes 0 when the selection is empty or multiple.
  Etablissement = ElementSelectionne(ListeEtablissementAccueil, Etablissements);
  Orientation = Specialite = 0;
  // The new establishment's offers move to the top, so a row left selected would stand for another
  // item. The two selections are cleared along with their fields, and then all the lists are
  // rebuilt.
  ListeOrientation->ViderSelection();
  ListeSpecialite->ViderSelection();
  AfficherTitreOptions(false);
  ActualiserListes();
}

void TFicheEtablissementAccueil::ListeOrientationSurSelection(TLumCustomAbstractList*) {
  Orientation = ElementSelectionne(ListeOrientation, TriOrientations);
  // Cleared before the two vectors are refilled, so the options come out empty until a speciality
  // of this orientation is chosen. The orientations are not sorted again, and the selected row
  // stays where it is.
  Specialite = 0;
  RemplirTriSpecialites();
  RemplirTriOptions();
  ListeSpecialite->ViderSelection();
  ActualiserListeSpecialite();
  AfficherTitreOptions(false);
  ActualiserListeOption();
}

void TFicheEtablissementAccueil::ListeSpecialiteSurSelection(TLumCustomAbstractList*) {
  // Must be set before the options are filled and the title written. Without a single selected
  // speciality, the options are emptied and the title names none.
  Specialite = ElementSelectionne(ListeSpecialite, TriSpecialites);
  RemplirTriOptions();
  AfficherTitreOptions(true);
  ListeOptions->ViderSelection();
  ActualiserListeOption();
}

// No other list depends on the language selected. The method exists because EvenementsListe names
// a selection handler for this list.
void TFicheEtablissementAccueil::ListeLV1SurSelection(TLumCustomAbstractList*) {}

// A click on a mark cell toggles the offer of the row's item; nothing without an establishment
// or without the right to change the parameters.
void TFicheEtablissementAccueil::ListeMarqueMouseUp(TComponent* Sender, TMouseButton Button, TShiftState, int32_t X, int32_t Y) {
  auto* l = dynamic_cast<TLumStringList*>(Sender);
  if (l == nullptr || Button != mbLeft || Etablissement == 0 || !AvecDroitParametrerOrientation()) return;
  const TListCoord c = l->CelluleSouris(X, Y);
  // A click outside the cells, or on a title or creation row, changes nothing.
  if (c.X < 0 || c.Y < l->FixedRows()) return;
  std::string colonne;
  // The cell's column counts from 0 and the list's column positions from 1, hence the added 1.
  // Going from the position to the name is what identifies the mark column.
  l->DonnerNomColonne(l->DonnerColonneAPosition(c.X + 1), colonne);
  if (l == ListeLV1 && colonne == "1") {
    BasculerOffreLV1(Etablissement, ElementDeLigne(l, TriLV1, c.Y));
  } else if (l == ListeOrientation && colonne == "3") {
    // Removing an orientation also takes its specialities and options, and adding a speciality or
    // an option can add the levels above it. Marks can therefore change in several lists, which is
    // why all four are redrawn below.
    BasculerOffreOrientation(Etablissement, ElementDeLigne(l, TriOrientations, c.Y));
  } else if (l == ListeSpecialite && colonne == "6") {
    BasculerOffreSpecialite(Etablissement, ElementDeLigne(l, TriSpecialites, c.Y));
  } else if (l == ListeOptions && colonne == "8" && Specialite != 0) {
    BasculerOffreOption(Etablissement, ElementDeLigne(l, TriOptions, c.Y));
  } else {
    // A click on any other column leaves before the redraw.
    return;
  }
  // The lists are redrawn in the order they had at the click, so the row clicked stays under the
  // pointer; the next selection sorts them again.
  for (TLumStringList* liste : {ListeLV1, ListeOrientation, ListeSpecialite, ListeOptions}) liste->InvaliderListe();
}

// An edit of an establishment, or the creation row, opens the establishments' editor (where they
// are created and edited); the list's own edit is refused.
bool TFicheEtablissementAccueil::ListeEtablissementAccueilSurRequeteModification(TLumCustomAbstractList*, TListCoord) {
  EditerEtablissementsAccueil(ListeEtablissementAccueil);
  // The establishments are read again after the editor, since it may have added or changed some.
  ActualiserListeEtablissementAccueil();
  return false;
}
bool TFicheEtablissementAccueil::ListeEtablissementAccueilSurRequeteCreation(TLumCustomAbstractList* l, TListCoord c) {
  return ListeEtablissementAccueilSurRequeteModification(l, c);
}

void TFicheEtablissementAccueil::SaisirLibelleLV1(TLumStringList* l, int32_t col, int32_t row, TypeToucheDeValidation& touche,
                                                  bool& continuer) {
  // Set before the first return, so it is false on every path out.
  continuer = false;
  const bool creation = l->ModeAction() == ModeCreation;
  // The creation row holds no item, so the language is 0 there; in an edit, 0 means a row without
  // a language and nothing is opened.
  const uint32_t lv1 = creation ? 0 : ElementDeLigne(l, TriLV1, row);
  if (!creation && lv1 == 0) return;
  // The entry works in the screen's encoding: the current label is converted on the way in, and
  // what is typed is converted back before it is stored.
  std::string texte = creation ? std::string() : TexteBaseVersEcran(DonnerLibelleLV1(lv1));
  // A label already used is refused and the entry opens again on the text typed, until a free
  // label is given or the entry is cancelled or emptied.
  while (SaisirTexteDansCellule(l, TypeDonneeTexte, col, row, 12, true, true, nullptr, touche, texte)) {
    const std::string libelle = TexteEcranVersBase(texte);
    // An empty label ends the entry without creating or changing anything.
    if (libelle.empty()) break;
    bool fait = false;
    if (creation) {
      fait = CreerLV1(libelle);
    } else {
      // The record is copied, its label changed, and the copy handed to ModifierLV1Courante. Its
      // answer comes back through SurReference and decides whether the entry opens again.
      fait = TableLV1().SurReference(lv1, [&] {
        TArticleLV1 a = LV1Courante();
        a.Libelle.Ecrire(libelle);
        return ModifierLV1Courante(a);
      });
    }
    if (fait) break;
    Bip();
    EaSignaler(" " + EaTexte("EcnParametreOrientationLibelleAttribue", "Ce libell\xE9 est d\xE9j\xE0 attribu\xE9."));
  }
  // Done after a cancelled entry as well; after a creation it is what puts the new language in the
  // list.
  RemplirTriLV1();
  ActualiserListeLV1();
}

void TFicheEtablissementAccueil::SupprimerEtablissementSelectionne() {
  // With no establishment, or several, selected nothing is deleted and no message appears, but the
  // selection is still cleared below.
  const uint32_t e = ElementSelectionne(ListeEtablissementAccueil, Etablissements);
  if (e != 0 && !SupprimerEtablissementAccueilSiLibre(e))
    EaSignaler(EaTexte("EcnParametreOrientationSupprImpossible", "Suppression impossible."));
  ListeEtablissementAccueil->ViderSelection();
  // The three fields are cleared before the lists are rebuilt, so no list is worked out from a
  // deleted establishment. A refused deletion clears them too.
  Etablissement = Orientation = Specialite = 0;
  ActualiserListes();
}

void TFicheEtablissementAccueil::SupprimerLangueSelectionnee() {
  const uint32_t lv1 = ElementSelectionne(ListeLV1, TriLV1);
  // SurReference places the table on the language for the deletion. The callback answers true once
  // it has run, so there is no refusal to report here, unlike for an establishment.
  if (lv1 != 0) TableLV1().SurReference(lv1, [] { return SupprimerLV1Courante(), true; });
  ListeLV1->ViderSelection();
  // The vector is refilled before the refresh, which takes the row count from it and would
  // otherwise keep the deleted language's row.
  RemplirTriLV1();
  ActualiserListeLV1();
}

// Deleting from the list and clicking the button share one method, for the establishments and for
// the languages, so a rule added there holds for both ways.
void TFicheEtablissementAccueil::ListeEtablissementAccueilSurSuppression(TLumCustomAbstractList*) { SupprimerEtablissementSelectionne(); }
void TFicheEtablissementAccueil::BtnSupprimerEtablissementClick(TComponent*) { SupprimerEtablissementSelectionne(); }
void TFicheEtablissementAccueil::ListeLV1SurSuppression(TLumCustomAbstractList*) { SupprimerLangueSelectionnee(); }
void TFicheEtablissementAccueil::BtnSupprimerLangueClick(TComponent*) { SupprimerLangueSelectionnee(); }

}  // namespace korvale
