/*
 * Holds one relation per student and period, carrying a mention and a comment, with its lookups
 * and its trace text. The functions at the end change relations through orders: each fills
 * numbered parameters, then hands the order to a shared helper that runs it. VerifierModele
 * refuses a model whose student or period does not exist, and the table's verifiers cover the same
 * two references. InitialiserRelationPeriodeEleve has to come first, as it registers both the
 * table and the orders.
 */
#include "domain/grades/KorRelationPeriodeEleve.h"

#include <cstdio>

#include "domain/grades/KorMention.h"
#include "domain/orders/OrdresKor_RelationPeriodeEleve.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_RELATION_PERIODE_ELEVE)

namespace {
namespace CR = ChampRelationPeriodeEleve;
// Second entry of the key list below, whose numbering starts at 2.
constexpr int32_t CLE_ELEVE_PERIODE = 3;

// Works on the raw bytes of a record. A reference of 0 is rejected before the period table is
// asked.
bool EstPeriodeExistante(const uint8_t* article) {
  const uint32_t periode = ArticleDeOctets<TArticleRelationPeriodeEleve>(article).Periode;
  return periode != 0 && ExisteDansTableDomaine(".PER", periode);
}
bool EstEleveExistant(const uint8_t* article) {
  const uint32_t eleve = ArticleDeOctets<TArticleRelationPeriodeEleve>(article).Eleve;
  return eleve != 0 && ExisteDansTableDomaine(".ELE", eleve);
}
// Ignores the bytes it receives and describes the current relation, so the record to trace must be
// the current one.
std::string TracerRelation(const uint8_t*) { return DonnerTexteTraceRelationPeriodeEleve(); }
}  // namespace

inline constexpr TDispositionFichier DISPOSITIONS_RELATION_PERIODE_ELEVE[] = {{.Taille = 272}};
// The position key accepts duplicates; the pair (student, period) is unique, so a student has at
// most one relation for a period.
inline constexpr TCleTable CLES_RELATION_PERIODE_ELEVE[] = {
    {false, {KORVALE_SEGMENT(TArticleRelationPeriodeEleve, Position, ComparerEntiers)}},
    {true,
     {KORVALE_SEGMENT(TArticleRelationPeriodeEleve, Eleve, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleRelationPeriodeEleve, Periode, ComparerCardinaux)}}};
// One entry for each reference checked, both deleting through the same function. ZeroPerdu is set
// on both, in line with VerifierModele, which refuses 0 for either.
inline constexpr TVerificateurTable VERIFICATEURS_RELATION_PERIODE_ELEVE[] = {
    {.Texte = "Mati\xE8re incorrecte pour la RelationPeriodeEleve ",
     .Champ = CR::Periode,
     .Supprimer = SupprimerVerifie<&SupprimerRelationPeriodeEleve, true>,
     .TexteSupprime = "Suppression du RelationPeriodeEleve ",
     .TexteNonSupprime = "Suppression impossible pour le RelationPeriodeEleve ",
     .ZeroPerdu = true},
    {.Texte = "Eleve incorrect pour la RelationPeriodeEleve ",
     .Champ = CR::Eleve,
     .Supprimer = SupprimerVerifie<&SupprimerRelationPeriodeEleve, true>,
     .TexteSupprime = "Suppression du RelationPeriodeEleve ",
     .TexteNonSupprime = "Suppression impossible pour le RelationPeriodeEleve ",
     .ZeroPerdu = true}};
inline constexpr TDescriptionTable DESCRIPTION_RELATION_PERIODE_ELEVE = {
    .Extension = ".RPE",
    .Nom = "RELATIONPERIODEELEVE",
    .Compteur = 152,
    .TailleMemoire = sizeof(TArticleRelationPeriodeEleve),
    .Champs = CR::CHAMPS,
    .Dispositions = DISPOSITIONS_RELATION_PERIODE_ELEVE,
    .Cles = CLES_RELATION_PERIODE_ELEVE,
    .ClePosition = 2 /* not the last key */,
    .Depuis = {10, 0, 0, 0},
    .Forme = TFormeDeclaration::Classe,
    .Classe = "TNetRelationPeriodeEleve",
    .Verificateurs = VERIFICATEURS_RELATION_PERIODE_ELEVE,
    .TexteTrace = TracerRelation};
static_assert(EstDescriptionValide(DESCRIPTION_RELATION_PERIODE_ELEVE));

void TEntiteRelationPeriodeEleve::VerifierModele(const uint8_t* modele) {
  // The student is checked first, so a model wrong on both counts raises code 44 with the
  // student's number. Code 11 carries 0xFFFFFFFF instead of the period's number.
  if (!EstEleveExistant(modele))
    LeverExceptionResultatParCode(44, ArticleDeOctets<TArticleRelationPeriodeEleve>(modele).Eleve);
  if (!EstPeriodeExistante(modele)) LeverExceptionResultatParCode(11, 0xFFFFFFFFu);
}

