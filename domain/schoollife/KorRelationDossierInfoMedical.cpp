/*
 * Records which medical infos a medical record carries, one row per pair, and answers the student
 * screens' questions about them. The layout, keys and verifiers declared first are gathered into
 * one table description, which is registered after the two tables it refers to. Reads work on the
 * table's current row: a search or a walk sets it, and a TPosition guard puts it back where the
 * caller must keep its place. Changes write no row here: they fill an order's numbered parameters
 * and have it executed, and VerifierReferences refuses a row whose record or info does not exist.
 */
#include "domain/schoollife/KorRelationDossierInfoMedical.h"

#include <algorithm>

#include "domain/orders/OrdresKor_RelationDossierInfoMedical.h"
#include "domain/reference/UtilitaireTelephone.h"
#include "domain/schoollife/KorDossierMedical.h"
#include "domain/schoollife/KorInfoMedicale.h"
#include "domain/structure/KorEleve.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_RELATION_DOSSIER_INFO_MEDICAL)

namespace {
namespace CRM = ChampRelationDossierInfoMedical;
using ARelation = TArticleRelationDossierInfoMedical;
// The entries of CLES_RELATION count from 2, as ClePosition shows for the first of them, so the
// two pair keys are 3 and 4. A key inserted before them would shift both constants.
constexpr int32_t CLE_DOSSIER_INFO = 3, CLE_INFO_DOSSIER = 4;

std::string TracerRelation(const uint8_t* a) {
  const ARelation r = ArticleDeOctets<ARelation>(a);
  // The literals are cut after \xE9 because a hexadecimal escape swallows the hex digits that
  // follow it: the "d" of "dical" would become part of the character.
  return "Ident = " + std::to_string(r.Ident) + ";Dossier m\xE9" "dical = " + std::to_string(r.NumeroDossierMedical) +
         ";Info m\xE9" "dicale = " + DonnerLibelleInfoMedicaleDeReference(r.NumeroInfoMedicale) + ";";
}
// Both checks repair with the same deletion: whichever end is lost, the whole relation goes.
constexpr TVerificateurTable VERIFICATEURS_RELATION[] = {
    {.Texte = "V\xE9rification RelationDossierInfoMedical : Perte r\xE9" "f\xE9rence dossier m\xE9" "dical ",
     .Champ = CRM::NumeroDossierMedical,
     .Supprimer = &SupprimerVerifie<&SupprimerRelationDossierInfoMedical>,
     .ZeroPerdu = true},
    {.Texte = "V\xE9rification RelationDossierInfoMedical : Perte r\xE9" "f\xE9rence info m\xE9" "dicale ",
     .Champ = CRM::NumeroInfoMedicale,
     .Supprimer = &SupprimerVerifie<&SupprimerRelationDossierInfoMedical>,
     .ZeroPerdu = true}};
}  // namespace

// File order, not memory order: 4 + 4 + 4 bytes, 4 of padding, then the 8-byte date make 24. The
// memory record is also 24 bytes but starts with Position and has no padding, so one cannot be
// copied over the other as a block.
inline constexpr TPlaceFichier PLACES_RELATION[] = {{CRM::Ident}, {CRM::NumeroDossierMedical}, {CRM::NumeroInfoMedicale},
                                                    Bourrage(4), {CRM::DateRappel}};
inline constexpr TDispositionFichier DISPOSITIONS_RELATION[] = {{.Taille = 24, .Places = PLACES_RELATION}};
// The pair is indexed in both directions so that relations can be listed from a record or from an
// info. Position alone is not unique.
inline constexpr TCleTable CLES_RELATION[] = {
    {false, {KORVALE_SEGMENT(ARelation, Position, ComparerEntiers)}},
    {true,
     {KORVALE_SEGMENT(ARelation, NumeroDossierMedical, ComparerCardinaux),
      KORVALE_SEGMENT(ARelation, NumeroInfoMedicale, ComparerCardinaux)}},
    {true,
     {KORVALE_SEGMENT(ARelation, NumeroInfoMedicale, ComparerCardinaux),
      KORVALE_SEGMENT(ARelation, NumeroDossierMedical, ComparerCardinaux)}}};
