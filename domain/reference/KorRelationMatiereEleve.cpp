/*
 * Keeps the ordered list of subjects a student takes in each of two school years, as records
 * reached through sorted keys. Private helpers fill part of a record and hand it to a key search
 * or to a list of record numbers; the public creation, deletion, walks and counts are built on
 * them. Creation shifts subjects between ranks by rewriting the current relation, so a search must
 * come just before each write. A hook set at initialisation follows the deletion of a student, and
 * a check after loading, active only during a conversion, drops incomplete relations.
 */
#include "domain/reference/KorRelationMatiereEleve.h"

#include <string>
#include <vector>

#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorMatiere.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/text/Traduction.h"
#include "foundation/values/Octets.h"
#include "netbase/NetXiKor.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

// The subject reference cascades, so deleting a subject deletes its relations. The student
// reference has no cascade: those relations go through the hook registered in
// InitialiserRelationMatiereEleve.
#define CHAMPS_RELATION_MATIERE_ELEVE(X)                                                             \
  X(Ident, champ::Valeur) X(Annee, champ::Valeur) X(AnneeSuite, champ::Valeur)                      \
      X(Matiere, champ::Reference(".MAT").Cascade()) X(Eleve, champ::Reference(".ELE").Effacer()) X(Ordre, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampRelationMatiereEleve, TArticleRelationMatiereEleve, CHAMPS_RELATION_MATIERE_ELEVE)
#undef CHAMPS_RELATION_MATIERE_ELEVE

