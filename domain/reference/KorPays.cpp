/*
 * Describes the country table to the table engine (fields, keys, requests, default row) and gives
 * the lookups and changes built on it. Two kinds of search share the same text keys: the
 * Positionner functions move the table's cursor and ignore case, while those of TPays put the
 * cursor back and want the exact bytes. InitialiserPays has to register the table before the rest
 * can use it.
 */
#include "domain/reference/KorPays.h"

#include <cstring>
#include <vector>

#include "domain/structure/ContexteRequete.h"
#include "foundation/text/Traduction.h"

namespace korvale {

#define CHAMPS_PAYS(X)                                                                                   \
  X(Ident, champ::Valeur) X(Code, champ::Texte) X(Libelle, champ::Texte) X(Nationalite, champ::Texte) \
  X(Inutilise, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampPays, TArticlePays, CHAMPS_PAYS)
#undef CHAMPS_PAYS

namespace {

// These numbers follow the order of CLES_PAYS counted from 2: Libelle comes first and is 2,
// Nationalite comes third and is 4. Reordering the keys means changing both constants.
constexpr int32_t CLE_LIBELLE_PAYS = 2, CLE_NATIONALITE_PAYS = 4;

bool CreerPaysRecu(TContexteRequete& r) {
  TArticlePays a{};
  a.Code.Ecrire(r.Texte(0));
  a.Libelle.Ecrire(r.Texte(1));
  a.Nationalite.Ecrire(r.Texte(2));
  return TablePays().Creer(reinterpret_cast<const uint8_t*>(&a));
}

}  // namespace

inline constexpr TDispositionFichier DISPOSITIONS_PAYS[] = {{{}, 72}};
// The leading flag marks a unique key: true for the name and the nationality, false for the code,
// which several countries may share. As the comparison ignores case, "France" and "FRANCE" are the
// same key.
inline constexpr TCleTable CLES_PAYS[] = {{true, {KORVALE_SEGMENT(TArticlePays, Libelle, ComparerChainesSansCasse)}},
                                          {false, {KORVALE_SEGMENT(TArticlePays, Code, ComparerChainesSansCasse)}},
                                          {true, {KORVALE_SEGMENT(TArticlePays, Nationalite, ComparerChainesSansCasse)}}};
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_PAYS[] = {
    {0x0201, ChampPays::Code}, {0x0202, ChampPays::Libelle}, {0x0203, ChampPays::Nationalite}};
// The creation: code (4, length-prefixed), name (31), nationality (31).
inline constexpr TChampRequete LU_CREATION_PAYS[] = {lu::Texte(3), lu::Texte(30), lu::Texte(30)};
inline constexpr TRequeteTable REQUETES_PAYS[] = {{OP_CREER, LU_CREATION_PAYS, CreerPaysRecu}};
inline constexpr TDescriptionTable DESCRIPTION_PAYS = {
    .Extension = ".PAY", .Code = 27, .Compteur = 24, .Famille = 0x20, .RequetesChamps = CHAMPS_MODIFIES_PAYS,
    .TailleMemoire = sizeof(TArticlePays), .Champs = ChampPays::CHAMPS, .Dispositions = DISPOSITIONS_PAYS,
    .Cles = CLES_PAYS, .CreerParDefaut = CreerPaysParDefaut, .Requetes = REQUETES_PAYS};
static_assert(EstDescriptionValide(DESCRIPTION_PAYS));

namespace {
TArticlePays& PaysCourant() { return ArticleDe<TArticlePays>(TablePays()); }

// Exact search on a text key with the text cut to 30; the answer needs the stored text to be
// byte for byte the one given.
uint32_t RechercherPaysExact(int32_t cle, int16_t champ, std::string_view texte) {
  TTableDomaine& t = TablePays();
  // Puts the cursor back when the function returns, after the result has been worked out from the
  // record found.
  TTableDomaine::TPosition position(t);
  TArticlePays modele{};
  TTexteCourt<30>& valeur = champ == ChampPays::Libelle ? modele.Libelle : modele.Nationalite;
  valeur.Ecrire(texte);
  if (!t.Rechercher(cle, reinterpret_cast<const uint8_t*>(&modele))) return 0;
  const TTexteCourt<30>& trouve = champ == ChampPays::Libelle ? PaysCourant().Libelle : PaysCourant().Nationalite;
  // The key ignores case, so a search for "FRANCE" can land on "France"; this comparison then
  // answers 0. It uses the text as given, uncut, so one of 31 characters finds nothing either.
  return trouve.Lire() == texte ? t.NumeroCourant() : 0;
}

bool PositionnerPaysSurTexte(int32_t cle, int16_t champ, std::string_view texte) {
  // Unlike the exact search, no position is kept here: the cursor stays on the record found, and a
  // match that differs in case is accepted.
  TArticlePays modele{};
  (champ == ChampPays::Libelle ? modele.Libelle : modele.Nationalite).Ecrire(texte);
  return TablePays().Rechercher(cle, reinterpret_cast<const uint8_t*>(&modele));
}

}  // namespace

void InitialiserPays() {
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_PAYS);
  // The cascade takes the number from the cursor, so the country being deleted must be the current
  // record when it runs.
  t.DefinirCascadeSuppression([] { DonnerCrochetsPays().Suppression.Executer(TablePays().NumeroCourant()); });
}

