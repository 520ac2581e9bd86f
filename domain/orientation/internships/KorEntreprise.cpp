/*
 * Keeps the companies that offer internships: the table with its older file layouts, the searches
 * by domain, civility or country, and the changes, which are sent as orders. The entity's own
 * steps check the references of a record and, at deletion, refuse or clear what depends on it.
 * Initialisation also registers hooks that take a deleted civility or country off the companies
 * naming it. The searches return lists of record numbers gathered beforehand, so that callers can
 * change the companies while going through them.
 */
#include "domain/orientation/internships/KorEntreprise.h"

#include <algorithm>

#include "domain/orders/OrdresKor_Entreprise.h"
#include "domain/orientation/internships/CrochetsStages.h"
#include "domain/orientation/internships/KorDomaineProfessionnel.h"
#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorPays.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_ENTREPRISE)

namespace {
namespace CE = ChampEntreprise;
using AEntreprise = TArticleEntreprise;
constexpr int32_t CLE_RAISON_SOCIALE = 3;
// 32 is the capacity of each address field in the record, and 100 is the two old parts of 50 put
// together.
constexpr size_t LIGNE_ADRESSE = 32, ADRESSE_JOINTE = 100;

// The bytes must be a whole record in its memory layout, not a file record, and must outlive the
// reference.
const AEntreprise& EntrepriseDe(const uint8_t* a) { return *reinterpret_cast<const AEntreprise*>(a); }

// The labels padded to one width, as the trace has always aligned them.
constexpr TChampTrace TRACE_ENTREPRISE[] = {
    {"Ident        ", CE::Ident},
    {"RaisonSociale", CE::RaisonSociale},
    {"CodePostal   ", CE::CodePostal},
    {"Ville        ", CE::Ville}};
constexpr TVerificateurTable VERIFICATEURS_ENTREPRISE[] = {
    {.Texte = "V\xE9rification Entreprise : Perte r\xE9" "f\xE9rence pays ", .Champ = CE::NumeroPays}};

// A version-8 record's address: its two parts of 50 characters (at 55 and 106), joined and
// spread over the four lines.
bool RepartirAdresseVersion8(const uint8_t* fichier, uint8_t* memoire) {
  // The offsets follow from the old layout: 4 bytes of ident and 51 of company name lead to 55,
  // and a first part of 51 bytes, length included, leads to 106.
  AEntreprise& e = *reinterpret_cast<AEntreprise*>(memoire);
  // Joined without a space, so a word that ran over the end of the first part becomes whole again.
  const std::string adresse = LireTexteCourt(fichier + 55, 50) + LireTexteCourt(fichier + 106, 50);
  const std::vector<std::string> lignes = RepartirAdresseEntreprise(adresse);
  TTexteCourt<32>* cibles[] = {&e.Adresse1, &e.Adresse2, &e.Adresse3, &e.Adresse4};
  // All four fields are written, the ones without a line being emptied.
  for (size_t i = 0; i < 4; ++i) cibles[i]->Ecrire(i < lignes.size() ? lignes[i] : std::string());
  return true;
}

// The records matching `garder`, in record order.
std::vector<uint32_t> EntreprisesOu(const std::function<bool(const AEntreprise&)>& garder) {
  // Reads the whole table at each call. The numbers are copied out before the caller acts, so
  // later changes do not disturb the list, and the guard covers the moves of the current record.
  std::vector<uint32_t> numeros;
  TTableDomaine& table = TableEntreprise();
  TTableDomaine::TPosition position(table);
  table.Parcourir([&] {
    if (garder(EntrepriseCourante())) numeros.push_back(table.NumeroCourant());
    // False keeps the walk going to the last record.
    return false;
  });
  return numeros;
}
}  // namespace

// The 102 bytes passed over are the two address parts of 51, which have no field of their own any
// more and are read by `RepartirAdresseVersion8`.
inline constexpr TPlaceFichier PLACES_ENTREPRISE_8[] = {{CE::Ident},      {CE::RaisonSociale}, Bourrage(102),
                                                        {CE::CodePostal}, {CE::Ville},         Bourrage(1)};
