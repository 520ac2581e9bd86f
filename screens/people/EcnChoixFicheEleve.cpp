/*
 * Runs the modal lists in which a record of a reference table (schools, places, classes and so on)
 * is picked, and where the table allows it also edited, created or deleted. One constant
 * description per table supplies columns and operations; shared callbacks read the one in force
 * from EtatChoix. ExecuterChoixFiche resets that state before the window is filled, and leaves the
 * chosen record current. The edit and delete operations act on the table's current record, so it
 * is positioned before they are called. A second list can run over the first, whose state is saved
 * meanwhile.
 */
#include "screens/people/EcnChoixFicheEleve.h"

#include <algorithm>
#include <string_view>

#include "domain/orientation/KorDepartement.h"
#include "domain/orientation/KorLieu.h"
#include "domain/reference/KorEtablissement.h"
#include "domain/reference/KorMEF.h"
#include "domain/reference/KorMotifDeSortie.h"
#include "domain/reference/KorPays.h"
#include "domain/reference/KorProvenance.h"
#include "domain/reference/KorStatutEleve.h"
#include "domain/structure/KorClasse.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "netbase/domain/OperationsBase.h"
#include "platform/AffichageMessage.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/BackendFenetres.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

namespace {

// ---------------------------------------------------------------- the tables' operations

// Schools: code, type, name, town.
std::string LireEtablissement(int32_t colonne) {
  // This refers to the table's current record, so the row must be positioned first. Column indexes
  // follow COLONNES_ETABLISSEMENT, and anything past 2 reads the town.
  const TArticleEtablissement& a = EtablissementCourant();
  return colonne == 0 ? a.Code.Lire() : colonne == 1 ? a.Sigle.Lire() : colonne == 2 ? a.Nom.Lire() : a.Ville.Lire();
}
bool ModifierEtablissementChoix(int32_t colonne, const std::string& texte) {
  // Edits and deletion name the school by its Ident, while its label is asked for by record
  // number; the two must not be exchanged.
  const uint32_t ident = EtablissementCourant().Ident;
  switch (colonne) {
    case 0: return ModifierCodeEtablissement(ident, texte);
    case 1: return ModifierSigleEtablissement(ident, texte);
    case 2: return ModifierNomEtablissement(ident, texte);
    default: return ModifierVilleEtablissement(ident, texte);
  }
}
// s holds one text per column, in the order of COLONNES_ETABLISSEMENT. The first three were stored
// as the user moved along the creation row, and the town, typed last, triggers the call.
bool CreerEtablissementChoix(const TSaisieChoixFiche& s) { return CreerEtablissement(s[0], s[1], s[2], s[3]); }
bool SupprimerEtablissementChoix() { return SupprimerEtablissement(EtablissementCourant().Ident); }
std::string FantomeEtablissement() { return DonnerLibelleEtablissement(TableEtablissement().NumeroCourant()); }

// Places: label, INSEE code, département, country.
std::string LireLieu(int32_t colonne) {
  const TArticleLieu& a = LieuCourant();
  switch (colonne) {
    case 0: return a.Nom.Lire();
    case 1: return a.CodePostal.Lire();
    case 2: return DonnerNomDepartementDuLieu(a);
    default: return DonnerPaysDuLieu(a);
  }
}
bool ModifierLieuChoix(int32_t colonne, const std::string& texte) {
  // A copy is edited, so the current record stays as read until ModifierLieu is given the whole
  // new content. The label leaves earlier through its own function. Columns 2 and 3 do not come
  // here, because SaisirColonneChoix sends them to a second list.
  TArticleLieu a = LieuCourant();
  if (colonne == 0) return ModifierNomLieu(a.Ident, texte);
  a.CodePostal.Ecrire(texte);
  return ModifierLieu(a.Ident, a);
}
// A place is created from one text alone, with no département or country (0, 0). Those are chosen
// on the row once the place exists.
bool CreerLieuChoix(const TSaisieChoixFiche& s) { return CreerLieu(0, 0, s[0]); }
bool SupprimerLieuChoix() { return SupprimerLieu(LieuCourant().Ident); }
std::string FantomeLieu() { return DonnerLibelleLieu(TableLieu().NumeroCourant()); }

// The tables of labelled national codes (statuses, origins, exit reasons): code, label.
template <class TArticle, TTableDomaine& (*Table)()>
std::string LireLibelleSconet(int32_t colonne) {
  // The current record is read as a TArticle, so the two template arguments must belong together,
  // as TArticleProvenance with TableProvenance.
  const TArticle& a = ArticleDe<TArticle>(Table());
  return colonne == 0 ? a.CodeSconet.Lire() : a.LibelleLong.Lire();
}
template <class TArticle, TTableDomaine& (*Table)()>
std::string FantomeLibelleSconet() {
  return ArticleDe<TArticle>(Table()).LibelleLong.Lire();
}
template <const char* Extension, TTableDomaine& (*Table)()>
bool EstLibelleSconetUtilise() {
  // The answer concerns the current record of the table; SupprimerChoix reads the record to be
  // deleted just before asking.
  return EstReferenceVers(Extension, Table().NumeroCourant(), ".ELE");
}
// These are named arrays because a string literal cannot be a template argument of type const
// char*.
constexpr char EXTENSION_PROVENANCE[] = ".PRV", EXTENSION_MOTIF_DE_SORTIE[] = ".MSE";

bool ModifierStatutChoix(int32_t colonne, const std::string& texte) {
  return colonne == 0 ? ModifierCodeSconetStatutEleve(texte) : ModifierLibelleLongStatutEleve(texte);
}
// Only the label comes from the creation row: the code column is passed over there, so s[0] is
// empty. A code is entered afterwards by editing the row. Origins and exit reasons are created the
// same way.
bool CreerStatutChoix(const TSaisieChoixFiche& s) { return CreerStatutEleve(s[1]); }
bool SupprimerStatutChoix() { return SupprimerStatutEleve(); }
bool ModifierProvenanceChoix(int32_t colonne, const std::string& texte) {
  return colonne == 0 ? ModifierCodeSconetProvenance(texte) : ModifierLibelleLongProvenance(texte);
}
bool CreerProvenanceChoix(const TSaisieChoixFiche& s) { return CreerProvenance(s[1], std::string_view()); }
bool SupprimerProvenanceChoix() { return SupprimerProvenance(); }
bool ModifierMotifChoix(int32_t colonne, const std::string& texte) {
  return colonne == 0 ? ModifierCodeSconetMotifDeSortie(texte) : ModifierLibelleLongMotifDeSortie(texte);
}
bool CreerMotifChoix(const TSaisieChoixFiche& s) { return CreerMotifDeSortie(s[1], std::string_view()); }
bool SupprimerMotifChoix() { return SupprimerMotifDeSortie(); }

// Courses of study: national number, first code, second code, label.
std::string LireMEF(int32_t colonne) {
  const TArticleMEF& a = MEFCourant();
  return colonne == 0   ? a.CodeMEF.Lire()
         : colonne == 1 ? a.CodeFormation.Lire()
         : colonne == 2 ? a.CodeSpecialite.Lire()
                        : a.Libelle.Lire();
}
bool ModifierMEFChoix(int32_t colonne, const std::string& texte) {
  if (colonne == 0) return ModifierCodeMEF(texte);
  // The number has its own function; the other three fields are changed in a copy of the current
  // record, which is then written back whole.
  TArticleMEF a = MEFCourant();
  if (colonne == 1) a.CodeFormation.Ecrire(texte);
  else if (colonne == 2) a.CodeSpecialite.Ecrire(texte);
  else a.Libelle.Ecrire(texte);
  return TableMEF().ModifierArticle(reinterpret_cast<const uint8_t*>(&a), OP_MODIFIER_ARTICLE, false);
}
// The national number typed on the creation row is kept: the creation does not take it, so it
// is written once the course exists.
bool CreerMEFChoix(const TSaisieChoixFiche& s) {
  if (!CreerMEF(s[1], s[2], s[3])) return false;
  // ModifierCodeMEF takes no record, so this relies on CreerMEF leaving the new course current. An
  // empty number is not written.
  if (!s[0].empty()) ModifierCodeMEF(s[0]);
  return true;
}
bool SupprimerMEFChoix() { return SupprimerMEF(); }
std::string FantomeMEF() { return MEFCourant().Libelle.Lire(); }

// Classes: the name.
std::string LireClasse(int32_t) { return ArticleDe<TArticleClasse>(TableClasse()).Nom.Lire(); }
// The column is ignored because the list of classes has only one.
bool ModifierClasseChoix(int32_t, const std::string& texte) { return ModifierNomClasse(texte); }
bool CreerClasseChoix(const TSaisieChoixFiche& s) { return CreerClasse(s[0]); }

// The second lists of the places: départements (code, name) and countries (name).
std::string LireDepartement(int32_t colonne) {
  const TArticleDepartement& a = DepartementCourant();
  return colonne == 0 ? a.Code.Lire() : a.Nom.Lire();
}
std::string LirePays(int32_t) { return ArticleDe<TArticlePays>(TablePays()).Libelle.Lire(); }

// ---------------------------------------------------------------- the descriptions

using C = TCreationColonne;
using E = TEntreeColonne;

// The position of a column here is the index given to the read, edit and create functions, so
// reordering the rows means changing those too. On the creation row the Suivante columns only
// store their text; the last one, Creer, creates the school with all four.
constexpr TColonneChoixFiche COLONNES_ETABLISSEMENT[] = {
    {"1", "KoraffInfosEleveIdentCode", "Code", 80, 8, 0, true, C::Suivante, E::Texte, true, false},
    {"2", "KoraffInfosEleveIdentSigle", "Sigle", 56, 6, 0, false, C::Suivante, E::Texte, true, false},
    {"3", "KorConstNom", "Nom", 150, 30, 0, false, C::Suivante, E::Texte, false, false},
    {"4", "KoraffInfosEleveIdentLieu", "Ville", 229, 30, 0, false, C::Creer, E::Texte, false, false}};
// Up to 30 characters can be typed for the INSEE code but only the first 5 are stored. Either of
// the first two columns creates a place at once, the typed text becoming its label; the last two
// open a second list and cannot be used on the creation row.
constexpr TColonneChoixFiche COLONNES_LIEU[] = {
    {"1", "KorConstLibelle", "Libell\xE9", 200, 30, 0, false, C::Libelle, E::Texte, false, false},
    {"2", "Code INSEE", "Code INSEE", 100, 30, 5, false, C::Libelle, E::Texte, false, false},
    {"3", "D\xE9partement", "D\xE9partement", 120, 0, 0, false, C::Aucune, E::Departement, false, false},
    {"4", "Pays", "Pays", 120, 0, 0, false, C::Aucune, E::Pays, false, false}};
// The code is passed over on creation, so a new status needs only its label; the same holds for
// origins and exit reasons.
constexpr TColonneChoixFiche COLONNES_STATUT[] = {
    {"1", "KorConstCode", "Code", 50, 2, 0, true, C::Passer, E::Texte, true, false},
    {"2", "KorConstLibelle", "Libell\xE9", 250, 40, 0, false, C::Creer, E::Texte, false, false}};
constexpr TColonneChoixFiche COLONNES_PROVENANCE[] = {
    {"1", "KorConstCode", "Code", 50, 1, 0, true, C::Passer, E::Texte, true, true},
    {"2", "KorConstLibelle", "Libell\xE9", 220, 40, 0, false, C::Creer, E::Texte, false, true}};
constexpr TColonneChoixFiche COLONNES_MOTIF[] = {
    {"1", "KorConstCode", "Code", 50, 2, 0, true, C::Passer, E::Texte, true, true},
    {"2", "KorConstLibelle", "Libell\xE9", 250, 40, 0, false, C::Creer, E::Texte, false, true}};
// The label comes last because typing it creates the course; the number and the two codes typed
// before it wait in EtatChoix.Saisie.
constexpr TColonneChoixFiche COLONNES_MEF[] = {
    {"0", "KorAffInfosEleveIdentMatricule", "Matricule", 60, 11, 0, false, C::Suivante, E::Texte, true, false},
    {"1", "KorAffInfosEleveIdentCode1", "Code 1", 60, 6, 0, false, C::Suivante, E::Texte, true, false},
    {"2", "KorAffInfosEleveIdentCode2", "Code 2", 60, 6, 0, false, C::Suivante, E::Texte, false, false},
    {"3", "KorConstLibelle", "Libell\xE9", 300, 40, 0, false, C::Creer, E::Texte, false, false}};
// A class's name is its record's field: 30 characters.
constexpr TColonneChoixFiche COLONNES_CLASSE[] = {
    {"1", "KorConstNom", "Nom", 150, 30, 0, false, C::Creer, E::Texte, false, false}};
// With no entry kind and no creation, these columns are for reading only; the countries are
// described the same way.
constexpr TColonneChoixFiche COLONNES_DEPARTEMENT[] = {
    {"1", "KorConstCode", "Code", 50, 0, 0, false, C::Aucune, E::Aucune, false, false},
    {"2", "KorConstNom", "Nom", 200, 0, 0, false, C::Aucune, E::Aucune, false, false}};
constexpr TColonneChoixFiche COLONNES_PAYS[] = {
    {"1", "KorConstPays", "Pays", 250, 0, 0, false, C::Aucune, E::Aucune, false, false}};

const char* const CLE_DOUBLE = "KorConstNomDejaDansListe";
const char* const DEFAUT_DOUBLE = "Ce nom est d\xE9j\xE0 dans la liste.";

// DonnerChoixFiche indexes this array with the value of TGenreChoixFiche, so the entries must stay
// in the order of that enumeration. Cle is the index that sorts the rows and must serve for every
// position computed on the list. A null CleConfirmation makes a used record impossible to delete;
// otherwise the user is asked. Null operations are tested before use, and ColonneNouveau is -1
// when no column carries the creation caption.
const TChoixFiche CHOIX_FICHE[] = {
    {.CleTitre = "KorAffInfosEleveIdentSelectionEtab", .TitreDefaut = "S\xE9lection d'un \xE9tablissement",
     .Table = TableEtablissement, .Cle = 3, .PremierCache = false, .AvecCreation = true, .AvecSuppression = true,
     .Colonnes = COLONNES_ETABLISSEMENT, .ColonneNouveau = 1, .ParseurLibelle = false, .Lire = LireEtablissement,
     .Modifier = ModifierEtablissementChoix, .Creer = CreerEtablissementChoix, .EstUtilise = EstEtablissementCourantUtilise,
     .Supprimer = SupprimerEtablissementChoix, .CleUtilise = "KorAffInfosEleveIdentEtabUtiliseDansFicheDUnEleve",
     .DefautUtilise = "Cet \xE9tablissement est utilis\xE9 dans la fiche d'un \xE9l\xE8ve.",
     .CleConfirmation = "KorAffInfosEleveIdentConfirmerSuppressionEtab",
     .DefautConfirmation = "Voulez-vous vraiment le supprimer ?", .CleDouble = CLE_DOUBLE, .DefautDouble = DEFAUT_DOUBLE,
     .TexteFantome = FantomeEtablissement},
    {.CleTitre = "KorAffInfosEleveIdentLieuSelectionLieu", .TitreDefaut = "S\xE9lection d'un lieu", .Table = TableLieu,
     .Cle = 2, .PremierCache = false, .AvecCreation = true, .AvecSuppression = true, .Colonnes = COLONNES_LIEU,
     .ColonneNouveau = -1, .ParseurLibelle = true, .Lire = LireLieu, .Modifier = ModifierLieuChoix,
     .Creer = CreerLieuChoix, .EstUtilise = EstLieuUtilise, .Supprimer = SupprimerLieuChoix,
     .CleUtilise = "KorAffInfosEleveIdentLieuUtiliseDansFicheDUnEleve",
     .DefautUtilise = "Ce lieu est utilis\xE9 dans la fiche d'un \xE9l\xE8ve.",
     .CleConfirmation = "KorAffInfosEleveIdentLieuConfirmerSuppressionLieu",
     .DefautConfirmation = "Voulez-vous vraiment le supprimer ?", .CleDouble = CLE_DOUBLE, .DefautDouble = DEFAUT_DOUBLE,
     .TexteFantome = FantomeLieu},
    {.CleTitre = "KorAffInfosEleveIdentSelectionStatut", .TitreDefaut = "S\xE9lection d'un statut",
     .Table = TableStatutEleve, .Cle = 2, .PremierCache = false, .AvecCreation = true, .AvecSuppression = true,
     .Colonnes = COLONNES_STATUT, .ColonneNouveau = 1, .ParseurLibelle = false,
     .Lire = LireLibelleSconet<TArticleStatutEleve, TableStatutEleve>, .Modifier = ModifierStatutChoix,
     .Creer = CreerStatutChoix, .EstUtilise = EstStatutEleveCourantUtilise, .Supprimer = SupprimerStatutChoix,
     .CleUtilise = "KorAffInfosEleveSupStatutImpossible",
     .DefautUtilise = "Ce statut est utilis\xE9 par un \xE9l\xE8ve : il ne peut pas \xEAtre supprim\xE9.",
     .CleConfirmation = nullptr, .DefautConfirmation = nullptr, .CleDouble = "KorConstStatutEleveDejaDansListe",
     .DefautDouble = "Ce statut est d\xE9j\xE0 dans la liste.",
     .TexteFantome = FantomeLibelleSconet<TArticleStatutEleve, TableStatutEleve>},
    {.CleTitre = "KorAffInfosEleveIdentSelectionProvenance", .TitreDefaut = "S\xE9lection d'une provenance",
     .Table = TableProvenance, .Cle = 2, .PremierCache = false, .AvecCreation = true, .AvecSuppression = true,
     .Colonnes = COLONNES_PROVENANCE, .ColonneNouveau = 1, .ParseurLibelle = false,
     .Lire = LireLibelleSconet<TArticleProvenance, TableProvenance>, .Modifier = ModifierProvenanceChoix,
     .Creer = CreerProvenanceChoix, .EstUtilise = EstLibelleSconetUtilise<EXTENSION_PROVENANCE, TableProvenance>,
     .Supprimer = SupprimerProvenanceChoix, .CleUtilise = "KorAffInfosEleveRespSupImp",
     .DefautUtilise = "Cette valeur est utilis\xE9" "e : elle ne peut pas \xEAtre supprim\xE9" "e.", .CleConfirmation = nullptr,
     .DefautConfirmation = nullptr, .CleDouble = "KorConstProvenanceDejaDansListe",
     .DefautDouble = "Cette provenance est d\xE9j\xE0 dans la liste.",
     .TexteFantome = FantomeLibelleSconet<TArticleProvenance, TableProvenance>},
    {.CleTitre = "KorAffInfosEleveIdentSelectionMotifSortie", .TitreDefaut = "S\xE9lection d'un motif de sortie",
     .Table = TableMotifDeSortie, .Cle = 2, .PremierCache = false, .AvecCreation = true, .AvecSuppression = true,
     .Colonnes = COLONNES_MOTIF, .ColonneNouveau = 1, .ParseurLibelle = false,
     .Lire = LireLibelleSconet<TArticleMotifDeSortie, TableMotifDeSortie>, .Modifier = ModifierMotifChoix,
     .Creer = CreerMotifChoix, .EstUtilise = EstLibelleSconetUtilise<EXTENSION_MOTIF_DE_SORTIE, TableMotifDeSortie>,
     .Supprimer = SupprimerMotifChoix, .CleUtilise = "KorAffInfosEleveRespSupImp",
     .DefautUtilise = "Cette valeur est utilis\xE9" "e : elle ne peut pas \xEAtre supprim\xE9" "e.", .CleConfirmation = nullptr,
     .DefautConfirmation = nullptr, .CleDouble = "KorConstMotifDeSortieDejaDansListe",
     .DefautDouble = "Ce motif de sortie est d\xE9j\xE0 dans la liste.",
     .TexteFantome = FantomeLibelleSconet<TArticleMotifDeSortie, TableMotifDeSortie>},
    {.CleTitre = "KorAffInfosEleveIdentSelectionFormation", .TitreDefaut = "S\xE9lection d'une formation",
     .Table = TableMEF, .Cle = 2, .PremierCache = false, .AvecCreation = true, .AvecSuppression = true,
     .Colonnes = COLONNES_MEF, .ColonneNouveau = 3, .ParseurLibelle = false, .Lire = LireMEF,
     .Modifier = ModifierMEFChoix, .Creer = CreerMEFChoix, .EstUtilise = MEFEstUtilise, .Supprimer = SupprimerMEFChoix,
     .CleUtilise = "KorAffInfosEleveIdentFormationUtiliseeDansFicheDUnEleve",
     .DefautUtilise = "Cette formation est utilis\xE9" "e dans la fiche d'un \xE9l\xE8ve.",
     .CleConfirmation = "KorAffInfosEleveIdentConfirmerSuppressionFormation",
     .DefautConfirmation = "Voulez-vous vraiment la supprimer ?", .CleDouble = CLE_DOUBLE, .DefautDouble = DEFAUT_DOUBLE,
     .TexteFantome = FantomeMEF},
    {.CleTitre = "KorAffInfosEleveIdentSelectionClasse", .TitreDefaut = "S\xE9lection d'une classe",
     .Table = TableClasse, .Cle = 2, .PremierCache = true, .AvecCreation = true, .AvecSuppression = false,
     .Colonnes = COLONNES_CLASSE, .ColonneNouveau = 0, .ParseurLibelle = false, .Lire = LireClasse,
     .Modifier = ModifierClasseChoix, .Creer = CreerClasseChoix, .EstUtilise = nullptr, .Supprimer = nullptr,
     .CleUtilise = nullptr, .DefautUtilise = nullptr, .CleConfirmation = nullptr, .DefautConfirmation = nullptr,
     .CleDouble = CLE_DOUBLE, .DefautDouble = DEFAUT_DOUBLE, .TexteFantome = nullptr},
    {.CleTitre = "KorConstDepartement", .TitreDefaut = "D\xE9partement", .Table = TableDepartement, .Cle = 2,
     .PremierCache = false, .AvecCreation = false, .AvecSuppression = false, .Colonnes = COLONNES_DEPARTEMENT,
     .ColonneNouveau = -1, .ParseurLibelle = false, .Lire = LireDepartement, .Modifier = nullptr, .Creer = nullptr,
     .EstUtilise = nullptr, .Supprimer = nullptr, .CleUtilise = nullptr, .DefautUtilise = nullptr,
     .CleConfirmation = nullptr, .DefautConfirmation = nullptr, .CleDouble = nullptr, .DefautDouble = nullptr,
     .TexteFantome = nullptr},
    {.CleTitre = "KorConstPays", .TitreDefaut = "Pays", .Table = TablePays, .Cle = 2, .PremierCache = false,
     .AvecCreation = false, .AvecSuppression = false, .Colonnes = COLONNES_PAYS, .ColonneNouveau = -1,
     .ParseurLibelle = false, .Lire = LirePays, .Modifier = nullptr, .Creer = nullptr, .EstUtilise = nullptr,
     .Supprimer = nullptr, .CleUtilise = nullptr, .DefautUtilise = nullptr, .CleConfirmation = nullptr,
     .DefautConfirmation = nullptr, .CleDouble = nullptr, .DefautDouble = nullptr, .TexteFantome = nullptr},
};

// ---------------------------------------------------------------- the running chooser

struct TEtatChoixFiche {
  // Points into CHOIX_FICHE, which is constant, so nothing has to be freed.
  const TChoixFiche* Choix = nullptr;
  // Record number of the selected row, not its position; 0 when nothing is selected. It stays
  // valid when an edit moves the record to another row.
  uint32_t Choisi = 0;
  // Texts typed on the creation row and not yet turned into a record, one per column.
  TSaisieChoixFiche Saisie;
};
// The callbacks of the list hold no state of their own beyond a column index and read this single
// instance when they run. A list opened over another therefore overwrites it, which is why
// TGardeChoixFiche exists.
TEtatChoixFiche EtatChoix;

// Choix must have been set by ExecuterChoixFiche; it is dereferenced without a test.
const TChoixFiche& ChoixCourant() { return *EtatChoix.Choix; }
TTableDomaine& TableChoix() { return ChoixCourant().Table(); }
// Difference between a row and its position in the index: 1 when the first record of the table is
// hidden, as for classes, otherwise 0.
int32_t DecalageChoix() { return ChoixCourant().PremierCache ? 1 : 0; }

int32_t NombreLignesChoix() {
  TTableDomaine& t = TableChoix();
  // With 12 classes and the first hidden, 11 rows are shown. The count is made signed before the
  // subtraction, so an empty table gives -1, brought back to 0, and not a huge number.
  return t.Xi() ? std::max(0, static_cast<int32_t>(t.Nombre()) - DecalageChoix()) : 0;
}
// Makes the record of a row current, rows counting from 1. Row 3 of the classes is position 4 of
// the index, row 3 of the schools position 3. A row outside the list answers false without moving
// the table.
bool PositionnerLigneChoix(int32_t ligne) {
  TTableDomaine& t = TableChoix();
  return t.Xi() && ligne >= 1 && ligne <= NombreLignesChoix() &&
         PositionnerXi(t.Xi(), ChoixCourant().Cle, static_cast<uint32_t>(ligne + DecalageChoix()));
}
// The remembered number may point to a record that has gone since, so it is checked against the
// table and not only against 0.
bool ChoisiExiste() { return EtatChoix.Choisi != 0 && TableChoix().Xi() && TableChoix().Existe(EtatChoix.Choisi); }

void SignalerRefusChoix(const char* cle, const char* defaut) {
  Bip();
  AfficherMessage(true, TraduireCleOuDefaut(cle, defaut), "", kmInformation, bmOk);
}

// The list after a change: its rows, and the remembered record selected again when it exists.
void ActualiserListeChoix() {
  // An edit or a deletion can lead here, and there is nothing to refresh without a window.
  if (FicheListeSelection == nullptr) return;
  TFicheListeSelection& f = *FicheListeSelection;
  TLumStringList& l = f.Liste();
  // The window and its list each hold the row count, and both must follow a creation or a
  // deletion.
  f.NombreLignes = NombreLignesChoix();
  l.DefinirNombreLignes(f.NombreLignes, 1, 0);
  l.ViderSelection();
  if (ChoisiExiste()) {
    // Called from a cell edit, when the list grants no selection request: the row is set.
    const uint32_t position = DonnerPositionArticleXi(TableChoix().Xi(), EtatChoix.Choisi, ChoixCourant().Cle);
    // Inverse of PositionnerLigneChoix: a class at position 5 is on row 4. The hidden first record
    // would give row 0 and a record not found has position 0; both are left unselected by the next
    // test.
    const int32_t ligne = static_cast<int32_t>(position) - DecalageChoix();
    if (position > 0 && ligne >= 1 && l.AjouterLigneSelectionnee(ligne)) l.NotifierSelection();
    l.RendreSelectionVisible();
  }
  l.InvaliderListe();
}

// Declared ahead because the calls form a loop: a cell entry opens a second list, which is filled
// with the same cell entry function.
bool ChoisirDansSecondeListe(TGenreChoixFiche genre, uint32_t& numero);

// A département or a country chosen for the place of the row, written at once.
void ChoisirReferenceLieu(TEntreeColonne entree) {
  // Number and Ident are kept before the second list opens, since the current place may change
  // while it is on screen.
  const uint32_t lieu = TableLieu().NumeroCourant();
  const uint32_t ident = LieuCourant().Ident;
  uint32_t numero = 0;
  if (!ChoisirDansSecondeListe(entree == E::Departement ? TGenreChoixFiche::Departement : TGenreChoixFiche::Pays, numero))
    return;
  // The place is made current again before it is written; if it can no longer be read, the choice
  // is dropped.
  if (!LireArticleXi(TableLieu().Xi(), lieu)) return;
  if (entree == E::Departement) ModifierDepartementLieu(ident, numero);
  else ModifierPaysLieu(ident, numero);
}

// Handles the entry in one cell, for an existing row or the creation row. Continuer tells the list
// to go on to the next cell of the creation row and stays false in all other cases. Text is typed
// in the cell, then edits the record, waits in EtatChoix.Saisie or creates the record, according
// to the column; references go through a second list.
void SaisirColonneChoix(int32_t colonne, TLumStringList* Liste, int32_t Col, int32_t Row, TypeToucheDeValidation& Touche,
                        bool& Continuer) {
  Continuer = false;
  const TChoixFiche& c = ChoixCourant();
  const TColonneChoixFiche& k = c.Colonnes[static_cast<size_t>(colonne)];
  TTableDomaine& t = TableChoix();
  const bool creation = Liste->ModeAction() == ModeCreation;
  // On the creation row there is no record to position. Elsewhere the grid row becomes a list row
  // counted from 1: with one fixed row, grid row 1 is row 1.
  if (creation) {
    if (k.Creation == C::Aucune || c.Creer == nullptr) return;
    if (k.Creation == C::Passer) {
      Continuer = true;
      return;
    }
  } else if (!PositionnerLigneChoix(Row - Liste->FixedRows() + 1)) {
    return;
  }
  // A text column of an existing row needs an edit operation; a reference column does not, because
  // ChoisirReferenceLieu writes the place itself.
  if (k.Entree == E::Aucune || (!creation && c.Modifier == nullptr && k.Entree == E::Texte)) return;
  if (k.Entree != E::Texte) {
    // A reference is written into an existing place, and the creation row has none yet.
    if (creation) return;
    ChoisirReferenceLieu(k.Entree);
    ActualiserListeChoix();
    return;
  }
  // The record number is kept because the entry lets the list repaint, and repainting moves the
  // current record.
  const uint32_t numero = creation ? 0 : t.NumeroCourant();
  // The creation row starts from the text already waiting for that cell, an existing row from its
  // present value, unless the column asks for a blank start.
  std::string texte = creation ? EtatChoix.Saisie[static_cast<size_t>(colonne)] : k.SaisieVide ? std::string() : c.Lire(colonne);
  bool valide;
  {
    // The guard lasts for the entry alone: the block closes it before any message is shown or the
    // list is rebuilt.
    TGardeSaisieListeSelection garde;
    texte = TexteBaseVersEcran(texte);
    valide = SaisirTexteDansCellule(Liste, TypeDonneeTexte, Col, Row, k.Longueur, !creation, !k.VideAccepte, nullptr,
                                    Touche, texte);
  }
  // An abandoned entry writes nothing and stops the walk, Continuer being still false; the row is
  // repainted to remove the typed text.
  if (!valide) {
    Liste->InvaliderLigne(Row);
    return;
  }
  texte = TexteEcranVersBase(texte);
  // The cut is made on the text in base form, after conversion, since that is what is stored. Only
  // the INSEE code has a limit: 751056 becomes 75105.
  if (k.LongueurStockee > 0 && static_cast<int32_t>(texte.size()) > k.LongueurStockee)
    texte.resize(static_cast<size_t>(k.LongueurStockee));
  bool fait = true;
  if (!creation) {
    // The list repainted during the entry: the row's record is read again.
    fait = LireArticleXi(t.Xi(), numero) && c.Modifier(colonne, texte);
    // Clearing the key keeps the list from moving to another cell after the edit.
    if (k.ResteEnPlace) Touche = tvAucune;
  } else if (k.Creation == C::Suivante) {
    // Nothing is created yet: the text waits until the column marked Creer is validated.
    EtatChoix.Saisie[static_cast<size_t>(colonne)] = texte;
    // Leaving the cell ends the walk; the typed values wait.
    Continuer = Touche != tvAucune;
    Liste->InvaliderLigne(Row);
    return;
  } else {
    // The creation works on a copy, so after a refusal the texts of the earlier cells are still
    // there and need not be typed again.
    TSaisieChoixFiche saisie = EtatChoix.Saisie;
    // For places the text goes to the label whichever of the two columns it was typed in.
    if (k.Creation == C::Libelle) saisie = {texte, "", "", ""};
    else saisie[static_cast<size_t>(colonne)] = texte;
    fait = c.Creer(saisie);
    if (fait) {
      // Relies on the creation leaving the new record current. Remembering its number lets
      // ActualiserListeChoix select the new row, and the emptied texts leave a blank creation row.
      EtatChoix.Choisi = t.NumeroCourant();
      EtatChoix.Saisie = {};
    }
  }
  if (!fait) SignalerRefusChoix(c.CleDouble, c.DefautDouble);
  // Reached after success and refusal alike, so the list shows what the table really holds.
  ActualiserListeChoix();
}

// Deletes the remembered record, not whichever one is current. An unused record goes without a
// question here; a used one is either refused, as a status is, or deleted after a yes, as a school
// is.
void SupprimerChoix(TLumStringList*) {
  const TChoixFiche& c = ChoixCourant();
  if (c.Supprimer == nullptr || !ChoisiExiste()) return;
  TTableDomaine& t = TableChoix();
  // EstUtilise and Supprimer take no argument and act on the current record, so it must be read
  // first.
  if (!LireArticleXi(t.Xi(), EtatChoix.Choisi)) return;
  if (c.EstUtilise != nullptr && c.EstUtilise()) {
    const std::string utilise = TraduireCleOuDefaut(c.CleUtilise, c.DefautUtilise);
    if (c.CleConfirmation == nullptr) {
      AfficherMessage(true, utilise, "", kmInformation, bmOk);
      return;
    }
    if (AfficherMessage(true, utilise + "\r\n" + TraduireCleOuDefaut(c.CleConfirmation, c.DefautConfirmation), "",
                        kmConfirmation, 1 | 2) != reponseOui)
      return;
    // The record is read again because it may no longer be current after the question has been on
    // screen.
    if (!LireArticleXi(t.Xi(), EtatChoix.Choisi)) return;
  }
  c.Supprimer();
  // The number is forgotten before the refresh, so no row is selected again.
  EtatChoix.Choisi = 0;
  ActualiserListeChoix();
}

// Called by ChoisirDansListeSelection to set up the window, so FicheListeSelection must exist and
// EtatChoix.Choix be set by then. It turns the description into columns and callbacks.
void RemplirChoixFiche() {
  const TChoixFiche& c = ChoixCourant();
  TFicheListeSelection& f = *FicheListeSelection;
  TLumStringList& l = f.Liste();
  // Editing is enabled for every list; SaisirColonneChoix is what refuses it, as for départements
  // and countries.
  l.SetLumOptions((c.AvecCreation ? AvecCreation : 0) | (c.AvecSuppression ? AvecSuppression : 0) | AvecModification);
  l.SupprimerColonnes();
  for (int32_t i = 0; i < static_cast<int32_t>(c.Colonnes.size()); ++i) {
    const TColonneChoixFiche& k = c.Colonnes[static_cast<size_t>(i)];
    // The index is captured by value because the painters outlive the loop, while the text is read
    // from EtatChoix each time the cell is painted.
    const auto saisie = [i] { return EtatChoix.Saisie[static_cast<size_t>(i)]; };
    l.AjouterColonne(k.Nom, k.Largeur, PeintreTitreListeSelection(k.CleTitre, k.TitreDefaut),
                     i == c.ColonneNouveau ? PeintreCreationListeSelection(saisie) : PeintreTexteListeSelection(saisie),
                     PeintreTexteListeSelection([i] { return TableChoix().Xi() ? ChoixCourant().Lire(i) : std::string(); }),
                     [i](TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer) {
                       SaisirColonneChoix(i, liste, col, row, touche, continuer);
                     },
                     "");
  }
  // Rows are read in sequence: this positions the first one, then Avancer steps to the next
  // record. Both must use the same index, Cle, or the rows would show records in another order
  // than the one selection relies on.
  f.AccederPremier = [](TLumStringList* liste, TListCoord cellule) {
    return PositionnerLigneChoix(cellule.Y - liste->FixedRows() + 1);
  };
  f.Avancer = [](TLumStringList*, TListCoord) { return TableChoix().Xi() && LireSuivantXi(TableChoix().Xi(), ChoixCourant().Cle); };
  // Keeps Choisi in step with the list. When no row is selected, or the row cannot be read, Choisi
  // stays 0 and the texts waiting on the creation row are dropped.
  f.Selection = [](TLumStringList* liste) {
    EtatChoix.Choisi = 0;
    if (liste->DonnerNombreLignesSelectionnees() > 0 && PositionnerLigneChoix(liste->DonnerLigneSelectionnee(1)))
      EtatChoix.Choisi = TableChoix().NumeroCourant();
    else
      EtatChoix.Saisie = {};
  };
  // Optional callbacks are set only when the description provides the operation; classes, for
  // instance, get no deletion.
  if (c.Supprimer != nullptr) f.Suppression = SupprimerChoix;
  if (c.TexteFantome != nullptr)
    f.InfoFantome = [](TLumStringList*, int32_t, int32_t) { return ChoisiExiste() ? ChoixCourant().TexteFantome() : std::string(); };
  if (c.ParseurLibelle)
    f.Parseur = [](TLumStringList*, const std::string& texte) -> int32_t {
      // The typed text comes in screen form and is converted before the search. The search answers
      // 0 only when there are no places, which becomes -1, meaning no row.
      const int32_t ligne = LigneLieuDeTexte(TexteEcranVersBase(texte));
      return ligne > 0 ? ligne : -1;
    };
  // Saving and restoring must stay paired, since positions are pushed on a stack and popped from
  // it.
  f.SauverPositions = [](TLumStringList*) { EmpilerPositionsBase(); };
  f.RestaurerPositions = [](TLumStringList*) { DepilerPositionsBase(); };
  f.NombreLignes = NombreLignesChoix();
}

// The state of an outer chooser while a second list runs over it.
class TGardeChoixFiche {
 public:
  // Copies the whole state, including the texts waiting on the outer creation row, along with the
  // outer window's pointer.
  TGardeChoixFiche() : etat_(EtatChoix), fiche_(FicheListeSelection) {}
  // Runs on every way out, so the outer list finds its description, selection and window again.
  ~TGardeChoixFiche() {
    EtatChoix = etat_;
    FicheListeSelection = fiche_;
  }
  // A copied guard would restore the state a second time, so copying is forbidden.
  TGardeChoixFiche(const TGardeChoixFiche&) = delete;
  TGardeChoixFiche& operator=(const TGardeChoixFiche&) = delete;