KORVALE_DEFINIR_ALIAS(ALIAS_PAYS, TablePays, DESCRIPTION_PAYS, ChampPays)
bool PositionnerPaysSurLibelle(std::string_view libelle) {
  return PositionnerPaysSurTexte(CLE_LIBELLE_PAYS, ChampPays::Libelle, libelle);
}
bool PositionnerPaysSurNationalite(std::string_view nationalite) {
  return PositionnerPaysSurTexte(CLE_NATIONALITE_PAYS, ChampPays::Nationalite, nationalite);
}

uint32_t TPays::RechercherParLibelle(std::string_view libelle) {
  return RechercherPaysExact(CLE_LIBELLE_PAYS, ChampPays::Libelle, libelle);
}
uint32_t TPays::RechercherParNationalite(std::string_view nationalite) {
  return RechercherPaysExact(CLE_NATIONALITE_PAYS, ChampPays::Nationalite, nationalite);
}

std::string DonnerLibellePays(uint32_t numero) {
  // Reading the record moves the cursor; the text is copied into the returned string before
  // `position` restores it. Number 0 or a failed read gives an empty string.
  TTableDomaine::TPosition position(TablePays());
  return numero != 0 && LireArticleXi(TablePays().Xi(), numero) ? PaysCourant().Libelle.Lire() : std::string();
}
std::string DonnerNationalitePays(uint32_t numero) {
  TTableDomaine::TPosition position(TablePays());
  return numero != 0 && LireArticleXi(TablePays().Xi(), numero) ? PaysCourant().Nationalite.Lire() : std::string();
}
std::string DonnerLibellePaysCourant() { return EstPays(TablePays().NumeroCourant()) ? PaysCourant().Libelle.Lire() : ""; }
std::string DonnerNationalitePaysCourant() {
  return EstPays(TablePays().NumeroCourant()) ? PaysCourant().Nationalite.Lire() : "";
}

bool CreerPays(std::string_view code, std::string_view libelle, std::string_view nationalite) {
  TArticlePays a{};
  a.Code.Ecrire(code);
  a.Libelle.Ecrire(libelle);
  a.Nationalite.Ecrire(nationalite);
  return TablePays().Creer(reinterpret_cast<const uint8_t*>(&a));
}

// Runs inside the bracket of request 0x80200000 (the engine's default rows).
void CreerPaysParDefaut() {
  const std::string france = TraduireCleOuDefaut("KorPaysFrance", "France");
  // The literal is cut in two because the "a" that follows is a hexadecimal digit and would be
  // taken into the \xE7 escape.
  const std::string francaise = TraduireCleOuDefaut("KorPaysFrancaise", "Fran\xE7" "aise");
  // Both lookups must fail: a row that still has one of the two texts, say after its nationality
  // was edited, prevents the creation.
  if (TPays::RechercherParLibelle(france) == 0 && TPays::RechercherParNationalite(francaise) == 0)
    CreerPays("100", france, francaise);
}

bool EstPaysUtilise(uint8_t& drapeaux) {
  // Cleared first because the hooks add their bits to it: a student's first country and a
  // guardian's address give 1 + 4 = 5. Without a current country it stays 0 and the answer is
  // false.
  drapeaux = 0;
  const uint32_t numero = TablePays().NumeroCourant();
  if (EstPays(numero)) {
    TTableDomaine::TPosition position(TablePays());
    DonnerCrochetsPays().Utilisation.Executer(numero, drapeaux);
  }
  return drapeaux != 0;
}

}  // namespace korvale