// The 3 bytes of padding bring the country to offset 232, a multiple of four, and the record to
// 236 bytes.
inline constexpr TPlaceFichier PLACES_ENTREPRISE_9[] = {
    {CE::Ident},    {CE::RaisonSociale}, {CE::Adresse1}, {CE::Adresse2},  {CE::Adresse3},
    {CE::Adresse4}, {CE::CodePostal},    {CE::Ville},    Bourrage(3),     {CE::NumeroPays}};
inline constexpr TPlaceFichier PLACES_ENTREPRISE[] = {
    {CE::Ident},      {CE::RaisonSociale},  {CE::Adresse1},   {CE::Adresse2},
    {CE::Adresse3},   {CE::Adresse4},       {CE::CodePostal}, {CE::Ville},
    Bourrage(3),      {CE::NumeroPays},     {CE::NumeroDomaineProfessionnel}, {CE::NumeroCiviliteResponsable},
    {CE::NomResponsable}, {CE::PrenomResponsable}, {CE::NumeroFonctionResponsable}};
// `Avant` is the version from which a layout no longer applies: a version 8 base has 200-byte
// records, a version 9 base 236, and later ones the 300 of the last entry, which has no bound. A
// change of the current layout therefore needs a new bounded entry for the records already
// written.
inline constexpr TDispositionFichier DISPOSITIONS_ENTREPRISE[] = {
    {.Avant = {9, 0, 0, 0},
     .Taille = 200,
     .Places = PLACES_ENTREPRISE_8,
     .Completer = &RepartirAdresseVersion8,
     .SuffixeClasse = "8_0_0"},
    {.Avant = {10, 0, 0, 0}, .Taille = 236, .Places = PLACES_ENTREPRISE_9, .SuffixeClasse = "9_0_0"},
    {.Taille = 300, .Places = PLACES_ENTREPRISE}};
// Key 2 is the position, as `ClePosition` says below, and key 3 the name. Neither is unique, so
// two companies may bear the same name.
inline constexpr TCleTable CLES_ENTREPRISE[] = {
    {false, {KORVALE_SEGMENT(AEntreprise, Position, ComparerEntiers)}},
    {false, {KORVALE_SEGMENT(AEntreprise, RaisonSociale, ComparerChainesSansCasse)}}};
inline constexpr TDescriptionTable DESCRIPTION_ENTREPRISE = {.Extension = ".ETR",
                                                             .Nom = "ENTREPRISE",
                                                             .Compteur = COMPTEUR_ENTREPRISE,
                                                             .TailleMemoire = sizeof(AEntreprise),
                                                             .Champs = CE::CHAMPS,
                                                             .Dispositions = DISPOSITIONS_ENTREPRISE,
                                                             .Cles = CLES_ENTREPRISE,
                                                             .ClePosition = 2 /* not the last key */,
                                                             .Forme = TFormeDeclaration::Classe,
                                                             .Classe = "TNetEntreprise",
                                                             .Verificateurs = VERIFICATEURS_ENTREPRISE,
                                                             .ChampsTrace = TRACE_ENTREPRISE};
static_assert(EstDescriptionValide(DESCRIPTION_ENTREPRISE));

// Cuts an address into at most four lines of 32 characters, breaking at spaces. "Zone industrielle
// des Quatre Chemins Nord" has 41 characters; its last space within the first 33 is at 28, which
// gives "Zone industrielle des Quatre", then "Chemins Nord". Only the first 100 characters are
// considered, and text left after the fourth line is not returned.
std::vector<std::string> RepartirAdresseEntreprise(std::string_view adresse) {
  std::vector<std::string> lignes;
  std::string_view reste = adresse.substr(0, ADRESSE_JOINTE);
  const auto rogner = [](std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
  };
  // Trimming comes before the test, so an address made of spaces gives no line at all.
  while (lignes.size() < 4 && !(reste = rogner(reste)).empty()) {
    size_t coupe = reste.size();
    if (reste.size() > LIGNE_ADRESSE) {
      // The last space that leaves at most 32 characters before it; none: the word is cut.
      const size_t espace = reste.substr(0, LIGNE_ADRESSE + 1).rfind(' ');
      // The search covers 33 characters so that a space right after a full line of 32 counts. The
      // trimmed rest never begins with a space, so the cut is at least 1 and the loop always
      // advances.
      coupe = espace == std::string_view::npos ? LIGNE_ADRESSE : espace;
    }
    // Trimmed again because several spaces in a row at the cut leave some at the end of the line.
    lignes.emplace_back(rogner(reste.substr(0, coupe)));
    reste.remove_prefix(coupe);
  }
  return lignes;
}

