/*
 * Describes the civility table, fills in its default labels and gives lookups by label or number.
 * Creating and renaming build an order, write the cut label into it and run it, whereas the
 * lookups read the table directly. InitialiserCivilite must run before the table is used, as it
 * registers the table and its orders. The current record is shared state: some routines work on
 * it, others move it for a search and put it back.
 */
#include "domain/reference/KorCivilite.h"

#include <iterator>

#include "domain/orders/OrdresKor_Civilite.h"
#include "domain/structure/KorProfesseur.h"
#include "domain/structure/KorResponsable.h"
#include "foundation/text/Traduction.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_CIVILITE)

namespace {
namespace CCiv = ChampCivilite;
constexpr int32_t CLE_LIBELLE_CIVILITE = 2;
// Must match the size of Libelle in TArticleCivilite. Default, created and renamed labels are all
// cut to it before they reach an order.
constexpr size_t CAPACITE_LIBELLE_CIVILITE = 20;
void CreerCivilitesParDefautDeLaTable() { CreerCivilitesParDefaut(0); }
}  // namespace

inline constexpr TDispositionFichier DISPOSITIONS_CIVILITE[] = {{{}, 28}};
inline constexpr TCleTable CLES_CIVILITE[] = {{true, {KORVALE_SEGMENT(TArticleCivilite, Libelle, ComparerChainesSansCasse)}}};
// The same routine serves a new base and one just read. Running it again is harmless to existing
// labels because TEntiteCivilite::CreerParDefaut skips those it finds.
inline constexpr TDescriptionTable DESCRIPTION_CIVILITE = {.Extension = ".CIV",
                                                           .Nom = "CIVILITE",
                                                           .Compteur = 0,
                                                           .TailleMemoire = sizeof(TArticleCivilite),
                                                           .Champs = CCiv::CHAMPS,
                                                           .Dispositions = DISPOSITIONS_CIVILITE,
                                                           .Cles = CLES_CIVILITE,
                                                           .CreerParDefaut = CreerCivilitesParDefautDeLaTable,
                                                           .Forme = TFormeDeclaration::Classe,
                                                           .Classe = "TNetCivilite",
                                                           .ApresLecture = CreerCivilitesParDefautDeLaTable};
static_assert(EstDescriptionValide(DESCRIPTION_CIVILITE));

// ---------------------------------------------------------------- the orders' own steps

namespace {
// The default labels (the text of their key, cut to 20), in the order of TCiviliteParDefaut.
constexpr const char* CIVILITES_PAR_DEFAUT[][2] = {{nullptr, " "},
                                                   {"KorCiviliteMonsieur", "M."},
                                                   {"KorCiviliteMelle", "Mlle"},
                                                   {"KorCiviliteMme", "Mme"},
                                                   {"KorCiviliteMrEtMme", "M. et Mme"}};
// Creation and lookup both take the label from here, so they agree on the translated and cut text.
// A null key leaves the text untranslated, as for the single space; i must be a valid row.
std::string LibelleCiviliteParDefaut(size_t i) {
  const auto& [cle, defaut] = CIVILITES_PAR_DEFAUT[i];
  return (cle == nullptr ? std::string(defaut) : TraduireCleOuDefaut(cle, defaut)).substr(0, CAPACITE_LIBELLE_CIVILITE);
}
}  // namespace

// Labels already present are skipped, whatever their case. With the untranslated texts, a base
// holding " ", "M." and "Mme" gets "Mlle" and "M. et Mme". A failed creation does not stop the
// loop: its error is added to cumul, which stays null when none fails.
TResultat* TEntiteCivilite::CreerParDefaut(uint8_t genre) {
  TResultat* cumul = nullptr;
  for (size_t i = 0; i < std::size(CIVILITES_PAR_DEFAUT); ++i) {
    const std::string libelle = LibelleCiviliteParDefaut(i);
    if (DonnerNumeroCiviliteDeLibelle(libelle) != 0) continue;
    auto* ordre = Creer<TOrdreCreerCivilite>(genre);
    ordre->EcrireParametreString(2, libelle);
    TResultat* r = ordres_entite::ExecuterIci(ordre);
    if (r != nullptr && r->EstErreur()) CumulerResultatParCode(r, cumul, {MODULE_CIVILITE, 7, 0xFFFFFFFFu});
  }
  return cumul;
}

