#include "domain/reference/KorRelationProfessionSituation.h"

#include "database/xi/Xi.h"
#include "domain/orders/OrdresKor_RelationProfessionSituation.h"
#include "foundation/values/Arrays.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_RELATION_PROFESSION_SITUATION)

namespace {
inline constexpr TDispositionFichier DISPOSITIONS_RELATION_PROFESSION_SITUATION[] = {{{}, 12}};
#define SEGMENT_RELATION_PROFESSION_SITUATION(champ, comparer) \
  KORVALE_SEGMENT(TArticleRelationProfessionSituation, champ, comparer)
// Key 2: profession then situation; key 3: situation then profession.
constexpr int32_t CLE_PROFESSION_SITUATION = 2, CLE_SITUATION_PROFESSION = 3;
inline constexpr TCleTable CLES_RELATION_PROFESSION_SITUATION[] = {
    {true, {SEGMENT_RELATION_PROFESSION_SITUATION(Profession, ComparerCardinaux),
            SEGMENT_RELATION_PROFESSION_SITUATION(Situation, ComparerCardinaux)}},
    {true, {SEGMENT_RELATION_PROFESSION_SITUATION(Situation, ComparerCardinaux),
            SEGMENT_RELATION_PROFESSION_SITUATION(Profession, ComparerCardinaux)}}};
#undef SEGMENT_RELATION_PROFESSION_SITUATION

constexpr TDescriptionTable DESCRIPTION_RELATION_PROFESSION_SITUATION = {
    .Extension = ".RPN", .Nom = "RELATIONPROFESSIONSITUATION",
    .TailleMemoire = sizeof(TArticleRelationProfessionSituation), .Champs = ChampRelationProfessionSituation::CHAMPS,
    .Dispositions = DISPOSITIONS_RELATION_PROFESSION_SITUATION, .Cles = CLES_RELATION_PROFESSION_SITUATION,
    .Depuis = {10, 0, 0, 0}, .Forme = TFormeDeclaration::Classe,
    .Classe = "TNetRelationProfessionSituation", .NumerotationAutomatique = true};
static_assert(EstDescriptionValide(DESCRIPTION_RELATION_PROFESSION_SITUATION));

TArticleRelationProfessionSituation& RelationCourante() {
  return ArticleDe<TArticleRelationProfessionSituation>(TableRelationProfessionSituation());
}

// The relations whose first segment of key `cle` (CLE_PROFESSION_SITUATION: profession,
// CLE_SITUATION_PROFESSION: situation) is `numero`.
bool ParcourirRelationsDe(int32_t cle, uint32_t numero, const std::function<bool()>& traitement) {
  using TArticleRPN = TArticleRelationProfessionSituation;
  TTableDomaine& t = TableRelationProfessionSituation();
  if (numero == 0) return false;
  uint32_t TArticleRPN::*champ = cle == CLE_PROFESSION_SITUATION ? &TArticleRPN::Profession : &TArticleRPN::Situation;
  return t.ParcourirNumeros(NumerosParChamp(t, cle, champ, numero), traitement);
}

std::vector<uint32_t> DonnerRelationsDe(int32_t cle, uint32_t numero, uint32_t TArticleRelationProfessionSituation::*champ) {
  std::vector<uint32_t> numeros;
  ParcourirRelationsDe(cle, numero, [&] {
    numeros.push_back(champ ? RelationCourante().*champ : TableRelationProfessionSituation().NumeroCourant());
    return false;
  });
  return numeros;
}

void SupprimerRelationsDe(int32_t cle, uint32_t numero, uint8_t genre) {
  const std::vector<uint32_t> relations = DonnerRelationsDe(cle, numero, nullptr);
  if (relations.empty()) return;
  auto* tableau = Creer<TArrayOfNumero>(true, false);
  for (uint32_t r : relations) tableau->Ajouter(r);
  TResultat* resultat =
      ordres_entite::ExecuterIci(Creer<TOrdreSupprimerTableauRelationsProfessionSituation>(tableau, genre));
  tableau->Free();
  if (resultat != nullptr && resultat->EstErreur()) throw TExceptionResultatParCode(IPtr<IResultat>(resultat));
}
}  // namespace

void TEntiteRelationProfessionSituation::VerifierReferences(const uint8_t* modele) {
  const TArticleRelationProfessionSituation a = ArticleDeOctets<TArticleRelationProfessionSituation>(modele);
  if (!ExisteDansTableDomaine(".PON", a.Profession) || a.Profession == 0) LeverExceptionResultatParCode(67, a.Profession);
  if (!ExisteDansTableDomaine(".SIT", a.Situation) || a.Situation == 0) LeverExceptionResultatParCode(66, a.Situation);
}

void InitialiserRelationProfessionSituation() {
  EnregistrerTableDomaine(DESCRIPTION_RELATION_PROFESSION_SITUATION);
  KORVALE_ENREGISTRER_ORDRES(ORDRES_RELATION_PROFESSION_SITUATION)
}

KORVALE_DEFINIR_ALIAS(ALIAS_RELATION_PROFESSION_SITUATION, TableRelationProfessionSituation,
                      DESCRIPTION_RELATION_PROFESSION_SITUATION, ChampRelationProfessionSituation)

bool PositionnerRelationProfessionSituation(uint32_t situation, uint32_t profession) {
  TArticleRelationProfessionSituation modele{};
  modele.Profession = profession;
  modele.Situation = situation;
  return TableRelationProfessionSituation().Rechercher(CLE_PROFESSION_SITUATION, reinterpret_cast<const uint8_t*>(&modele));
}

bool CreerRelationProfessionSituation(uint32_t profession, uint32_t situation) {
  auto* ordre = Creer<TOrdreCreerRelationProfessionSituation>(uint8_t{0});
  ordre->EcrireParametreCardinal(2, profession);
  ordre->EcrireParametreCardinal(3, situation);
  return ExecuterCreationEntite(ordre) && PositionnerRelationProfessionSituation(situation, profession);
}

bool ParcourirRelationsDeProfession(uint32_t profession, const std::function<bool()>& traitement) {
  return ParcourirRelationsDe(CLE_PROFESSION_SITUATION, profession, traitement);
}
bool ParcourirRelationsDeSituation(uint32_t situation, const std::function<bool()>& traitement) {
  return ParcourirRelationsDe(CLE_SITUATION_PROFESSION, situation, traitement);
}
std::vector<uint32_t> DonnerRelationsDeProfession(uint32_t profession) { return DonnerRelationsDe(CLE_PROFESSION_SITUATION, profession, nullptr); }
std::vector<uint32_t> DonnerRelationsDeSituation(uint32_t situation) { return DonnerRelationsDe(CLE_SITUATION_PROFESSION, situation, nullptr); }
std::vector<uint32_t> DonnerSituationsDeProfession(uint32_t profession) {
  return DonnerRelationsDe(CLE_PROFESSION_SITUATION, profession, &TArticleRelationProfessionSituation::Situation);
}
std::vector<uint32_t> DonnerProfessionsDeSituation(uint32_t situation) {
  return DonnerRelationsDe(CLE_SITUATION_PROFESSION, situation, &TArticleRelationProfessionSituation::Profession);
}
void SupprimerRelationsDeProfession(uint32_t profession, uint8_t genre) { SupprimerRelationsDe(CLE_PROFESSION_SITUATION, profession, genre); }
void SupprimerRelationsDeSituation(uint32_t situation, uint8_t genre) { SupprimerRelationsDe(CLE_SITUATION_PROFESSION, situation, genre); }

}  // namespace korvale