void InitialiserRelationPeriodeEleve() {
  InitialiserMention();
  EnregistrerTableDomaine(DESCRIPTION_RELATION_PERIODE_ELEVE);
  KORVALE_ENREGISTRER_ORDRES(ORDRES_RELATION_PERIODE_ELEVE)
}

KORVALE_DEFINIR_ALIAS(ALIAS_RELATION_PERIODE_ELEVE, TableRelationPeriodeEleve,
                      DESCRIPTION_RELATION_PERIODE_ELEVE, CR)

bool PositionnerRelationPeriodeEleveSurElevePeriode(uint32_t eleve, uint32_t periode) {
  // Only the two fields of key 3 are filled in; the search does not compare the others.
  TArticleRelationPeriodeEleve modele{};
  modele.Eleve = eleve;
  modele.Periode = periode;
  return TableRelationPeriodeEleve().Rechercher(CLE_ELEVE_PERIODE, reinterpret_cast<const uint8_t*>(&modele));
}

std::vector<uint32_t> DonnerRelationsDeMention(uint32_t mention) {
  std::vector<uint32_t> relations;
  TTableDomaine* t = DonnerTableDomaine(".RPE");
  // Mention 0 returns an empty list, so relations without a mention cannot be listed this way.
  if (t == nullptr || mention == 0) return relations;
  // No key covers the mention, so the whole table is walked; returning false keeps the walk going.
  t->Parcourir([&] {
    if (RelationPeriodeEleveCourante().Mention == mention) relations.push_back(t->NumeroCourant());
    return false;
  });
  return relations;
}

std::string DonnerTexteTraceRelationPeriodeEleve(bool idents) {
  TTableDomaine& t = TableRelationPeriodeEleve();
  // Without a valid current relation the text is empty, and no field is read.
  if (!t.Existe(t.NumeroCourant())) return {};
  const TArticleRelationPeriodeEleve& a = RelationPeriodeEleveCourante();
  // Gives a reference as its ident when idents is set, and as its plain record number otherwise or
  // when its table is not registered.
  auto valeur = [idents](const char* extension, uint32_t numero) {
    const TTableDomaine* ref = DonnerTableDomaine(extension);
    return std::to_string(idents && ref != nullptr ? ref->DonnerIdent(numero) : numero);
  };
  char position[16];
  // Hexadecimal padded with spaces to 8 characters: 255 gives six spaces then FF, and -1 gives
  // FFFFFFFF. Eight digits and the final zero fit in the 16 bytes.
  std::snprintf(position, sizeof position, "%8X", static_cast<uint32_t>(a.Position));
  // The degree sign is a single byte, not UTF-8, so the text must be read in a single-byte Western
  // encoding.
  return "RelationPeriodeEleve :N\xB0" + std::to_string(t.NumeroCourant()) + ";Position = " + position +
         ";Ident = " + std::to_string(a.Ident) + ";Periode = " + valeur(".PER", a.Periode) +
         ";Eleve = " + valeur(".ELE", a.Eleve) + ";Mention = " + valeur(".MET", a.Mention) + ";";
}

// ---------------------------------------------------------------- through the orders

bool CreerRelationPeriodeEleve(uint32_t eleve, uint32_t periode, uint32_t mention, uint8_t genre,
                               IPtr<IResultatParCode>* resultat) {
  auto* ordre = Creer<TOrdreCreerRelationPeriodeEleve>(genre);
  // Parameters are matched by index: student 2, period 3, mention 4. Changing one here means
  // changing the order that reads it.
  ordre->EcrireParametreCardinal(2, eleve);
  ordre->EcrireParametreCardinal(3, periode);
  ordre->EcrireParametreCardinal(4, mention);
  return ExecuterCreationEntite(ordre, resultat);
}

bool ModifierMentionRelationPeriodeEleve(uint32_t mention, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  auto* ordre = Creer<TOrdreModifierMentionRelationPeriodeEleve>(genre);
  // The mention is the only value written here; the function takes neither a student nor a period.
  ordre->EcrireParametreCardinal(2, mention);
  return ExecuterOrdreEntite(ordre, resultat);
}

bool ModifierCommentaireRelationPeriodeEleve(std::string_view commentaire, uint8_t genre,
                                             IPtr<IResultatParCode>* resultat) {
  auto* ordre = Creer<TOrdreModifierCommentaireRelationPeriodeEleve>(genre);
  // Keeps at most 255 bytes: a comment of 300 loses its last 45, a shorter or empty one passes
  // whole.
  ordre->EcrireParametreString(2, std::string(commentaire.substr(0, 255)));
  return ExecuterOrdreEntite(ordre, resultat);
}

}  // namespace korvale
