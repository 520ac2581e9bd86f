/*
 * Keeps the subjects under which dossiers are filed, each with a kind, a name, an
 * automatic-dossier flag and a colour. The constant tables describe the record, its key and its
 * requests to the table engine, and the initialisation registers them and connects the subjects to
 * the punishments and to the import from another base. Requests, default rows and imports all
 * create through the same function, which cuts the name and refreshes the filters. Readers by
 * record number work on a copy, while some searches move the current record, so callers save the
 * position around them when it matters.
 */
#include "domain/schoollife/KorObjetDossier.h"

#include "domain/schoollife/KorDossier.h"
#include "domain/schoollife/KorNatureSanction.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/schoollife/TablesDossier.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/ImportAutreBase.h"
#include "foundation/text/Traduction.h"
#include "netbase/NotificationsModification.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

#define CHAMPS_OBJET_DOSSIER(X)                                                                          \
  X(Ident, champ::Valeur) X(Genre, champ::Plage(0, 4)) X(Nom, champ::Texte) X(DossierAutomatique, champ::Parmi(0, 1)) \
  X(Couleur, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampObjetDossier, TArticleObjetDossier, CHAMPS_OBJET_DOSSIER)
#undef CHAMPS_OBJET_DOSSIER

namespace {
namespace ChpObjet = ChampObjetDossier;
using TAOD = TArticleObjetDossier;
// Number of the single entry in CLES_OBJET_DOSSIER, counted from 2; the searches, the lists by
// kind and the teachers' file all rely on it.
constexpr int32_t CLE_GENRE_NOM_OBJET_DOSSIER = 2;
constexpr uint16_t OP_COULEUR_OBJET_DOSSIER = 0x0201;

// The order is the file format, so moving an entry changes how existing files are read. The
// padding byte stands before the colour, which fills the last four of the 52 bytes, from offset
// 48.
inline constexpr TPlaceFichier PLACES_OBJET_DOSSIER[] = {
    {ChpObjet::Ident}, {ChpObjet::Genre}, {ChpObjet::Nom}, {ChpObjet::DossierAutomatique}, Bourrage(1), {ChpObjet::Couleur}};
inline constexpr TDispositionFichier DISPOSITIONS_OBJET_DOSSIER[] = {{.Taille = 52, .Places = PLACES_OBJET_DOSSIER}};
// The kind comes first so that the subjects of one kind are neighbours in the key. The name
// ignores case: "ACCIDENT" finds "Accident" of the same kind but not the one filed under another
// kind.
inline constexpr TCleTable CLES_OBJET_DOSSIER[] = {
    {true, {KORVALE_SEGMENT(TAOD, Genre, ComparerZonesMemoire), KORVALE_SEGMENT(TAOD, Nom, ComparerChainesSansCasse)}}};
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_OBJET_DOSSIER[] = {{OP_COULEUR_OBJET_DOSSIER, ChpObjet::Couleur}};

// Sets nothing but the colour, so the caller must hand over a zeroed record, as the functions
// below do with `{}`.
void InitialiserOctetsObjetDossier(uint8_t* article) {
  reinterpret_cast<TAOD*>(article)->Couleur = COULEUR_OBJET_DOSSIER_BLANC;
}

// The record is given its blank values before the received bytes are converted from the current
// file layout, so a field that layout does not carry keeps its default.
TAOD ObjetDossierRecu(TContexteRequete& r) {
  TAOD a{};
  InitialiserOctetsObjetDossier(reinterpret_cast<uint8_t*>(&a));
  r.Table().VersMemoire(r.Table().DispositionCourante(), r.Octets(0), reinterpret_cast<uint8_t*>(&a), CM_Creation);
  return a;
}

// The deletion drops the result of SupprimerObjetDossier, which is false in all cases, and answers
// true through the comma. Deleting a list is refused.
inline constexpr TRequeteTable REQUETES_OBJET_DOSSIER[] = {
    {OP_CREER, lu::UN_ARTICLE, [](TContexteRequete& r) { return CreerObjetDossier(ObjetDossierRecu(r)); }},
    {OP_SUPPRIMER, {}, [](TContexteRequete&) { return SupprimerObjetDossier(), true; }, TFormeRequete::Parametre},
    {OP_SUPPRIMER_LISTE, {}, Refuser}};

// The default subjects: the translation key of the name, its kind, flag and colour.
struct TObjetDossierParDefaut {
  const char* Cle;
  const char* Texte;  // the name when no translation is loaded
  uint8_t Genre;
  uint8_t DossierAutomatique;
  int32_t Couleur;
};
// "Accident" and "Maladie" each appear twice, which the key allows because the kinds differ.
// "D\xE9" is split from "c\xE8s" because c would be read as part of the escape.
inline constexpr TObjetDossierParDefaut OBJETS_DOSSIER_PAR_DEFAUT[] = {
    {"KorObjetDossierAccident", "Accident", GOD_Social, 0, 0xFFFFFF},
    {"KorObjetDossierDecesFratrie", "D\xE9" "c\xE8s dans la fratrie", GOD_Social, 0, 0xFFFFFF},
    {"KorObjetDossierDecesPArent", "D\xE9" "c\xE8s d'un parent", GOD_Social, 0, 0xFFFFFF},
    {"KorObjetDossierDemenagement", "D\xE9m\xE9nagement", GOD_Social, 0, 0xFFFFFF},
    {"KorObjetDossierDivorce", "Divorce", GOD_Social, 0, 0xFFFFFF},
    {"KorObjetDossierMaladie", "Maladie", GOD_Social, 0, 0xFFFFFF},
    {"KorObjetDossierAccidentSante", "Accident", GOD_Sante, 0, 0xFFFFFF},
    {"KorObjetDossierMaladieSante", "Maladie", GOD_Sante, 0, 0xFFFFFF},
    {"KorObjetDossierHospitalisation", "Hospitalisation", GOD_Sante, 0, 0xFFFFFF},
    {"KorObjetDossierViolencePhy", "Violence physique", GOD_Comportement, 1, 0x0000FF},
    {"KorObjetDossierInsulte", "Insulte", GOD_Comportement, 1, 0xFF0000},
    {"KorObjetDossierDegradation", "D\xE9gradation", GOD_Comportement, 1, 0x00FFFF},
    {"KorObjetDossierIncivisme", "Incivisme", GOD_Comportement, 0, 0x008000},
    {"KorObjetDossierDissipation", "Dissipation", GOD_Comportement, 0, 0x808000}};
// Kept out of the list above because it is also created in a table that already has rows, during a
// conversion of the dossiers.
inline constexpr TObjetDossierParDefaut OBJET_DOSSIER_COURRIER_ENVOYE = {
    "KorObjetDossierCourrierEnvoye", "Courrier envoy\xE9", GOD_SuiviStage, 0, 0x808000};

// Cut here as CreerObjetDossier cuts it, so that later exact comparisons with the stored name
// succeed even for a long translation.
std::string NomParDefaut(const TObjetDossierParDefaut& d) {
  return TraduireCleOuDefaut(d.Cle, d.Texte).substr(0, CAPACITE_NOM_DOSSIER);
}
void CreerObjetDossierParDefaut(const TObjetDossierParDefaut& d) {
  const std::string nom = NomParDefaut(d);
  {
    // The inner block restores the position before the creation, so the restoring cannot undo what
    // the creation leaves current.
    TTableDomaine::TPosition position(TableObjetDossier());
    if (ExisteObjetDossier(d.Genre, nom)) return;
  }
  TAOD a{};
  InitialiserOctetsObjetDossier(reinterpret_cast<uint8_t*>(&a));
  a.Genre = d.Genre;
  a.Nom.Ecrire(nom);
  a.DossierAutomatique = d.DossierAutomatique;
  a.Couleur = d.Couleur;
  CreerObjetDossier(a);
}

void RafraichirFiltresObjetsDossier() {
  CrochetsPunition().RafraichirFiltres.Executer();
  CrochetsNatureSanction().RafraichirFiltresSanctions.Executer();
}

// Another base's subject: nothing when this base holds its kind and name, else created.
void ImporterObjetDossier(const uint8_t* article, uint32_t, TImportateurAutreBase&) {
  TAOD a = ArticleDeOctets<TAOD>(article);
  {
    TTableDomaine::TPosition position(TableObjetDossier());
    // A match leaves this base's subject as it is, with its own colour and flag, even if the other
    // base's differ.
    if (TableObjetDossier().Rechercher(CLE_GENRE_NOM_OBJET_DOSSIER, OctetsArticle(a))) return;
  }
  CreerObjetDossier(a);
}
void CreerObjetsDossierParDefaut();
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_OBJET_DOSSIER = {.Extension = ".ODO",
                                                                .Code = 121,
                                                                .Compteur = 121,
                                                                .Famille = 0x89,
                                                                .RequetesChamps = CHAMPS_MODIFIES_OBJET_DOSSIER,
                                                                .TailleMemoire = sizeof(TAOD),
                                                                .Champs = ChpObjet::CHAMPS,
                                                                .Dispositions = DISPOSITIONS_OBJET_DOSSIER,
                                                                .Cles = CLES_OBJET_DOSSIER,
                                                                .Initialiser = InitialiserOctetsObjetDossier,
                                                                .CreerParDefaut = [] { CreerObjetsDossierParDefaut(); },
                                                                .Requetes = REQUETES_OBJET_DOSSIER,
                                                                // A teachers' file: matched by ident, then by kind
                                                                // and name; the others are dropped.
                                                                .FichierProfesseur = TFichierProfesseur::Correspondances,
                                                                .CleFichierProfesseur = CLE_GENRE_NOM_OBJET_DOSSIER};
static_assert(EstDescriptionValide(DESCRIPTION_OBJET_DOSSIER));

// The table is registered before the functions that read it are installed. The three punishment
// hooks lead straight to the public readers below, so changing what those answer for an unknown
// number changes what the punishments see.
void InitialiserObjetDossier() {
  EnregistrerTableDomaine(DESCRIPTION_OBJET_DOSSIER);
  ImportsAutreBase().Installer(".ODO", "KorObjetDossier", ImporterObjetDossier);
  TCrochetsPunition& p = CrochetsPunition();
  p.EstObjetDossierAutomatique.Installer("KorObjetDossier", DonnerDossierAutomatiqueObjetDossier);
  p.LibelleObjetDossier.Installer("KorObjetDossier", DonnerNomObjetDossier);
  p.ObjetsDossierDuGenre.Installer("KorObjetDossier", DonnerObjetsDossierDuGenre);
}

KORVALE_DEFINIR_ALIAS(ALIAS_OBJET_DOSSIER, TableObjetDossier, DESCRIPTION_OBJET_DOSSIER, ChpObjet)

namespace {
// An unknown number gives an empty name, no automatic dossier, a white colour and GOD_Aucun. The
// kind has to be set explicitly: left at 0 it would be labelled "Comportement".
TAOD CopieObjetDossier(uint32_t objet) {
  if (EstObjetDossier(objet)) return CopieArticle<TAOD>(TableObjetDossier(), objet);
  TAOD vide{};
  InitialiserOctetsObjetDossier(reinterpret_cast<uint8_t*>(&vide));
  vide.Genre = GOD_Aucun;
  return vide;
}
// Fills just the two fields the key compares. A name over the capacity is searched by its first
// characters, as it would have been stored.
TAOD ModeleObjetDossier(uint8_t genre, std::string_view nom) {
  TAOD modele{};
  modele.Genre = genre;
  modele.Nom.Ecrire(nom.substr(0, CAPACITE_NOM_DOSSIER));
  return modele;
}
// Without an open table the list is empty, so the count is 0, no rank is valid and there is no
// first subject.
std::vector<uint32_t> ObjetsDossierDuGenre(uint8_t genre) {
  if (TableObjetDossier().Xi() == nullptr) return {};
  return NumerosParChamp(TableObjetDossier(), CLE_GENRE_NOM_OBJET_DOSSIER, &TAOD::Genre, genre);
}
}  // namespace

uint8_t DonnerGenreObjetDossier(uint32_t objet) { return CopieObjetDossier(objet).Genre; }
int32_t DonnerCouleurObjetDossier(uint32_t objet) { return CopieObjetDossier(objet).Couleur; }
bool DonnerDossierAutomatiqueObjetDossier(uint32_t objet) { return CopieObjetDossier(objet).DossierAutomatique != 0; }
std::string DonnerNomObjetDossier(uint32_t objet) { return CopieObjetDossier(objet).Nom.Lire(); }

std::string DonnerLibelleGenreObjetDossier(uint8_t genre) {
  // The French names stand when the translation table has none (Windows-1252).
  static constexpr const char* CLES[][2] = {{"KorObjetDossierComportement", "Comportement"},
                                            {"KorObjetDossierSante", "Sant\xE9"},
                                            {"KorObjetDossierSocial", "Social"},
                                            {"KorObjetDossierDivers", "Divers"}};
  // Kinds 0 to 3 index the table: 1 gives "Santé". Kind 4, though accepted by the field, has no
  // label here and gives an empty string, as does any higher value.
  return genre < std::size(CLES) ? TraduireCleOuDefaut(CLES[genre][0], CLES[genre][1]) : std::string();
}

uint32_t CompterObjetsDossierDuGenre(uint8_t genre) { return uint32_t(ObjetsDossierDuGenre(genre).size()); }
std::vector<uint32_t> DonnerObjetsDossierDuGenre(uint8_t genre) { return ObjetsDossierDuGenre(genre); }

// Ranks start at 1: with three subjects, 1 to 3 are valid, while 0 and 4 answer false and leave
// the current record alone. Rank 0 must be stopped before the subtraction, which would wrap round.
// Success makes the subject current.
bool PositionnerSurObjetDossierDeRang(int32_t rang, uint8_t genre) {
  const std::vector<uint32_t> objets = ObjetsDossierDuGenre(genre);
  if (rang < 1 || size_t(rang) > objets.size()) return false;
  return LireArticleXi(TableObjetDossier().Xi(), objets[size_t(rang) - 1]);
}
uint32_t DonnerPremierObjetDossierDuGenre(uint8_t genre) {
  const std::vector<uint32_t> objets = ObjetsDossierDuGenre(genre);
  return objets.empty() ? 0 : objets.front();
}
// Ignores case and does not save the position, so a hit can change the current subject;
// CreerObjetDossierParDefaut guards against that.
bool ExisteObjetDossier(uint8_t genre, std::string_view nom) {
  if (TableObjetDossier().Xi() == nullptr) return false;
  const TAOD modele = ModeleObjetDossier(genre, nom);
  return TableObjetDossier().Rechercher(CLE_GENRE_NOM_OBJET_DOSSIER, OctetsArticle(modele));
}
// Stricter than ExisteObjetDossier: the search may stop on a neighbouring row or on another case,
// so kind and exact name are checked again. With "Accident" stored, "accident" exists for that
// function but gives 0 here. The position is kept.
uint32_t RechercherObjetDossierDeNom(uint8_t genre, std::string_view nom) {
  TTableDomaine& t = TableObjetDossier();
  if (t.Xi() == nullptr) return 0;
  TTableDomaine::TPosition position(t);
  const TAOD modele = ModeleObjetDossier(genre, nom);
  return t.RechercherDepuis(CLE_GENRE_NOM_OBJET_DOSSIER, OctetsArticle(modele)) && ObjetDossierCourant().Genre == genre &&
                 ObjetDossierCourant().Nom.Lire() == nom
             ? t.NumeroCourant()
             : 0;
}

bool EstObjetDossierCourrierEnvoye() {
  return ObjetDossierCourant().Genre == GOD_SuiviStage &&
         ObjetDossierCourant().Nom.Lire() == NomParDefaut(OBJET_DOSSIER_COURRIER_ENVOYE);
}
uint32_t DonnerObjetDossierCourrierEnvoye() {
  return RechercherObjetDossierDeNom(GOD_SuiviStage, NomParDefaut(OBJET_DOSSIER_COURRIER_ENVOYE));
}

bool EstObjetDossierUtiliseParReference(uint32_t objet) {
  // 0 stands for no subject; without this test, a punishment that has none would match and make 0
  // look used.
  if (objet == 0) return false;
  const TCrochetsDossier& c = CrochetsDossier();
  // The first source that names the subject ends the search. The punishments are walked one by one
  // if their table is open, and the sanction and placement hooks are tested before being called
  // because they may not be installed.
  return ParcourirDossiersObjetDossier(objet, [] { return true; }) ||
         (TablePunition().Xi() != nullptr &&
          TablePunition().Parcourir([objet] { return PunitionCourante().NumeroObjetDossier == objet; })) ||
         (c.ObjetDossierDeSanction && c.ObjetDossierDeSanction(objet)) ||
         (c.ObjetDossierDeSuiviStage && c.ObjetDossierDeSuiviStage(objet));
}
bool EstObjetDossierUtilise() { return EstObjetDossierUtiliseParReference(TableObjetDossier().NumeroCourant()); }

namespace {
// The default rows, in the engine's bracket of 0x80890000.
void CreerObjetsDossierParDefaut() {
  // An empty table gets the fourteen listed subjects and the letter-sent one. A table with rows
  // gets the latter alone, and only during a conversion; otherwise nothing is added, so deleted
  // defaults do not return while other subjects remain.
  if (TableObjetDossier().Nombre() > 0 && !EstConversionDossiersEnCours()) return;
  if (TableObjetDossier().Nombre() == 0)
    for (const TObjetDossierParDefaut& d : OBJETS_DOSSIER_PAR_DEFAUT) CreerObjetDossierParDefaut(d);
  CreerObjetDossierParDefaut(OBJET_DOSSIER_COURRIER_ENVOYE);
}
}  // namespace

// Works on a copy to cut the name before the key is checked. When the table refuses the record,
// for instance because its kind and name are taken, the answer is false and the filters are not
// refreshed.
bool CreerObjetDossier(const TAOD& article) {
  TAOD a = article;
  a.Nom.Ecrire(a.Nom.Lire().substr(0, CAPACITE_NOM_DOSSIER));
  if (!TableObjetDossier().Creer(OctetsArticle(a))) return false;
  RafraichirFiltresObjetsDossier();
  return true;
}
// Deletes the current subject without asking whether it is used; a caller who cares asks
// EstObjetDossierUtilise first. The filters are refreshed in every case, and the false returned
// says nothing about the outcome.
bool SupprimerObjetDossier() {
  TableObjetDossier().Supprimer();
  RafraichirFiltresObjetsDossier();
  return false;
}

}  // namespace korvale
