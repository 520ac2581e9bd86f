/*
 * Registers the sub-family table and provides the routines that change and read it. Changes travel
 * as orders that name records by ident, so callers' record numbers are converted first, while
 * reads use the table and its family-and-name key directly. The routines on the current sub-family
 * or family rely on the caller having positioned that table. Walks move the current record as they
 * go; a step returns false to continue and true to stop.
 */
#include "domain/reference/KorSousFamille.h"

#include <vector>

#include "database/xi/TableauIndices.h"
#include "domain/orders/KorOrdresSousFamille.h"
#include "domain/reference/KorFamille.h"
#include "domain/reference/KorRelationFamille.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/objects/Objet.h"
#include "netbase/domain/OrdreDBReseau.h"

namespace korvale {

namespace {

namespace CS = ChampSousFamille;
// Number of the (family, name) key of CLES_SOUS_FAMILLE; the search by name and the walk by family
// both pass it, so it must follow any change in the table's keys.
constexpr int32_t CLE_FAMILLE_NOM_SOUS_FAMILLE = 2;

// The record passed in is ignored: the text describes the current sub-family, so the table must
// stand on the record being traced.
std::string TracerSousFamille(const uint8_t*) { return DonnerTexteTraceSousFamille(); }

// Ident 4 bytes, family 4, name 17 and padding 3 make the 28 bytes of a file record; the memory
// record has 32 because it starts with Position, which is not stored.
inline constexpr TPlaceFichier PLACES_SOUS_FAMILLE[] = {{CS::Ident}, {CS::Famille}, {CS::Nom}, Bourrage(3)};

}  // namespace

inline constexpr TDispositionFichier DISPOSITIONS_SOUS_FAMILLE[] = {{.Taille = 28, .Places = PLACES_SOUS_FAMILLE}};
// Family comes first, so a family's sub-families lie together in name order. Case is ignored:
// "Latin" and "LATIN" clash in one family but may exist in two different ones.
inline constexpr TCleTable CLES_SOUS_FAMILLE[] = {
    {true,
     {KORVALE_SEGMENT(TArticleSousFamille, Famille, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleSousFamille, Nom, ComparerChainesSansCasse)}}};
// A sub-family whose family is gone is deleted (a family 0 included).
inline constexpr TVerificateurTable VERIFICATEURS_SOUS_FAMILLE[] = {
    {.Texte = "V\xE9rification SousFamille : Perte r\xE9" "f\xE9rence famille ",
     .Champ = CS::Famille,
     .Supprimer = SupprimerSousFamilleCourante,
     .ZeroPerdu = true}};
inline constexpr TDescriptionTable DESCRIPTION_SOUS_FAMILLE = {.Extension = ".SFM",
                                                               .Code = 2,
                                                               .Compteur = 64,
                                                               .TailleMemoire = sizeof(TArticleSousFamille),
                                                               .Champs = CS::CHAMPS,
                                                               .Dispositions = DISPOSITIONS_SOUS_FAMILLE,
                                                               .Cles = CLES_SOUS_FAMILLE,
                                                               .Depuis = {9, 0, 0, 0},
                                                               .Forme = TFormeDeclaration::ClasseCommeSimple,
                                                               .Classe = "TNetSousFamille",
                                                               .Verificateurs = VERIFICATEURS_SOUS_FAMILLE,
                                                               .TexteTrace = TracerSousFamille};
static_assert(EstDescriptionValide(DESCRIPTION_SOUS_FAMILLE));

namespace {

// Only the two key fields are filled, which is enough because key 2 compares nothing else.
TArticleSousFamille ModeleSousFamille(uint32_t famille, std::string_view nom) {
  TArticleSousFamille a{};
  a.Famille = famille;
  a.Nom.Ecrire(nom);
  return a;
}
}  // namespace

// The families are registered first because the Famille field refers to their table.
void InitialiserSousFamille() {
  InitialiserFamille();
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_SOUS_FAMILLE);
  // The cascade takes the number from the table rather than from an argument, so it relies on the
  // deleted sub-family still being current.
  t.DefinirCascadeSuppression([] { SupprimerRelationsDeSousFamille(TableSousFamille().NumeroCourant()); });
  InitialiserOrdresSousFamille();
}

KORVALE_DEFINIR_ALIAS(ALIAS_SOUS_FAMILLE, TableSousFamille, DESCRIPTION_SOUS_FAMILLE, CS)

// ---------------------------------------------------------------- through the orders

bool CreerSousFamille(uint32_t famille, std::string_view nom) {
  // The order needs the family's ident, not its record number; an ident of 0 ends the creation
  // before any order is run.
  const uint32_t identFamille = DonnerNumeroFamille(famille);
  uint32_t ident = 0;
  // The steps are chained so that each depends on the one before: the new ident is read from the
  // executed order, and the table is positioned on it only if the order succeeded. The name is cut
  // to its first 16 characters, the field's capacity.
  return identFamille != 0 &&
         ExecuterOrdreKorValeEtLire<TOrdreCreerSousFamille>([&ident](TOrdreCreerSousFamille& o) { ident = o.IdentSousFamille(); },
                                                            identFamille, std::string(nom.substr(0, 16))) &&
         PositionnerSousFamilleSurNumero(ident);
}

