/*
 * Describes the event table and three link tables to the table engine, and supplies the few rules
 * the engine cannot derive: the change handlers, the removal of orphan links and the cascade from
 * an event to its links. One template serves the three link tables, which differ by extension,
 * codes and target. `InitialiserAgenda` registers the four tables together and is handed to each
 * link table's accessor. The functions at the end are thin calls into the link template, where the
 * event is the first side and the target the second.
 */
#include "web/tables/KorAgenda.h"

#include <vector>

#include "domain/orientation/TablesOrientation.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/DescriptionTable.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorProfesseur.h"
#include "netbase/files/MonoFichier.h"
#include "web/tables/ChampsWeb.h"

namespace korvale {

// ---------------------------------------------------------------- events

#define CHAMPS_EVENEMENT(X)                                                                                     \
  X(Ident, champ::Valeur) X(TexteCourt, champ::Texte) X(DateHeure1, champ::Valeur) X(DateHeure2, champ::Valeur) \
  X(DateHeure3, champ::Valeur) X(DateHeure4, champ::Valeur) X(Octet1, champ::Valeur) X(Nombre, champ::Valeur)   \
  X(TexteLong, champ::Texte) X(Octet2, champ::Valeur)
// The field list yields both the indices (`CE::Ident`...) and `CE::CHAMPS`, which
// `ModifierChampSiDifferent` indexes by them. `Position` and the padding are not fields, so no
// change code can reach them.
KORVALE_CHAMPS_TABLE(ChampEvenement, TArticleEvenement, CHAMPS_EVENEMENT)

namespace {
namespace CE = ChampEvenement;
// The file record leaves out `Position`. After the ident (4) and the short text (21) come 7 bytes
// of padding, which put `DateHeure1` at 32, its offset in memory too; the whole is
// 4+21+7+32+1+3+4+256+1+7 = 336.
inline constexpr TPlaceFichier PLACES_EVENEMENT[] = {
    {CE::Ident},      {CE::TexteCourt}, Bourrage(7), {CE::DateHeure1}, {CE::DateHeure2}, {CE::DateHeure3},
    {CE::DateHeure4}, {CE::Octet1},     Bourrage(3), {CE::Nombre},     {CE::TexteLong},  {CE::Octet2},
    Bourrage(7)};
inline constexpr TDispositionFichier DISPOSITIONS_EVENEMENT[] = {{.Taille = 336, .Places = PLACES_EVENEMENT}};
// Not unique: several events may share the same `DateHeure1`.
inline constexpr TCleTable CLES_EVENEMENT[] = {{false, {KORVALE_SEGMENT(TArticleEvenement, DateHeure1, ComparerReels)}}};
// Serves both text fields, since the cut to 20 or 255 characters is made later from the field's
// width.
inline constexpr TChampRequete LU_TEXTE_COURT[] = {lu::TexteCompte()};
using web::ModifierChampSiDifferentRecu;
// The value read must suit the field's kind, because the handler picks its accessor from the
// field: `Texte(0)` for a text, `Reel(0)` for 8 bytes, `U32(0)` otherwise. A new date field
// therefore needs `UN_REEL`, not `UN_ENTIER`.
inline constexpr TRequeteTable REQUETES_EVENEMENT[] = {
    {0x0201, LU_TEXTE_COURT, ModifierChampSiDifferentRecu<CE::TexteCourt>, TFormeRequete::Parametre},
    {0x0202, lu::UN_REEL, ModifierChampSiDifferentRecu<CE::DateHeure1>, TFormeRequete::Parametre},
    {0x0203, lu::UN_REEL, ModifierChampSiDifferentRecu<CE::DateHeure2>, TFormeRequete::Parametre},
    {0x0204, lu::UN_REEL, ModifierChampSiDifferentRecu<CE::DateHeure3>, TFormeRequete::Parametre},
    {0x0205, lu::UN_REEL, ModifierChampSiDifferentRecu<CE::DateHeure4>, TFormeRequete::Parametre},
    {0x0206, lu::UN_OCTET, ModifierChampSiDifferentRecu<CE::Octet1>, TFormeRequete::Parametre},
    {0x0207, lu::UN_ENTIER, ModifierChampSiDifferentRecu<CE::Nombre>, TFormeRequete::Parametre},
    {0x0208, LU_TEXTE_COURT, ModifierChampSiDifferentRecu<CE::TexteLong>, TFormeRequete::Parametre},
    {0x0209, lu::UN_OCTET, ModifierChampSiDifferentRecu<CE::Octet2>, TFormeRequete::Parametre},
    {OP_SUPPRIMER_LISTE, {}, Refuser},
};
// `Code` and `Compteur` are numbered apart: 134 is the counter here and also the code of the class
// links.
inline constexpr TDescriptionTable DESCRIPTION_EVENEMENT = {
    .Extension = ".IEV", .Code = 133, .Compteur = 134, .Famille = 0x7F, .TailleMemoire = sizeof(TArticleEvenement),
    .Champs = CE::CHAMPS, .Dispositions = DISPOSITIONS_EVENEMENT, .Cles = CLES_EVENEMENT, .CreerParDefaut = [] {},
    .Requetes = REQUETES_EVENEMENT, .FichierProfesseur = TFichierProfesseur::Passes};
static_assert(EstDescriptionValide(DESCRIPTION_EVENEMENT));

// ---------------------------------------------------------------- links

// A link read without its event is dropped; an unknown target keeps 0.
bool GarderLienAvecEvenement(const uint8_t* article) {
  return ArticleDeOctets<TArticleLienEvenement>(article).Evenement != 0;
}

template <const char* EXTENSION, int16_t CODE, uint16_t FAMILLE, const char* NOM_CIBLE, const char* TABLE_CIBLE,
          TTableDomaine& (*TABLE)()>
struct TEntiteLienEvenement {
  using TArticle = TArticleLienEvenement;
  static constexpr const char* Extension = EXTENSION;
  static constexpr int16_t Code = CODE, Compteur = int16_t(CODE + 1);
  static constexpr uint16_t Famille = FAMILLE;
  static constexpr const char *NomPremier = "Evenement", *TablePremier = ".IEV";
  static constexpr const char *NomSecond = NOM_CIBLE, *TableSecond = TABLE_CIBLE;
  static constexpr bool AVEC_LISTES = true, CREER_EN_FUSION = true, SANS_IMPORT = true;
  static constexpr auto GarderMonoFichier = GarderLienAvecEvenement;
  static TTableDomaine& Table() { return TABLE(); }
  // A link of a base file whose event is unknown goes after the load.
  static void ApresChargement() {
    // The numbers are gathered in full before the first deletion, so the walk never runs over a
    // table that is losing records. The test takes no argument: it reads the table's current
    // record. A link with an event but no target stays.
    orientation::TTableLien<TEntiteLienEvenement>::SupprimerNumeros(
        TABLE().Numeros(0, [] { return ArticleDe<TArticleLienEvenement>(TABLE()).Evenement == 0; }));
  }
};

// Named arrays, because a string literal cannot be a template argument.
inline constexpr char IEC[] = ".IEC", IEG[] = ".IEG", IEP[] = ".IEP";
inline constexpr char CLA[] = ".CLA", GRO[] = ".GRO", PRO[] = ".PRO";
inline constexpr char CLASSE[] = "Classe", GROUPE[] = "Groupe", PROFESSEUR[] = "Professeur";
using TLiensClasse = orientation::TTableLien<TEntiteLienEvenement<IEC, 134, 0x80, CLASSE, CLA, TableLienEvenementClasse>>;
using TLiensGroupe = orientation::TTableLien<TEntiteLienEvenement<IEG, 135, 0x81, GROUPE, GRO, TableLienEvenementGroupe>>;
using TLiensProfesseur =
    orientation::TTableLien<TEntiteLienEvenement<IEP, 136, 0x82, PROFESSEUR, PRO, TableLienEvenementProfesseur>>;
static_assert(EstDescriptionValide(TLiensClasse::DESCRIPTION) && EstDescriptionValide(TLiensGroupe::DESCRIPTION) &&
              EstDescriptionValide(TLiensProfesseur::DESCRIPTION));

// An event's links go before it, each with its notice.
void SupprimerLiensEvenementCourant() {
  // The event must still be the current record when this runs. Its number is read once, before the
  // deletions, and then selects the links in each of the three tables.
  const uint32_t evenement = TableEvenement().NumeroCourant();
  TLiensClasse::SupprimerNumeros(TLiensClasse::DuPremier(evenement));
  TLiensGroupe::SupprimerNumeros(TLiensGroupe::DuPremier(evenement));
  TLiensProfesseur::SupprimerNumeros(TLiensProfesseur::DuPremier(evenement));
}
}  // namespace

void InitialiserAgenda() {
  TTableDomaine& evenements = EnregistrerTableDomaine(DESCRIPTION_EVENEMENT);
  // Set on the events alone; without it a deleted event would leave links holding its record
  // number.
  evenements.DefinirCascadeSuppression(SupprimerLiensEvenementCourant);
  TLiensClasse::Initialiser("KorAgenda");
  TLiensGroupe::Initialiser("KorAgenda");
  TLiensProfesseur::Initialiser("KorAgenda");
}

KORVALE_DEFINIR_ALIAS(ALIAS_EVENEMENT, TableEvenement, DESCRIPTION_EVENEMENT, CE)
TTableDomaine& TableLienEvenementClasse() { return TableDomaineEnregistree(TLiensClasse::DESCRIPTION, InitialiserAgenda); }
TTableDomaine& TableLienEvenementGroupe() { return TableDomaineEnregistree(TLiensGroupe::DESCRIPTION, InitialiserAgenda); }
TTableDomaine& TableLienEvenementProfesseur() {
  return TableDomaineEnregistree(TLiensProfesseur::DESCRIPTION, InitialiserAgenda);
}

// These answer record numbers of links, not of targets: the class, group or teacher is in the
// link's `Cible`.
std::vector<uint32_t> LiensEvenementClasses(uint32_t e) { return TLiensClasse::DuPremier(e); }
std::vector<uint32_t> LiensEvenementGroupes(uint32_t e) { return TLiensGroupe::DuPremier(e); }
std::vector<uint32_t> LiensEvenementProfesseurs(uint32_t e) { return TLiensProfesseur::DuPremier(e); }
// The reverse direction, from the target's side of the link.
std::vector<uint32_t> LiensClasseEvenements(uint32_t c) { return TLiensClasse::DuSecond(c); }
std::vector<uint32_t> LiensGroupeEvenements(uint32_t g) { return TLiensGroupe::DuSecond(g); }
std::vector<uint32_t> LiensProfesseurEvenements(uint32_t p) { return TLiensProfesseur::DuSecond(p); }
// The event comes first. Both arguments are plain record numbers, so a swapped pair would compile
// and link the wrong records.
bool CreerLienEvenementClasse(uint32_t e, uint32_t c) { return TLiensClasse::Creer(e, c); }
bool CreerLienEvenementGroupe(uint32_t e, uint32_t g) { return TLiensGroupe::Creer(e, g); }
bool CreerLienEvenementProfesseur(uint32_t e, uint32_t p) { return TLiensProfesseur::Creer(e, p); }

}  // namespace korvale