// ---------------------------------------------------------------- the orders' own steps

void TEntiteEntreprise::VerifierReferences(const uint8_t* modele) {
  // 0 means no country or no domain and passes. The exception carries the number of the missing
  // record; the contact's civility and function are not checked here.
  const AEntreprise& e = EntrepriseDe(modele);
  if (e.NumeroPays != 0 && !EstPays(e.NumeroPays)) LeverExceptionResultatParCode(69, e.NumeroPays);
  if (e.NumeroDomaineProfessionnel != 0 && !ExisteDomaineProfessionnel(e.NumeroDomaineProfessionnel))
    LeverExceptionResultatParCode(135, e.NumeroDomaineProfessionnel);
}

void TEntiteEntreprise::MettreAJourDependants(uint32_t numero, uint8_t genre) {
  // The refusal must come first: it raises, so a company that is still needed keeps its internship
  // masters.
  stages::RefuserSiNecessaire(".ETR", numero);
  CrochetsStages().SupprimerMaitresEntreprise.Executer(numero, genre);
}

// ---------------------------------------------------------------- table

void InitialiserEntreprise() {
  // The domains are set up first because the companies refer to them.
  InitialiserDomaineProfessionnel();
  EnregistrerTableDomaine(DESCRIPTION_ENTREPRISE);
  KORVALE_ENREGISTRER_ORDRES(ORDRES_ENTREPRISE)
  // A civility that goes leaves the companies, through their array order with its genre.
  CrochetsCivilite().Suppression.Enregistrer("KorEntreprise", [](uint32_t civilite, uint8_t genre) {
    // The companies are listed first, then changed together by one order whose parameter 2, the
    // civility, is set to 0.
    ordres_entite::ExecuterDependantsIci<TOrdreModifierCiviliteTableauEntreprises>(
        DonnerEntreprisesDeCivilite(civilite), genre, [](TSerializable& ordre) { ordre.EcrireParametreCardinal(2, 0); });
  });
  // A country that goes leaves the companies.
  DonnerCrochetsPays().Suppression.Enregistrer("KorEntreprise", [](uint32_t pays) {
    TTableDomaine::TPosition position(TableEntreprise());
    // `ModifierPaysEntreprise` works on the current company, so each record is read first, and a
    // number that no longer reads is skipped. This hook receives no genre, hence the default one.
    for (uint32_t entreprise : DonnerEntreprisesDePays(pays))
      if (LireArticleXi(TableEntreprise().Xi(), entreprise)) ModifierPaysEntreprise(0);
  });
}

KORVALE_DEFINIR_ALIAS(ALIAS_ENTREPRISE, TableEntreprise, DESCRIPTION_ENTREPRISE, CE)

bool ParcourirEntreprises(const std::function<bool()>& action) {
  // The numbers are fixed before the first action, so a company created during the walk is not
  // visited.
  return TableEntreprise().ParcourirNumeros(EntreprisesOu([](const AEntreprise&) { return true; }), action);
}
// Domain 0 gives the companies without a domain.
std::vector<uint32_t> DonnerEntreprisesDuDomaineProfessionnel(uint32_t domaine) {
  return EntreprisesOu([domaine](const AEntreprise& e) { return e.NumeroDomaineProfessionnel == domaine; });
}
std::vector<uint32_t> DonnerEntreprisesDeCivilite(uint32_t civilite) {
  return EntreprisesOu([civilite](const AEntreprise& e) { return e.NumeroCiviliteResponsable == civilite; });
}
std::vector<uint32_t> DonnerEntreprisesDePays(uint32_t pays) {
  return EntreprisesOu([pays](const AEntreprise& e) { return e.NumeroPays == pays; });
}

