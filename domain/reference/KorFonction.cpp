/*
 * Describes the staff function table to the domain engine, with two file layouts chosen by
 * version, and offers search, creation, renaming and deletion on it. A function is identified by
 * its label together with its inspector byte, and the default ones by the dictionary text of their
 * key, so TexteFonction underlies the default creation, the reserved test and the conversion of
 * old records. Lookups that return a number or a label restore the current record;
 * RechercherFonction moves it. Deletion by request passes through SupprimerFonctionCourante, where
 * reserved functions are refused.
 */
#include "domain/reference/KorFonction.h"

#include <iterator>

#include "domain/structure/ContexteRequete.h"
#include "foundation/text/Traduction.h"

namespace korvale {

#define CHAMPS_FONCTION(X) X(Ident, champ::Valeur) X(Libelle, champ::Texte) X(Inspecteur, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampFonction, TArticleFonction, CHAMPS_FONCTION)
#undef CHAMPS_FONCTION

namespace {
namespace CFct = ChampFonction;
constexpr int32_t CLE_LIBELLE_FONCTION = 2;

// The default functions, in their order of creation; they are also the reserved ones.
struct TFonctionParDefaut {
  const char* Cle;
  const char* Defaut;  // the text while the dictionary has none
  uint8_t Inspecteur;
};
// One table serves both uses: a row added here is created by CreerFonctionsParDefaut and refused
// by SupprimerFonctionCourante. The first row is also the fallback of FonctionParDefaut.
constexpr TFonctionParDefaut FONCTIONS_PAR_DEFAUT[] = {{"KorConstProfesseur", "Professeur", 0},
                                                       {"KorFonctionAssSociale", "Assistante sociale", 0},
                                                       {"KorFonctionProviseur", "Proviseur", 0},
                                                       {"KorFonctionSurveillant", "Surveillant", 0},
                                                       {"KorFonctionCPE", "CPE", 0},
                                                       {"KorFonctionIPR", "IPR", 1}};
const TFonctionParDefaut& FonctionParDefaut(const char* cle) {
  for (const TFonctionParDefaut& f : FONCTIONS_PAR_DEFAUT)
    if (std::string_view(f.Cle) == cle) return f;
  // An unknown key is no error: it yields the first row, so TexteFonction falls back on
  // "Professeur" when the dictionary lacks that key too.
  return FONCTIONS_PAR_DEFAUT[0];
}

// Files older than 10.0.0 lack the inspector byte: the inspector function is known by its label.
bool CompleterFonction36(const uint8_t*, uint8_t* memoire) {
  auto& a = *reinterpret_cast<TArticleFonction*>(memoire);
  // Needs Libelle already in the memory record. The match is exact and depends on the dictionary
  // in use during the read: with the default text, "IPR" gives 1 and "ipr" gives 0.
  a.Inspecteur = a.Libelle.Lire() == TexteFonction("KorFonctionIPR") ? 1 : 0;
  return true;
}

}  // namespace

// 4 bytes of Ident, 31 of length-prefixed label and 1 of padding make the 36.
inline constexpr TPlaceFichier PLACES_FONCTION_36[] = {{CFct::Ident}, {CFct::Libelle}, Bourrage(1)};
// 4 + 31 + 1 + 1 + 3 = 40. TArticleFonction is also 40 bytes but is laid out differently, with
// Position in front and no padding, so the two cannot be copied onto each other.
inline constexpr TPlaceFichier PLACES_FONCTION_40[] = {
    {CFct::Ident}, {CFct::Libelle}, Bourrage(1), {CFct::Inspecteur}, Bourrage(3)};
inline constexpr TDispositionFichier DISPOSITIONS_FONCTION[] = {
    {.Avant = {10, 0, 0, 0}, .Taille = 36, .Places = PLACES_FONCTION_36, .Completer = CompleterFonction36},
    {.Taille = 40, .Places = PLACES_FONCTION_40}};
// The inspector byte leads the key, so "IPR" with 0 and "IPR" with 1 are two distinct functions.
inline constexpr TCleTable CLES_FONCTION[] = {
    {true,
     {KORVALE_SEGMENT(TArticleFonction, Inspecteur, ComparerOctets),
      KORVALE_SEGMENT(TArticleFonction, Libelle, ComparerChainesSansCasse)}}};
// Creation: [label, 31 bytes length-prefixed][inspector byte]; 0x0200 renames the parameter's
// function ([label, length-prefixed]); deletion of the parameter's ident, the list form not served.
inline constexpr TChampRequete LU_CREATION_FONCTION[] = {lu::Texte(30), lu::Octet};
// Renaming makes no reserved test, whereas deletion by ident runs SupprimerFonctionCourante
// through its alias and so returns false for a reserved function.
inline constexpr TRequeteTable REQUETES_FONCTION[] = {
    {OP_CREER, LU_CREATION_FONCTION, [](TContexteRequete& r) { return CreerFonction(r.Texte(0), r.U8(1)); }},
    {OP_MODIFIER_ARTICLE, lu::UN_TEXTE_COMPTE,
     [](TContexteRequete& r) { return RenommerFonction(r.Parametre(), r.Texte(0)); }},
    {OP_SUPPRIMER, {}, [](TContexteRequete& r) { return SupprimerFonctionDeNumero(r.Parametre()); }},
    {OP_SUPPRIMER_LISTE, {}, Refuser}};
inline constexpr TDescriptionTable DESCRIPTION_FONCTION = {.Extension = ".FCT",
                                                           .Code = 10,
                                                           .Compteur = 95,
                                                           .Famille = 0x5F,
                                                           .TailleMemoire = sizeof(TArticleFonction),
                                                           .Champs = CFct::CHAMPS,
                                                           .Dispositions = DISPOSITIONS_FONCTION,
                                                           .Cles = CLES_FONCTION,
                                                           .CreerParDefaut = CreerFonctionsParDefaut,
                                                           .Depuis = {9, 0, 0, 0},
                                                           .Requetes = REQUETES_FONCTION};
static_assert(EstDescriptionValide(DESCRIPTION_FONCTION));

void InitialiserFonction() {
  // Registration comes first because the detour for old mono-files is attached to the table it
  // returns.
  TTableDomaine& table = EnregistrerTableDomaine(DESCRIPTION_FONCTION);
  // A mono-file older than 9.0.0.0 has no function section: the defaults stand for it.
  table.DetournerLectureMonoFichier([](const TypeVersion& version) { return EstVersionAnterieure(version, {9, 0, 0, 0}); },
                                    [](TFlux&, int32_t, const TypeVersion&) { CreerFonctionsParDefaut(); });
}

KORVALE_DEFINIR_ALIAS(ALIAS_FONCTION, TableFonction, DESCRIPTION_FONCTION, CFct)

bool RechercherFonction(std::string_view libelle, uint8_t inspecteur) {
  TArticleFonction modele{};
  modele.Libelle.Ecrire(libelle);
  modele.Inspecteur = inspecteur;
  return TableFonction().Rechercher(CLE_LIBELLE_FONCTION, reinterpret_cast<const uint8_t*>(&modele));
}

uint32_t DonnerFonctionDeLibelle(std::string_view libelle, uint8_t inspecteur) {
  TTableDomaine& t = TableFonction();
  // Without an Xi there is nothing to search, and the answer is the same 0 as for an absent label.
  if (t.Xi() == nullptr) return 0;
  TTableDomaine::TPosition position(t);
  // The number is taken before the guard is destroyed, so it is that of the function found, not of
  // the record restored afterwards.
  return RechercherFonction(libelle, inspecteur) ? t.NumeroCourant() : 0;
}

// Cut to the capacity of Libelle, otherwise a longer translation would never equal the stored
// label and the reserved test would miss it. A shorter text passes unchanged.
std::string TexteFonction(const char* cle) {
  return TraduireCleOuDefaut(cle, FonctionParDefaut(cle).Defaut).substr(0, 30);
}
uint32_t DonnerFonctionProfesseur() { return DonnerFonctionDeLibelle(TexteFonction("KorConstProfesseur"), 0); }
uint32_t DonnerFonctionIPR() { return DonnerFonctionDeLibelle(TexteFonction("KorFonctionIPR"), 1); }

std::string DonnerLibelleFonctionCourante() {
  return EstArticleFonction(TableFonction().NumeroCourant()) ? FonctionCourante().Libelle.Lire() : std::string();
}
std::string DonnerLibelleFonction(uint32_t numero) {
  if (!EstArticleFonction(numero)) return {};
  TTableDomaine::TPosition position(TableFonction());
  // The label is copied into the result while the requested record is still current; the guard
  // then restores the earlier one.
  return LireArticleXi(TableFonction().Xi(), numero) ? FonctionCourante().Libelle.Lire() : std::string();
}

bool EstFonctionReservee() {
  if (!EstArticleFonction(TableFonction().NumeroCourant())) return false;
  const TArticleFonction& f = FonctionCourante();
  for (const TFonctionParDefaut& d : FONCTIONS_PAR_DEFAUT)
    if (f.Inspecteur == d.Inspecteur && f.Libelle.Lire() == TexteFonction(d.Cle)) return true;
  return false;
}

// Runs inside the bracket of request 0x805F0000 (the engine's default rows).
void CreerFonctionsParDefaut() {
  for (const TFonctionParDefaut& d : FONCTIONS_PAR_DEFAUT)
    if (DonnerFonctionDeLibelle(TexteFonction(d.Cle), d.Inspecteur) == 0) CreerFonction(TexteFonction(d.Cle), d.Inspecteur);
}

bool CreerFonction(std::string_view libelle, uint8_t inspecteur) {
  TArticleFonction a{};
  // Runs before the two assignments so that the table's initial values cannot overwrite them.
  InitialiserArticleFonction(reinterpret_cast<uint8_t*>(&a));
  a.Libelle.Ecrire(libelle);
  a.Inspecteur = inspecteur;
  return TableFonction().Creer(reinterpret_cast<const uint8_t*>(&a));
}

// Changes the label alone; the inspector byte, and with it the function's place in the first part
// of the key, stays.
bool RenommerFonctionCourante(std::string_view libelle) {
  return TableFonction().ModifierTexte(CFct::Libelle, libelle, OP_MODIFIER_ARTICLE);
}
bool RenommerFonction(uint32_t ident, std::string_view libelle) {
  return TableFonction().ModifierTexteDeIdent(ident, CFct::Libelle, libelle, OP_MODIFIER_ARTICLE);
}

bool SupprimerFonctionCourante() {
  TTableDomaine& t = TableFonction();
  // Existence is tested first, then the reserved set; both refusals return the same false, so a
  // caller cannot tell them apart.
  if (!t.Existe(t.NumeroCourant()) || EstFonctionReservee()) return false;
  t.Supprimer();
  return true;
}

}  // namespace korvale
