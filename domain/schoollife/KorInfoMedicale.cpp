/*
 * Describes the medical info table, seeds it with default labels and gives access to its records
 * by label and by type. Changes build an order, fill its numbered parameters and execute it; the
 * steps of `TEntiteInfoMedicale` supply the default creation, the removal of dependent relations
 * and the protection of default labels. Reads share the table's current record, so a search
 * changes what the next call sees unless a position guard surrounds it. The by-type functions rely
 * on the key that sorts by type and then label, which keeps the records of a type side by side.
 */
#include "domain/schoollife/KorInfoMedicale.h"

#include "domain/orders/OrdresKor_InfoMedicale.h"
#include "domain/orders/OrdresKor_RelationDossierInfoMedical.h"
#include "foundation/text/Traduction.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_INFO_MEDICALE)

namespace {
namespace CIM = ChampInfoMedicale;
// Number of the second entry of `CLES_INFO_MEDICALE`; the first entry, the position key, is number
// 2 as `ClePosition` says. Reordering that list would break the searches by type and label.
constexpr int32_t CLE_TYPE_LIBELLE = 3;
// The table description takes a function without arguments; this one fixes the genre to 0, which
// executes the creation instead of only checking it.
void CreerInfosMedicalesParDefautDansBrackets() { CreerInfosMedicalesParDefaut(0); }

// The default infos, in their order of creation: type, food flag, translation key, French text.
struct TInfoParDefaut {
  uint8_t Type;
  bool Alimentaire;
  const char* Cle;
  const char* Defaut;
};
// Accented letters are single-byte escapes. The literal is split in "gramin\xE9" "es" because a
// hexadecimal escape swallows the hex digits that follow it: the "e" would become part of the
// number.
constexpr TInfoParDefaut INFOS_PAR_DEFAUT[] = {
    {0, false, "KorInfoMedicaleTetanos", "T\xE9tanos"},
    {0, false, "KorInfoMedicaleBCG", "BCG"},
    {0, false, "KorInfoMedicaleHepatiteB", "H\xE9patite B"},
    {0, false, "KorInfoMedicaleROR", "ROR"},
    {0, false, "KorInfoMedicaleDTPolio", "DT Polio"},
    {1, true, "KorInfoMedicaleArachide", "arachide"},
    {1, true, "KorInfoMedicaleOeuf", "\x9C" "uf"},
    {1, true, "KorInfoMedicaleLait", "lait"},
    {1, true, "KorInfoMedicaleSoja", "soja"},
    {1, true, "KorInfoMedicalePoisson", "poisson"},
    {1, true, "KorInfoMedicaleGluten", "gluten"},
    {1, true, "KorInfoMedicaleFruitsCoques", "fruits \xE0 coque"},
    {1, true, "KorInfoMedicaleCrustaces", "crustac\xE9s"},
    {1, false, "KorInfoMedicaleAcariens", "acariens"},
    {1, false, "KorInfoMedicaleGraminees", "gramin\xE9" "es"},
    {1, false, "KorInfoMedicalePollens", "pollens"},
    {1, false, "KorInfoMedicaleAspirine", "aspirine"},
    {1, false, "KorInfoMedicaleChlore", "chlore"},
    {1, false, "KorInfoMedicalePeniciline", "p\xE9nicilline"},
    {1, false, "KorInfoMedicaleCortisone", "cortisone"},
    {2, false, "KorInfoMedicaleCasher", "casher"},
    {2, false, "KorInfoMedicaleHalal", "halal"},
    {2, false, "KorInfoMedicaleVegetarien", "v\xE9g\xE9tarien"},
};
// Cut to the 50 characters the record can hold, so that a long translation still equals its stored
// label in the search and in `EstProtege`.
std::string LibelleParDefaut(const TInfoParDefaut& info) {
  return TraduireCleOuDefaut(info.Cle, info.Defaut).substr(0, 50);
}
}  // namespace

// The file record leaves out `Position`: 4 bytes of ident, 51 of label, 1 of type, 1 of food flag
// and 3 of padding make 60, against 64 in memory. A change to the record structure has to be
// carried over here and to `Taille`.
inline constexpr TPlaceFichier PLACES_INFO_MEDICALE[] = {{CIM::Ident}, {CIM::Libelle}, {CIM::TypeInfo}, {CIM::Alimentaire},
                                                         Bourrage(3)};
inline constexpr TDispositionFichier DISPOSITIONS_INFO_MEDICALE[] = {{.Taille = 60, .Places = PLACES_INFO_MEDICALE}};
// With the type as first segment, the infos of a type are contiguous. The label segment ignores
// case, so "Lait" and "lait" meet on the same key within a type.
inline constexpr TCleTable CLES_INFO_MEDICALE[] = {
    {false, {KORVALE_SEGMENT(TArticleInfoMedicale, Position, ComparerEntiers)}},
    {true,
     {KORVALE_SEGMENT(TArticleInfoMedicale, TypeInfo, ComparerZonesMemoire),
      KORVALE_SEGMENT(TArticleInfoMedicale, Libelle, ComparerChainesSansCasse)}}};