KORVALE_DEFINIR_ALIAS(ALIAS_ENTREPRISE_LECTURES, TableEntreprise, DESCRIPTION_ENTREPRISE, CE)

// ---------------------------------------------------------------- through the orders

bool CreerEntreprise(std::string_view raisonSociale, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  auto* ordre = Creer<TOrdreCreerEntreprise>(genre);
  // Cut to the 50 characters of the name field before it enters the order.
  ordre->EcrireParametreString(2, std::string(raisonSociale.substr(0, 50)));
  return ExecuterCreationEntite(ordre, resultat);
}
bool CreerEntrepriseSurModele(const AEntreprise& modele, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ExecuterCreationEntite(Creer<TOrdreCreerEntrepriseSurModele>(OctetsArticle(modele), genre), resultat);
}
bool ModifierEntrepriseSurModele(const AEntreprise& modele, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ExecuterOrdreEntite(Creer<TOrdreModifierEntrepriseSurModele>(OctetsArticle(modele), genre), resultat);
}

// Each text field has its own order type, chosen here from the field number. A field that is not
// in the list, such as the country, answers false without running an order and leaves `resultat`
// untouched; the numeric fields have their own functions below.
bool ModifierTexteEntreprise(int16_t champ, std::string_view texte, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  switch (champ) {
    case CE::RaisonSociale: return ModifierChampEntite<TModifierRaisonSocialeEntreprise>(texte, genre, resultat);
    case CE::Adresse1: return ModifierChampEntite<TModifierAdresse1Entreprise>(texte, genre, resultat);
    case CE::Adresse2: return ModifierChampEntite<TModifierAdresse2Entreprise>(texte, genre, resultat);
    case CE::Adresse3: return ModifierChampEntite<TModifierAdresse3Entreprise>(texte, genre, resultat);
    case CE::Adresse4: return ModifierChampEntite<TModifierAdresse4Entreprise>(texte, genre, resultat);
    case CE::CodePostal: return ModifierChampEntite<TModifierCodePostalEntreprise>(texte, genre, resultat);
    case CE::Ville: return ModifierChampEntite<TModifierVilleEntreprise>(texte, genre, resultat);
    case CE::NomResponsable: return ModifierChampEntite<TModifierNomResponsableEntreprise>(texte, genre, resultat);
    case CE::PrenomResponsable:
      return ModifierChampEntite<TModifierPrenomResponsableEntreprise>(texte, genre, resultat);
    default: return false;
  }
}
// No company is passed: like the three changes that follow, it applies to the current one, which
// the caller must have set. 0 takes the country off.
bool ModifierPaysEntreprise(uint32_t pays, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ModifierChampEntite<TModifierPaysEntreprise>(pays, genre, resultat);
}
bool ModifierDomaineProfessionnelEntreprise(uint32_t domaine, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ModifierChampEntite<TModifierDomaineProfessionnelEntreprise>(domaine, genre, resultat);
}
bool ModifierCiviliteResponsableEntreprise(uint32_t civilite, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ModifierChampEntite<TModifierCiviliteResponsableEntreprise>(civilite, genre, resultat);
}
bool ModifierFonctionResponsableEntreprise(uint32_t fonction, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ModifierChampEntite<TModifierFonctionResponsableEntreprise>(fonction, genre, resultat);
}
bool SupprimerEntreprises(const std::vector<uint32_t>& entreprises, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  // Keeps the array alive until the order has run, as the order is only handed a plain pointer to
  // it.
  TPossede<TArrayOfNumero> tableau(ordres_entite::TableauDeNumeros(entreprises));
  return ExecuterOrdreEntite(Creer<TOrdreSupprimerTableauEntreprises>(tableau.get(), genre), resultat);
}

}  // namespace korvale