uint32_t DonnerCiviliteParDefaut(TCiviliteParDefaut civilite) {
  if (DonnerTableDomaine(".CIV") == nullptr) return 0;  // a program without civilities
  // The enumerator is used as the row number, so TCiviliteParDefaut and CIVILITES_PAR_DEFAUT must
  // keep the same order: Madame is 3, the row of "Mme". A default civility that was renamed is not
  // found.
  return DonnerArticleCiviliteDeNumero(DonnerNumeroCiviliteDeLibelle(LibelleCiviliteParDefaut(size_t(civilite))));
}

void TEntiteCivilite::MettreAJourDependants(uint32_t civilite, uint8_t genre) {
  // Teachers, both persons of the guardians and the staff hold the civility as a reference field
  // of their descriptions: the deletion clears them all by the fields' rule.
  CrochetsCivilite().Suppression.Executer(civilite, genre);
}

// ---------------------------------------------------------------- table

void InitialiserCivilite() {
  EnregistrerTableDomaine(DESCRIPTION_CIVILITE);
  KORVALE_ENREGISTRER_ORDRES(ORDRES_CIVILITE)
  CrochetsProfesseur().LibelleCivilite.Installer("KorCivilite", DonnerLibelleCivilite);
  // Teachers and guardians share one function, which answers an empty text for a number that has
  // no record.
  ServicesResponsable().LibelleCivilite.Installer("KorCivilite", DonnerLibelleCivilite);
}

KORVALE_DEFINIR_ALIAS(ALIAS_CIVILITE, TableCivilite, DESCRIPTION_CIVILITE, CCiv)

uint32_t DonnerNumeroCiviliteDeLibelle(std::string_view libelle) {
  TTableDomaine& t = TableCivilite();
  if (t.Xi() == nullptr) return 0;
  TTableDomaine::TPosition position(t);
  // The search moves the cursor to the record found. The number is read before position goes out
  // of scope and restores the cursor.
  return RechercherCivilite(libelle) ? t.IdentCourant() : 0;
}

std::string DonnerLibelleCivilite(uint32_t numero) {
  TTableDomaine& t = TableCivilite();
  if (!EstArticleCivilite(numero)) return {};
  TTableDomaine::TPosition position(t);
  // The label is copied into the returned string while the record is still current, before
  // position is destroyed. A failed read gives an empty text.
  return LireArticleXi(t.Xi(), numero) ? CiviliteCourante().Libelle.Lire() : std::string();
}

std::string DonnerLibelleCiviliteCourante() {
  return EstArticleCivilite(TableCivilite().NumeroCourant()) ? CiviliteCourante().Libelle.Lire() : std::string();
}

// Goes by record number, not by label: record 3 still counts once renamed, while a default label
// held by record 6 does not.
bool EstCiviliteParDefaut() {
  const uint32_t numero = TableCivilite().NumeroCourant();
  return numero >= 1 && numero <= 5;
}

// ---------------------------------------------------------------- through the orders

bool CreerCivilite(std::string_view libelle, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  auto* ordre = Creer<TOrdreCreerCivilite>(genre);
  // Two long labels that share their first 20 characters become the same label here, and so clash
  // on the label key.
  ordre->EcrireParametreString(2, std::string(libelle.substr(0, CAPACITE_LIBELLE_CIVILITE)));
  return ExecuterCreationEntite(ordre, resultat);
}

// Only the new label is written here, so the caller must first make the civility to rename
// current, for instance with PositionnerCiviliteSurNumero.
bool ModifierNomCivilite(std::string_view libelle, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  auto* ordre = Creer<TOrdreModifierNomCivilite>(genre);
  ordre->EcrireParametreString(2, std::string(libelle.substr(0, CAPACITE_LIBELLE_CIVILITE)));
  return ExecuterOrdreEntite(ordre, resultat);
}

}  // namespace korvale