inline constexpr TDescriptionTable DESCRIPTION_RELATION_DOSSIER_INFO_MEDICAL = {
    .Extension = ".RDM",
    .Nom = "RELATIONDOSSIERINFOMEDICALE",
    .TailleMemoire = sizeof(ARelation),
    .Champs = CRM::CHAMPS,
    .Dispositions = DISPOSITIONS_RELATION,
    .Cles = CLES_RELATION,
    .ClePosition = 2 /* not the last key */,
    .Depuis = {10, 0, 0, 0},
    .Forme = TFormeDeclaration::Classe,
    .Classe = "TNetRelationDossierInfoMedical",
    .NumerotationAutomatique = true,
    .Verificateurs = VERIFICATEURS_RELATION,
    .TexteTrace = &TracerRelation};
static_assert(EstDescriptionValide(DESCRIPTION_RELATION_DOSSIER_INFO_MEDICAL));

// ---------------------------------------------------------------- the orders' own steps

void TEntiteRelationDossierInfoMedical::VerifierReferences(const uint8_t* modele) {
  const ARelation r = ArticleDeOctets<ARelation>(modele);
  // The record is tested before the info, so a pair with both ends missing answers 106, not 107.
  if (!ExisteDossierMedical(r.NumeroDossierMedical)) LeverExceptionResultatParCode(106, r.NumeroDossierMedical);
  if (!ExisteInfoMedicale(r.NumeroInfoMedicale)) LeverExceptionResultatParCode(107, r.NumeroInfoMedicale);
}

// The relations of a deleted record or info go first, in one array order run locally.
void SupprimerRelationsAvant(const std::vector<uint32_t>& relations, uint8_t genre) {
  // The caller's genre is passed on, so a deletion that is only being checked only checks its
  // relations too. The array order needs nothing besides the list, hence the empty callback.
  ordres_entite::ExecuterDependantsIci<TOrdreSupprimerTableauRelationsDossierInfoMedical>(relations, genre,
                                                                                        [](TSerializable&) {});
}

// ---------------------------------------------------------------- table

void InitialiserRelationDossierInfoMedical() {
  InitialiserDossierMedical();
  InitialiserInfoMedicale();
  EnregistrerTableDomaine(DESCRIPTION_RELATION_DOSSIER_INFO_MEDICAL);
  KORVALE_ENREGISTRER_ORDRES(ORDRES_RELATION_DOSSIER_INFO_MEDICAL)
}

KORVALE_DEFINIR_ALIAS(ALIAS_RELATION_DOSSIER_INFO_MEDICAL, TableRelationDossierInfoMedical,
                      DESCRIPTION_RELATION_DOSSIER_INFO_MEDICAL, CRM)

bool RechercherRelationDossierInfoMedicalParCouple(uint32_t dossier, uint32_t info) {
  // Key 3 compares just these two numbers, so the rest of the model can stay zero.
  ARelation modele{};
  modele.NumeroDossierMedical = dossier;
  modele.NumeroInfoMedicale = info;
  return TableRelationDossierInfoMedical().Rechercher(CLE_DOSSIER_INFO, reinterpret_cast<const uint8_t*>(&modele));
}

bool ExisteRelationDossierInfoMedical(uint32_t dossier, uint32_t info) {
  if (dossier == 0 || info == 0) return false;
  // The search moves the current relation; the guard puts the caller's back on leaving.
  TTableDomaine::TPosition position(TableRelationDossierInfoMedical());
  return RechercherRelationDossierInfoMedicalParCouple(dossier, info);
}

double DonnerDateRappelRelationDossierInfoMedical(uint32_t dossier, uint32_t info) {
  TTableDomaine::TPosition position(TableRelationDossierInfoMedical());
  // The date is read into the return value before the guard is destroyed, while the relation found
  // is still the current one.
  return RechercherRelationDossierInfoMedicalParCouple(dossier, info) ? RelationDossierInfoMedicalCourante().DateRappel
                                                                       : 0;
}


// ---------------------------------------------------------------- walks

bool ParcourirInfosMedicalesDeTypeDuDossier(uint8_t type, uint32_t dossier, const std::function<bool()>& traitement) {
  TTableDomaine& infos = TableInfoMedicale();
  TTableDomaine::TPosition position(infos);
  // The order of the three tests matters: the info has to be read first because
  // EstInfoMedicaleDeType looks at the current info. An unreadable info or one of another type
  // yields false, which lets the walk go on.
  return ParcourirRelationsDeDossierMedical(dossier, [&] {
    return LireArticleXi(infos.Xi(), RelationDossierInfoMedicalCourante().NumeroInfoMedicale) &&
           EstInfoMedicaleDeType(type) && traitement();
  });
}

