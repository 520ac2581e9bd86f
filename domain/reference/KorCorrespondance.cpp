/*
 * Links names coming from an outside source to the ident of a base entity, and keeps an in-memory
 * list where such links wait to be committed. Start-up registers the table and installs the
 * deletion hooks. DonnerIdentCorrespondant answers for names already linked, while
 * EnregistrerCorrespondances compares the pending lines with the table and creates or modifies
 * records. Searches and creations both build their record through ModeleNoms, so they cut names
 * alike. Much of the code works on a current record held in a shared buffer, so a search or read
 * has to come just before that record is used.
 */
#include "domain/reference/KorCorrespondance.h"

#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/values/Octets.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

// Position is left out because it has no place in the file record. A new stored field has to be
// added to the structure, to this list and to PLACES_CORRESPONDANCE, with the sizes adjusted.
#define CHAMPS_CORRESPONDANCE(X) \
  X(Ident, champ::Valeur) X(IdentLie, champ::Valeur) X(Nom1, champ::Texte) X(Nom2, champ::Texte) X(Genre, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampCorrespondance, TArticleCorrespondance, CHAMPS_CORRESPONDANCE)
#undef CHAMPS_CORRESPONDANCE

namespace {
namespace ChpCOR = ChampCorrespondance;
using TArticleCOR = TArticleCorrespondance;

// 4 + 4 + 26 + 26 + 1 + 3 = 64: two idents, two names of 26 bytes each, the kind and the padding.
// In memory the record takes 65, with the 4-byte Position and no padding.
inline constexpr uint16_t TAILLE_FICHIER_CORRESPONDANCE = 64;
inline constexpr TPlaceFichier PLACES_CORRESPONDANCE[] = {{ChpCOR::Ident}, {ChpCOR::IdentLie}, {ChpCOR::Nom1},
                                                          {ChpCOR::Nom2},  {ChpCOR::Genre},    Bourrage(3)};
inline constexpr TDispositionFichier DISPOSITIONS_CORRESPONDANCE[] = {
    {.Taille = TAILLE_FICHIER_CORRESPONDANCE, .Places = PLACES_CORRESPONDANCE}};
// Keys are numbered from 1 by their place here; CLE_CORRESPONDANCE_NOMS (2), ClePosition (3) and
// CLE_CORRESPONDANCE_LIEN (4) rely on that order. Key 2 ends with the kind, so a subject and a
// teacher of the same names are two records.
inline constexpr TCleTable CLES_CORRESPONDANCE[] = {
    CLE_IDENT_TABLE,
    {true,
     {KORVALE_SEGMENT(TArticleCOR, Nom1, ComparerChainesSansCasse),
      KORVALE_SEGMENT(TArticleCOR, Nom2, ComparerChainesSansCasse), KORVALE_SEGMENT(TArticleCOR, Genre, ComparerOctets)}},
    CLE_POSITION_TABLE,
    {false, {KORVALE_SEGMENT(TArticleCOR, Genre, ComparerOctets), KORVALE_SEGMENT(TArticleCOR, IdentLie, ComparerCardinaux)}}};

// The family's one code: 0x804B0000 creates (linked ident, name 1, name 2, kind, three bytes not
// read); no default rows, change nor deletion from a client.
inline constexpr TChampRequete LU_CREATION_COR[] = {lu::Entier, lu::Texte(25), lu::Texte(25), lu::Octet, lu::Bourrage(3)};
// The indexes 0 to 3 read by the creation handler follow the order of LU_CREATION_COR, so the two
// change together.
inline constexpr TRequeteTable REQUETES_CORRESPONDANCE[] = {
    {OP_CREER_PAR_DEFAUT, LU_CREATION_COR,
     [](TContexteRequete& r) { return CreerCorrespondance(r.U32(0), r.Texte(1), r.Texte(2), r.U8(3)); }},
    {OP_CREER, {}, Refuser},
    {OP_MODIFIER_ARTICLE, {}, Refuser},
    {OP_SUPPRIMER, {}, Refuser},
    {OP_SUPPRIMER_LISTE, {}, Refuser}};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_CORRESPONDANCE = {
    .Extension = ".COR",
    .Code = 74,
    .Compteur = 75,
    .Famille = 0x4B,
    .TailleMemoire = sizeof(TArticleCOR),
    .Champs = ChpCOR::CHAMPS,
    .Dispositions = DISPOSITIONS_CORRESPONDANCE,
    .Cles = CLES_CORRESPONDANCE,
    .ClePosition = 3,
    .CreerParDefaut = [] {},  // a base starts without correspondences
    .Requetes = REQUETES_CORRESPONDANCE, .FichierProfesseur = TFichierProfesseur::Passes};
static_assert(EstDescriptionValide(DESCRIPTION_CORRESPONDANCE));

namespace {
constexpr const char* UNITE_CORRESPONDANCE = "KorCorrespondance";

// The deleted entity's correspondences go with it; the hooks give record numbers, the
// correspondences hold idents.
void InstallerCrochetsEntites() {
  CrochetsProfesseur().SupprimerCorrespondancesImport.Enregistrer(
      UNITE_CORRESPONDANCE, [](uint32_t ident) { SupprimerCorrespondancesArticle(GC_Professeur, ident); });
  // The record number is turned into an ident here, so the hook has to run while the subject can
  // still be read.
  CrochetsMatiere().SupprimerCorrespondancesImport.Enregistrer(UNITE_CORRESPONDANCE, [](uint32_t matiere) {
    SupprimerCorrespondancesArticle(GC_Matiere, TableMatiere().DonnerIdent(matiere));
  });
  CrochetsClasse().SupprimerDependancesClasse.Enregistrer(UNITE_CORRESPONDANCE, [](uint32_t classe) {
    SupprimerCorrespondancesArticle(GC_Classe, TableClasse().DonnerIdent(classe));
  });
  CrochetsGroupe().SupprimerCorrespondancesImport.Enregistrer(UNITE_CORRESPONDANCE, [](uint32_t groupe) {
    SupprimerCorrespondancesArticle(GC_Groupe, TableGroupe().DonnerIdent(groupe));
  });
}

// Fields other than the names and the kind stay zero. Two names that differ only after their 25th
// character give the same model, hence the same correspondence.
TArticleCOR ModeleNoms(std::string_view nom1, std::string_view nom2, uint8_t genre) {
  TArticleCOR a{};
  a.Nom1.Ecrire(nom1);
  a.Nom2.Ecrire(nom2);
  a.Genre = genre;
  return a;
}
}  // namespace

void InitialiserCorrespondance() {
  EnregistrerTableDomaine(DESCRIPTION_CORRESPONDANCE);
  // Without these hooks a deleted entity would leave behind correspondences holding its ident.
  InstallerCrochetsEntites();
}

KORVALE_DEFINIR_ALIAS(ALIAS_CORRESPONDANCE, TableCorrespondance, DESCRIPTION_CORRESPONDANCE, ChpCOR)

bool CreerCorrespondance(uint32_t identLie, std::string_view nom1, std::string_view nom2, uint8_t genre) {
  TArticleCOR a = ModeleNoms(nom1, nom2, genre);
  a.IdentLie = identLie;
  return TableCorrespondance().Creer(reinterpret_cast<const uint8_t*>(&a), OP_CREER_PAR_DEFAUT);
}

bool RechercherCorrespondance(std::string_view nom1, std::string_view nom2, uint8_t genre) {
  const TArticleCOR modele = ModeleNoms(nom1, nom2, genre);
  // The record found is left current on purpose, with no position guard:
  // EnregistrerCorrespondances reads it through CorrespondanceCourante straight after.
  return TableCorrespondance().Xi() != nullptr &&
         TableCorrespondance().Rechercher(CLE_CORRESPONDANCE_NOMS, reinterpret_cast<const uint8_t*>(&modele));
}

uint32_t DonnerIdentCorrespondant(std::string_view nom1, std::string_view nom2, uint8_t genre) {
  if (TableCorrespondance().Xi() == nullptr) return 0;
  TTableDomaine::TPosition position(TableCorrespondance());
  // The linked ident is read into the result before `position` is destroyed, while the found
  // record is still current.
  return RechercherCorrespondance(nom1, nom2, genre) ? CorrespondanceCourante().IdentLie : 0;
}

namespace {
// The model supplies the kind, first segment of key 4, and `identLie` the second. Returning
// numbers rather than walking the key lets the caller delete as it goes.
std::vector<uint32_t> CorrespondancesVers(uint8_t genre, uint32_t identLie) {
  TArticleCOR modele{};
  modele.Genre = genre;
  return NumerosParChamp(TableCorrespondance(), CLE_CORRESPONDANCE_LIEN, &TArticleCOR::IdentLie, identLie, modele,
                         &TArticleCOR::Genre);
}
}  // namespace

std::string DonnerNomSourceCorrespondance(uint8_t genre, uint32_t identLie) {
  const std::vector<uint32_t> numeros = CorrespondancesVers(genre, identLie);
  return numeros.empty() ? std::string()
                         : CopieArticle<TArticleCOR>(TableCorrespondance(), numeros.front()).Nom1.Lire();
}

void SupprimerCorrespondancesArticle(uint8_t genre, uint32_t identLie) {
  TTableDomaine& t = TableCorrespondance();
  // An ident of 0 stands for no entity, so a hook whose DonnerIdent found nothing deletes nothing.
  if (t.Xi() == nullptr || identLie == 0) return;
  TTableDomaine::TPosition position(t);
  // The numbers are gathered before the first deletion, which would otherwise disturb the key
  // being walked. Each record is read again because Supprimer takes the current one.
  for (uint32_t numero : CorrespondancesVers(genre, identLie))
    if (LireArticleXi(t.Xi(), numero)) t.Supprimer();
}

void EnregistrerCorrespondances(uint8_t genre) {
  TTableDomaine& t = TableCorrespondance();
  if (t.Xi() == nullptr || ListeCorrespondancesEnAttente() == nullptr) return;
  // The lambda returns false on both paths because true would stop the walk and leave later lines
  // uncommitted.
  ParcourirCorrespondancesEnAttente([&] {
    // A copy, since the reference points into the list's buffer, which changes with the current
    // line.
    const TCorrespondanceEnAttente ligne = CorrespondanceEnAttenteCourante();
    if (ligne.IdentChoisi == 0) return false;
    // For a line whose chosen ident is 12: no record of its names creates one linked to 12, a
    // record linked to 7 is changed to 12, and a record already linked to 12 is not written.
    if (!RechercherCorrespondance(ligne.Nom1.Lire(), ligne.Nom2.Lire(), genre)) {
      CreerCorrespondance(ligne.IdentChoisi, ligne.Nom1.Lire(), ligne.Nom2.Lire(), genre);
    } else if (CorrespondanceCourante().IdentLie != ligne.IdentChoisi) {
      // A corrected link is written like any change (its notice, the base modified), so that it
      // survives the next save and reaches the other clients.
      TArticleCOR a = CorrespondanceCourante();
      a.IdentLie = ligne.IdentChoisi;
      t.ModifierArticle(reinterpret_cast<const uint8_t*>(&a));
    }
    return false;
  });
}

// ---------------------------------------------------------------- the pending list

namespace {
// Returned by reference so that creation and destruction act on the stored handle itself; null
// means there is no list.
PXi& Attente() {
  static PXi liste = nullptr;
  return liste;
}
}  // namespace

void CreerListeCorrespondancesEnAttente() {
  LibererListeCorrespondancesEnAttente();
  PXi& h = Attente();
  using L = TCorrespondanceEnAttente;
  CreerXi(h, 0, sizeof(L), 2);
  DefinirCleXi(h, CLE_ATTENTE_NOMS, 2, true);
  // Segments are given as addresses inside the record buffer, so CreerXi must have set `h` first.
  // The offsets come to 0 and 26 for the names and 104 for the chosen ident.
  DefinirSegmentCleXi(h, CLE_ATTENTE_NOMS, 1, h + offsetof(L, Nom1), sizeof(L::Nom1), ComparerChainesSansCasse);
  DefinirSegmentCleXi(h, CLE_ATTENTE_NOMS, 2, h + offsetof(L, Nom2), sizeof(L::Nom2), ComparerChainesSansCasse);
  DefinirCleXi(h, CLE_ATTENTE_CHOISI, 1, false);
  DefinirSegmentCleXi(h, CLE_ATTENTE_CHOISI, 1, h + offsetof(L, IdentChoisi), 4, ComparerCardinaux);
}

void LibererListeCorrespondancesEnAttente() {
  if (Attente() != nullptr) DetruireXi(Attente());
}

PXi ListeCorrespondancesEnAttente() { return Attente(); }
// The list must exist, as the handle is dereferenced without a test.
TCorrespondanceEnAttente& CorrespondanceEnAttenteCourante() {
  return *reinterpret_cast<TCorrespondanceEnAttente*>(Attente());
}

bool AjouterCorrespondanceEnAttente(const TCorrespondanceEnAttente& ligne) {
  PXi h = Attente();
  if (h == nullptr) return false;
  // The new line is built in the shared buffer, so unsaved edits to the line that was current are
  // lost.
  TCorrespondanceEnAttente& l = CorrespondanceEnAttenteCourante();
  l = ligne;
  // Re-cut the names as the record holds them: a longer text never reaches the key.
  l.Nom1.Ecrire(ligne.Nom1.Lire());
  l.Nom2.Ecrire(ligne.Nom2.Lire());
  return AjouterXi(h) && StatutXi == 1;
}

bool ModifierCorrespondanceEnAttenteCourante() { return Attente() != nullptr && ModifierXi(Attente()) && StatutXi == 0; }

bool ParcourirCorrespondancesEnAttente(const std::function<bool()>& traitement) {
  PXi h = Attente();
  if (h == nullptr) return false;
  std::vector<uint32_t> numeros;
  {
    // The guard covers only the gathering of the numbers, in name order.
    TGardePositionXi position(h);
    for (bool ok = LirePremierXi(h, CLE_ATTENTE_NOMS); ok; ok = LireSuivantXi(h, CLE_ATTENTE_NOMS))
      numeros.push_back(DonnerNumeroCourantXi(h));
  }
  // Reading by number lets the treatment move the cursor or change a key without upsetting the
  // walk. The line that returned true stays current for the caller.
  for (uint32_t numero : numeros)
    if (LireArticleXi(h, numero) && traitement()) return true;
  return false;
}

}  // namespace korvale