 private:
  TEtatChoixFiche etat_;
  // Remembered only; the guard does not own the window.
  TFicheListeSelection* fiche_;
};

// The window of the last second list, kept apart from the first list's variable.
TFicheListeSelection* FicheSecondeListe = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheSecondeListe);

bool ChoisirDansSecondeListe(TGenreChoixFiche genre, uint32_t& numero) {
  numero = 0;
  // Declared before rangement, so it is destroyed after it: the second window is first moved to
  // its own variable, then FicheListeSelection gets the outer window back. The other order would
  // lose the second window.
  TGardeChoixFiche garde;
  // The window of the previous second list is deleted only if it was still waiting for release;
  // otherwise just the pointer is cleared.
  if (RetirerFicheALiberer(FicheSecondeListe)) delete FicheSecondeListe;
  FicheSecondeListe = nullptr;
  // The second window goes on waiting for its release under its own variable, whatever the way
  // out; the first list's variable is given back by the guard.
  struct TRangement {
    ~TRangement() {
      // When the window is not in the waiting list there is nothing to hand over.
      if (FicheListeSelection == nullptr || !RetirerFicheALiberer(FicheListeSelection)) return;
      FicheSecondeListe = FicheListeSelection;
      AjouterFicheALiberer(FicheSecondeListe, FicheSecondeListe);
    }
  } rangement;
  const bool valide = ExecuterChoixFiche(genre);
  // The number is copied out now because EtatChoix goes back to the outer list when the function
  // returns.
  numero = valide ? EtatChoix.Choisi : 0;
  // Validating with no row selected counts as no choice, so callers that get true have a number
  // other than 0.
  return valide && numero != 0;
}

}  // namespace

