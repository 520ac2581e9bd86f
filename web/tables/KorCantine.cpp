/*
 * Describes meals, dishes and the links between them to the table engine, which handles the field
 * changes itself from the code lists given here. Deleting a meal or a dish first selects its links
 * through the matching side of the pair, the meal being first and the dish second. Links left
 * incomplete by an older base are removed after its load. Dishes can also come from another base,
 * matched by name so that the importer can translate their idents.
 */
#include "web/tables/KorCantine.h"

#include <vector>

#include "domain/orientation/TablesOrientation.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/DescriptionTable.h"
#include "domain/structure/KorCours.h"
#include "foundation/text/TranslateurCle.h"
#include "netbase/files/MonoFichier.h"
#include "web/tables/ChampsWeb.h"

namespace korvale {

#define CHAMPS_REPAS(X) X(Ident, champ::Valeur) X(Date, champ::Valeur) X(Texte, champ::Texte) X(Octet, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampRepas, TArticleRepas, CHAMPS_REPAS)
#define CHAMPS_ALIMENT(X) X(Ident, champ::Valeur) X(Nom, champ::Texte) X(Octet, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampAliment, TArticleAliment, CHAMPS_ALIMENT)

namespace {
// Shared by meals and dishes; the link table does not use it and sets `AVEC_LISTES` instead.
inline constexpr TRequeteTable REFUS_LISTE[] = {{OP_SUPPRIMER_LISTE, {}, Refuser}};

// ---------------------------------------------------------------- meals
inline constexpr TPlaceFichier PLACES_REPAS[] = {
    {ChampRepas::Ident}, Bourrage(4), {ChampRepas::Date}, {ChampRepas::Texte}, {ChampRepas::Octet}};
// 4+4+8+151+1 = 168. The 4 bytes of padding after the ident keep `Date` at offset 8, as in memory,
// where `Position` takes that room.
inline constexpr TDispositionFichier DISPOSITIONS_REPAS[] = {{.Taille = 168, .Places = PLACES_REPAS}};
inline constexpr TCleTable CLES_REPAS[] = {{true, {KORVALE_SEGMENT(TArticleRepas, Date, ComparerReels)}}};
// Code and field pairs with no handler: unlike the agenda's, these changes do not pass through
// `ModifierChampSiDifferent`.
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_REPAS[] = {
    {0x0201, ChampRepas::Date}, {0x0202, ChampRepas::Texte}, {0x0203, ChampRepas::Octet}};
inline constexpr TDescriptionTable DESCRIPTION_REPAS = {
    .Extension = ".IRE", .Code = 131, .Compteur = 132, .Famille = 0x7D, .RequetesChamps = CHAMPS_MODIFIES_REPAS,
    .TailleMemoire = sizeof(TArticleRepas), .Champs = ChampRepas::CHAMPS, .Dispositions = DISPOSITIONS_REPAS,
    .Cles = CLES_REPAS, .CreerParDefaut = [] {}, .Requetes = REFUS_LISTE,
    .FichierProfesseur = TFichierProfesseur::Passes};
static_assert(EstDescriptionValide(DESCRIPTION_REPAS));

// ---------------------------------------------------------------- dishes
inline constexpr TPlaceFichier PLACES_ALIMENT[] = {{ChampAliment::Ident}, {ChampAliment::Nom}, {ChampAliment::Octet},
                                                   Bourrage(2)};
// 4+101+1+2 = 108, four less than in memory because `Position` is not written.
inline constexpr TDispositionFichier DISPOSITIONS_ALIMENT[] = {{.Taille = 108, .Places = PLACES_ALIMENT}};
// Unique and case-sensitive: "Riz" and "riz" are two dishes.
inline constexpr TCleTable CLES_ALIMENT[] = {{true, {KORVALE_SEGMENT(TArticleAliment, Nom, web::ComparerChainesCourtes)}}};
// The number of the first key in `CLES_ALIMENT`, which `ImporterAliment` searches by; it must
// follow if a key is put before that one.
inline constexpr int32_t CLE_NOM_ALIMENT = 2;
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_ALIMENT[] = {{0x0201, ChampAliment::Nom},
                                                                 {0x0202, ChampAliment::Octet}};
inline constexpr TDescriptionTable DESCRIPTION_ALIMENT = {
    .Extension = ".IAL", .Code = 130, .Compteur = 131, .Famille = 0x7C, .RequetesChamps = CHAMPS_MODIFIES_ALIMENT,
    .TailleMemoire = sizeof(TArticleAliment), .Champs = ChampAliment::CHAMPS, .Dispositions = DISPOSITIONS_ALIMENT,
    .Cles = CLES_ALIMENT, .CreerParDefaut = [] {}, .Requetes = REFUS_LISTE,
    .FichierProfesseur = TFichierProfesseur::Passes};
static_assert(EstDescriptionValide(DESCRIPTION_ALIMENT));

// ---------------------------------------------------------------- links
struct TEntiteLienRepasAliment {
  using TArticle = TArticleLienRepasAliment;
  static constexpr const char* Extension = ".IRA";
  static constexpr int16_t Code = 132, Compteur = 133;
  static constexpr uint16_t Famille = 0x7E;
  static constexpr const char *NomPremier = "Repas", *TablePremier = ".IRE";
  static constexpr const char *NomSecond = "Aliment", *TableSecond = ".IAL";
  static constexpr bool AVEC_LISTES = true, CREER_EN_FUSION = true, SANS_IMPORT = true;
  static TTableDomaine& Table() { return TableLienRepasAliment(); }
  static void ApresChargement();
};
using TLiens = orientation::TTableLien<TEntiteLienRepasAliment>;
static_assert(EstDescriptionValide(TLiens::DESCRIPTION));

// Links whose meal or dish was lost when an older base was read.
void TEntiteLienRepasAliment::ApresChargement() {
  if (!orientation::EstFichierAvant(10, 0, 0, 8)) return;
  // Either side at 0 condemns the link, whereas the agenda looks at the event alone. The numbers
  // are collected before the deletions begin.
  TLiens::SupprimerNumeros(TableLienRepasAliment().Numeros(0, [] {
    const auto& l = ArticleDe<TArticleLienRepasAliment>(TableLienRepasAliment());
    return l.Repas == 0 || l.Aliment == 0;
  }));
}

void SupprimerLiensRepasCourant() {
  const uint32_t repas = TableRepas().NumeroCourant();
  TLiens::SupprimerNumeros(TLiens::DuPremier(repas));
}
void SupprimerLiensAlimentCourant() {
  const uint32_t aliment = TableAliment().NumeroCourant();
  // The dish is the second side. `DuPremier` would take the number for a meal's: deleting dish 7
  // would then remove the links of meal 7.
  TLiens::SupprimerNumeros(TLiens::DuSecond(aliment));
}

}  // namespace

void InitialiserCantine() {
  TTableDomaine& aliments = EnregistrerTableDomaine(DESCRIPTION_ALIMENT);
  aliments.DefinirCascadeSuppression(SupprimerLiensAlimentCourant);
  TTableDomaine& repas = EnregistrerTableDomaine(DESCRIPTION_REPAS);
  repas.DefinirCascadeSuppression(SupprimerLiensRepasCourant);
  TLiens::Initialiser("KorCantine");
  // Installed under the same extension that `ImporterAliment` gives to the translator.
  ImportsAutreBase().Installer(".IAL", "KorCantine", ImporterAliment);
}

KORVALE_DEFINIR_ALIAS(ALIAS_ALIMENT, TableAliment, DESCRIPTION_ALIMENT, ChampAliment)
KORVALE_DEFINIR_ALIAS(ALIAS_REPAS, TableRepas, DESCRIPTION_REPAS, ChampRepas)
TTableDomaine& TableLienRepasAliment() { return TableDomaineEnregistree(TLiens::DESCRIPTION, InitialiserCantine); }

std::vector<uint32_t> LiensDuRepas(uint32_t repas) { return TLiens::DuPremier(repas); }
std::vector<uint32_t> LiensDeLAliment(uint32_t aliment) { return TLiens::DuSecond(aliment); }
bool CreerLienRepasAliment(uint32_t repas, uint32_t aliment) { return TLiens::Creer(repas, aliment); }

void ImporterAliment(const uint8_t* article, uint32_t identifiant, TImportateurAutreBase& importateur) {
  TTableDomaine& t = TableAliment();
  if (t.Xi() == nullptr) return;
  const TArticleAliment source = ArticleDeOctets<TArticleAliment>(article);
  // The search leaves the dish it finds current, and creation does the same for a new one, so the
  // number read at the end is right on both paths. A dish already present keeps its own `Octet`.
  if (!t.Rechercher(CLE_NOM_ALIMENT, article)) {
    // Only the name and the byte are copied; position and ident stay zero because the table
    // assigns its own.
    TArticleAliment a{};
    a.Nom = source.Nom;
    a.Octet = source.Octet;
    if (!CreerAliment(a)) return;
  }
  // If the other base's dish 40 has the name of record 7 here, 40 now translates to 7. The early
  // returns above add no translation.
  importateur.Translateur.AjouterTraduction(".IAL", identifiant, t.NumeroCourant());
}

}  // namespace korvale