// False without running an order when no sub-family is current. A 20-character name is sent as its
// first 16.
bool RenommerSousFamilleCourante(std::string_view nom) {
  return SousFamilleCouranteExiste() && ExecuterOrdreKorVale<TOrdreModifierNomSousFamille>(
                                            TableSousFamille().IdentCourant(), std::string(nom.substr(0, 16)));
}

bool ChangerFamilleSousFamilleCourante(uint32_t famille) {
  return SousFamilleCouranteExiste() && ExecuterOrdreKorVale<TOrdreModifierFamilleSousFamille>(
                                            TableSousFamille().IdentCourant(), DonnerNumeroFamille(famille));
}

// Also the repair action of VERIFICATEURS_SOUS_FAMILLE, hence no argument. The relations are not
// handled here but by the cascade set in InitialiserSousFamille.
bool SupprimerSousFamilleCourante() {
  return SousFamilleCouranteExiste() &&
         ExecuterOrdreKorVale<TOrdreSupprimerSousFamille>(TableSousFamille().IdentCourant());
}

bool SupprimerTableauSousFamilles(const TListeNumeros& liste) {
  return ExecuterOrdreTableauKorVale<TOrdreSupprimerTableauSousFamille>(TableSousFamille(), liste);
}

// The numbers are collected before anything is deleted, so the walk never runs over a table that
// is losing records, and a single array order then removes them together. Without a current family
// the walk finds nothing and the list stays empty.
void SupprimerSousFamillesDeFamilleCourante() {
  TListeNumerosLocale liste;
  ParcourirSousFamillesDeFamille(TableFamille().NumeroCourant(), [&liste] {
    AjouterDansListeNumeros(TableSousFamille().NumeroCourant(), liste.liste);
    return false;
  });
  SupprimerTableauSousFamilles(liste.liste);
}

bool EstSousFamilleCouranteUtilisee() {
  return SousFamilleCouranteExiste() && SousFamilleARelation(TableSousFamille().NumeroCourant());
}

// ---------------------------------------------------------------- reading

bool PositionnerSousFamilleSurNom(uint32_t famille, std::string_view nom) {
  // The match ignores case, as the key does, and the family must be the right one: the same name
  // elsewhere is not found.
  const TArticleSousFamille modele = ModeleSousFamille(famille, nom);
  return TableSousFamille().Rechercher(CLE_FAMILLE_NOM_SOUS_FAMILLE, OctetsArticle(modele));
}

uint8_t DonnerGenreFamilleDeSousFamille(uint32_t sousFamille) {
  return DonnerGenreFamille(DonnerFamilleDeSousFamille(sousFamille));
}

std::string DonnerNomFamilleDeSousFamilleCourante() {
  return SousFamilleCouranteExiste() ? DonnerNomFamille(SousFamilleCourante().Famille) : std::string();
}

bool ParcourirSousFamillesDeFamille(uint32_t famille, const std::function<bool()>& traitement) {
  // 0 means no family; without this test, sub-families that have lost theirs would be walked as if
  // they belonged together.
  if (famille == 0) return false;
  TTableDomaine& t = TableSousFamille();
  return t.ParcourirNumeros(NumerosParChamp(t, CLE_FAMILLE_NOM_SOUS_FAMILLE, &TArticleSousFamille::Famille, famille,
                                            ModeleSousFamille(famille, "")),
                            traitement);
}

bool ParcourirSousFamillesDeFamilleCourante(const std::function<bool()>& traitement) {
  return ParcourirSousFamillesDeFamille(TableFamille().NumeroCourant(), traitement);
}

KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_SOUS_FAMILLE_COMPTES, TableSousFamille)

uint32_t CompterSousFamillesDeFamilleCourante() { return CompterSousFamillesDeFamille(TableFamille().NumeroCourant()); }

// Works in two passes: the relations give the teachers' numbers, then each teacher is made current
// for the step. Archived teachers (Historique not 0) are passed over without calling it, and a
// step that returns true ends the walk with true.
bool ParcourirProfesseursDeSousFamilleCourante(const std::function<bool()>& traitement) {
  if (!SousFamilleCouranteExiste()) return false;
  TListeNumerosLocale professeurs;
  ParcourirRelationsDeSousFamille(TableSousFamille().NumeroCourant(), [&] {
    AjouterDansListeNumeros(RelationFamilleCourante().Element, professeurs.liste);
    return false;
  });
  TTableDomaine& t = TableProfesseur();
  // Number lists are indexed from 1, so the last element is at `nombre`.
  for (uint32_t i = 1; i <= professeurs.liste.nombre; ++i)
    if (t.SurReference(DonnerElementListeNumeros(professeurs.liste, i),
                       [&] { return ProfesseurCourant().Historique == 0 && traitement(); }))
      return true;
  return false;
}

// The family appears by name, not by number. The text is empty when no sub-family is current.
std::string DonnerTexteTraceSousFamille() {
  if (!SousFamilleCouranteExiste()) return {};
  const TArticleSousFamille& a = SousFamilleCourante();
  return "Ident = " + std::to_string(a.Ident) + ";Nom = " + a.Nom.Lire() + ";Famille = " + DonnerNomFamille(a.Famille) +
         ";";
}

}  // namespace korvale