// The enumeration value is used directly as an index, with no bounds check.
const TChoixFiche& DonnerChoixFiche(TGenreChoixFiche genre) { return CHOIX_FICHE[static_cast<size_t>(genre)]; }

// Still readable after the window has closed, until the next list resets it; 0 means that no
// record was selected.
uint32_t ArticleChoixFiche() { return EtatChoix.Choisi; }
const TSaisieChoixFiche& SaisieChoixFiche() { return EtatChoix.Saisie; }

bool ExecuterChoixFiche(TGenreChoixFiche genre) {
  const TChoixFiche& c = DonnerChoixFiche(genre);
  // Must come before the window opens, because RemplirChoixFiche and the callbacks read the
  // description from here. The previous selection and typed texts are cleared too.
  EtatChoix = TEtatChoixFiche{&c, 0, {}};
  const std::string titre = TexteCleVersEcran(c.CleTitre, c.TitreDefaut);
  const bool valide = ChoisirDansListeSelection({100, 100}, titre, "", RemplirChoixFiche) == mrOk;
  // Repainting moved the table, so the chosen record is read again for the caller to find it
  // current. With nothing selected the answer can still be true, hence the need to test
  // ArticleChoixFiche for 0.
  if (valide && ChoisiExiste()) LireArticleXi(TableChoix().Xi(), EtatChoix.Choisi);
  return valide;
}