inline constexpr TDescriptionTable DESCRIPTION_INFO_MEDICALE = {.Extension = ".IFM",
                                                                .Nom = "INFOMEDICALE",
                                                                .TailleMemoire = sizeof(TArticleInfoMedicale),
                                                                .Champs = CIM::CHAMPS,
                                                                .Dispositions = DISPOSITIONS_INFO_MEDICALE,
                                                                .Cles = CLES_INFO_MEDICALE,
                                                                .ClePosition = 2 /* not the last key */,
                                                                .CreerParDefaut = CreerInfosMedicalesParDefautDansBrackets,
                                                                .Depuis = {10, 0, 0, 0},
                                                                .Forme = TFormeDeclaration::Classe,
                                                                .Classe = "TNetInfoMedicale",
                                                                .NumerotationAutomatique = true};
static_assert(EstDescriptionValide(DESCRIPTION_INFO_MEDICALE));

// ---------------------------------------------------------------- the orders' own steps

TResultat* TEntiteInfoMedicale::CreerParDefaut(uint8_t genre) {
  // Goes through the defaults and skips those whose type and label are already present, so a
  // second run adds only what is missing. The result is null when no order failed.
  TResultat* cumul = nullptr;
  for (const TInfoParDefaut& info : INFOS_PAR_DEFAUT) {
    const std::string libelle = LibelleParDefaut(info);
    {
      // The search moves the current record; the block limits the guard to the search, so that it
      // ends before the order is created, and on `continue` as well.
      TTableDomaine::TPosition position(TableInfoMedicale());
      if (RechercherInfoMedicaleParLibelle(libelle, info.Type)) continue;
    }
    auto* ordre = Creer<TOrdreCreerInfoMedicale>(genre);
    // The parameter numbers belong to the creation order: 2 type, 3 label, 4 food flag.
    // `CreerInfoMedicale` uses the same ones.
    ordre->EcrireParametreInteger(2, info.Type);
    ordre->EcrireParametreString(3, libelle);
    ordre->EcrireParametreBooleen(4, info.Alimentaire);
    TResultat* r = ordres_entite::ExecuterIci(ordre);
    // An error is added to the running result and the loop goes on, so one refused label does not
    // stop the remaining defaults.
    if (r != nullptr && r->EstErreur()) CumulerResultatParCode(r, cumul, {MODULE_INFO_MEDICALE, 7, 0xFFFFFFFFu});
  }
  return cumul;
}

// The relations carrying the info go before the info itself, otherwise they would refer to a
// record that is gone. They receive the same genre as the deletion, so a check stays a check.
void TEntiteInfoMedicale::MettreAJourDependants(uint32_t info, uint8_t genre) {
  SupprimerRelationsAvant(DonnerRelationsDeInfoMedicale(info), genre);
}

// Compares type and label with each default in the current translation. With the French texts,
// "lait" is protected as type 1 but not as type 2.
bool TEntiteInfoMedicale::EstProtege(const uint8_t* article) {
  const TArticleInfoMedicale info = ArticleDeOctets<TArticleInfoMedicale>(article);
  const std::string libelle = info.Libelle.Lire();
  for (const TInfoParDefaut& d : INFOS_PAR_DEFAUT)
    if (d.Type == info.TypeInfo && LibelleParDefaut(d) == libelle) return true;
  return false;
}

// ---------------------------------------------------------------- table

void InitialiserInfoMedicale() {
  EnregistrerTableDomaine(DESCRIPTION_INFO_MEDICALE);
  KORVALE_ENREGISTRER_ORDRES(ORDRES_INFO_MEDICALE)
}

KORVALE_DEFINIR_ALIAS(ALIAS_INFO_MEDICALE, TableInfoMedicale, DESCRIPTION_INFO_MEDICALE, CIM)

bool RechercherInfoMedicaleParLibelle(std::string_view libelle, uint8_t type) {
  // Only the two key fields matter to the search. The label is cut as at creation, so a text
  // longer than 50 characters finds its stored form. Callers rely on the found record becoming
  // current.
  TArticleInfoMedicale modele{};
  modele.TypeInfo = type;
  modele.Libelle.Ecrire(libelle.substr(0, 50));
  return TableInfoMedicale().Rechercher(CLE_TYPE_LIBELLE, reinterpret_cast<const uint8_t*>(&modele));
}


