/*
 * Declares the table linking classes to pillars, reads it from either side, creates missing
 * student relations and tells which classes or teachers a pillar concerns. Listings go through
 * `ListerRci`, which gives the record numbers of relations; `DonnerPiliersClasse` and
 * `DonnerClassesPilier` read those records to reach the other side. The base control and the
 * teacher checks are built on these two lists.
 */
#include "domain/competences/OutilsCompetences.h"
#include "domain/competences/KorRelationClassePilierDeCompetence.h"

#include "domain/competences/KorPilierDeCompetence.h"
#include "domain/competences/OrdresKor_RelationsPiliers.h"
#include "domain/competences/KorRelationElevePilierDeCompetence.h"
#include "domain/competences/TraitementsKor_RelationsPiliers.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorProfesseur.h"

namespace korvale {

namespace {

using ARci = TArticleRelationClassePilierDeCompetence;

namespace ChampRci = champ_relation_classe_pilier;

// Keys 2 to 4, key 1 being the ident. Keys 3 and 4 hold the same pair in opposite order, so a
// prefix of one segment lists either the relations of a class or those of a pillar.
constexpr TCleTable CLES_RCI[] = {
    {false, {KORVALE_SEGMENT(ARci, Position, ComparerEntiers)}},
    {true, {KORVALE_SEGMENT(ARci, Classe, ComparerCardinaux), KORVALE_SEGMENT(ARci, Pilier, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(ARci, Pilier, ComparerCardinaux), KORVALE_SEGMENT(ARci, Classe, ComparerCardinaux)}}};
constexpr TDispositionFichier DISPOSITIONS_RCI[] = {{{}, 12}};

// The literals are split after `\xE9` because the f that follows is a hexadecimal digit and would
// be read as part of the escape.
constexpr TVerificateurTable VERIFICATEURS_RCI[] = {
    {.Texte = "V\xE9rification RelationClassePilierDeCompetence : Perte r\xE9" "f\xE9rence Classe ",
     .Champ = ChampRci::Classe, .ZeroPerdu = true, .GarderPerdue = true},
    {.Texte = "V\xE9rification RelationClassePilierDeCompetence : Perte r\xE9" "f\xE9rence Pilier ",
     .Champ = ChampRci::Pilier, .ZeroPerdu = true, .GarderPerdue = true}};

}  // namespace

// `extern` gives the constant external linkage, which a constexpr at namespace scope lacks by
// default; it must also stay outside the unnamed namespaces.
extern constexpr TDescriptionTable DESCRIPTION_RELATION_CLASSE_PILIER = {
    .Extension = ".RCI", .Nom = "RELATIONCLASSEPILIERDECOMPETENCE", .TailleMemoire = sizeof(ARci),
    .Champs = ChampRci::CHAMPS, .Dispositions = DISPOSITIONS_RCI, .Cles = CLES_RCI, .ClePosition = 2 /* not the last key */,
    .Depuis = {10, 0, 0, 0}, .Forme = TFormeDeclaration::Classe, .Classe = "TNetRelationClassePilierDeCompetence",
    .NumerotationAutomatique = true, .Verificateurs = VERIFICATEURS_RCI};
static_assert(EstDescriptionValide(DESCRIPTION_RELATION_CLASSE_PILIER));

namespace {
TTableDomaine* TableRci() { return DonnerTableDomaine(".RCI"); }
bool RciPresente() { return TableRci() != nullptr && TableRci()->Xi() != nullptr; }
// `premier` is the leading segment of the chosen key; 0 there names no class or pillar and gives
// an empty list. `segments` tells how much of the key must match: (4, 12, 0, 1) lists the
// relations of pillar 12 whatever their class, (3, 7, 12, 2) only the one of class 7 with pillar
// 12.
std::vector<uint32_t> ListerRci(int32_t cle, uint32_t premier, uint32_t second, int32_t segments) {
  if (!RciPresente() || premier == 0) return {};
  ARci modele{};
  modele.Classe = cle == 3 ? premier : second;
  modele.Pilier = cle == 3 ? second : premier;
  return TableRci()->NumerosPrefixeCle(cle, &modele, segments);
}
}  // namespace

TTableDomaine& TableRelationClassePilierDeCompetence() {
  if (TableRci() == nullptr) InitialiserRelationsPiliers();
  return *TableRci();
}

bool PositionnerRelationClassePilierSurNumero(uint32_t ident) { return RciPresente() && TableRci()->RechercherParIdent(ident); }

bool PositionnerRelationClassePilierSurClassePilier(uint32_t classe, uint32_t pilier) {
  if (!RciPresente()) return false;
  // Both segments of key 3 are filled; the relation found becomes the table's current record.
  ARci modele{};
  modele.Classe = classe;
  modele.Pilier = pilier;
  return TableRci()->Rechercher(3, reinterpret_cast<const uint8_t*>(&modele));
}

uint32_t TRelationClassePilierDeCompetence::Rechercher(uint32_t classe, uint32_t pilier) {
  // Key 3 is unique and both its segments are given, so the list holds at most one number.
  const std::vector<uint32_t> r = ListerRci(3, classe, pilier, 2);
  return r.empty() ? 0 : r.front();
}

bool TRelationClassePilierDeCompetence::Lire(uint32_t relation, TArticle& article) {
  article = TArticle{};
  return relation != 0 && RciPresente() && TableRci()->Existe(relation) &&
         CopierArticleXi(TableRci()->Xi(), relation, &article);
}

std::vector<uint32_t> TRelationClassePilierDeCompetence::DonnerRelationsClasse(uint32_t classe) {
  return ListerRci(3, classe, 0, 1);
}
std::vector<uint32_t> TRelationClassePilierDeCompetence::DonnerRelationsPilier(uint32_t pilier) {
  return ListerRci(4, pilier, 0, 1);
}

std::vector<uint32_t> TRelationClassePilierDeCompetence::DonnerPiliersClasse(uint32_t classe) {
  std::vector<uint32_t> piliers;
  TArticle a;
  for (uint32_t r : DonnerRelationsClasse(classe))
    if (Lire(r, a)) piliers.push_back(a.Pilier);
  return piliers;
}

std::vector<uint32_t> TRelationClassePilierDeCompetence::DonnerClassesPilier(uint32_t pilier) {
  std::vector<uint32_t> classes;
  TArticle a;
  for (uint32_t r : DonnerRelationsPilier(pilier))
    if (Lire(r, a)) classes.push_back(a.Classe);
  return classes;
}

// The `Existe` test lets the control run again without creating duplicates. The loops walk class
// relations while the creations add student relations, so the lists stay valid. Creation results
// are not looked at: a refused one does not stop the rest, and the control step below returns 0
// regardless.
void ControlerRelationsElevesPiliers() {
  for (uint32_t pilier : TPilierDeCompetence::DonnerListePiliers())
    for (uint32_t classe : TRelationClassePilierDeCompetence::DonnerClassesPilier(pilier))
      for (uint32_t eleve : ListerElevesDontDerniereClasseEst(classe))
        if (!TRelationElevePilierDeCompetence::Existe(eleve, pilier))
          CreerRelationElevePilierDeCompetence(eleve, pilier,
                                               TRelationElevePilierDeCompetence::DonnerServiceParDefaut(pilier, eleve));
}

int32_t ControlerRelationsClassePilierDeCompetence() {
  ControlerRelationsElevesPiliers();
  return 0;
}

// ---------------------------------------------------------------- rights

bool TRelationClassePilierDeCompetence::ClasseAvecPiliers(uint32_t classe, uint32_t professeur) {
  // Teacher 0 means no restriction by teacher. Otherwise the right to evaluate one of the pillars
  // is enough; whether the teacher has this class is not tested, unlike in
  // `ProfesseurConcerneParPilier`.
  if (professeur == 0) return ClasseAvecPiliers(classe);
  for (uint32_t pilier : DonnerPiliersClasse(classe))
    if (TAutorisationProfesseur::PeutEvaluerPilier(professeur, pilier)) return true;
  return false;
}

bool TRelationClassePilierDeCompetence::UneClasseAvecPiliers(const std::vector<uint32_t>& classes, uint32_t professeur) {
  const TTableDomaine* table = DonnerTableDomaine(".CLA");
  if (table == nullptr) return false;
  // The list holds idents, while the relations use record numbers. An ident without a class gives
  // 0 and is skipped.
  for (uint32_t ident : classes)
    if (const uint32_t classe = table->DonnerReference(ident); classe != 0 && ClasseAvecPiliers(classe, professeur))
      return true;
  return false;
}

bool TRelationClassePilierDeCompetence::ProfesseurConcerneParPilier(uint32_t professeur, uint32_t pilier) {
  // The two routines below pass pillar 0 when their special pillar does not exist, and the answer
  // is then false. Teacher 0 is nobody here, not everyone as in `ClasseAvecPiliers`.
  if (professeur == 0 || pilier == 0) return false;
  for (uint32_t classe : DonnerClassesPilier(pilier))
    if (EstProfesseurDeClasse(classe, professeur)) return true;
  return false;
}

bool TRelationClassePilierDeCompetence::ProfesseurConcerneParB2ICollege(uint32_t professeur) {
  return ProfesseurConcerneParPilier(professeur, TParametragePilierDeCompetence::DonnerPilierB2ICollege());
}

bool TRelationClassePilierDeCompetence::ProfesseurConcerneParB2ILycee(uint32_t professeur) {
  return ProfesseurConcerneParPilier(professeur, TParametragePilierDeCompetence::DonnerPilierB2ILycee());
}

}  // namespace korvale
