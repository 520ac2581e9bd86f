/*
 * Declares the timetable's named sequences to the table engine and gives the import what it needs
 * to replace them. The import calls DetruireTableSequences, then CreerTableSequences, and only
 * then reads its records, because between the two calls the engine no longer finds the table by
 * its usual accessor. Creations and changes go to the engine as whole records, while the stream
 * functions go through the ".SQG" form that the registration provides.
 */
#include "domain/reference/KorSequenceGrille.h"

#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorCours.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "netbase/NetXi.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/KorCustomNetBase.h"

namespace korvale {

#define CHAMPS_SEQUENCE_GRILLE(X) \
  X(Ident, champ::Valeur) X(Code, champ::Texte) X(AfficherEcran, champ::Valeur) X(Imprimer, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampSequenceGrille, TArticleSequenceGrille, CHAMPS_SEQUENCE_GRILLE)
#undef CHAMPS_SEQUENCE_GRILLE

namespace {
namespace ChpSQG = ChampSequenceGrille;

// Before version 10 the code holds two characters (3 bytes on file).
inline constexpr TPlaceFichier PLACES_SEQUENCE_GRILLE_9[] = {
    {ChpSQG::Ident}, {ChpSQG::Code, 3}, {ChpSQG::AfficherEcran}, {ChpSQG::Imprimer}, Bourrage(3)};
inline constexpr TPlaceFichier PLACES_SEQUENCE_GRILLE[] = {
    {ChpSQG::Ident}, {ChpSQG::Code}, {ChpSQG::AfficherEcran}, {ChpSQG::Imprimer}, Bourrage(2)};
// Both layouts fill 12 bytes: 4 + 3 + 1 + 1 + 3 before version 10, then 4 + 4 + 1 + 1 + 2. The
// size therefore cannot tell them apart; the version of the file does, and the entry without a
// version takes the rest.
inline constexpr TDispositionFichier DISPOSITIONS_SEQUENCE_GRILLE[] = {
    {{10, 0, 0, 0}, TAILLE_FICHIER_SEQUENCE_GRILLE, PLACES_SEQUENCE_GRILLE_9},
    {{}, TAILLE_FICHIER_SEQUENCE_GRILLE, PLACES_SEQUENCE_GRILLE}};

// Creation: code (ShortString of 3), shown on screen, printed.
inline constexpr TChampRequete LU_CREATION_SQG[] = {lu::Texte(3), lu::Octet, lu::Octet};
// Both deletion codes are bound to Refuser, so a request cannot remove a sequence. The table is
// emptied as a whole by the import.
inline constexpr TRequeteTable REQUETES_SEQUENCE_GRILLE[] = {
    {OP_CREER, LU_CREATION_SQG, [](TContexteRequete& r) { return CreerSequenceGrille(r.Texte(0), r.U8(1), r.U8(2)); }},
    {OP_SUPPRIMER, {}, Refuser},
    {OP_SUPPRIMER_LISTE, {}, Refuser}};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_SEQUENCE_GRILLE = {
    .Extension = ".SQG",
    .Code = 72,
    .Compteur = 73,
    .Famille = 0x49,
    .TailleMemoire = sizeof(TArticleSequenceGrille),
    .Champs = ChpSQG::CHAMPS,
    .Dispositions = DISPOSITIONS_SEQUENCE_GRILLE,
    .CreerParDefaut = [] {},  // the request's brackets only: the timetable import brings them
    .Requetes = REQUETES_SEQUENCE_GRILLE, .FichierProfesseur = TFichierProfesseur::Passes};
static_assert(EstDescriptionValide(DESCRIPTION_SEQUENCE_GRILLE));

void InitialiserSequenceGrille() {
  EnregistrerTableDomaine(DESCRIPTION_SEQUENCE_GRILLE);
}

KORVALE_DEFINIR_ALIAS(ALIAS_SEQUENCE_GRILLE, TableSequenceGrille, DESCRIPTION_SEQUENCE_GRILLE, ChpSQG)

int64_t DonnerTailleFluxSequences() { return int64_t(DonnerNombreSequences()) * TAILLE_FICHIER_SEQUENCE_GRILLE; }
void ViderArticleSequence(TArticleSequenceGrille& article) {
  // The engine works on raw record bytes, so the record it prepares takes the table's own initial
  // values and not plain zeros chosen here.
  TableSequenceGrille().InitialiserArticle(reinterpret_cast<uint8_t*>(&article));
}

namespace {
// The networked table of the current base, found by its code: the engine's `Table()` answers
// none while the table has no Xi table, which is the state the import leaves between the two.
TNetXi* TableNetSequences() {
  TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  const int32_t numero = DonnerNumerosTables()[size_t(DESCRIPTION_SEQUENCE_GRILLE.Code)];
  // Answers null when there is no current base, when the table has no number in it or when the
  // object is of another class. The two callers below then do nothing.
  return base != nullptr && numero >= 0 ? dynamic_cast<TNetXi*>(base->DonnerTableNetXi(numero)) : nullptr;
}
}  // namespace

// Has to be followed by CreerTableSequences before anything is read or created: in between, the
// accessor used by the other functions has no table to give.
void DetruireTableSequences() {
  if (TNetXi* t = TableNetSequences()) t->DetruireTableXi();
}
void CreerTableSequences() {
  if (TNetXi* t = TableNetSequences()) t->CreerTableXi();
}

// Position and ident stay 0 in the record handed over; the engine gives the new sequence its
// ident. A code longer than three characters is cut, not refused.
bool CreerSequenceGrille(std::string_view code, uint8_t afficherEcran, uint8_t imprimer) {
  TArticleSequenceGrille a{};
  a.Code.Ecrire(code.substr(0, 3));
  a.AfficherEcran = afficherEcran;
  a.Imprimer = imprimer;
  return TableSequenceGrille().Creer(OctetsArticle(a));
}

bool ModifierSequenceGrille(uint32_t ident, const TArticleSequenceGrille& article) {
  TTableDomaine& t = TableSequenceGrille();
  // The search moves the current record; this guard puts it back when the function returns, on
  // success as on failure.
  TTableDomaine::TPosition position(t);
  // The change applies to the current record, so the search has to come first. An unknown ident
  // answers false and changes nothing.
  return t.RechercherParIdent(ident) && t.ModifierArticle(OctetsArticle(article));
}

void LireSequencesFlux(TFlux& flux, int32_t nombre, const TypeVersion& version) {
  // Without a registered form nothing is consumed, and the stream stays where it was.
  if (const TTableMonoFichier* forme = DonnerTableMonoFichier(".SQG")) forme->Lire(flux, nombre, version);
}
bool EcrireSequencesFlux(TFlux& flux, const TListePerimetre* liste) {
  const TTableMonoFichier* forme = DonnerTableMonoFichier(".SQG");
  return forme != nullptr && forme->Ecrire(flux, liste);
}
void RecalerCompteurSequences() { TableSequenceGrille().MettreAJourCompteur(); }

}  // namespace korvale