bool ChoisirEtablissement() { return ExecuterChoixFiche(TGenreChoixFiche::Etablissement); }
bool ChoisirLieu() { return ExecuterChoixFiche(TGenreChoixFiche::Lieu); }
bool ChoisirStatutEleve() { return ExecuterChoixFiche(TGenreChoixFiche::StatutEleve); }
bool ChoisirProvenance() { return ExecuterChoixFiche(TGenreChoixFiche::Provenance); }
bool ChoisirMotifDeSortie() { return ExecuterChoixFiche(TGenreChoixFiche::MotifDeSortie); }
bool ChoisirFormation() { return ExecuterChoixFiche(TGenreChoixFiche::Formation); }
bool ChoisirClasse() { return ExecuterChoixFiche(TGenreChoixFiche::Classe); }

// The guard has already restored the outer state on return, so the choice comes through numero,
// and the record is read to make it current for the caller.
bool ChoisirDepartementLieu(TFicheListeSelection*) {
  uint32_t numero = 0;
  return ChoisirDansSecondeListe(TGenreChoixFiche::Departement, numero) && LireArticleXi(TableDepartement().Xi(), numero);
}
bool ChoisirPaysLieu(TFicheListeSelection*) {
  uint32_t numero = 0;
  return ChoisirDansSecondeListe(TGenreChoixFiche::Pays, numero) && LireArticleXi(TablePays().Xi(), numero);
}

// Finds the row of the place nearest to a typed text in label order. It answers 0 only when the
// table is closed or empty.
int32_t LigneLieuDeTexte(const std::string& texte) {
  TTableDomaine& t = TableLieu();
  if (!t.Xi() || t.Nombre() == 0) return 0;
  // Taken before the current record is overwritten with the search key below.
  TTableDomaine::TPosition position(t);
  TArticleLieu& a = LieuCourant();
  // The reference designates the table's own current record, which serves as the search key; it is
  // emptied so that no field of the former place takes part in the search.
  a = TArticleLieu{};
  // The label is cut to 30 characters, the length allowed for it in COLONNES_LIEU.
  a.Nom.Ecrire(texte.substr(0, 30));
  // Index 2 is the one that sorts the chooser of places, so the position found is directly a row;
  // no shift is needed because that list hides no record.
  const uint32_t trouve = RechercherXi(t.Xi(), 2);
  const uint32_t nombre = t.Nombre();
  // A text beyond the last label leads to the last row: with 40 places, a result of 41 or 0 gives
  // 40, while 12 stays 12.
  return static_cast<int32_t>(trouve == 0 || trouve > nombre ? nombre : trouve);
}

}  // namespace korvale