std::vector<uint32_t> DonnerPositionsInfosMedicalesEleve(uint8_t type) {
  std::vector<uint32_t> positions;
  const uint32_t dossier = EleveCourant().DossierMedical;
  if (!ExisteDossierMedical(dossier)) return positions;
  ParcourirInfosMedicalesDeTypeDuDossier(type, dossier, [&] {
    TTableDomaine& infos = TableInfoMedicale();
    positions.push_back(DonnerPositionArticleXi(infos.Xi(), infos.NumeroCourant(), 3 /* type, then label */));
    // Answering false keeps the walk going, so that the whole record is collected.
    return false;
  });
  // The walk follows the relations, not the labels, so the positions still have to be put in
  // order.
  std::sort(positions.begin(), positions.end());
  return positions;
}
std::vector<uint32_t> DonnerPositionsVaccinationsEleve() { return DonnerPositionsInfosMedicalesEleve(INFO_MEDICALE_VACCINATION); }
std::vector<uint32_t> DonnerPositionsAllergiesEleve() { return DonnerPositionsInfosMedicalesEleve(INFO_MEDICALE_ALLERGIE); }
std::vector<uint32_t> DonnerPositionsRestrictionsEleve() { return DonnerPositionsInfosMedicalesEleve(INFO_MEDICALE_RESTRICTION); }

std::string DonnerTexteRestrictionsEleve() {
  std::string texte;
  // Within one type the positions rise with the label, so following them gives the label order
  // without comparing any text.
  for (uint32_t position : DonnerPositionsRestrictionsEleve())
    AjouterTexteSepare(texte, DonnerLibelleInfoMedicaleDeReference(DonnerInfoMedicaleALaPosition(position)), " ");
  return texte;
}

// ---------------------------------------------------------------- through the orders

bool CreerRelationDossierInfoMedical(uint32_t dossier, uint32_t info, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  // Creation has its own execution call, unlike the other changes below, because the table must
  // end up on the new relation.
  auto* ordre = Creer<TOrdreCreerRelationDossierInfoMedical>(genre);
  ordre->EcrireParametreCardinal(2, dossier);
  ordre->EcrireParametreCardinal(3, info);
  return ExecuterCreationEntite(ordre, resultat);
}

bool CreerRelationsDossierInfoMedical(uint32_t dossier, const std::vector<uint32_t>& infos, uint8_t genre,
                                      IPtr<IResultatParCode>* resultat) {
  // The order is built on a borrowed pointer; `tableau` keeps the array alive until the execution
  // has returned.
  TPossede<TArrayOfNumero> tableau(ordres_entite::TableauDeNumeros(infos));
  auto* ordre = Creer<TOrdreCreerTableauRelationDossierInfoMedical>(tableau.get(), genre);
  ordre->EcrireParametreCardinal(2, dossier);
  return ExecuterOrdreEntite(ordre, resultat);
}

bool ModifierDateRappelRelationDossierInfoMedical(double date, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  // No relation is named, so the caller has to make the right one current beforehand.
  auto* ordre = Creer<TOrdreModifierDateRappelRelationDossierInfoMedical>(genre);
  ordre->EcrireParametreDateTime(2, date);
  return ExecuterOrdreEntite(ordre, resultat);
}

bool SupprimerRelationDossierInfoMedicalDeReference(uint32_t relation, bool forcerSiParDefaut, uint8_t genre,
                                                    IPtr<IResultatParCode>* resultat) {
  // The single deletion names no relation either; it runs inside SurArticleEntite, which receives
  // the number.
  return SurArticleEntite<TEntiteRelationDossierInfoMedical>(
      relation, resultat, [&] { return SupprimerRelationDossierInfoMedical(forcerSiParDefaut, genre, resultat); });
}

bool SupprimerRelationsDossierInfoMedical(const std::vector<uint32_t>& relations, uint8_t genre,
                                          IPtr<IResultatParCode>* resultat) {
  TPossede<TArrayOfNumero> tableau(ordres_entite::TableauDeNumeros(relations));
  return ExecuterOrdreEntite(Creer<TOrdreSupprimerTableauRelationsDossierInfoMedical>(tableau.get(), genre), resultat);
}

}  // namespace korvale