namespace {
namespace CRM = ChampRelationMatiereEleve;
using TArticle = TArticleRelationMatiereEleve;

// No places are listed, and the six fields add up to the record size: 4 + 1 + 3 + 4 + 4 + 4 = 20
// bytes. Position exists in memory only, which is why the structure takes 24.
inline constexpr TDispositionFichier DISPOSITIONS_RELATION_MATIERE_ELEVE[] = {{.Taille = 20}};
// Searches number these keys from 2. Key 2 finds a subject in a student's year, key 3 a rank in
// it, key 4 the students of a subject. Segment order matters: the helpers fix the leading fields
// and read the rest in sorted order.
inline constexpr TCleTable CLES_RELATION_MATIERE_ELEVE[] = {
    {true,
     {KORVALE_SEGMENT(TArticle, Annee, ComparerZonesMemoire), KORVALE_SEGMENT(TArticle, Eleve, ComparerCardinaux),
      KORVALE_SEGMENT(TArticle, Matiere, ComparerCardinaux)}},
    {true,
     {KORVALE_SEGMENT(TArticle, Annee, ComparerZonesMemoire), KORVALE_SEGMENT(TArticle, Eleve, ComparerCardinaux),
      KORVALE_SEGMENT(TArticle, Ordre, ComparerCardinaux)}},
    {false,
     {KORVALE_SEGMENT(TArticle, Matiere, ComparerCardinaux), KORVALE_SEGMENT(TArticle, Annee, ComparerZonesMemoire),
      KORVALE_SEGMENT(TArticle, Eleve, ComparerCardinaux), KORVALE_SEGMENT(TArticle, Ordre, ComparerCardinaux)}}};
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_RELATION_MATIERE_ELEVE[] = {{0x0201, CRM::Matiere}};
inline constexpr TVerificateurTable VERIFICATEURS_RELATION_MATIERE_ELEVE[] = {
    {.Texte = "V\xE9rification RelationMatiereEleve : Perte r\xE9" "f\xE9rence mati\xE8re ",
     .Champ = CRM::Matiere,
     .SupprimerArticle = true},
    {.Texte = "V\xE9rification RelationMatiereEleve : Perte r\xE9" "f\xE9rence \xE9l\xE8ve ",
     .Champ = CRM::Eleve,
     .SupprimerArticle = true}};

// Creation: [subject ident][student ident][order][year], the parameter not 0 to insert at the
// order; a subject or student that names no record answers the failure with the current ident.
inline constexpr TChampRequete LU_CREATION_RME[] = {lu::Reference(".MAT"), lu::Reference(".ELE"), lu::Entier,
                                                    lu::Entier};
bool CreerRelationMatiereEleveRecue(TContexteRequete& r) {
  if (r.Reference(0) == 0 || r.Reference(1) == 0) return r.Table().RefuserCreation(), false;
  return CreerRelationMatiereEleve(r.Reference(0), r.Reference(1), r.U32(2), r.Parametre() != 0, r.U8(3));
}
inline constexpr TRequeteTable REQUETES_RELATION_MATIERE_ELEVE[] = {{0x0100, LU_CREATION_RME, CreerRelationMatiereEleveRecue}};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_RELATION_MATIERE_ELEVE = {
    .Extension = ".RME",
    .Code = 42,
    .Compteur = 38,
    .Famille = 0x2C,
    .RequetesChamps = CHAMPS_MODIFIES_RELATION_MATIERE_ELEVE,
    .TailleMemoire = sizeof(TArticle),
    .Champs = CRM::CHAMPS,
    .Dispositions = DISPOSITIONS_RELATION_MATIERE_ELEVE,
    .Cles = CLES_RELATION_MATIERE_ELEVE,
    .ApresChargement = VerifierRelationsMatiereEleveApresChargement,
    .Verificateurs = VERIFICATEURS_RELATION_MATIERE_ELEVE,
    .Requetes = REQUETES_RELATION_MATIERE_ELEVE};
static_assert(EstDescriptionValide(DESCRIPTION_RELATION_MATIERE_ELEVE));

namespace {
// The fields left at 0 serve as lower bounds: with Ordre 0 a list on key 3 starts before rank 1,
// the lowest a creation accepts.
TArticle Modele(uint8_t annee, uint32_t eleve) {
  TArticle m{};
  m.Annee = annee;
  m.Eleve = eleve;
  return m;
}
// The relations of the student for that year, in rank order.
std::vector<uint32_t> RelationsDeEleve(uint32_t eleve, uint8_t annee) {
  return NumerosParChamp(TableRelationMatiereEleve(), 3, &TArticle::Eleve, eleve, Modele(annee, eleve),
                         &TArticle::Annee);
}
// The relations of the subject, every year or one.
std::vector<uint32_t> RelationsDeMatiere(uint32_t matiere, bool toutesAnnees, uint8_t annee) {
  TArticle m{};
  // Key 4 sorts by year right after the subject, so starting at year 0 without a year filter gives
  // the previous year's relations, then the current year's.
  m.Annee = toutesAnnees ? 0 : annee;
  return NumerosParChamp(TableRelationMatiereEleve(), 4, &TArticle::Matiere, matiere, m,
                         toutesAnnees ? nullptr : &TArticle::Annee);
}
bool PositionnerSurRang(uint8_t annee, uint32_t eleve, uint32_t ordre) {
  TArticle m = Modele(annee, eleve);
  m.Ordre = ordre;
  return TableRelationMatiereEleve().Rechercher(3, reinterpret_cast<const uint8_t*>(&m));
}
bool ExisteRelation(uint32_t matiere, uint32_t eleve, uint8_t annee) {
  TTableDomaine::TPosition position(TableRelationMatiereEleve());
  TArticle m = Modele(annee, eleve);
  m.Matiere = matiere;
  return TableRelationMatiereEleve().Rechercher(2, reinterpret_cast<const uint8_t*>(&m));
}
void SupprimerRelations(const std::vector<uint32_t>& relations) {
  TableRelationMatiereEleve().ParcourirNumeros(relations, SupprimerRelationMatiereEleveCourante);
}
}  // namespace

void InitialiserRelationMatiereEleve() {
  InitialiserMatiere();
  InitialiserEleve();
  EnregistrerTableDomaine(DESCRIPTION_RELATION_MATIERE_ELEVE);
  // Both years are emptied, since SupprimerMatieresDeEleve handles one year at a time. A deletion
  // flagged historique leaves the relations alone.
  ServicesEleve().DonneesEleveSupprimees.Enregistrer("KorRelationMatiereEleve", [](uint32_t eleve, bool historique) {
    if (historique) return;
    for (uint8_t annee : {uint8_t{0}, uint8_t{1}}) SupprimerMatieresDeEleve(eleve, annee);
  });
}

KORVALE_DEFINIR_ALIAS(ALIAS_RELATION_MATIERE_ELEVE, TableRelationMatiereEleve,
                      DESCRIPTION_RELATION_MATIERE_ELEVE, CRM)

bool CreerRelationMatiereEleve(uint32_t matiere, uint32_t eleve, uint32_t ordre, bool inserer, uint8_t annee) {
  TTableDomaine& t = TableRelationMatiereEleve();
  if (t.Xi() == nullptr) return false;
  TTraitementEnCours traitement(t.CodeRequete(OP_CREER));
  TTableDomaine::TPosition matieres(TableMatiere()), eleves(TableEleve());
  bool cree = false;
  {
    TModificationBase modification;
    if (ExisteMatiere(matiere) && ExisteEleve(eleve) && ordre >= 1) {
      // Only rank 1 without inserer empties the year's list. At a higher rank inserer has no
      // effect: an occupied rank is shifted in either case.
      if (ordre == 1 && !inserer) SupprimerMatieresDeEleve(eleve, annee);
      // The first free rank from `ordre`: the list is full below 13, so nothing moves and
      // nothing is lost when there is none.
      uint32_t libre = ordre;
      while (libre <= RANG_MATIERE_ELEVE_MAXIMUM && PositionnerSurRang(annee, eleve, libre)) ++libre;
      // A rank above 12 puts libre over the limit at once. Looking for the subject before the
      // first write keeps a refused creation from shifting anything.
      if (libre <= RANG_MATIERE_ELEVE_MAXIMUM && !ExisteRelation(matiere, eleve, annee)) {
        // Each subject from `ordre` moves to the next rank; the new one takes `ordre`.
        uint32_t sujet = matiere, rang = ordre;
        // With A, B, D at ranks 1, 2, 4 and X inserted at 1, libre is 3: rank 1 receives X, rank 2
        // receives A, and B is left in sujet for rank 3, while D stays at 4. Going upward keeps
        // key 2 unique, because each subject written has just been taken off the rank before.
        for (; rang < libre && PositionnerSurRang(annee, eleve, rang); ++rang) {
          const uint32_t ancien = RelationMatiereEleveCourante().Matiere;
          if (!ModifierMatiereRelationMatiereEleveCourante(sujet)) break;
          sujet = ancien;
        }
        // When ordre itself is free the loop does not run, and sujet is still the new subject.
        if (rang == libre) {
          TArticle a = Modele(annee, eleve);
          a.Matiere = sujet;
          a.Ordre = libre;
          cree = t.Creer(reinterpret_cast<const uint8_t*>(&a));
        }
      }
    }
  }
  t.RepondreCreation(cree);
  return cree;
}

bool ModifierRelationMatiereEleveCourante(const TArticle& article) {
  return TableRelationMatiereEleve().ModifierArticle(reinterpret_cast<const uint8_t*>(&article));
}
// Subject 0 is accepted and clears the reference; any other must exist. The write goes to the
// current relation, so position the table first.
bool ModifierMatiereRelationMatiereEleveCourante(uint32_t matiere) {
  return (matiere == 0 || ExisteMatiere(matiere)) &&
         TableRelationMatiereEleve().ModifierChamp(CRM::Matiere, &matiere, 0x0201);
}

// The ranks that follow are not renumbered: removing rank 2 of 1, 2, 3 leaves 1 and 3, and a later
// creation at rank 2 fills the gap.
bool SupprimerRelationMatiereEleve(uint32_t matiere, uint32_t eleve, uint8_t annee) {
  TTableDomaine& t = TableRelationMatiereEleve();
  if (t.Xi() == nullptr) return false;
  TTableDomaine::TPosition position(t);
  TArticle m = Modele(annee, eleve);
  m.Matiere = matiere;
  if (!t.Rechercher(2, reinterpret_cast<const uint8_t*>(&m))) return false;
  t.Supprimer();
  return true;
}

void SupprimerMatieresDeEleve(uint32_t eleve, uint8_t annee) { SupprimerRelations(RelationsDeEleve(eleve, annee)); }

bool PositionnerRelationMatiereEleveDeRang(uint32_t ordre, uint32_t eleve) { return PositionnerSurRang(1, eleve, ordre); }

bool ParcourirMatieresDeEleve(uint32_t eleve, uint8_t annee, const std::function<bool()>& traitement) {
  return ParcourirLies(TableRelationMatiereEleve(), RelationsDeEleve(eleve, annee), TableMatiere(), &TArticle::Matiere,
                       traitement);
}

// Counts records, not the highest rank: a list holding ranks 1 and 4 gives 2.
uint32_t CompterMatieresDeEleve(uint32_t eleve, uint8_t annee) {
  return static_cast<uint32_t>(RelationsDeEleve(eleve, annee).size());
}

bool ParcourirElevesDeMatiere(uint32_t matiere, bool toutesAnnees, uint8_t annee,
                              const std::function<bool()>& traitement) {
  return ParcourirLies(TableRelationMatiereEleve(), RelationsDeMatiere(matiere, toutesAnnees, annee), TableEleve(),
                       &TArticle::Eleve, traitement);
}

// The zero tests matter because ModifierMatiereRelationMatiereEleveCourante can leave a relation
// with subject 0, which a search on 0 could match.
bool EleveSuitMatiere(uint32_t matiere, uint32_t eleve) {
  return TableRelationMatiereEleve().Xi() != nullptr && matiere != 0 && eleve != 0 &&
         ExisteRelation(matiere, eleve, 1);
}

std::string DonnerLibelleAnneeRelation(uint8_t annee) {
  if (annee == 0) return TraduireCleOuDefaut("KorConstPrecedente", "Pr\xE9" "c\xE9" "dente");
  if (annee == 1) return TraduireCleOuDefaut("KorConstEnCours", "En cours");
  return {};
}

std::string DonnerTexteTraceRelationMatiereEleve() {
  const TArticle& a = RelationMatiereEleveCourante();
  return "Ident = " + std::to_string(a.Ident) + ";Eleve = " + DonnerNomEleveDeReference(a.Eleve, 2) +
         ";Matiere = " + DonnerLibelleMatiereDeReference(a.Matiere, false) +
         ";Ann\xE9" "e = " + DonnerLibelleAnneeRelation(a.Annee) + ";Ordre = " + std::to_string(a.Ordre) + ";";
}

// Moves the relation itself, with its ident, rank and AnneeSuite. Keys 2 and 3 are unique, so the
// previous year must not already hold this subject or this rank for the student.
bool BasculerRelationMatiereEleveEnAnneePrecedente() {
  TArticle a = RelationMatiereEleveCourante();
  a.Annee = 0;
  return ModifierRelationMatiereEleveCourante(a);
}

// Leaves the current relation in place and creates a second one. Since inserer is false, copying
// rank 1 first empties the previous year's list, so a caller copying a whole list must go in rank
// order: rank 3 copied before rank 1 would be deleted again.
bool CopierRelationMatiereEleveEnAnneePrecedente() {
  const TArticle a = RelationMatiereEleveCourante();
  TTableDomaine::TPosition position(TableRelationMatiereEleve());
  return CreerRelationMatiereEleve(a.Matiere, a.Eleve, a.Ordre, false, 0);
}

void VerifierRelationsMatiereEleveApresChargement() {
  TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  if (base == nullptr || !base->EstOperationEnCours(OP_Conversion)) return;
  TableRelationMatiereEleve().Parcourir([] {
    const TArticle& r = RelationMatiereEleveCourante();
    TArticleMatiere m{};
    // A subject that cannot be read leaves sansLibelles false and does not condemn the relation;
    // the subject must be read and have both labels empty.
    const bool sansLibelles = r.Matiere != 0 && CopierArticleXi(TableMatiere().Xi(), r.Matiere, &m) &&
                              m.Libelle.EstVide() && m.LibelleLong.EstVide();
    if (r.Matiere == 0 || r.Eleve == 0 || sansLibelles) SupprimerRelationMatiereEleveCourante();
    return false;
  });
}

}  // namespace korvale
