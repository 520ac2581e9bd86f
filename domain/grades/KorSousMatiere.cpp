/*
 * Keeps the table of sub-subjects: its file layout, keys, requests and teachers' file rules are
 * declared as constants, joined in one description and registered at start-up. The functions then
 * work through that table and its current record: creating, finding or renaming a sub-subject
 * leaves it current, and callers read its number or ident from there. Names are cut the same way
 * before they are stored or compared, so a search with a long name finds the record made from it.
 * The subjects must be registered first, and deletion removes the services of a sub-subject before
 * the record itself.
 */
#include "domain/grades/KorSousMatiere.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "domain/reference/KorService.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorMatiere.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

// Cascade on the subject field makes a sub-subject go with its subject, so none is left pointing
// to a deleted one.
#define CHAMPS_SOUS_MATIERE(X) \
  X(Ident, champ::Valeur) X(Matiere, champ::Reference(".MAT").Cascade()) X(Nom, champ::Texte) X(Marque, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampSousMatiere, TArticleSousMatiere, CHAMPS_SOUS_MATIERE)
#undef CHAMPS_SOUS_MATIERE

namespace {
namespace CSM = ChampSousMatiere;
using TArticleSSM = TArticleSousMatiere;

// The places follow the order of the record without its leading Position: 4 bytes of ident, 4 of
// subject, 21 of name, 1 of mark and 2 of padding make the 32 below, against 36 in memory.
inline constexpr TPlaceFichier PLACES_SOUS_MATIERE[] = {{CSM::Ident}, {CSM::Matiere}, {CSM::Nom}, {CSM::Marque},
                                                        Bourrage(2)};
inline constexpr TDispositionFichier DISPOSITIONS_SOUS_MATIERE[] = {{.Taille = 32, .Places = PLACES_SOUS_MATIERE}};
// The first entry is key 2, the number the searches pass. With the mark as its first segment, a
// marked record and an unmarked one may share subject and name, and the unmarked ones are sorted
// together. The second key orders by name alone and accepts duplicates.
inline constexpr TCleTable CLES_SOUS_MATIERE[] = {
    {true,
     {KORVALE_SEGMENT(TArticleSSM, Marque, ComparerOctets), KORVALE_SEGMENT(TArticleSSM, Matiere, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleSSM, Nom, ComparerChainesSansCasse)}},
    {false, {KORVALE_SEGMENT(TArticleSSM, Nom, ComparerChainesSansCasse)}}};
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_SOUS_MATIERE[] = {{0x0201, CSM::Nom}};
// 0x0100: the subject's ident, then the name: a length byte and as many of its characters as
// the block holds.
inline constexpr TChampRequete LU_CREATION_SOUS_MATIERE[] = {lu::Reference(".MAT"), lu::Octet};
bool CreerSousMatiereRecue(TContexteRequete& r) {
  // The announced length is bounded by what is left in the block: a length of 12 with 7 bytes left
  // reads 7. A null pointer from the reader gives an empty name.
  const size_t n = std::min<size_t>(r.U8(1), r.Lecteur().Reste());
  const uint8_t* nom = r.Lecteur().Prendre(n);
  return CreerSousMatiere(r.Reference(0), std::string(reinterpret_cast<const char*>(nom), nom != nullptr ? n : 0));
}
inline constexpr TRequeteTable REQUETES_SOUS_MATIERE[] = {{0x0100, LU_CREATION_SOUS_MATIERE, CreerSousMatiereRecue}};
// A sub-subject read from a file whose subject the base does not hold is dropped.
bool GarderSousMatiere(const uint8_t* article) { return ArticleDeOctets<TArticleSSM>(article).Matiere != 0; }
// A teachers' file's sub-subjects are matched with the base's (ident, else subject and name)
// or made; one the teacher deleted goes when no service designates it.
uint32_t CreerSousMatiereFichierProfesseur(const uint8_t* article) {
  const TArticleSSM a = ArticleDeOctets<TArticleSSM>(article);
  if (a.Marque != 0) return 0u;
  // Creation comes first; when it is refused because the name is taken, the search makes the
  // existing record current. Either way the ident returned below is that of the current record.
  if (!CreerSousMatiere(a.Matiere, a.Nom.Lire()) && !RechercherSousMatiere(a.Matiere, a.Nom.Lire())) return 0u;
  return TableSousMatiere().IdentCourant();
}
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_SOUS_MATIERE = {.Extension = ".SSM",
                                                               .Code = 19,
                                                               .Compteur = 16,
                                                               .Famille = 0x18,
                                                               .RequetesChamps = CHAMPS_MODIFIES_SOUS_MATIERE,
                                                               .TailleMemoire = sizeof(TArticleSSM),
                                                               .Champs = CSM::CHAMPS,
                                                               .Dispositions = DISPOSITIONS_SOUS_MATIERE,
                                                               .Cles = CLES_SOUS_MATIERE,
                                                               .GarderMonoFichier = GarderSousMatiere,
                                                               .Requetes = REQUETES_SOUS_MATIERE,
                                                               .FichierProfesseur = TFichierProfesseur::Correspondances,
                                                               .CleFichierProfesseur = 2,
                                                               .CreerAbsentFichierProfesseur = CreerSousMatiereFichierProfesseur};
static_assert(EstDescriptionValide(DESCRIPTION_SOUS_MATIERE));

namespace {
// Creation, search and renaming share this cut: a name of 25 characters is stored as its first 20
// and found again by the same 25.
std::string Couper(std::string_view nom) { return std::string(nom.substr(0, 20)); }

// The unmarked sub-subjects of a subject, in name order (key 2).
std::vector<uint32_t> SousMatieresDe(uint32_t matiere) {
  TTableDomaine& t = TableSousMatiere();
  if (t.Xi() == nullptr || matiere == 0) return {};
  // The zeroed record has mark 0 and no name, which places the start ahead of the subject's
  // unmarked names in key 2.
  TArticleSSM m{};
  m.Matiere = matiere;
  return t.NumerosDepuis(2, &m, [matiere](const uint8_t* octets) {
    const TArticleSSM a = ArticleDeOctets<TArticleSSM>(octets);
    return a.Marque == 0 && a.Matiere == matiere;
  });
}

}  // namespace

void InitialiserSousMatiere() {
  InitialiserMatiere();
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_SOUS_MATIERE);
  // The services that designate it go first (the engine's deletion runs this on the record).
  t.DefinirCascadeSuppression([] {
    // The number is read before the walk, which then no longer depends on which sub-subject is
    // current.
    const uint32_t sousMatiere = TableSousMatiere().NumeroCourant();
    ParcourirServicesDeSousMatiere(sousMatiere, SupprimerService);
  });
  const char* unite = "KorSousMatiere";
  CrochetsMatiere().CreerSousMatiere.Installer(
      unite, [](uint32_t matiere, const std::string& nom) { CreerSousMatiere(matiere, nom); });
}