bool EstInfoMedicaleDeType(uint8_t type) { return InfoMedicaleCourante().TypeInfo == type; }
// Applies the orders' own protection rule to the current record, so that both give the same
// answer.
bool EstInfoMedicaleParDefaut() { return TEntiteInfoMedicale::EstProtege(TableInfoMedicale().Article()); }
bool EstInfoMedicaleUtilisee() { return !DonnerRelationsDeInfoMedicale(TableInfoMedicale().NumeroCourant()).empty(); }
bool EstInfoMedicaleNonSupprimable() { return EstInfoMedicaleParDefaut() || EstInfoMedicaleUtilisee(); }

// ---------------------------------------------------------------- by type

bool RechercherPremiereInfoMedicaleDeType(uint8_t type) {
  // The label stays empty and sorts before any other, so the search lands on the first info of the
  // type. If the type has none, it lands on a later type: without vaccinations, on the first
  // allergy. `EstInfoMedicaleDeType` tells the two apart.
  TArticleInfoMedicale modele{};
  modele.TypeInfo = type;
  return TableInfoMedicale().RechercherDepuis(CLE_TYPE_LIBELLE, reinterpret_cast<const uint8_t*>(&modele));
}

uint32_t DonnerPositionPremiereInfoMedicaleDeType(uint8_t type) {
  TTableDomaine& t = TableInfoMedicale();
  // Keeps the caller's current record despite the search. The returned position is computed before
  // the guard ends, while the found record is still current.
  TTableDomaine::TPosition position(t);
  return RechercherPremiereInfoMedicaleDeType(type) ? DonnerPositionXi(t.Xi(), CLE_TYPE_LIBELLE) : 0;
}

// `n` runs from 1 to the number of infos of the type. With 5 vaccinations the first allergy is at
// position 6, and n = 3 gives 6 + 3 - 1 = 8. n = 0 is refused, since it would give 5, the last
// vaccination.
bool PositionnerInfoMedicaleDeType(uint8_t type, uint32_t n) {
  const uint32_t premiere = DonnerPositionPremiereInfoMedicaleDeType(type);
  return premiere != 0 && n != 0 && PositionnerXi(TableInfoMedicale().Xi(), CLE_TYPE_LIBELLE, premiere + n - 1);
}

// Follows the key across types: after the last info of a type comes the first of the next one, so
// a caller staying within a type checks it after each step.
bool LireInfoMedicaleSuivante() { return LireSuivantXi(TableInfoMedicale().Xi(), CLE_TYPE_LIBELLE); }

uint32_t DonnerInfoMedicaleALaPosition(uint32_t position) {
  return position == 0 ? 0 : DonnerArticleALaPositionXi(TableInfoMedicale().Xi(), position, CLE_TYPE_LIBELLE);
}

// Starts from the type with an empty label and goes on while the type matches; the first record of
// another type ends the walk, which is enough because the key groups the types.
bool ParcourirInfosMedicalesDeType(uint8_t type, const std::function<bool()>& traitement) {
  TArticleInfoMedicale modele{};
  modele.TypeInfo = type;
  return TableInfoMedicale().ParcourirDepuis(
      CLE_TYPE_LIBELLE, reinterpret_cast<const uint8_t*>(&modele),
      [type](const uint8_t* a) { return ArticleDeOctets<TArticleInfoMedicale>(a).TypeInfo == type; },
      traitement);
}

uint32_t CompterInfosMedicalesDeType(uint8_t type) {
  return uint32_t(NumerosParChamp(TableInfoMedicale(), CLE_TYPE_LIBELLE, &TArticleInfoMedicale::TypeInfo, type).size());
}

// ---------------------------------------------------------------- through the orders

bool CreerInfoMedicale(uint8_t type, std::string_view libelle, bool alimentaire, uint8_t genre,
                       IPtr<IResultatParCode>* resultat) {
  // The label is cut before it enters the order, so the order handles the text as it will be
  // stored.
  auto* ordre = Creer<TOrdreCreerInfoMedicale>(genre);
  ordre->EcrireParametreInteger(2, type);
  ordre->EcrireParametreString(3, std::string(libelle.substr(0, 50)));
  ordre->EcrireParametreBooleen(4, alimentaire);
  return ExecuterCreationEntite(ordre, resultat);
}

// The new label is parameter 2 here, not 3 as in the creation order, and is cut to the same 50
// characters.
bool ModifierLibelleInfoMedicale(std::string_view libelle, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  auto* ordre = Creer<TOrdreModifierLibelleInfoMedicale>(genre);
  ordre->EcrireParametreString(2, std::string(libelle.substr(0, 50)));
  return ExecuterOrdreEntite(ordre, resultat);
}

// Changes the food flag alone; the type is not consulted here.
bool ModifierAlimentaireInfoMedicale(bool alimentaire, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  auto* ordre = Creer<TOrdreModifierAlimentaireInfoMedicale>(genre);
  ordre->EcrireParametreBooleen(2, alimentaire);
  return ExecuterOrdreEntite(ordre, resultat);
}

}  // namespace korvale