KORVALE_DEFINIR_ALIAS(ALIAS_SOUS_MATIERE, TableSousMatiere, DESCRIPTION_SOUS_MATIERE, CSM)

bool CreerSousMatiere(uint32_t matiere, std::string_view nom) {
  TTableDomaine& t = TableSousMatiere();
  if (t.Xi() == nullptr) return false;
  TTraitementEnCours traitement(t.CodeRequete(OP_CREER));
  // Checking the subject works on the subjects' table, so its position is held for the length of
  // the call.
  TTableDomaine::TPosition matieres(TableMatiere());
  bool cree = false;
  if (matiere != 0 && ExisteMatiere(matiere)) {
    TArticleSSM a{};
    a.Matiere = matiere;
    a.Nom.Ecrire(Couper(nom));
    cree = t.Creer(reinterpret_cast<const uint8_t*>(&a));
    if (cree) {
      SignalerBaseModifiee();
    }
  } else {
    // Nothing was created: the answer carries ident 0.
    std::memset(t.Article(), 0, sizeof(TArticleSSM));
  }
  // The answer is sent on success and on failure alike; only a table that is not open returns
  // earlier, without one.
  t.RepondreCreation(cree);
  return cree;
}

bool RechercherSousMatiere(uint32_t matiere, std::string_view nom) {
  TTableDomaine& t = TableSousMatiere();
  if (t.Xi() == nullptr) return false;
  TArticleSSM m{};
  m.Matiere = matiere;
  m.Nom.Ecrire(Couper(nom));
  return t.Rechercher(2, reinterpret_cast<const uint8_t*>(&m));
}

uint32_t DonnerSousMatiereDeNom(uint32_t matiere, std::string_view nom) {
  if (nom.empty()) return 0;
  // The order matters: creation is tried only after the search fails, and both leave the record
  // current for the number read here.
  if (RechercherSousMatiere(matiere, nom) || CreerSousMatiere(matiere, nom)) return TableSousMatiere().NumeroCourant();
  return 0;
}

bool ParcourirSousMatieresDeLaMatiere(uint32_t matiere, const std::function<bool()>& traitement) {
  TTableDomaine& t = TableSousMatiere();
  if (t.Xi() == nullptr) return false;
  TTableDomaine::TPosition position(t);
  bool resultat = false;
  // The numbers are collected before the first call, so `traitement` may delete records: each one
  // is checked and read again before its turn. The first true answer ends the walk.
  for (uint32_t s : SousMatieresDe(matiere))
    if (t.Existe(s) && LireArticleXi(t.Xi(), s) && (resultat = traitement())) return true;
  return resultat;
}

bool RenommerSousMatiere(std::string_view nom) {
  return TableSousMatiere().ModifierTexte(CSM::Nom, Couper(nom), 0x0201);
}

bool SousMatiereADesServices(uint32_t sousMatiere) {
  // Answering true at the first service stops the walk, so one service is enough and the rest are
  // not read.
  return ParcourirServicesDeSousMatiere(sousMatiere, [] { return true; });
}

}  // namespace korvale
